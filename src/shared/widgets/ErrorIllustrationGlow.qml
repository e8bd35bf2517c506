import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// The glow around AppErrorWidget's illustration circle. A file of its own,
// loaded by URL: every file that imports the effects' module puts that module
// (and the shader compiler) into the first frame of any view that can show it.
Glow {
    property Item circle: null

    source: circle
    radius: 16
    samples: 33
    spread: 0.2
    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.35)
    transparentBorder: true
}
