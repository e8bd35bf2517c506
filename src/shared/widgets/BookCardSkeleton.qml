import QtQuick
import Tavikora

// Placeholder of a book card: cover (width / height 1.2), title bar and a
// row of a circle and a short bar, cut off at any cell height. One shared
// picture per size (BookCardPlaceholder), its shadow beneath.
Item {
    id: card
    implicitWidth: 160
    implicitHeight: width / 1.2 + 56

    FirstFrameDropShadow {
        anchors.fill: frame
        shape: frame
        verticalOffset: 2
        radius: 6
        samples: 13
        color: Qt.rgba(0, 0, 0, 0.04)
        transparentBorder: true
    }
    BookCardPlaceholder {
        id: frame
        anchors.fill: parent
        borderColor: AppColors.inputBorder
    }
}
