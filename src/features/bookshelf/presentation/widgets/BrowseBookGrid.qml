import QtQuick
import Tavikora

// The card grid of the album and category pages: `columns` cells of aspect
// ratio 0.9, 24 apart on phones and 20 (rows) by 12 (columns) on wide
// windows, padded 16 at the sides, 8 at the top and 16 at the bottom. It shows
// 8 card placeholders while `showPlaceholders`, else one `card` per book of
// `books`. The card is the repeater's delegate: it reads its row as `model`
// and `index`, and takes its size from its parent's cellWidth / cellHeight.
Item {
    id: grid
    property BookListModel books: null
    property int columns: 2
    property bool wide: false
    property bool showPlaceholders: true
    property Component card: null

    readonly property real rowGap: wide ? 20 : 24
    readonly property real columnGap: wide ? 12 : 24
    readonly property real cellWidth: Math.max(0, (width - 32 - (columns - 1) * columnGap) / Math.max(1, columns))
    readonly property real cellHeight: cellWidth / 0.9
    readonly property int count: showPlaceholders ? 8 : (books ? books.count : 0)
    readonly property int rows: Math.ceil(count / Math.max(1, columns))
    property real viewTop: 0
    property real viewHeight: 1e6
    readonly property real rowPitch: Math.max(1, cellHeight + rowGap)
    readonly property int firstLiveRow: Math.floor((viewTop - viewHeight - 8) / rowPitch)
    readonly property int lastLiveRow: Math.floor((viewTop + 2 * viewHeight - 8) / rowPitch)

    implicitHeight: count > 0 ? 8 + rows * cellHeight + (rows - 1) * rowGap + 16 : 0

    Grid {
        readonly property real cellWidth: grid.cellWidth
        readonly property real cellHeight: grid.cellHeight
        x: 16
        y: 8
        columns: grid.columns
        rowSpacing: grid.rowGap
        columnSpacing: grid.columnGap
        Repeater {
            model: grid.showPlaceholders ? 8 : 0
            BookCardSkeleton {
                width: grid.cellWidth
                height: grid.cellHeight
            }
        }
        Repeater {
            model: grid.showPlaceholders ? null : grid.books
            onItemRemoved: (index, item) => item.released = true
            delegate: Item {
                id: cell
                required property var model
                required property int index
                readonly property int row: Math.floor(index / Math.max(1, grid.columns))
                width: grid.cellWidth
                height: grid.cellHeight
                // Set when the repeater lets the cell go: the card goes at once,
                // before its row object does.
                property bool released: false
                // The card's context object: it finds model, index and its cell size here.
                Loader {
                    readonly property real cellWidth: grid.cellWidth
                    readonly property real cellHeight: grid.cellHeight
                    readonly property var model: cell.model
                    readonly property int index: cell.index
                    anchors.fill: parent
                    active: !cell.released && cell.row >= grid.firstLiveRow && cell.row <= grid.lastLiveRow
                    sourceComponent: grid.card
                }
            }
        }
    }
}
