import QtQuick
import Tavikora

// Wraps a scroll view and asks for the next page (loadMore) once any scroll
// view inside comes within `preloadDistance` of its end — once per loading
// cycle. The child is shown unchanged.
Item {
    id: wrapper
    default property alias child: holder.data
    property real preloadDistance: 300
    property bool hasMore: false
    property bool isLoadingMore: false

    signal loadMore()

    Item {
        id: holder
        anchors.fill: parent
    }
    PreloadScrollTrigger {
        id: trigger
        target: holder
        preloadDistance: wrapper.preloadDistance
        hasMore: wrapper.hasMore
        isLoadingMore: wrapper.isLoadingMore
        onLoadMore: wrapper.loadMore()
    }
}
