import QtQuick
import Tavikora

// The meaning, one text per line.
Column {
    id: meaning
    property var word: ({})
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    spacing: 4
    Repeater {
        model: meaning.word.meaningLines || []
        delegate: Text {
            textFormat: Text.PlainText
            required property string modelData
            width: meaning.width
            text: modelData
            wrapMode: Text.Wrap
            lineHeight: 1.5
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: meaning.wide ? 24 : 17
        }
    }
}
