import QtQuick
import Tavikora

// The placeholder of the selected entry: album pills (for a group), the tools
// row, then the book placeholders in the remaining height.
Item {
    id: skeleton
    // A placeholder: nothing to announce.
    Accessible.ignored: true
    property bool showAlbums: false
    Column {
        id: top
        width: parent.width
        PillButtonListSkeleton {
            objectName: "picture-library-skeleton-albums"
            visible: skeleton.showAlbums
            width: parent.width
        }
        Item {
            objectName: "picture-library-skeleton-tools"
            width: parent.width
            height: 44
            SkeletonBar {
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(120, parent.width / 3)
                height: 13
            }
            SkeletonBar {
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 88
                height: 32
            }
        }
    }
    PictureLibraryBooksSkeleton {
        anchors.top: top.bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
