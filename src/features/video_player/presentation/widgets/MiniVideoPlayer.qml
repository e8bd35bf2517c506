import QtQuick
import Tavikora
import Tavikora.Media

// The floating video over the tabs while the app-wide player is ready: the
// same picture as the page (160x90 in a 166x96 box), a close button at its
// top-right corner; dragged with the mouse, it snaps to the nearer side and
// within the window when let go; a tap opens the video page.
Item {
    id: root
    objectName: "miniVideoPlayerRoot"

    property real boxX: 0
    property real boxY: 0
    property bool placed: false
    property size lastWindowSize: Qt.size(0, 0)
    readonly property real windowWidth: Window.width
    readonly property real windowHeight: Window.height
    // No system insets on the desktop.
    readonly property real topInset: 0
    readonly property real bottomInset: 0

    MiniVideoPlayerState { id: mini }
    VideoControllerValue { id: value; controller: mini.controller }

    function place() {
        if (placed || windowHeight <= 0) return
        const home = VideoViewFormat.miniPlayerDefaultPosition(windowHeight, bottomInset)
        boxX = home.x
        boxY = home.y
        placed = true
        lastWindowSize = Qt.size(windowWidth, windowHeight)
    }
    function windowResized() {
        if (!placed) { place(); return }
        const now = Qt.size(windowWidth, windowHeight)
        if (lastWindowSize.width !== now.width || lastWindowSize.height !== now.height) {
            lastWindowSize = now
            resetTimer.restart()
        }
    }
    Component.onCompleted: place()
    onWindowWidthChanged: windowResized()
    onWindowHeightChanged: windowResized()
    Timer {
        id: resetTimer
        interval: 0
        onTriggered: {
            const home = VideoViewFormat.miniPlayerDefaultPosition(root.windowHeight, root.bottomInset)
            root.boxX = home.x
            root.boxY = home.y
        }
    }

    Item {
        id: box
        objectName: "miniVideoPlayerBox"
        visible: mini.shown
        x: root.boxX
        y: root.boxY
        width: 166
        height: 96

        Rectangle {
            objectName: "miniVideoPicture"
            y: 6
            width: 160
            height: 90
            radius: 8
            color: "black"
            clip: true
            MpvVideoItem {
                anchors.fill: parent
                visible: value.isInitialized
                controller: mini.shown ? mini.controller : null
            }
            MouseArea {
                objectName: "miniVideoDragArea"
                anchors.fill: parent
                property point pressPoint
                property point startBox
                property bool dragged: false
                onPressed: mouse => {
                    pressPoint = mapToItem(root, mouse.x, mouse.y)
                    startBox = Qt.point(root.boxX, root.boxY)
                    dragged = false
                }
                onPositionChanged: mouse => {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    const dx = p.x - pressPoint.x
                    const dy = p.y - pressPoint.y
                    if (!dragged && Math.abs(dx) + Math.abs(dy) < 4) return
                    dragged = true
                    root.boxX = startBox.x + dx
                    root.boxY = startBox.y + dy
                }
                onReleased: {
                    if (!dragged) return
                    const p = VideoViewFormat.miniPlayerSnap(Qt.point(root.boxX, root.boxY), root.windowWidth,
                                                             root.windowHeight, root.topInset, root.bottomInset)
                    root.boxX = p.x
                    root.boxY = p.y
                }
                onClicked: if (!dragged) mini.open()
            }
        }
        Rectangle {
            objectName: "miniVideoClose"
            x: 166 - 18
            y: 0
            width: 18
            height: 18
            radius: 9
            color: "white"
            MaterialIcon { anchors.centerIn: parent; name: "close"; size: 12; color: "#374151" }
            MouseArea { anchors.fill: parent; anchors.margins: -4; onClicked: mini.close() }
        }
    }
}
