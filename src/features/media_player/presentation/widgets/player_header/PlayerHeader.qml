import QtQuick
import Tavikora

// The player page's top bar: a back chevron, the title centred on one line
// between it and an equally wide empty slot, and under them the shelf pill
// (shown only when the page says the shelf status is known and allowed).
// A tap on the pill asks for the toggle; its label follows the controller.
Item {
    id: root

    property string title: ""
    property bool showShelfButton: false
    property bool inBookshelf: false

    signal backTapped()
    signal shelfTapped()

    implicitHeight: row.height + (shelf.visible ? shelf.height + 4 : 0) + 4

    Item {
        id: row
        width: parent.width
        height: 48

        Item {
            id: backButton
            objectName: "playerHeaderBack"
            x: 4
            width: 48
            height: 48
            MaterialIcon {
                anchors.centerIn: parent
                name: "keyboard_arrow_down"
                size: 32
                color: AppColors.textPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.backTapped()
            }
            Accessible.role: Accessible.Button
            Accessible.name: "返回"
        }
        Text {
            textFormat: Text.PlainText
            objectName: "playerHeaderTitle"
            anchors.left: backButton.right
            anchors.right: parent.right
            anchors.rightMargin: 4 + backButton.width
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: root.title
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.bold: true
            color: AppColors.textPrimary
        }
    }

    Rectangle {
        id: shelf
        objectName: "playerHeaderShelf"
        visible: root.showShelfButton
        anchors.horizontalCenter: parent.horizontalCenter
        y: row.height
        height: 28
        width: shelfRow.implicitWidth + 24
        radius: height / 2
        readonly property color tint: root.inBookshelf ? AppColors.brandPrimary : AppColors.textHint
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.5)
        Row {
            id: shelfRow
            anchors.centerIn: parent
            spacing: 4
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.inBookshelf ? "check" : "add"
                size: 16
                color: shelf.tint
            }
            Text {
                textFormat: Text.PlainText
                objectName: "playerHeaderShelfLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.inBookshelf ? "已在书架" : "加入书架"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: shelf.tint
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.shelfTapped()
        }
    }
}
