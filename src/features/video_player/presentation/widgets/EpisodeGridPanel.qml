import QtQuick
import Tavikora

// The wide layout's side panel: every episode in a grid (3 columns from 600
// wide, else 2), always scrolling, with room left under it.
Rectangle {
    id: panel
    objectName: "episodeGridPanel"

    property var episodes: []
    property int currentEpisodeIndex: 0
    property real bottomInset: 0

    signal episodeSelected(int index)

    color: AppColors.pageBackground
    Rectangle { width: 0.5; height: parent.height; color: AppColors.divider }

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight + panel.bottomInset
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true
        Column {
            id: content
            x: 16
            y: 16
            width: panel.width - 32
            spacing: 16
            Text {
                textFormat: Text.PlainText
                text: "选集 (" + panel.episodes.length + "集)"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            Grid {
                id: grid
                objectName: "episodeGrid"
                width: parent.width
                columns: VideoViewFormat.episodeGridColumns(panel.width)
                columnSpacing: 12
                rowSpacing: 20
                Repeater {
                    model: panel.episodes
                    EpisodeGridCard {
                        required property var modelData
                        required property int index
                        objectName: "episodeGridCard-" + index
                        width: (grid.width - (grid.columns - 1) * 12) / grid.columns
                        height: width / 0.9
                        episode: modelData
                        isCurrent: index === panel.currentEpisodeIndex
                        onTapped: panel.episodeSelected(index)
                    }
                }
            }
        }
    }
}
