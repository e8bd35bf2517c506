import QtQuick
import Tavikora

// The bookshelf home while its first configuration loads: three panels of a
// title bar and a loading row.
Column {
    id: skeleton
    objectName: "bookshelfHomeSkeleton"
    spacing: 12
    Accessible.role: Accessible.StaticText
    Accessible.name: "加载书架"

    Repeater {
        model: 3
        Rectangle {
            width: skeleton.width
            height: 12 + 20 + 12 + BookshelfHomeLayout.loadingRowHeight + 12
            radius: 16
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
            SkeletonBar {
                x: 12
                y: 12
                width: Math.min(120, parent.width / 3)
                height: 20
            }
            BookshelfPreviewLoadingRow {
                x: 12
                y: 44
                width: parent.width - 24
                height: BookshelfHomeLayout.loadingRowHeight
                label: "加载书目"
            }
        }
    }
}
