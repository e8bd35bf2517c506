import QtQuick
import Tavikora

// A section heading of the study-plan tab views.
Text {
    textFormat: Text.PlainText
    color: AppColors.textPrimary
    font.family: AppTheme.fontFamily
    font.pixelSize: 18
    font.bold: true
}
