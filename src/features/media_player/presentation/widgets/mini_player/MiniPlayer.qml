import QtQuick
import Tavikora

// The floating audio control over the tabs: the current cover on a turning
// disc, play/pause, a close button at its top-right corner; dragged anywhere,
// it snaps to the nearer side when let go; a tap elsewhere opens the player.
// The scaffold loads it over the whole tab area while a list is loaded.
Item {
    id: root

    // Set by the scaffold when loaded.
    property MainScaffoldState scaffold: null
    readonly property MusicPlayerBloc bloc: scaffold ? scaffold.musicPlayer : null
    readonly property bool shown: bloc !== null && bloc.hasPlayingState

    // The box's top-left corner, in this item's coordinates.
    property real boxX: 0
    property real boxY: 0
    property bool initialised: false
    property size lastWindowSize: Qt.size(0, 0)

    readonly property real windowWidth: Window.width
    readonly property real windowHeight: Window.height
    // No system insets on the desktop.
    readonly property real topInset: 0
    readonly property real bottomInset: 0
    // What it takes off the bottom of the area it is loaded over while shown: from
    // its lowest (home) top down. The tab pages end their scrolling above it.
    readonly property real room: shown ? Math.max(0, height - MiniPlayerLayout.homePosition(windowHeight, bottomInset).y) : 0

    function initializePosition() {
        if (initialised || windowHeight <= 0)
            return
        const home = MiniPlayerLayout.homePosition(windowHeight, bottomInset)
        boxX = home.x
        boxY = home.y
        initialised = true
        lastWindowSize = Qt.size(windowWidth, windowHeight)
    }
    function resetPosition() {
        const home = MiniPlayerLayout.homePosition(windowHeight, bottomInset)
        boxX = home.x
        boxY = home.y
    }
    function windowResized() {
        const now = Qt.size(windowWidth, windowHeight)
        if (!initialised) {
            initializePosition()
            return
        }
        if (lastWindowSize.width !== now.width || lastWindowSize.height !== now.height) {
            lastWindowSize = now
            resetTimer.restart()
        }
    }
    function snapToEdge() {
        const p = MiniPlayerLayout.snapped(boxX, boxY, windowWidth, windowHeight, topInset, bottomInset)
        boxX = p.x
        boxY = p.y
    }

    Component.onCompleted: initializePosition()
    onWindowWidthChanged: windowResized()
    onWindowHeightChanged: windowResized()

    // After the next frame, as the window settles.
    Timer {
        id: resetTimer
        interval: 0
        onTriggered: root.resetPosition()
    }

    // The disc turns one full turn per 10 s while playing and holds its angle when paused.
    NumberAnimation {
        id: rotation
        target: disc
        property: "turn"
        from: 0
        to: 1
        duration: 10000
        loops: Animation.Infinite
    }
    Connections {
        target: root.bloc
        function onStateChanged() { root.updateRotation() }
    }
    function updateRotation() {
        if (!bloc)
            return
        if (bloc.isPlaying) {
            if (!rotation.running)
                rotation.start()
            else if (rotation.paused)
                rotation.resume()
        } else if (rotation.running) {
            rotation.pause()
        }
    }

    Item {
        id: box
        objectName: "miniPlayerBox"
        visible: root.shown
        x: root.boxX
        y: root.boxY
        width: root.shown ? 94 : 0
        height: root.shown ? 54 : 0

        // The pill: a tap or a drag on it (disc included) opens the player or moves it.
        Rectangle {
            id: body
            objectName: "miniPlayerBody"
            x: 0
            y: 6
            width: 88
            height: 48
            radius: 24
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.06)

            MouseArea {
                id: dragArea
                objectName: "miniPlayerDragArea"
                anchors.fill: parent
                property point pressPoint
                property bool dragged: false
                onPressed: mouse => {
                    pressPoint = mapToItem(root, mouse.x, mouse.y)
                    dragged = false
                }
                onPositionChanged: mouse => {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    const dx = p.x - pressPoint.x
                    const dy = p.y - pressPoint.y
                    if (!dragged && Math.abs(dx) + Math.abs(dy) < 4)
                        return
                    dragged = true
                    root.boxX += dx
                    root.boxY += dy
                    pressPoint = p
                }
                onReleased: {
                    if (dragged)
                        root.snapToEdge()
                }
                onClicked: {
                    if (!dragged && root.scaffold)
                        root.scaffold.openAudioPlayer()
                }
            }

            Row {
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 4

                Item {
                    id: disc
                    objectName: "miniPlayerDisc"
                    property real turn: 0
                    width: 40
                    height: 40
                    rotation: turn * 360

                    Rectangle {
                        id: placeholder
                        anchors.fill: parent
                        radius: 20
                        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "music_note"
                            size: 16
                            color: AppColors.brandPrimary
                        }
                    }
                    RoundedNetworkImage {
                        objectName: "miniPlayerCover"
                        anchors.fill: parent
                        radius: 20
                        url: root.bloc ? root.bloc.currentCoverUrl : ""
                        decodeWidth: 96
                        decodeHeight: 96
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 20
                        color: "transparent"
                        border.width: 1.5
                        border.color: AppColors.brandPrimary
                    }
                }

                Item {
                    width: 32
                    height: 40
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: root.bloc && root.bloc.isPlaying ? "pause" : "play_arrow"
                        size: 32
                        color: AppColors.textPrimary
                    }
                    MouseArea {
                        objectName: "miniPlayerPlayPause"
                        anchors.fill: parent
                        onClicked: {
                            if (!root.bloc)
                                return
                            if (root.bloc.isPlaying)
                                root.bloc.pause()
                            else
                                root.bloc.play()
                        }
                    }
                }
            }
        }

        Rectangle {
            objectName: "miniPlayerClose"
            x: 94 - 18
            y: 0
            width: 18
            height: 18
            radius: 9
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.08)
            MaterialIcon {
                anchors.centerIn: parent
                name: "close"
                size: 12
                color: AppColors.textHint
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: if (root.bloc) root.bloc.stop()
            }
        }
    }
}
