import QtQuick
import Tavikora

// The player's placeholder while the controller has nothing to show: the
// page's two layouts in grey blocks. The disc and the progress bar carry a
// highlight sweep unless the machine counts as low on memory.
Item {
    id: root

    readonly property real windowWidth: width
    readonly property real windowHeight: height
    readonly property bool phone: ResponsiveHelper.isMobile(windowWidth)
    readonly property real discSize: MusicPlayerLayout.centreSize(windowWidth, windowHeight, 0, 0)
    readonly property bool sweeping: !skeletonState.lowMemory

    MusicPlayerSkeletonState {
        id: skeletonState
    }

    component Block: Rectangle {
        color: "#E0E0E0"
        radius: 4
    }
    // The highlight: a lighter glow passing over its parent, while sweeping.
    component Sweep: Rectangle {
        id: sweep
        objectName: "skeletonSweep"
        anchors.fill: parent
        radius: parent.radius
        visible: root.sweeping
        color: "white"
        opacity: 0
        SequentialAnimation on opacity {
            running: sweep.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: 0.55; duration: 700; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 0.55; to: 0; duration: 700; easing.type: Easing.InOutQuad }
        }
    }
    component Header: Item {
        height: 48
        Block { x: 16; y: 8; width: 32; height: 32 }
        Block { anchors.centerIn: parent; width: Math.min(160, parent.width * 0.4); height: 18 }
    }
    component Circle: Rectangle {
        width: 40
        height: 40
        radius: 20
        color: "#E0E0E0"
    }
    component BottomControls: Column {
        property bool withPlaylist: true
        spacing: 12
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            spacing: 8
            Block { width: 48; height: 24; radius: 12 }
            Block { width: 40; height: 24; radius: 12 }
        }
        Block {
            objectName: "skeletonProgress"
            x: 16
            width: parent.width - 32
            height: 4
            radius: 2
            Sweep {}
        }
        Item {
            x: 16
            width: parent.width - 32
            height: 12
            Block { width: 36; height: 12 }
            Block { anchors.right: parent.right; width: 36; height: 12 }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            Circle {}
            Circle {}
            Circle { width: 48; height: 48; radius: 24 }
            Circle {}
            Circle { visible: withPlaylist }
            Item { visible: !withPlaylist; width: 40; height: 40 }
        }
        Item { width: 1; height: 16 }
    }
    component PlayerColumn: Item {
        id: column
        property bool withPlaylist: true
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#E8F8EF" }
                GradientStop { position: 1.0; color: "#FFFFFF" }
            }
        }
        Header {
            id: header
            width: parent.width
        }
        BottomControls {
            id: controls
            anchors.bottom: parent.bottom
            width: parent.width
            withPlaylist: column.withPlaylist
        }
        Item {
            anchors.top: header.bottom
            anchors.bottom: controls.top
            width: parent.width
            Rectangle {
                objectName: "skeletonDisc"
                visible: root.discSize > 0
                anchors.centerIn: parent
                width: root.discSize
                height: root.discSize
                radius: width / 2
                color: "#E0E0E0"
                Sweep {}
            }
        }
    }

    PlayerColumn {
        visible: root.phone
        anchors.fill: parent
        withPlaylist: true
    }

    Row {
        visible: !root.phone
        anchors.fill: parent
        PlayerColumn {
            width: parent.width - playlist.width
            height: parent.height
            withPlaylist: false
        }
        Rectangle {
            id: playlist
            objectName: "skeletonPlaylist"
            width: MusicPlayerLayout.playlistPanelWidth(root.windowWidth)
            height: parent.height
            color: "white"
            Column {
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 14
                Block { width: 80; height: 20 }
                Repeater {
                    model: 8
                    Row {
                        spacing: 12
                        Block { width: 40; height: 40; radius: 8 }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            Block { width: playlist.width * 0.45; height: 14 }
                            Block { width: playlist.width * 0.25; height: 10 }
                        }
                    }
                }
            }
        }
    }
}
