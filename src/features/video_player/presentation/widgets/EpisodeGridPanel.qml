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
        id: list
        objectName: "episodeGridList"
        anchors.fill: parent
        // 16 of room above the column and below it.
        contentHeight: content.y + content.implicitHeight + 16 + panel.bottomInset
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
                readonly property real cardWidth: (width - (columns - 1) * columnSpacing) / columns
                readonly property real cardHeight: cardWidth / 0.9
                // Only the rows within a view's height of the view have cards
                // (and covers); the others keep just their cell.
                readonly property real topInContent: content.y + y
                readonly property real rowPitch: Math.max(1, cardHeight + rowSpacing)
                readonly property int firstLiveRow: Math.floor((list.contentY - list.height - topInContent) / rowPitch)
                readonly property int lastLiveRow: Math.floor((list.contentY + 2 * list.height - topInContent) / rowPitch)
                Repeater {
                    model: panel.episodes
                    onItemRemoved: (index, item) => item.released = true
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        readonly property int row: Math.floor(index / Math.max(1, grid.columns))
                        // Set when the repeater lets the cell go: the card goes at once.
                        property bool released: false
                        width: grid.cardWidth
                        height: grid.cardHeight
                        Loader {
                            anchors.fill: parent
                            active: !cell.released && cell.row >= grid.firstLiveRow && cell.row <= grid.lastLiveRow
                            sourceComponent: EpisodeGridCard {
                                objectName: "episodeGridCard-" + cell.index
                                episode: cell.modelData
                                isCurrent: cell.index === panel.currentEpisodeIndex
                                onTapped: panel.episodeSelected(cell.index)
                            }
                        }
                    }
                }
            }
        }
    }
}
