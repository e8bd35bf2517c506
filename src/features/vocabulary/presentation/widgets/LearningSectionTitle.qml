import QtQuick
import Tavikora

// "释义：", "例句：".
Text {
    textFormat: Text.PlainText
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    color: AppColors.textPrimary
    font.family: AppTheme.fontFamily
    font.pixelSize: wide ? 25 : 18
    font.weight: Font.DemiBold
}
