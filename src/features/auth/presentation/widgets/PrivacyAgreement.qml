import QtQuick
import Tavikora

// "我已阅读并同意《隐私条款》《用户协议》", centred and wrapping; the two
// documents open in the in-app web page. Signing in counts as agreeing.
Text {
    id: agreement
    property string privacyPolicyUrl
    property string userAgreementUrl
    signal openDocument(string url, string title)

    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    font.pixelSize: 12
    color: AppColors.textHint
    linkColor: AppColors.brandPrimary
    text: "我已阅读并同意<a href=\"privacy\">《隐私条款》</a><a href=\"agreement\">《用户协议》</a>"
    onLinkActivated: link => {
        if (link === "privacy")
            agreement.openDocument(agreement.privacyPolicyUrl, "《隐私条款》")
        else
            agreement.openDocument(agreement.userAgreementUrl, "《用户协议》")
    }

    HoverHandler {
        cursorShape: agreement.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
