import QtQuick
import QtQuick.Controls
import Tavikora
import Tavikora.Media

// The video surface of the page: the picture (libmpv through MpvVideoItem),
// a tap layer, and the overlay that fades with the player's showControls:
// shade, the casting cover, the top bar, the centre button (or the casting
// panel) and, once the player has opened, the bottom controls. Black 16:9
// across the width, or the whole space in fullscreen.
Rectangle {
    id: view
    objectName: "videoPlayerView"

    property VideoPlayerPageState pageState: null
    readonly property VideoPlayerViewHandlers handlers: pageState ? pageState.handlers : null
    property bool isFullscreen: false
    readonly property QtObject controller: pageState ? pageState.controller : null
    readonly property bool showControls: handlers ? handlers.showControls : false
    readonly property bool isCasting: handlers ? handlers.isCasting : false

    color: "black"
    implicitHeight: width * 9 / 16

    VideoControllerValue { id: value; controller: view.controller }

    Item {
        id: pictureArea
        anchors.fill: parent
        MpvVideoItem {
            objectName: "videoPicture"
            visible: value.isInitialized
            anchors.centerIn: parent
            width: Math.min(parent.width, parent.height * value.aspectRatio)
            height: width / value.aspectRatio
            controller: view.controller
        }
        BusyIndicator {
            objectName: "videoSpinner"
            anchors.centerIn: parent
            visible: !value.isInitialized
            running: visible
            palette.dark: "white"
        }
    }

    MouseArea {
        objectName: "videoTapLayer"
        anchors.fill: parent
        onClicked: if (view.handlers) view.handlers.tapPicture()
    }

    Item {
        id: overlay
        objectName: "videoOverlay"
        anchors.fill: parent
        opacity: view.showControls ? 1 : 0
        enabled: view.showControls
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: Qt.rgba(0, 0, 0, 0.5) }
                GradientStop { position: 0.2; color: "transparent" }
                GradientStop { position: 0.7; color: "transparent" }
                GradientStop { position: 1.0; color: Qt.rgba(0, 0, 0, 0.7) }
            }
        }
        Rectangle {
            anchors.fill: parent
            visible: view.isCasting
            color: "black"
        }
        // Taps on empty parts of the shown overlay toggle it too.
        MouseArea {
            anchors.fill: parent
            onClicked: if (view.handlers) view.handlers.tapPicture()
        }
        VideoPlayerTopBar {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            title: view.pageState ? view.pageState.episodeTitle : ""
            isCasting: view.isCasting
            isFullscreen: view.isFullscreen
            onBackTapped: if (view.handlers) view.handlers.back()
            onSettingsTapped: if (view.handlers) view.handlers.toggleSettings()
        }
        Rectangle {
            objectName: "videoCentreButton"
            visible: !view.isCasting
            anchors.centerIn: parent
            width: 56
            height: 56
            radius: 28
            color: Qt.rgba(0, 0, 0, 0.4)
            MaterialIcon {
                anchors.centerIn: parent
                name: view.handlers && view.handlers.isPlaying ? "pause" : "play_arrow"
                size: 32
                color: "white"
            }
            MouseArea { anchors.fill: parent; onClicked: if (view.handlers) view.handlers.togglePlay() }
        }
        // Made only while casting: nothing places a cast button in this app,
        // and the page's first frame with its picture need not build it.
        Loader {
            anchors.fill: parent
            active: view.isCasting
            sourceComponent: Column {
                id: castingPanel
                objectName: "videoCastingPanel"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                readonly property string castError: view.pageState ? view.pageState.castError : ""
                readonly property bool castLoading: view.pageState ? view.pageState.castLoading : false
                Text {
                    textFormat: Text.PlainText
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "正在投屏至：" + (view.pageState && view.pageState.castingDeviceName !== ""
                                           ? view.pageState.castingDeviceName : "未知设备")
                    color: "white"
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                }
                Item { width: 1; height: 12; visible: statusLine.visible }
                Text {
                    id: statusLine
                    textFormat: Text.PlainText
                    objectName: "videoCastingStatus"
                    visible: parent.castLoading || parent.castError !== ""
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: parent.castError !== "" ? parent.castError : "正在连接电视…"
                    color: "white"
                    font.pixelSize: 13
                    horizontalAlignment: Text.AlignHCenter
                }
                Item { width: 1; height: 20 }
                Flow {
                    anchors.horizontalCenter: parent.horizontalCenter
                    // One row when the shown pills fit (a Flow's own implicit width puts each
                    // pill on a row of its own), wrapping only in a narrower view.
                    readonly property real rowWidth: {
                        let total = 0
                        let shown = 0
                        for (let i = 0; i < castingPillRepeater.count; ++i) {
                            const pillItem = castingPillRepeater.itemAt(i)
                            if (pillItem && pillItem.visible) {
                                total += pillItem.width
                                ++shown
                            }
                        }
                        return total + Math.max(0, shown - 1) * spacing
                    }
                    width: Math.min(rowWidth, view.width - 32)
                    // Rows 12 apart; each pill carries 4 more on its right, so pills stand 16 apart.
                    spacing: 12
                    Repeater {
                        id: castingPillRepeater
                        model: [
                            { label: "重试当前集", key: "retry", shown: castingPanel.castError !== "" },
                            { label: "退出投屏", key: "stop", shown: true },
                            { label: "选集", key: "episodes", shown: view.width < 768 }
                        ]
                        delegate: Item {
                            visible: modelData.shown
                            width: pill.width + 4
                            height: pill.height
                            Rectangle {
                                id: pill
                                objectName: "videoCastingPill_" + modelData.key
                                width: pillLabel.implicitWidth + 40
                                height: 40
                                radius: 20
                                color: AppColors.brandPrimary
                                Text { id: pillLabel; textFormat: Text.PlainText; anchors.centerIn: parent; text: modelData.label; color: "white"; font.pixelSize: 16 }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        if (!view.pageState) return
                                        if (modelData.key === "retry") view.pageState.retryCastEpisode()
                                        else if (modelData.key === "stop") view.pageState.stopCasting()
                                        else view.pageState.showEpisodeSelector()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        VideoPlayerControls {
            visible: value.isInitialized
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            controller: view.controller
            isPlaying: view.handlers ? view.handlers.isPlaying : false
            isFullscreen: view.isFullscreen
            isCasting: view.isCasting
            onPlayPauseTapped: if (view.handlers) view.handlers.togglePlay()
            onFullscreenTapped: if (view.pageState) view.pageState.toggleFullscreen()
            onSeekRequested: positionMs => view.pageState.seekTo(positionMs)
        }
    }
}
