import QtQuick
import Tavikora

// A drop shadow of `shape` (anchor it over the shape, as a DropShadow),
// made once the start-up screen has settled (FirstFrame.settled: its first
// frame and first covers are on screen): the shader effect and its QML module
// would cost them time and memory. Later views get it at once.
Loader {
    id: shadow
    property Item shape: null
    property real horizontalOffset: 0
    property real verticalOffset: 0
    property real radius: 0
    property int samples: 0
    property color color: "black"
    property bool transparentBorder: false

    active: FirstFrame.settled && shape !== null
    onActiveChanged: load()
    Component.onCompleted: load()

    function load() {
        if (active && !item)
            setSource(Qt.resolvedUrl("DropShadowOf.qml"), { of: shadow })
    }
}
