import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The root view.
Rectangle {
    id: root
    color: "#F8F9FA"

    Text {
        anchors.centerIn: parent
        text: "岫禾分级阅读"
        color: "#333333"
        font.pixelSize: 24
        font.weight: Font.DemiBold
    }
}
