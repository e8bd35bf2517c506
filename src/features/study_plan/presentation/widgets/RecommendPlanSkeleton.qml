import QtQuick
import Tavikora

// Placeholder of the recommended tab: a title, two featured cards in their
// 290-pixel strip, a second title and three course cards.
Item {
    id: skeleton
    clip: true

    Column {
        x: 16
        y: 8
        width: skeleton.width - 32
        spacing: 16

        SkeletonBar { width: 96; height: 20 }
        Row {
            spacing: 12
            Repeater {
                model: 2
                delegate: Rectangle {
                    width: Math.min(340, skeleton.Window.width * 0.85)
                    height: 290
                    radius: 16
                    color: "white"
                    SkeletonBar { width: parent.width; height: 160; radius: 16 }
                    SkeletonBar { x: 12; y: 172; width: parent.width * 0.7; height: 14 }
                    SkeletonBar { x: 12; y: 194; width: parent.width * 0.5; height: 14 }
                    Repeater {
                        model: 3
                        delegate: Rectangle {
                            required property int index
                            x: 12 + index * 18
                            y: 244
                            width: 28
                            height: 28
                            radius: 14
                            color: "#E0E0E0"
                            border.width: 2
                            border.color: "white"
                        }
                    }
                    SkeletonBar { x: parent.width - 92; y: 241; width: 80; height: 34; radius: 17 }
                }
            }
        }
        SkeletonBar { width: 96; height: 20 }
        Repeater {
            model: 3
            delegate: Rectangle {
                width: skeleton.width - 32
                height: 144
                radius: 12
                color: "white"
                SkeletonBar { x: 12; y: 12; width: 120; height: 120; radius: 8 }
                SkeletonBar { x: 144; y: 16; width: parent.width * 0.4; height: 16 }
                SkeletonBar { x: 144; y: 42; width: parent.width * 0.5; height: 12 }
                SkeletonBar { x: 144; y: 62; width: parent.width * 0.3; height: 12 }
                SkeletonBar { x: parent.width - 82; y: 104; width: 70; height: 28; radius: 14 }
            }
        }
    }
}
