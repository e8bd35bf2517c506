import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Sign-in by account and password. The fields keep their own texts; every
// change goes to the controller.
Column {
    id: form
    required property LoginBloc bloc
    property string privacyPolicyUrl
    property string userAgreementUrl
    signal openDocument(string url, string title)

    spacing: 16

    LoginTextField {
        id: account
        objectName: "accountField"
        width: form.width
        placeholderText: "请输入账号"
        errorText: form.bloc.phoneNumberErrorText
        onTextEdited: text => form.bloc.changePhoneNumber(text)
    }

    LoginTextField {
        id: password
        objectName: "passwordField"
        width: form.width
        placeholderText: "请输入密码"
        echoMode: TextInput.Password
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
        errorText: form.bloc.passwordErrorText
        onTextEdited: text => form.bloc.changePassword(text)
        Component.onCompleted: input.passwordCharacter = "•"
    }

    Item { width: 1; height: 0 }  // with the spacing: 32 above the button

    LoginConfirmButton {
        width: form.width
        busy: form.bloc.passwordFormBusy
        onClicked: form.bloc.submitPasswordLogin(account.text, password.text)
    }

    PrivacyAgreement {
        objectName: "privacyAgreement"
        width: form.width
        privacyPolicyUrl: form.privacyPolicyUrl
        userAgreementUrl: form.userAgreementUrl
        onOpenDocument: (url, title) => form.openDocument(url, title)
    }
}
