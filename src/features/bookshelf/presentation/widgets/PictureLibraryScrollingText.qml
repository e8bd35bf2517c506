import QtQuick
import Tavikora

// One line of text that, when wider than its box by more than a pixel and
// `active`, scrolls to its end and back (PictureLibraryLayout's timing);
// otherwise it is drawn from the start and clipped (or elided with `elide`).
Item {
    id: box
    property string text: ""
    property color color: AppColors.textSecondary
    property real pixelSize: 13
    property bool bold: false
    property bool active: true
    property bool centerWhenFits: false
    property bool elideWhenStill: false

    readonly property real overflow: Math.max(0, measure.implicitWidth - width)
    readonly property bool scrolling: active && PictureLibraryLayout.scrolls(overflow, width, true)
    property real phase: 0

    implicitHeight: measure.implicitHeight
    clip: true

    Text {
        id: measure
        visible: false
        text: box.text
        font.family: AppTheme.fontFamily
        font.pixelSize: box.pixelSize
        font.bold: box.bold
    }
    Text {
        id: shown
        objectName: "scrollingTextLabel"
        anchors.verticalCenter: parent.verticalCenter
        x: box.scrolling ? -box.overflow * PictureLibraryLayout.scrollProgress(box.phase)
                         : (box.centerWhenFits && box.overflow <= 0 ? (box.width - implicitWidth) / 2 : 0)
        width: box.scrolling ? implicitWidth : (box.elideWhenStill ? box.width : implicitWidth)
        text: box.text
        elide: !box.scrolling && box.elideWhenStill ? Text.ElideRight : Text.ElideNone
        color: box.color
        font.family: AppTheme.fontFamily
        font.pixelSize: box.pixelSize
        font.bold: box.bold
    }
    NumberAnimation {
        id: cycle
        target: box
        property: "phase"
        from: 0
        to: 1
        duration: PictureLibraryLayout.cycleMs(box.overflow)
        loops: Animation.Infinite
        running: box.scrolling && box.visible
        onRunningChanged: if (!running) box.phase = 0
    }
}
