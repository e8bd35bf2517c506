import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Previous, play / pause and next as three round buttons; a disabled one is grey.
Item {
    id: controls
    property string keyPrefix: ""
    property bool isPaused: false
    property bool canGoPrevious: false
    property bool canTogglePause: false
    property bool canGoNext: false
    property string nextLabel: "下一个单词"
    signal previous()
    signal togglePause()
    signal next()

    implicitHeight: 76 + 8 + 16
    implicitWidth: row.implicitWidth + 32

    component PracticeRoundButton: ToolButton {
        id: round
        property real size: 60
        property string glyph: ""
        property real iconSize: 24
        property bool primary: false
        width: size
        height: size
        ToolTip.visible: hovered && ToolTip.text !== ""
        background: Rectangle {
            radius: width / 2
            color: !round.enabled ? "#E5E7EB"
                   : round.primary ? AppColors.brandPrimary
                   : Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
        }
        contentItem: MaterialIcon {
            name: round.glyph
            size: round.iconSize
            color: round.primary ? "white" : "#333333"
        }
    }

    Row {
        id: row
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
        spacing: 20
        PracticeRoundButton {
            objectName: controls.keyPrefix + "-previous-button"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "skip_previous"
            enabled: controls.canGoPrevious
            ToolTip.text: "上一个单词"
            onClicked: controls.previous()
        }
        PracticeRoundButton {
            objectName: controls.keyPrefix + "-play-pause-button"
            size: 76
            iconSize: 32
            primary: true
            glyph: controls.isPaused ? "play_arrow" : "pause"
            enabled: controls.canTogglePause
            ToolTip.text: controls.isPaused ? "继续" : "暂停"
            onClicked: controls.togglePause()
        }
        PracticeRoundButton {
            objectName: controls.keyPrefix + "-next-button"
            anchors.verticalCenter: parent.verticalCenter
            glyph: "skip_next"
            enabled: controls.canGoNext
            ToolTip.text: controls.nextLabel
            onClicked: controls.next()
        }
    }
}
