import QtQuick
import Tavikora

// The transport row of the audio player page: play-mode button, previous,
// play/pause, next and the playlist control. Driven by its inputs; the page
// supplies the actions. Disabled: everything dimmed and deaf except the
// playlist control.
Item {
    id: root

    property bool isPlaying: false
    // "sequential", "loopAll", "loopOne" or "shuffle".
    property string playbackMode: "loopAll"
    property bool isRecentListening: false
    property bool controlsEnabled: true
    // Absent (null): no playlist control.
    property var playlistAction: null

    signal playRequested()
    signal pauseRequested()
    signal previousRequested()
    signal nextRequested()
    signal playbackModeTapped()

    readonly property bool hasPlaylist: playlistAction !== null && playlistAction !== undefined
    readonly property bool pillPlaylist: hasPlaylist && isRecentListening
    readonly property real gap: PlaybackFormat.controlsGap(width - 16, hasPlaylist)
    readonly property bool pillOnOwnLine: pillPlaylist && mainRow.width + pill.implicitWidth > width - 16

    implicitHeight: 16 + (pillOnOwnLine ? mainRow.height + 8 + pill.implicitHeight : Math.max(mainRow.height, pillPlaylist ? pill.implicitHeight : 0))

    component IconButton: Item {
        id: button
        property string icon: ""
        property bool highlighted: false
        property bool usableWhenDisabled: false
        signal tapped()
        readonly property bool live: root.controlsEnabled || usableWhenDisabled
        width: 48
        height: 48
        MaterialIcon {
            anchors.centerIn: parent
            name: button.icon
            size: 24
            color: root.controlsEnabled && button.highlighted ? AppColors.brandPrimary : AppColors.textHint
        }
        MouseArea {
            anchors.fill: parent
            enabled: button.live
            onClicked: button.tapped()
        }
    }
    component ControlButton: Item {
        id: control
        property string icon: ""
        signal tapped()
        width: 56
        height: 56
        MaterialIcon {
            anchors.centerIn: parent
            name: control.icon
            size: 32
            color: root.controlsEnabled ? AppColors.textPrimary : AppColors.textHint
        }
        MouseArea {
            anchors.fill: parent
            enabled: root.controlsEnabled
            onClicked: control.tapped()
        }
    }

    Row {
        id: mainRow
        objectName: "controlsRow"
        x: root.pillPlaylist ? 8 : Math.max(8, (root.width - width) / 2)
        y: 8
        spacing: root.gap

        IconButton {
            objectName: "playbackModeButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: root.playbackMode === "loopOne" ? "repeat_one" : root.playbackMode === "shuffle" ? "shuffle" : "repeat"
            highlighted: root.playbackMode !== "sequential"
            onTapped: root.playbackModeTapped()
        }
        ControlButton {
            objectName: "previousButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: "skip_previous"
            onTapped: root.previousRequested()
        }
        Rectangle {
            id: playPause
            objectName: "playPauseButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            color: root.controlsEnabled ? AppColors.brandPrimary : "#E0E0E0"
            Behavior on color { ColorAnimation { duration: 200 } }
            Accessible.role: Accessible.Button
            Accessible.name: root.isPlaying ? "暂停" : "播放"
            Accessible.onPressAction: if (root.controlsEnabled) (root.isPlaying ? root.pauseRequested() : root.playRequested())
            MaterialIcon {
                id: playIcon
                anchors.centerIn: parent
                name: root.isPlaying ? "pause" : "play_arrow"
                size: 28
                color: "white"
                onNameChanged: swap.restart()
                NumberAnimation on scale { id: swap; from: 0.6; to: 1; duration: 200; easing.type: Easing.OutBack; running: false }
            }
            MouseArea {
                id: tapArea
                anchors.fill: parent
                enabled: root.controlsEnabled
                onClicked: root.isPlaying ? root.pauseRequested() : root.playRequested()
            }
        }
        ControlButton {
            objectName: "nextButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: "skip_next"
            onTapped: root.nextRequested()
        }
        Item {
            visible: !root.pillPlaylist && !root.hasPlaylist
            width: 24
            height: 48
        }
        IconButton {
            objectName: "playlistIconButton"
            visible: root.hasPlaylist && !root.pillPlaylist
            anchors.verticalCenter: parent.verticalCenter
            icon: "queue_music"
            usableWhenDisabled: true
            Accessible.role: Accessible.Button
            Accessible.name: "播放列表"
            onTapped: root.playlistAction()
        }
    }

    ActionPillButton {
        id: pill
        objectName: "playlistPill"
        visible: root.pillPlaylist
        variant: PillActionVariant.primary
        compact: true
        label: "播放列表"
        x: root.width - 8 - width
        y: root.pillOnOwnLine ? mainRow.y + mainRow.height + 8 : mainRow.y + (mainRow.height - height) / 2
        pressedAction: function() { root.playlistAction() }
    }
}
