import QtQuick
import Tavikora

// The root view: the router's pages over the page background. Screen-relative
// sizes follow the window (design size 375 × 812).
Rectangle {
    id: root
    required property RouterViewHost host
    color: AppColors.pageBackground

    onWidthChanged: ScreenMetrics.setWindowSize(width, height)
    onHeightChanged: ScreenMetrics.setWindowSize(width, height)

    RouterView {
        anchors.fill: parent
        host: root.host
    }
    AppSnackBar {}
}
