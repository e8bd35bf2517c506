import QtQuick
import Tavikora

// Placeholder of the category page while the category loads.
BrowsePageSkeleton {
    showTitle: false
}
