import QtQuick
import QtQuick.Controls
import Tavikora

// The transcript tab: the current line highlighted and kept in view while the
// video plays, free scrolling for 3 s after a drag, a tap on a line seeks to
// it and a tap on a word of its main text reports the word.
Item {
    id: view
    objectName: "videoLyricsView"

    property string lyrics: ""
    property bool hasLyrics: false
    property real positionMs: 0
    property bool isLoading: false

    signal seekRequested(real positionMs)
    signal wordTapped(string word)

    VideoLyricsFollower {
        id: follower
        lyrics: view.hasLyrics ? view.lyrics : ""
        positionMs: view.positionMs
        onScrollRequested: (index, alignment, afterResume) => list.moveTo(index, alignment, afterResume)
    }

    BusyIndicator {
        objectName: "videoLyricsSpinner"
        anchors.centerIn: parent
        visible: view.isLoading
        running: visible
    }

    Column {
        objectName: "videoLyricsEmpty"
        anchors.centerIn: parent
        visible: !view.isLoading && (!view.hasLyrics || view.lyrics === "")
        spacing: 8
        MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "lyrics"; size: 48; color: AppColors.textHint }
        Text { text: "暂无歌词"; color: AppColors.textSecondary; font.pixelSize: 14 }
    }

    Flickable {
        objectName: "videoLyricsRaw"
        anchors.fill: parent
        visible: !view.isLoading && view.hasLyrics && view.lyrics !== "" && follower.lines.length === 0
        contentHeight: rawText.implicitHeight + 32
        clip: true
        Text {
            id: rawText
            textFormat: Text.PlainText
            x: 16
            y: 16
            width: parent.width - 32
            text: view.lyrics
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: AppColors.textSecondary
            font.pixelSize: 16
        }
    }

    ListView {
        id: list
        objectName: "videoLyricsList"
        anchors.fill: parent
        visible: !view.isLoading && follower.lines.length > 0
        clip: true
        model: follower.lines
        topMargin: 16
        bottomMargin: 16

        function moveTo(index, alignment, afterResume) {
            if (!visible || index < 0 || index >= count) return
            const from = contentY
            positionViewAtIndex(index, alignment > 0 ? ListView.Center : ListView.Beginning)
            const to = contentY
            contentY = from
            scroll.easing.type = afterResume ? Easing.OutCubic : Easing.InOutCubic
            scroll.to = to
            scroll.restart()
        }
        NumberAnimation { id: scroll; target: list; property: "contentY"; duration: 300 }

        onMovementStarted: {
            scroll.stop()
            follower.userScrollStarted()
        }
        onMovementEnded: follower.scrollEnded()

        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            readonly property bool current: index === follower.currentIndex
            objectName: "videoLyricLine-" + index
            width: ListView.view.width
            height: lineColumn.implicitHeight + 16
            color: current ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
                           : "transparent"
            Behavior on color { ColorAnimation { duration: 300 } }

            MouseArea {
                anchors.fill: parent
                onClicked: view.seekRequested(row.modelData.startMs)
            }
            Column {
                id: lineColumn
                x: 16
                y: 8
                width: parent.width - 32
                spacing: 2
                Flow {
                    width: parent.width
                    spacing: 4
                    Repeater {
                        model: row.modelData.words
                        Text {
                            textFormat: Text.PlainText
                            required property string modelData
                            text: modelData
                            color: row.current ? AppColors.brandPrimary : AppColors.textSecondary
                            font.pixelSize: row.current ? 20 : 16
                            font.weight: row.current ? Font.Medium : Font.Normal
                            MouseArea {
                                anchors.fill: parent
                                onClicked: view.wordTapped(parent.modelData)
                            }
                        }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    visible: row.modelData.second !== ""
                    width: parent.width
                    text: row.modelData.second
                    wrapMode: Text.Wrap
                    color: AppColors.textSecondary
                    opacity: row.current ? 1 : 0.8
                    font.pixelSize: 16
                    font.weight: row.current ? Font.Bold : Font.Medium
                }
            }
        }
        Component.onCompleted: if (follower.currentIndex >= 0)
                                   positionViewAtIndex(follower.currentIndex,
                                                       follower.currentIndex >= 1 && count >= 2 ? ListView.Center : ListView.Beginning)
    }
}
