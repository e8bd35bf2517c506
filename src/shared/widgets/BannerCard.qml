import QtQuick
import Tavikora

// One banner: the picture cropped to fill, corners of 18; a gradient and the
// texts (tag chip, title, subtitle) when any of them is present; a tap runs
// the banner's onTap. `decodeHeight` sets the decoded size (twice it, in
// device pixels).
Item {
    id: card
    property var item: ({})
    property real decodeHeight: 144

    function present(text) { return text !== undefined && text !== null && String(text).trim() !== "" }
    readonly property bool hasTag: present(item.tag)
    readonly property bool hasTitle: present(item.title)
    readonly property bool hasSubtitle: present(item.subtitle)
    readonly property bool hasTexts: hasTag || hasTitle || hasSubtitle

    Accessible.role: Accessible.Button
    Accessible.name: hasTitle ? item.title : "横幅"

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 18
        color: "#EEEEEE"

        RoundedNetworkImage {
            id: picture
            objectName: "bannerImage"
            anchors.fill: parent
            url: card.item.imageUrl || ""
            decodeHeight: card.decodeHeight * 2
            radius: 18
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: picture.status === Image.Error || !picture.hasUsableUrl
            name: "broken_image"
            color: "#BDBDBD"
        }
        Rectangle {
            objectName: "bannerGradient"
            anchors.fill: parent
            radius: 18
            visible: card.hasTexts
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.1) }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.3) }
            }
        }
        Column {
            x: 24
            width: parent.width - 48
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                objectName: "bannerTag"
                visible: card.hasTag
                width: tagText.implicitWidth + 12
                height: tagText.implicitHeight + 4
                radius: 4
                color: Qt.rgba(1, 1, 1, 0.9)
                Text {
                    id: tagText
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: card.item.tag || ""
                    color: card.item.tagColor || "#388E3C"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                    font.bold: true
                }
            }
            Item { width: 1; height: 8; visible: card.hasTag }
            Text {
                textFormat: Text.PlainText
                objectName: "bannerTitle"
                visible: card.hasTitle
                width: parent.width
                text: card.item.title || ""
                color: "white"
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.25)
            }
            Item { width: 1; height: 4; visible: card.hasTitle && card.hasSubtitle }
            Text {
                textFormat: Text.PlainText
                objectName: "bannerSubtitle"
                visible: card.hasSubtitle
                width: parent.width
                text: card.item.subtitle || ""
                color: Qt.rgba(1, 1, 1, 0.9)
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                style: Text.Raised
                styleColor: Qt.rgba(0, 0, 0, 0.25)
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: if (typeof card.item.onTap === "function") card.item.onTap()
    }
}
