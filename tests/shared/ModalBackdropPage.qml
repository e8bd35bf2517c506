import QtQuick
import Tavikora

// A plain page under the modals of the view tests.
Rectangle {
    color: AppColors.pageBackground
    Column {
        x: 24
        y: 32
        spacing: 12
        Text {
            text: "书架"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 28
            font.weight: Font.Bold
        }
        Repeater {
            model: ["Peppa Pig 小猪佩奇", "Oxford Reading Tree 牛津树", "Biscuit 饼干狗"]
            Rectangle {
                width: 300
                height: 64
                radius: 18
                color: "white"
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    text: modelData
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                }
            }
        }
    }
}
