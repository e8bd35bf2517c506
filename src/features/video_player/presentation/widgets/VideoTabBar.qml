import QtQuick
import Tavikora

// 视频 | 台词: the video page's two tabs; the page shows the episode list for
// 0 and the transcript for 1.
Item {
    id: bar
    objectName: "videoTabBar"
    property int selectedIndex: 0
    signal tabChanged(int index)

    implicitHeight: 44

    Row {
        anchors.fill: parent
        Repeater {
            model: ["视频", "台词"]
            Item {
                id: tab
                required property string modelData
                required property int index
                readonly property bool selected: bar.selectedIndex === index
                objectName: "videoTab-" + index
                width: bar.width / 2
                height: bar.height
                Text {
                    id: label
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: tab.modelData
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: tab.selected ? Font.DemiBold : Font.Normal
                    color: tab.selected ? AppColors.textPrimary : AppColors.textSecondary
                }
                Rectangle {
                    visible: tab.selected
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: label.bottom
                    anchors.topMargin: 4
                    width: 20
                    height: 3
                    radius: 1.5
                    color: AppColors.brandPrimary
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.tabChanged(tab.index)
                }
            }
        }
    }
}
