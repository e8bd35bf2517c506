import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Sign-in by mainland mobile number and SMS code. The fields keep their own
// texts; every change goes to the controller.
Column {
    id: form
    required property LoginBloc bloc
    property string privacyPolicyUrl
    property string userAgreementUrl
    signal openDocument(string url, string title)

    spacing: 16

    LoginTextField {
        id: phone
        objectName: "phoneField"
        width: form.width
        placeholderText: "请输入手机号码"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        errorText: form.bloc.phoneNumberErrorText
        onTextEdited: text => form.bloc.changePhoneNumber(text)
    }

    LoginTextField {
        id: code
        objectName: "codeField"
        width: form.width
        placeholderText: "请输入验证码"
        inputMethodHints: Qt.ImhDigitsOnly
        // Codes are 4 or 6 digits.
        maximumLength: 6
        errorText: form.bloc.verificationCodeErrorText
        trailingWidth: codeButton.implicitWidth + 17
        onTextEdited: text => form.bloc.changeVerificationCode(text)

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: codeButton.left
            width: 1
            height: 20
            color: AppColors.inputBorder
        }
        AbstractButton {
            id: codeButton
            objectName: "codeButton"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            leftPadding: 12
            rightPadding: 16
            enabled: form.bloc.codeButtonEnabled
            text: form.bloc.codeButtonText
            contentItem: Text {
                textFormat: Text.PlainText
                text: codeButton.text
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 14
                color: codeButton.enabled ? AppColors.brandPrimary : AppColors.textHint
            }
            onClicked: form.bloc.getVerificationCode(phone.text)
        }
    }

    Item { width: 1; height: 0 }  // with the spacing: 32 above the button

    LoginConfirmButton {
        width: form.width
        busy: form.bloc.codeFormBusy
        onClicked: form.bloc.submitCodeLogin(phone.text, code.text)
    }

    PrivacyAgreement {
        objectName: "privacyAgreement"
        width: form.width
        privacyPolicyUrl: form.privacyPolicyUrl
        userAgreementUrl: form.userAgreementUrl
        onOpenDocument: (url, title) => form.openDocument(url, title)
    }
}
