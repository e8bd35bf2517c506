import QtQuick
import Tavikora

// The service's functions on one white card, a row per visible entry.
Rectangle {
    id: list
    objectName: "functionList"
    property FunctionListController controller: null
    property bool wide: false
    readonly property var entries: controller ? controller.entries : []

    implicitHeight: rows.implicitHeight
    height: implicitHeight
    radius: 12
    color: "white"

    Column {
        id: rows
        width: parent.width
        Repeater {
            model: list.entries
            Item {
                objectName: "functionRow_" + modelData.code
                width: rows.width
                height: list.wide ? 64 : 52

                MaterialIcon {
                    id: icon
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    name: modelData.icon
                    size: 20
                    color: AppColors.textSecondary
                    Rectangle {
                        z: -1
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        radius: 16
                        color: "#F3F4F6"
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    x: 60
                    width: parent.width - 60 - 40
                    text: modelData.name
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                }
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    name: "chevron_right"
                    size: 20
                    color: AppColors.textHint
                }
                Rectangle {
                    visible: index > 0
                    x: 60
                    width: parent.width - 60
                    height: 1
                    color: AppColors.divider
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: list.controller.tap(index)
                }
            }
        }
    }
}
