import QtQuick
import Tavikora

// Grey blocks in the shape of the loaded page: the calendar, the three times
// and the day card; beside them, in the wide layout, the records column.
Item {
    id: skeleton
    objectName: "studyCircleSkeleton"
    property bool wide: false
    readonly property color block: "#EEEEEE"

    Column {
        id: leftColumn
        x: 16
        width: skeleton.wide ? (skeleton.width - 48) / 2 : skeleton.width - 32
        spacing: 16
        Rectangle {
            width: parent.width
            height: 300
            radius: 12
            color: "white"
            Column {
                x: 12
                y: 16
                width: parent.width - 24
                spacing: 14
                Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 120; height: 20; radius: 4; color: skeleton.block }
                Repeater {
                    model: 5
                    Row {
                        width: parent.width
                        Repeater {
                            model: 7
                            Item {
                                width: parent.width / 7
                                height: 32
                                Rectangle { anchors.centerIn: parent; width: 30; height: 30; radius: 15; color: skeleton.block }
                            }
                        }
                    }
                }
            }
        }
        Row {
            width: parent.width
            spacing: 8
            Repeater {
                model: 3
                Rectangle { width: (leftColumn.width - 16) / 3; height: 96; radius: 12; color: skeleton.block }
            }
        }
        Rectangle { width: parent.width; height: 150; radius: 12; color: skeleton.block }
    }

    Column {
        visible: skeleton.wide
        x: leftColumn.x + leftColumn.width + 16
        width: leftColumn.width
        spacing: 12
        Rectangle { width: 120; height: 22; radius: 4; color: skeleton.block }
        Repeater {
            model: 5
            Rectangle { width: parent.width; height: 96; radius: 12; color: skeleton.block }
        }
    }
}
