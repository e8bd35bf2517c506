import QtQuick
import Tavikora

// The page's placeholder while the player is not ready: grey blocks in the
// page's arrangement with a moving sheen; on a device of little memory (every
// desktop: its memory figure is fixed at 2048 MB) the episode cards and tiles
// stay plain grey.
Rectangle {
    id: skeleton
    objectName: "videoPlayerSkeleton"

    readonly property string arrangement: VideoViewFormat.skeletonArrangement(width, height)
    readonly property bool lowMemory: memory.lowMemory
    readonly property color blockColor: "#E5E7EB"

    color: arrangement === "landscape" ? "black" : AppColors.pageBackground

    VideoSkeletonMemory { id: memory }

    // A highlight sweeping across its parent.
    component Sheen: Item {
        property bool dark: false
        clip: true
        Rectangle {
            id: band
            width: parent.width * 0.6
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 0.5; color: dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(1, 1, 1, 0.7) }
                GradientStop { position: 1.0; color: "transparent" }
            }
            NumberAnimation on x {
                from: -band.width
                to: band.parent ? band.parent.width : 0
                duration: 1500
                loops: Animation.Infinite
            }
        }
    }
    component Block: Rectangle { radius: 4; color: skeleton.blockColor }

    component VideoArea: Rectangle {
        objectName: "skeletonVideoArea"
        height: width * 9 / 16
        color: "#D1D5DB"
        Sheen { anchors.fill: parent }
    }
    component TabBarBlocks: Item {
        height: 52
        Row { x: 16; y: 16; spacing: 20; Block { width: 48; height: 20 } Block { width: 48; height: 20 } }
    }
    component InfoBlocks: Column {
        x: 16
        width: parent.width - 32
        spacing: 0
        Block { width: 200; height: 22 }
        Item { width: 1; height: 8 }
        Block { width: 140; height: 14 }
        Item { width: 1; height: 12 }
        Block { width: parent.width; height: 14 }
        Item { width: 1; height: 4 }
        Block { width: 240; height: 14 }
        Item { width: 1; height: 16 }
    }
    component EpisodeStrip: Column {
        width: parent.width
        Item {
            width: parent.width
            height: 20
            Block { x: 16; width: 48; height: 20 }
            Row { anchors.right: parent.right; anchors.rightMargin: 16; spacing: 8
                Block { width: 60; height: 14 } Block { width: 16; height: 16 } }
        }
        Item { width: 1; height: 12 }
        Item {
            objectName: "skeletonEpisodeStrip"
            width: parent.width
            height: 120
            clip: true
            Row {
                x: 16
                spacing: 12
                Repeater {
                    model: 5
                    Rectangle { width: 160; height: 120; radius: 18; color: skeleton.lowMemory ? skeleton.blockColor : "white" }
                }
            }
            Sheen { objectName: "skeletonEpisodeSheen"; anchors.fill: parent; visible: !skeleton.lowMemory }
        }
        Item { width: 1; height: 16 }
    }
    component RecommendationBlocks: Column {
        x: 16
        width: parent.width - 32
        Block { width: 80; height: 20 }
        Item { width: 1; height: 12 }
        Grid {
            id: recGrid
            columns: VideoViewFormat.gridColumns(width)
            width: parent.width
            columnSpacing: 12
            rowSpacing: 20
            Repeater {
                model: 4
                Rectangle {
                    width: (recGrid.width - (recGrid.columns - 1) * 12) / recGrid.columns
                    height: width / 0.9
                    radius: 18
                    color: skeleton.blockColor
                }
            }
        }
        Item { width: 1; height: 16 }
    }

    Loader {
        anchors.fill: parent
        sourceComponent: skeleton.arrangement === "landscape" ? landscape
                         : skeleton.arrangement === "wide" ? wide : narrow
    }

    Component {
        id: narrow
        Column {
            VideoArea { width: parent.width }
            Flickable {
                width: parent.width
                height: parent.height - width * 9 / 16
                contentHeight: narrowColumn.implicitHeight
                clip: true
                interactive: false
                Column {
                    id: narrowColumn
                    width: parent.width
                    TabBarBlocks { width: parent.width }
                    InfoBlocks {}
                    EpisodeStrip {}
                    RecommendationBlocks {}
                }
            }
        }
    }
    Component {
        id: wide
        Row {
            Column {
                width: parent.width / 2
                height: parent.height
                VideoArea { width: parent.width }
                Column {
                    width: parent.width
                    TabBarBlocks { width: parent.width }
                    InfoBlocks {}
                    RecommendationBlocks {}
                }
            }
            Item {
                objectName: "skeletonEpisodeGrid"
                width: parent.width / 2
                height: parent.height
                clip: true
                Rectangle { width: 0.5; height: parent.height; color: "#E5E7EB" }
                Column {
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 16
                    Block { width: 80; height: 20 }
                    Grid {
                        id: tileGrid
                        columns: VideoViewFormat.gridColumns(width)
                        width: parent.width
                        columnSpacing: 12
                        rowSpacing: 20
                        Repeater {
                            model: 6
                            Rectangle {
                                width: (tileGrid.width - (tileGrid.columns - 1) * 12) / tileGrid.columns
                                height: width / 0.9
                                radius: 18
                                color: skeleton.lowMemory ? skeleton.blockColor : "white"
                            }
                        }
                    }
                }
                Sheen { objectName: "skeletonTileSheen"; anchors.fill: parent; visible: !skeleton.lowMemory }
            }
        }
    }
    Component {
        id: landscape
        Item {
            Sheen { anchors.fill: parent; dark: true }
            Row {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 12
                height: 24
                spacing: 0
                readonly property color bar: "#4B5563"
                Rectangle { width: 24; height: 24; radius: 4; color: parent.bar }
                Item { width: 12; height: 1 }
                Rectangle { width: 40; height: 12; radius: 2; color: parent.bar; anchors.verticalCenter: parent.verticalCenter }
                Item { width: 8; height: 1 }
                Rectangle { width: parent.width - 2 * 24 - 2 * 40 - 2 * 12 - 2 * 8; height: 3; radius: 2; color: parent.bar
                            anchors.verticalCenter: parent.verticalCenter }
                Item { width: 8; height: 1 }
                Rectangle { width: 40; height: 12; radius: 2; color: parent.bar; anchors.verticalCenter: parent.verticalCenter }
                Item { width: 12; height: 1 }
                Rectangle { width: 24; height: 24; radius: 4; color: parent.bar }
            }
        }
    }
}
