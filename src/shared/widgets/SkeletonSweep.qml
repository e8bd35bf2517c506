import QtQuick

// The moving light over loading placeholders: a soft white band that sweeps
// across its area from left to right, again and again. Put it over the
// placeholders it lights and clip the parent.
Item {
    id: sweep
    property int durationMs: 1400
    property bool running: visible

    clip: true

    Rectangle {
        id: band
        width: Math.max(40, sweep.width * 0.4)
        height: sweep.height
        x: -width
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.55) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0) }
        }
        NumberAnimation on x {
            running: sweep.running && sweep.width > 0
            loops: Animation.Infinite
            from: -band.width
            to: sweep.width
            duration: sweep.durationMs
        }
    }
}
