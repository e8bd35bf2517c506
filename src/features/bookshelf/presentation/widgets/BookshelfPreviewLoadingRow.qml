import QtQuick
import Tavikora

// The loading row of a home section: as many card placeholders as its width
// starts; announced once with `label`.
Item {
    id: row
    property string label: ""

    implicitHeight: BookshelfHomeLayout.loadingRowHeight
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        spacing: BookshelfHomeLayout.previewSpacing
        Repeater {
            model: BookshelfHomeLayout.loadingPlaceholderCount(row.width)
            BookCardSkeleton {
                width: BookshelfHomeLayout.previewCardWidth
                height: row.height
                Accessible.ignored: true
            }
        }
    }
}
