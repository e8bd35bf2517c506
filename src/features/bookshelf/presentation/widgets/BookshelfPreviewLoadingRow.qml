import QtQuick
import Tavikora

// The loading row of a home section: as many card placeholders as its width
// starts; announced once with `label`.
Item {
    id: row
    property string label: ""

    implicitHeight: BookshelfHomeLayout.kPreviewRowHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        spacing: BookshelfHomeLayout.kPreviewSpacing
        Repeater {
            model: BookshelfHomeLayout.loadingPlaceholderCount(row.width)
            BookCardSkeleton {
                width: BookshelfHomeLayout.kPreviewCardWidth
                height: row.height
                Accessible.ignored: true
            }
        }
    }
}
