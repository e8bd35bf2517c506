import QtQuick
import Tavikora

// Placeholder of the whole album page while the album loads.
BrowsePageSkeleton {
    showTitle: true
}
