import QtQuick
import Tavikora

// Six card placeholders laid out like the loaded grid at the same width.
Item {
    id: skeleton
    // A placeholder: nothing to announce.
    Accessible.ignored: true
    readonly property int columns: PictureLibraryLayout.columns(Window.width, width)
    readonly property real cellWidth: PictureLibraryLayout.cardWidth(columns, width)
    readonly property real cellHeight: PictureLibraryLayout.cardHeight(columns, width, 1)
    clip: true
    Grid {
        x: 12
        y: 12
        columns: skeleton.columns
        rowSpacing: 12
        columnSpacing: 12
        Repeater {
            model: 6
            PictureLibraryBookSkeleton {
                objectName: "picture-library-skeleton-book-" + index
                width: skeleton.cellWidth
                height: skeleton.cellHeight
            }
        }
    }
}
