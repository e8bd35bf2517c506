import QtQuick
import Tavikora

// One episode of the strip: the cover (or its number on grey) over the title;
// the current one tinted and outlined in the brand colour.
Rectangle {
    id: card
    property var episode: ({})
    property bool isCurrent: false
    signal tapped()

    readonly property string cover: VideoViewFormat.coverSource(episode.coverUrl || "")
    width: 160
    height: 120
    radius: 12
    clip: true
    color: isCurrent ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1) : "white"
    border.width: isCurrent ? 1.5 : 0.5
    border.color: isCurrent ? AppColors.brandPrimary : AppColors.divider

    Rectangle {
        id: coverBox
        width: parent.width
        height: 90
        color: "#E5E7EB"
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: !coverImage.visible || coverImage.status !== Image.Ready
            text: card.episode.episodeNumber !== undefined ? card.episode.episodeNumber : ""
            color: AppColors.textSecondary
            font.pixelSize: 20
        }
        NetworkImage {
            id: coverImage
            anchors.fill: parent
            visible: card.cover !== "" && !card.cover.startsWith("file:")
            url: visible ? card.cover : ""
            decodeWidth: 320
            decodeHeight: 180
        }
        Image {
            anchors.fill: parent
            visible: card.cover.startsWith("file:")
            source: visible ? card.cover : ""
            sourceSize: Qt.size(320, 180)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.top: coverBox.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 6
        text: (card.episode.title || "") + (card.isCurrent ? " · 正在播放" : "")
        elide: Text.ElideRight
        maximumLineCount: 1
        color: card.isCurrent ? AppColors.brandPrimary : AppColors.textPrimary
        font.pixelSize: 13
        font.weight: card.isCurrent ? 600 : Font.Normal
    }
    MouseArea { anchors.fill: parent; onClicked: card.tapped() }
}
