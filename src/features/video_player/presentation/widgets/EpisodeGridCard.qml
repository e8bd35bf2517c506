import QtQuick
import Tavikora

// One episode of the side grid: cover (or "第N集" on grey), "播放中" on the current one.
Rectangle {
    id: card
    property var episode: ({})
    property bool isCurrent: false
    signal tapped()

    readonly property string cover: episode.coverUrl || ""
    radius: 12
    clip: true
    color: "white"
    border.width: isCurrent ? 2 : 0.5
    border.color: isCurrent ? AppColors.brandPrimary : AppColors.divider

    Rectangle {
        id: coverBox
        width: parent.width
        height: parent.height - 36
        color: "#E5E7EB"
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: coverImage.status !== Image.Ready
            text: "第" + (card.episode.episodeNumber || "") + "集"
            color: AppColors.textSecondary
            font.pixelSize: 16
        }
        NetworkImage {
            id: coverImage
            anchors.fill: parent
            url: card.cover
            decodeWidth: Math.trunc(card.width * 2)
        }
        Rectangle {
            visible: card.isCurrent
            x: 8
            y: 8
            width: badge.implicitWidth + 12
            height: 20
            radius: 10
            color: AppColors.brandPrimary
            Text { id: badge; anchors.centerIn: parent; text: "播放中"; color: "white"; font.pixelSize: 11 }
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.top: coverBox.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 8
        text: card.episode.title || ""
        elide: Text.ElideRight
        maximumLineCount: 1
        color: card.isCurrent ? AppColors.brandPrimary : AppColors.textPrimary
        font.pixelSize: 13
        font.weight: Font.Medium
    }
    MouseArea { anchors.fill: parent; onClicked: card.tapped() }
}
