import QtQuick
import Tavikora

// One line of text that, when wider than its box by more than a pixel and
// `active`, scrolls to its end and back (PictureLibraryLayout's timing);
// otherwise it is drawn from the start and clipped (or elided with `elide`).
// The start is the right edge under a mirrored (right-to-left) layout, and the
// text then scrolls the other way. Announced as one text with its whole
// content unless `announced` is off (an owner that announces it itself).
Item {
    id: box
    property string text: ""
    property color color: AppColors.textSecondary
    property real pixelSize: 13
    property bool bold: false
    property bool active: true
    property bool centerWhenFits: false
    property bool elideWhenStill: false
    property bool announced: true
    readonly property bool mirrored: box.LayoutMirroring.enabled

    readonly property real overflow: Math.max(0, measure.implicitWidth - width)
    readonly property bool scrolling: active && PictureLibraryLayout.scrolls(overflow, width, true)
    property real phase: 0

    implicitHeight: measure.implicitHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text
    Accessible.ignored: !announced

    Text {
        id: measure
        textFormat: Text.PlainText
        visible: false
        text: box.text
        font.family: AppTheme.fontFamily
        font.pixelSize: box.pixelSize
        font.bold: box.bold
        Accessible.ignored: true
    }
    Text {
        id: shown
        textFormat: Text.PlainText
        objectName: "scrollingTextLabel"
        anchors.verticalCenter: parent.verticalCenter
        readonly property real travel: box.overflow * PictureLibraryLayout.scrollProgress(box.phase)
        readonly property bool centred: !box.scrolling && box.centerWhenFits && box.overflow <= 0
        x: box.scrolling ? (box.mirrored ? box.width - implicitWidth + travel : -travel)
                         : (centred ? (box.width - implicitWidth) / 2 : (box.mirrored ? box.width - width : 0))
        width: box.scrolling || centred || !box.elideWhenStill ? implicitWidth : box.width
        Accessible.ignored: true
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
