import QtQuick
import Tavikora

// A one-button notice: the title, the caller's view or text, and "我知道了".
AdaptiveModalSurface {
    id: notice

    property string bodyUrl: ""
    property Component bodyComponent: null
    property var bodyProperties: ({})
    property string bodyText: ""

    showCloseButton: true

    Text {
        textFormat: Text.PlainText
        objectName: "noticeText"
        visible: notice.bodyText !== ""
        width: parent.width
        text: notice.bodyText
        wrapMode: Text.Wrap
        lineHeight: 1.5
        color: AppColors.textSecondary
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
    ModalContentHost {
        width: parent.width
        visible: hasContent
        url: notice.bodyUrl
        component: notice.bodyComponent
        properties: notice.bodyProperties
    }

    actions: ActionPillButton {
        objectName: "modal-confirm"
        variant: PillActionVariant.primary
        expand: true
        label: "我知道了"
        pressedAction: function() { notice.closeModal(undefined) }
    }
}
