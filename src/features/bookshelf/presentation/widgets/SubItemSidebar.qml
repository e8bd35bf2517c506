import QtQuick
import Tavikora

// The left column of the wide album and category layouts: a title, then one
// row per sub item (and a leading 全部 row with `showAll`). It holds no
// selection of its own: `selectedId` ("" for none) comes in, choices go out
// through selected(id) ("" for 全部); a tap on the selected row reports again.
Rectangle {
    id: sidebar
    property string title: ""
    // [{ id, name }]
    property var items: []
    property string selectedId: ""
    property bool showAll: false
    signal selected(string id)

    width: 184
    color: "white"

    Rectangle {
        width: 1
        height: parent.height
        color: "#EEEEEE"
    }

    Text {
        id: header
        textFormat: Text.PlainText
        x: 16
        y: 16
        width: parent.width - 32
        text: sidebar.title
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.bold: true
        elide: Text.ElideRight
    }

    ListView {
        id: list
        objectName: "subItemSidebarList"
        anchors.top: header.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        x: 12
        width: parent.width - 24
        clip: true
        spacing: 8
        bottomMargin: 16
        model: (sidebar.showAll ? [{ id: "", name: "全部" }] : []).concat(sidebar.items || [])
        delegate: Rectangle {
            id: row
            required property var modelData
            readonly property bool isSelected: modelData.id === "" ? sidebar.selectedId === ""
                                                                 : modelData.id === sidebar.selectedId
            objectName: "subItemSidebarItem_" + (modelData.id === "" ? "__all__" : modelData.id)
            width: list.width
            height: Math.max(44, label.implicitHeight + 20)
            radius: 10
            color: isSelected ? AppColors.brandPrimary : "#F5F6F7"
            Text {
                id: label
                textFormat: Text.PlainText
                x: 12
                width: parent.width - 40
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.name
                wrapMode: Text.Wrap
                color: row.isSelected ? "white" : AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.bold: row.isSelected
            }
            MaterialIcon {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 18
                color: row.isSelected ? "white" : "#999999"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: sidebar.selected(row.modelData.id)
            }
        }
    }
}
