import QtQuick
import Tavikora

// "推荐计划" | "个人计划", each half of the width; the selected label darker and
// bolder over a short brand-coloured bar. The guide frames the second label.
Item {
    id: switcher
    property int selectedIndex: 0
    readonly property Item personalTabLabel: secondHolder.label
    signal tabTapped(int index)

    implicitHeight: 44
    height: implicitHeight

    Repeater {
        model: ["推荐计划", "个人计划"]
        delegate: Item {
            id: half
            required property int index
            required property string modelData
            readonly property bool selected: switcher.selectedIndex === index
            x: index * switcher.width / 2
            width: switcher.width / 2
            height: switcher.height
            objectName: index === 0 ? "plan-tab-recommend" : "plan-tab-personal"

            Column {
                id: label
                anchors.centerIn: parent
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: half.modelData
                    font.family: AppTheme.fontFamily
                    font.pixelSize: half.selected ? 17 : 15
                    font.bold: half.selected
                    color: half.selected ? AppColors.textPrimary : AppColors.textHint
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 24
                    height: 3
                    radius: 1.5
                    color: half.selected ? AppColors.brandPrimary : "transparent"
                }
                Component.onCompleted: if (half.index === 1) secondHolder.label = label
            }
            MouseArea {
                anchors.fill: parent
                onClicked: switcher.tabTapped(half.index)
            }
        }
    }
    QtObject {
        id: secondHolder
        property Item label: null
    }
}
