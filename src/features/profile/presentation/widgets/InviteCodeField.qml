import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The invitation-code dialog's single-line field; what is typed goes to the controller.
TextField {
    id: field
    objectName: "inviteCodeField"
    property FunctionListController controller: null
    implicitWidth: 260
    placeholderText: "请输入邀请码"
    font.family: AppTheme.fontFamily
    font.pixelSize: 15
    focus: true
    Component.onCompleted: forceActiveFocus()
    onTextChanged: if (controller) controller.inviteCodeDraft = text
    background: Rectangle {
        radius: 8
        color: "white"
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? AppColors.brandPrimary : AppColors.inputBorder
    }
}
