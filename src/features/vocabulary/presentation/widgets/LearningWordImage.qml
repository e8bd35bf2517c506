import QtQuick
import Tavikora

// The word's picture, size × size / 1.2 with rounded corners, over a
// placeholder that stays while it loads, when it fails or without an address.
Item {
    id: box
    property var word: ({})
    property real size: 240
    objectName: "word-learning-image-" + word.id
    width: size
    height: size / 1.2

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
        visible: picture.status !== Image.Ready
        MaterialIcon {
            anchors.centerIn: parent
            name: "image"
            size: 48
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.45)
        }
    }
    RoundedNetworkImage {
        id: picture
        objectName: "word-learning-picture"
        anchors.fill: parent
        visible: (box.word.photoUrl || "") !== ""
        url: box.word.photoUrl || ""
        radius: 8
        decodeWidth: Math.round(2 * box.size)
    }
}
