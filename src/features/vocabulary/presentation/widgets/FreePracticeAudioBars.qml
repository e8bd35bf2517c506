import QtQuick
import Tavikora

// Eight bars that ripple out of phase while the pronunciation plays (one
// 900 ms cycle, repeated) and rest at equal height otherwise.
Item {
    id: bars
    objectName: "choice-practice-audio-bars"
    property bool playing: false
    property real phase: 0

    width: 176
    height: 72

    NumberAnimation on phase {
        running: bars.playing
        from: 0
        to: 1
        duration: 900
        loops: Animation.Infinite
    }
    onPlayingChanged: if (!playing) phase = 0

    Repeater {
        model: 8
        delegate: Rectangle {
            required property int index
            readonly property real level: bars.playing ? (Math.sin(2 * Math.PI * bars.phase + index) + 1) / 2 : 0.35
            width: 8
            height: 24 + 40 * level
            radius: 4
            color: AppColors.brandPrimary
            x: index * (bars.width - width) / 7
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
