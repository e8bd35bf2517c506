import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// The floating bar's shadow and the blur of what lies behind it, over the
// pill's area. A file of its own, loaded once the start-up screen has
// settled: the shader effects and their QML module cost that screen time and
// memory.
Item {
    id: effects
    // The pill's shape (white, hidden) and the content behind the pill.
    property Item shape: null
    property Item blurSource: null

    // Shadow: black at 10 %, 8 down, blur radius 24.
    DropShadow {
        anchors.fill: parent
        source: effects.shape
        verticalOffset: 8
        radius: 24
        samples: 49
        color: Qt.rgba(0, 0, 0, 0.1)
    }
    // What lies behind, blurred (sigma 10) and clipped to the pill.
    Loader {
        active: effects.blurSource !== null
        anchors.fill: parent
        sourceComponent: Item {
            ShaderEffectSource {
                id: behind
                anchors.fill: parent
                sourceItem: effects.blurSource
                sourceRect: {
                    const p = effects.mapToItem(effects.blurSource, 0, 0)
                    return Qt.rect(p.x, p.y, effects.width, effects.height)
                }
                visible: false
            }
            GaussianBlur {
                id: blurred
                anchors.fill: parent
                source: behind
                deviation: 10
                radius: 20
                samples: 41
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: blurred
                maskSource: effects.shape
            }
        }
    }
}
