import QtQuick
import Tavikora

// Placeholder lines of text: `lineCount` bars, the last of a block shorter.
Item {
    id: lines
    property real widthFactor: 0.6
    property real lineHeight: 20
    property int lineCount: 1
    property real lineSpacing: 8
    property real lastLineWidthFactor: 0.6

    readonly property var lineWidths: SkeletonLayout.textLineWidths(width, widthFactor, lineCount, lastLineWidthFactor)

    implicitWidth: 200
    implicitHeight: lineCount > 0 ? lineCount * lineHeight + (lineCount - 1) * lineSpacing : 0

    Column {
        spacing: lines.lineSpacing
        Repeater {
            model: lines.lineWidths
            SkeletonBar { width: modelData; height: lines.lineHeight }
        }
    }
}
