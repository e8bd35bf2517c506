import QtQuick
import Tavikora

// A word book's cover in a rounded square: the picture from the network, or
// a book icon on a light brand tint while it loads, when it fails and when
// there is none; a faint veil over both.
Item {
    id: cover
    property string url: ""
    property real radius: 10
    property int iconSize: 28

    RoundedNetworkImage {
        id: picture
        anchors.fill: parent
        url: cover.url
        radius: cover.radius
        decodeWidth: 128
        decodeHeight: 128
        visible: cover.url !== "" && status === Image.Ready
    }
    Rectangle {
        anchors.fill: parent
        radius: cover.radius
        visible: !picture.visible
        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
        MaterialIcon {
            anchors.centerIn: parent
            name: "menu_book"
            size: cover.iconSize
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.6)
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: cover.radius
        color: Qt.rgba(0, 0, 0, 0.05)
    }
}
