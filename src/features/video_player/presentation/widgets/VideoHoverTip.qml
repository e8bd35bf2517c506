import QtQuick

// A button's tip drawn in the scene, 600 ms after the pointer came to rest on
// it. Not a popup: a popup tip opening as its page left the window found no
// window to open in.
Rectangle {
    id: tip
    objectName: "videoHoverTip"

    // The button's hover area.
    property MouseArea area: null
    property string text: ""
    // Above the button (for the controls at the bottom) or below it.
    property bool above: false

    visible: area !== null && area.containsMouse && shown
    property bool shown: false
    z: 100
    x: parent ? Math.max(0, (parent.width - width) / 2) : 0
    y: above ? -height - 4 : (parent ? parent.height + 4 : 0)
    width: label.implicitWidth + 16
    height: label.implicitHeight + 8
    radius: 4
    color: Qt.rgba(0, 0, 0, 0.8)

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: tip.text
        color: "white"
        font.pixelSize: 12
    }
    Timer {
        id: delay
        interval: 600
        onTriggered: tip.shown = true
    }
    Connections {
        target: tip.area
        function onContainsMouseChanged() {
            tip.shown = false
            if (tip.area.containsMouse) delay.restart()
            else delay.stop()
        }
    }
}
