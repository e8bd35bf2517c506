import QtQuick
import Tavikora

// The classic bookshelf while it loads: search bar, banner, pill row and four
// collection-card placeholders on phones; on wider windows the same column
// (banner 160 high, no pill row) beside the category sidebar placeholder.
Flickable {
    id: skeleton
    objectName: "bookshelfSkeleton"
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(width)
    contentHeight: column.height + 16
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        width: skeleton.wide ? skeleton.width - sidebar.width : skeleton.width
        spacing: 12
        SearchBarSkeleton {
            width: parent.width
        }
        SkeletonBar {
            x: 16
            width: parent.width - 32
            height: skeleton.wide ? 160 : 144
            radius: 16
        }
        PillButtonListSkeleton {
            visible: !skeleton.wide
            x: 16
            width: parent.width - 32
        }
        Repeater {
            model: 4
            CollectionCardSkeleton {
                x: 16
                width: column.width - 32
            }
        }
    }
    CategorySidebarSkeleton {
        id: sidebar
        visible: skeleton.wide
        x: skeleton.width - width
        height: skeleton.height
    }
}
