import QtQuick
import Tavikora

// The loading placeholder of the album and category pages: a search bar, then
// (album) a title and two description lines, on phones a row of pills, and 8
// card placeholders: 2 columns on phones, the responsive count beside a
// sidebar placeholder on wide windows.
Item {
    id: skeleton
    property bool showTitle: false
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    clip: true

    CategorySidebarSkeleton {
        id: side
        visible: skeleton.wide
        width: visible ? 184 : 0
        height: parent.height
    }
    Column {
        x: side.width
        width: parent.width - side.width
        spacing: 12
        SearchBarSkeleton {
            width: parent.width
            showLeadingCircle: true
        }
        TextLineSkeleton {
            visible: skeleton.showTitle
            x: 16
            width: parent.width - 32
            widthFactor: 0.5
        }
        TextLineSkeleton {
            visible: skeleton.showTitle
            x: 16
            width: parent.width - 32
            lineCount: 2
            lineHeight: 14
            widthFactor: 1
        }
        PillButtonListSkeleton {
            visible: !skeleton.wide
            width: parent.width
        }
        BrowseBookGrid {
            width: parent.width
            height: implicitHeight
            columns: skeleton.wide ? ResponsiveHelper.getGridCrossAxisCount(Window.width) : 2
            wide: skeleton.wide
            showPlaceholders: true
        }
    }
}
