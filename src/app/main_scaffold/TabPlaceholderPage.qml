import QtQuick
import Tavikora

// Stands for a tab page whose feature is not built yet: the tab's label.
Rectangle {
    id: page
    property string title: ""
    color: AppColors.pageBackground

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: page.title
        color: AppColors.textHint
        font.family: AppTheme.fontFamily
        font.pixelSize: 18
        font.weight: Font.Medium
    }
}
