import QtQuick
import Tavikora

// The category header of tablets and desktops with the tab style: one text
// tab per category in a scrolling row, 55.5 high; the selected one in the
// brand colour above an indicator bar. It does not scroll by itself.
Rectangle {
    id: tabs
    property var categories: []
    property string selectedCategoryId: ""
    signal selected(string categoryId)

    implicitHeight: 55.5
    height: implicitHeight
    color: AppColors.pageBackground

    Flickable {
        anchors.fill: parent
        contentWidth: row.width
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Row {
            id: row
            height: parent.height
            leftPadding: 16
            rightPadding: 16
            spacing: 8
            Repeater {
                model: tabs.categories
                delegate: Item {
                    objectName: "tabletCategoryTab_" + modelData.id
                    readonly property bool isSelected: modelData.id === tabs.selectedCategoryId
                    width: label.implicitWidth + 24
                    height: row.height
                    Text {
                        id: label
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: 10
                        text: modelData.name
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 20
                        font.bold: true
                        color: parent.isSelected ? AppColors.brandPrimary : "#333333"
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: label.y + label.height + 8
                        width: 36
                        height: 3
                        radius: 1.5
                        color: parent.isSelected ? AppColors.brandPrimary : "transparent"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: tabs.selected(modelData.id)
                    }
                }
            }
        }
    }
}
