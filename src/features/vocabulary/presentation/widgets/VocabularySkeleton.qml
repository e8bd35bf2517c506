import QtQuick
import Tavikora

// Grey blocks in the shape of the loaded tab: the word book card, the
// statistics card (under a moving light) and a practice grid of 7 tiles;
// from 768 the cards take the left 60 % and the grid the right 40 %.
Item {
    id: skeleton
    objectName: "vocabulary-skeleton"
    property bool wide: false
    readonly property color block: "#EEEEEE"
    readonly property real innerWidth: width - 32
    readonly property real leftWidth: wide ? (innerWidth - 20) * 0.6 : innerWidth
    readonly property real rightWidth: wide ? (innerWidth - 20) * 0.4 : innerWidth
    readonly property int gridColumns: wide ? 2 : 3

    Column {
        id: left
        x: 16
        width: skeleton.leftWidth
        spacing: 16
        Rectangle {
            width: parent.width
            height: (skeleton.wide ? 88 : 64) + 32
            radius: 16
            color: "white"
            Rectangle { x: 16; y: 16; width: height; height: parent.height - 32; radius: 10; color: skeleton.block }
            Column {
                x: parent.height + 4
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                Rectangle { width: 140; height: 16; radius: 4; color: skeleton.block }
                Rectangle { width: 100; height: 12; radius: 4; color: skeleton.block }
            }
        }
        Rectangle {
            width: parent.width
            height: ringBox.height + 140
            radius: 16
            color: "white"
            clip: true
            Column {
                x: 16
                y: 20
                width: parent.width - 32
                spacing: 16
                Rectangle { width: 80; height: 18; radius: 4; color: skeleton.block }
                Item {
                    id: ringBox
                    width: parent.width
                    height: skeleton.wide ? 220 : 180
                    Rectangle { anchors.centerIn: parent; width: parent.height; height: width; radius: width / 2; color: skeleton.block }
                }
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: parent.width * 0.7; height: 44; radius: 22; color: skeleton.block }
            }
            SkeletonSweep { anchors.fill: parent }
        }
    }
    Grid {
        x: skeleton.wide ? left.x + left.width + 20 : 16
        y: skeleton.wide ? 0 : left.height + 16
        width: skeleton.rightWidth
        columns: skeleton.gridColumns
        spacing: 12
        readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
        Repeater {
            model: 7
            Rectangle {
                width: parent.tileWidth
                height: width / 1.25
                radius: 12
                color: skeleton.block
            }
        }
    }
}
