import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// The DropShadow a FirstFrameDropShadow loads, with that loader's settings.
DropShadow {
    property FirstFrameDropShadow of: null

    source: of ? of.shape : null
    horizontalOffset: of ? of.horizontalOffset : 0
    verticalOffset: of ? of.verticalOffset : 0
    radius: of ? of.radius : 0
    samples: of ? of.samples : 0
    color: of ? of.color : "black"
    transparentBorder: of ? of.transparentBorder : false
    cached: true  // blurred again when the shape changes, not on every frame
}
