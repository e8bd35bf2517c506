import QtQuick
import Tavikora

// The daily-tasks list while the day loads: the statistics card, two plan
// groups of card placeholders laid out like the real grid, and the pill where
// the ear-training bar floats. One element for accessibility.
Item {
    id: skeleton
    objectName: "daily-tasks-skeleton"

    readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
    readonly property real gridWidth: width - 32
    readonly property real cellWidth: (gridWidth - 12 * (columns - 1)) / columns
    readonly property real cellHeight: cellWidth * 38 / 35

    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: "今日任务加载中"

    Column {
        x: 16
        y: 12
        width: skeleton.gridWidth
        spacing: 16
        Accessible.ignored: true

        Rectangle {
            objectName: "daily-tasks-statistics-skeleton"
            width: parent.width
            height: 76
            radius: 12
            color: "white"
            Row {
                anchors.fill: parent
                Repeater {
                    model: 3
                    Item {
                        width: skeleton.gridWidth / 3
                        height: 76
                        SkeletonBar { x: (parent.width - 32) / 2; y: 18; width: 32; height: 20 }
                        SkeletonBar { x: (parent.width - 44) / 2; y: 46; width: 44; height: 12 }
                    }
                }
            }
        }

        Repeater {
            model: [2, 1]
            delegate: Column {
                id: groupSkeleton
                objectName: "daily-tasks-group-skeleton-" + index
                readonly property int groupIndex: index
                width: skeleton.gridWidth
                spacing: 12
                Item {
                    width: parent.width
                    height: 20
                    SkeletonBar { width: 120; height: 18 }
                    SkeletonBar { anchors.right: parent.right; width: 36; height: 16 }
                }
                Grid {
                    columns: skeleton.columns
                    columnSpacing: 12
                    rowSpacing: 12
                    Repeater {
                        model: skeleton.columns * modelData
                        delegate: Rectangle {
                            objectName: "daily-task-card-skeleton-" + groupSkeleton.groupIndex + "-" + index
                            width: skeleton.cellWidth
                            height: skeleton.cellHeight
                            radius: 12
                            color: "white"
                            SkeletonBar {
                                x: 6
                                y: 6
                                width: parent.width - 12
                                height: width / 1.2
                            }
                            SkeletonBar {
                                x: 6
                                anchors.bottom: parent.bottom
                                anchors.bottomMargin: 10
                                width: parent.width * 0.72
                                height: 12
                            }
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        objectName: "daily-tasks-action-skeleton"
        width: 112
        height: 44
        radius: 22
        color: "#E0E0E0"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
    }
}
