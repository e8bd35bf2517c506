import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// The current track's lyrics in lyrics mode: the line of the playback
// position larger and in the brand colour, the rest muted; the list keeps
// that line in the middle as the song goes on (the user may scroll away until
// the next line comes) and fades out at its top and bottom edges.
// Loading shows a spinner (also over old lyrics); no text shows a hint; text
// without any timed line shows as it is.
Item {
    id: root

    property string lyrics: ""
    property real positionMs: 0
    property bool isLoading: false

    readonly property int activeIndex: model.lineCount > 0 ? model.activeIndex(Math.floor(root.positionMs)) : -1
    // "loading", "empty", "raw" or "lines", for tests and the view below.
    readonly property string mode: isLoading ? "loading" : lyrics === "" ? "empty" : model.lineCount === 0 ? "raw" : "lines"

    clip: true

    LyricsModel {
        id: model
        lyrics: root.lyrics
    }

    PillSpinner {
        objectName: "lyricsSpinner"
        visible: root.mode === "loading"
        anchors.centerIn: parent
        size: 24
        strokeWidth: 2
        color: AppColors.brandPrimary
    }

    Column {
        visible: root.mode === "empty"
        anchors.centerIn: parent
        spacing: 8
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "subject"
            size: 40
            color: AppColors.textHint
        }
        Text {
            objectName: "lyricsEmptyText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No lyrics available"
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            color: AppColors.textHint
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "lyricsRawText"
        visible: root.mode === "raw"
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: root.mode === "raw" ? root.lyrics : ""
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        color: AppColors.textHint
    }

    // Transparent at the edges, opaque from 15 % to 85 % of the height.
    Rectangle {
        id: fadeMask
        anchors.fill: parent
        visible: false
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.15; color: "black" }
            GradientStop { position: 0.85; color: "black" }
            GradientStop { position: 1.0; color: "transparent" }
        }
    }

    Item {
        id: faded
        visible: root.mode === "lines"
        anchors.fill: parent
        // The fade needs shaders: the software renderer shows the list unfaded.
        layer.enabled: visible && GraphicsInfo.api !== GraphicsInfo.Software
        layer.effect: OpacityMask {
            maskSource: fadeMask
        }

        ListView {
            id: list
            objectName: "lyricsList"
            anchors.fill: parent
            model: root.mode === "lines" ? model : null
            boundsBehavior: Flickable.StopAtBounds
            // The line of the position, held about the middle of the view.
            currentIndex: root.activeIndex
            highlightRangeMode: ListView.ApplyRange
            preferredHighlightBegin: height / 2 - 24
            preferredHighlightEnd: height / 2 + 24
            highlight: Item {}
            highlightMoveDuration: 300
            highlightMoveVelocity: -1
            highlightFollowsCurrentItem: true
            // The range moves with the size and new lines do not move the
            // view by themselves: the current line is put back in place.
            function keepCurrentInView() {
                if (currentIndex >= 0 && count > 0) positionViewAtIndex(currentIndex, ListView.Center)
            }
            onHeightChanged: keepCurrentInView()
            onCountChanged: keepCurrentInView()
            header: Item { width: list.width; height: root.height * 0.4 }
            footer: Item { width: list.width; height: root.height * 0.4 }
            delegate: Item {
                id: line
                required property int index
                required property string lineText
                readonly property bool active: index === root.activeIndex
                objectName: "lyricLine" + index
                width: list.width
                height: label.implicitHeight + 16
                Text {
                    id: label
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: parent.width - 32
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: line.lineText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: line.active ? 20 : 15
                    font.bold: line.active
                    color: line.active ? AppColors.brandPrimary : "#9AA0A6"
                    Behavior on font.pixelSize { NumberAnimation { duration: 300 } }
                    Behavior on color { ColorAnimation { duration: 300 } }
                }
            }
        }
    }
}
