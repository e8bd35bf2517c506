import QtQuick
import Tavikora

// One glyph of the Material Icons font, by its ligature name ("close", "refresh").
Text {
    id: icon
    textFormat: Text.PlainText
    property string name: ""
    property real size: 24

    text: name
    font.family: "Material Icons"
    font.pixelSize: size
    width: size
    height: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
