import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Tavikora

// The confirmation card: optional top view, title, the message or the
// caller's view, then one full-width confirm button (48 high) or cancel and
// confirm side by side (44 high).
Item {
    id: card

    property string title: ""
    property string message: ""
    property string confirmText: ""
    property string cancelText: ""
    property bool hasCancel: false
    property bool isDangerousAction: false
    property string contentUrl: ""
    property Component contentComponent: null
    property var contentProperties: ({})
    property string topUrl: ""
    property Component topComponent: null
    property var topProperties: ({})

    signal confirmed()
    signal cancelled()

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 48 + buttons.implicitHeight + 16

    // The shadow is drawn apart from the card, so the card shows even where
    // the renderer has no shader effects.
    DropShadow {
        anchors.fill: box
        source: box
        verticalOffset: 8
        radius: 24
        samples: 49
        color: Qt.rgba(0, 0, 0, 0.15)
        transparentBorder: true
    }
    Rectangle {
        id: box
        anchors.fill: parent
        radius: 12
        color: "white"
    }

    Column {
        id: column
        x: 24
        y: 24
        width: parent.width - 48

        ModalContentHost {
            id: top
            objectName: "confirmationTop"
            visible: hasContent
            anchors.horizontalCenter: parent.horizontalCenter
            width: item ? Math.min(item.implicitWidth, parent.width) : 0
            url: card.topUrl
            component: card.topComponent
            properties: card.topProperties
        }
        Item { width: 1; height: 16; visible: top.hasContent }
        Text {
            textFormat: Text.PlainText
            objectName: "confirmationTitle"
            width: parent.width
            text: card.title
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "#333333"
            font.family: AppTheme.fontFamily
            font.pixelSize: 20
            font.weight: Font.Bold
            font.letterSpacing: -0.015
        }
        Item { width: 1; height: 8 }
        ModalContentHost {
            id: content
            objectName: "confirmationContent"
            visible: hasContent
            width: parent.width
            url: card.contentUrl
            component: card.contentComponent
            properties: card.contentProperties
        }
        Text {
            textFormat: Text.PlainText
            objectName: "confirmationMessage"
            visible: !content.hasContent
            width: parent.width
            text: card.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.5
            color: "#666666"
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
    }

    RowLayout {
        id: buttons
        x: 16
        y: column.y + column.implicitHeight + 24
        width: parent.width - 32
        spacing: 12

        ActionPillButton {
            objectName: "confirmation-cancel"
            visible: card.hasCancel
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            minHeight: 44
            variant: PillActionVariant.plain
            label: card.cancelText
            foregroundColor: "#666666"
            textStyle: Qt.font({ family: AppTheme.fontFamily, pixelSize: 14, weight: Font.DemiBold })
            pressedAction: function() { card.cancelled() }
        }
        ActionPillButton {
            objectName: "confirmation-confirm"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            minHeight: card.hasCancel ? 44 : 48
            variant: PillActionVariant.primary
            label: card.confirmText
            backgroundColor: card.isDangerousAction ? "#ED6E4E" : AppColors.brandPrimary
            foregroundColor: "white"
            textStyle: Qt.font({ family: AppTheme.fontFamily, pixelSize: 14, weight: Font.DemiBold })
            pressedAction: function() { card.confirmed() }
        }
    }
}
