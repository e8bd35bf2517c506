import QtQuick
import Tavikora

// Placeholder of a collection card: a header row of a cover and three bars,
// then a strip of as many small book shapes as fit (62 px each, 1 to 5).
Rectangle {
    id: card
    implicitWidth: 343
    implicitHeight: content.implicitHeight + 24
    radius: 18
    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)

    Column {
        id: content
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12

        Row {
            width: parent.width
            spacing: 12
            SkeletonBar {
                width: 64
                height: 84
                radius: 8
            }
            Column {
                width: parent.width - 76
                spacing: 8
                SkeletonBar { width: parent.width; height: 16 }
                SkeletonBar { width: Math.min(160, parent.width); height: 12 }
                SkeletonBar { width: Math.min(100, parent.width); height: 12 }
            }
        }
        Row {
            objectName: "bookStrip"
            height: 92
            Repeater {
                model: SkeletonLayout.collectionBookCount(content.width)
                Item {
                    width: 62
                    height: 92
                    SkeletonBar {
                        width: 54
                        height: 72
                        radius: 6
                    }
                    SkeletonBar {
                        y: 80
                        width: 40
                        height: 10
                    }
                }
            }
        }
    }
}
