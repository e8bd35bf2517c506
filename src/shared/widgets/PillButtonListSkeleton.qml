import QtQuick

// Placeholder of a pill list: one or two rows of pill shapes, padded like the real list.
Item {
    id: list
    property int rows: 1

    implicitWidth: 343
    implicitHeight: column.implicitHeight + 16

    Column {
        id: column
        x: 16
        width: parent.width - 32
        spacing: 8
        Row {
            spacing: 8
            Repeater {
                model: [64, 72, 56, 80]
                SkeletonBar { width: modelData; height: 32; radius: 16 }
            }
        }
        Row {
            visible: list.rows > 1
            spacing: 8
            Repeater {
                model: [72, 64, 88]
                SkeletonBar { width: modelData; height: 32; radius: 16 }
            }
        }
    }
}
