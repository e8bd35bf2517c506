import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// A 32 × 32 speaker button: brand coloured and enabled when its address is
// there (blank counts as missing), grey and disabled otherwise.
AbstractButton {
    id: button
    property string url: ""
    property string tip: ""
    signal playRequested(string url)

    enabled: WordDetailSheetLayout.hasAudio(url)
    implicitWidth: 32
    implicitHeight: 32
    padding: 0
    Accessible.name: tip
    ToolTip.text: tip
    ToolTip.visible: hovered
    ToolTip.delay: 500
    onClicked: playRequested(url)
    contentItem: MaterialIcon {
        name: "volume_up"
        size: 24
        color: button.enabled ? AppColors.brandPrimary : AppColors.textHint
    }
    background: Item {}
}
