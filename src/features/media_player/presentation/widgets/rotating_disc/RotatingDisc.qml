import QtQuick
import Tavikora

// The current track's cover as a record that turns once every 12 s while
// audio plays and holds its angle while paused. A new cover or size leaves the
// turning as it is; a disc made afresh starts at angle 0.
Item {
    id: root

    property string coverUrl: ""
    property bool isPlaying: false
    property real size: 200
    // The turned fraction, 0..1 (one whole turn per 12 s).
    readonly property real turn: disc.turn

    width: size
    height: size

    function updateRotation() {
        if (isPlaying) {
            if (!spin.running)
                spin.start()
            else if (spin.paused)
                spin.resume()
        } else if (spin.running && !spin.paused) {
            spin.pause()
        }
    }
    onIsPlayingChanged: updateRotation()
    Component.onCompleted: updateRotation()

    NumberAnimation {
        id: spin
        target: disc
        property: "turn"
        from: 0
        to: 1
        duration: 12000
        loops: Animation.Infinite
    }

    Item {
        id: disc
        objectName: "rotatingDisc"
        property real turn: 0
        anchors.fill: parent
        // turn × 2 × 3.14159 radians, in degrees.
        rotation: turn * 2 * 3.14159 * 180 / Math.PI

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#EEEEEE"
            MaterialIcon {
                anchors.centerIn: parent
                name: "music_note"
                size: Math.max(16, root.size * 0.3)
                color: AppColors.textHint
            }
        }
        RoundedNetworkImage {
            objectName: "rotatingDiscCover"
            anchors.fill: parent
            radius: width / 2
            url: root.coverUrl
            decodeWidth: 160
            decodeHeight: 160
        }
        // The white ring.
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: Math.max(3, root.size * 0.025)
            border.color: "white"
        }
        // The record's hole and its dot.
        Rectangle {
            anchors.centerIn: parent
            width: root.size * 0.25
            height: width
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.12)
            Rectangle {
                anchors.centerIn: parent
                width: root.size * 0.08
                height: width
                radius: width / 2
                color: "white"
            }
        }
    }
}
