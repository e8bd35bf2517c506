import QtQuick
import Tavikora

// One entry of the shelf list sheet: cover, title, and the "移出" pill when
// managing or a chevron (the row opens its book) when browsing.
Rectangle {
    id: row
    property var book: ({})
    property bool managing: false
    property bool removing: false
    property var openAction: null
    property var removeAction: null

    height: 76
    radius: 12
    color: "#F5F6F7"

    Rectangle {
        id: cover
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 60
        height: 60
        radius: 8
        color: "#E9ECEF"
        clip: true
        MaterialIcon {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            name: "menu_book"
            size: 28
            color: AppColors.textHint
        }
        NetworkImage {
            id: image
            anchors.fill: parent
            url: row.book.cover || ""
            decodeWidth: 120
            decodeHeight: 120
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.left: cover.right
        anchors.leftMargin: 12
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        text: row.book.title || ""
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        font.bold: true
    }
    Item {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: row.managing ? remove.width : 24
        height: 32
        ActionPillButton {
            id: remove
            objectName: "remove-" + (row.book.resourceType || "") + "-" + (row.book.bookId || 0)
            visible: row.managing
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            variant: PillActionVariant.secondary
            label: "移出"
            isLoading: row.removing
            pressedAction: row.enabled && !row.removing ? row.removeAction : null
        }
        MaterialIcon {
            visible: !row.managing
            anchors.centerIn: parent
            name: "chevron_right"
            size: 24
            color: AppColors.textHint
        }
    }
    MouseArea {
        anchors.fill: parent
        z: -1
        enabled: !row.managing && row.enabled
        onClicked: if (typeof row.openAction === "function") row.openAction()
    }
}
