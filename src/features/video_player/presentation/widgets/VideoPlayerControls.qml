import QtQuick
import QtQuick.Controls
import Tavikora

// The bottom row over the picture: play/pause, the times and the seek bar
// (dragging moves only the shown position; the video seeks when the drag
// ends), and the fullscreen button.
Item {
    id: controls
    objectName: "videoPlayerControls"

    property QtObject controller: null
    property bool isPlaying: false
    property bool isFullscreen: false
    property bool isCasting: false
    property real castPositionMs: 0
    property real castDurationMs: 0
    property bool isDragging: false
    property real dragValue: 0
    readonly property real buttonSize: ResponsiveHelper.isTabletOrDesktop(Window.width) ? 56 : 48
    readonly property real shownPositionMs: isDragging ? Math.trunc(dragValue)
                                                       : (isCasting ? castPositionMs : value.positionMs)
    readonly property real shownDurationMs: isCasting ? castDurationMs : value.durationMs

    signal playPauseTapped()
    signal fullscreenTapped()
    signal seekRequested(real positionMs)

    implicitHeight: buttonSize

    VideoControllerValue { id: value; controller: controls.controller }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        spacing: 8
        MaterialIcon {
            objectName: "videoControlsPlayPause"
            anchors.verticalCenter: parent.verticalCenter
            name: controls.isPlaying ? "pause" : "play_arrow"
            size: 24
            color: "white"
            MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: controls.playPauseTapped() }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "videoPositionText"
            anchors.verticalCenter: parent.verticalCenter
            text: VideoViewFormat.formatDuration(controls.shownPositionMs)
            color: "white"
            font.pixelSize: 12
        }
        Slider {
            id: seekBar
            objectName: "videoSeekBar"
            anchors.verticalCenter: parent.verticalCenter
            width: controls.width - 8 - 24 - positionWidth.width - durationText.implicitWidth - controls.buttonSize - 4 * 8
            from: 0
            to: VideoViewFormat.seekBarMax(controls.shownDurationMs)
            value: VideoViewFormat.seekBarValue(controls.shownPositionMs, controls.shownDurationMs)
            live: true
            onPressedChanged: {
                if (pressed) {
                    controls.dragValue = value
                    controls.isDragging = true
                } else if (controls.isDragging) {
                    controls.dragValue = value
                    controls.seekRequested(Math.trunc(value))
                    controls.isDragging = false
                }
            }
            onMoved: if (controls.isDragging) controls.dragValue = value
            background: Rectangle {
                x: seekBar.leftPadding
                y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                width: seekBar.availableWidth
                height: 3
                radius: 1.5
                color: Qt.rgba(1, 1, 1, 0.3)
                Rectangle {
                    width: seekBar.visualPosition * parent.width
                    height: parent.height
                    radius: 1.5
                    color: AppColors.brandPrimary
                }
            }
            handle: Rectangle {
                x: seekBar.leftPadding + seekBar.visualPosition * (seekBar.availableWidth - width)
                y: seekBar.topPadding + seekBar.availableHeight / 2 - height / 2
                width: 12
                height: 12
                radius: 6
                color: "white"
            }
        }
        Text {
            id: durationText
            textFormat: Text.PlainText
            objectName: "videoDurationText"
            anchors.verticalCenter: parent.verticalCenter
            text: VideoViewFormat.formatDuration(controls.shownDurationMs)
            color: Qt.rgba(1, 1, 1, 0.7)
            font.pixelSize: 12
        }
        Item {
            objectName: "video_fullscreen_button"
            width: controls.buttonSize
            height: controls.buttonSize
            MaterialIcon {
                anchors.centerIn: parent
                name: controls.isFullscreen ? "fullscreen_exit" : "fullscreen"
                size: 24
                color: "white"
            }
            VideoHoverTip {
                objectName: "videoFullscreenTip"
                area: fullscreenArea
                text: controls.isFullscreen ? "退出全屏" : "全屏播放"
                above: true
            }
            MouseArea {
                id: fullscreenArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: controls.fullscreenTapped()
            }
        }
    }
    // The position text keeps its width when the digits change.
    TextMetrics { id: positionWidth; font.pixelSize: 12; text: "00:00:00".substring(0, controls.shownDurationMs >= 3600000 ? 8 : 5) }
}
