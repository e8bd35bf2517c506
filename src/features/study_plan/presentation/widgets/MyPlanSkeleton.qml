import QtQuick
import Tavikora

// Placeholder of the personal tab: the overview card, a title and three plan cards.
Item {
    id: skeleton
    clip: true

    Column {
        x: 16
        y: 8
        width: skeleton.width - 32
        spacing: 16

        Rectangle {
            width: parent.width
            height: 92
            radius: 18
            color: "white"
            SkeletonBar { x: 16; y: 24; width: 96; height: 18 }
            SkeletonBar { x: 16; y: 52; width: 140; height: 12 }
            Repeater {
                model: 2
                delegate: Column {
                    required property int index
                    x: parent.width - 136 + index * 64
                    y: 22
                    spacing: 6
                    SkeletonBar { width: 40; height: 26 }
                    SkeletonBar { width: 48; height: 12 }
                }
            }
        }
        SkeletonBar { width: 96; height: 20 }
        Repeater {
            model: 3
            delegate: Rectangle {
                width: skeleton.width - 32
                height: 96
                radius: 12
                color: "white"
                SkeletonBar { x: 16; y: 16; width: 64; height: 64; radius: 8 }
                SkeletonBar { x: 92; y: 20; width: parent.width * 0.4; height: 14 }
                SkeletonBar { x: 92; y: 44; width: parent.width * 0.3; height: 12 }
                SkeletonBar { x: 92; y: 66; width: parent.width * 0.45; height: 6 }
                Rectangle { x: parent.width - 48; y: 32; width: 32; height: 32; radius: 16; color: "#E0E0E0" }
            }
        }
    }
}
