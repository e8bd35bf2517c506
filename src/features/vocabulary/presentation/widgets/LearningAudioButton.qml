import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// A speaker button of the learning views: enabled only for an address that
// is not blank; a tap asks the page to play it.
ToolButton {
    id: button
    property string url: ""
    property bool compact: false
    property string tip: ""
    signal play(string url)

    readonly property bool playable: url.trim() !== ""
    width: compact ? 32 : 44
    height: width
    padding: 0
    enabled: playable
    ToolTip.text: tip
    ToolTip.visible: hovered && tip !== ""
    Accessible.name: tip
    contentItem: MaterialIcon {
        name: "volume_up"
        size: button.compact ? 20 : 28
        color: button.playable ? AppColors.brandPrimary : "#C8C8C8"
    }
    background: Item {}
    onClicked: button.play(button.url)
}
