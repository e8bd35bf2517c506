import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The page of "/login": sign-in by SMS code or by account and password. The
// route attaches its LoginBloc and LoginPageRoute once the page exists.
Rectangle {
    id: page
    objectName: "loginPage"

    property LoginBloc bloc: null
    property LoginPageRoute route: null
    property url logoSource: "qrc:/Tavikora/assets/images/logo.png"
    property string privacyPolicyUrl
    property string userAgreementUrl
    // The soft keyboard is shown (the window's bottom inset is above 0).
    property bool keyboardShown: false

    color: AppColors.pageBackground

    function showSnack(text) {
        snackBar.show(text)
    }

    // Opens an agreement document in the in-app web page, as a plain page.
    function openDocument(url, title) {
        LinkNavigation.navigate(page, "webview", url, title)
    }

    Connections {
        target: page.bloc
        function onCodeSent() { page.showSnack("验证码已发送") }
        function onCodeSendFailed(message) { page.showSnack("验证码发送失败") }
        function onLoginSucceeded(message) { page.showSnack("登录成功") }
        function onLoginFailed(message, snackText) { page.showSnack(snackText) }
    }

    Connections {
        target: Qt.inputMethod
        function onKeyboardRectangleChanged() {
            const shown = Qt.inputMethod.keyboardRectangle.height > 0
            if (shown && !page.keyboardShown)
                keyboardScroll.restart()
            page.keyboardShown = shown
        }
    }

    // The app bar: the back arrow closes the page with false.
    Rectangle {
        id: appBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 56
        color: page.color

        AbstractButton {
            objectName: "backButton"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            contentItem: Text {
                text: "arrow_back"
                font.family: "Material Icons"
                font.pixelSize: 24
                color: AppColors.textPrimary
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: if (page.route) page.route.back()
        }
    }

    Flickable {
        id: body
        objectName: "loginBody"
        anchors.top: appBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentWidth: width
        contentHeight: Math.max(height, content.height)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        // A tap outside the controls takes the keyboard focus away.
        MouseArea {
            width: body.contentWidth
            height: body.contentHeight
            onClicked: page.forceActiveFocus()
        }

        Column {
            id: content
            width: Math.min(448, body.width)
            x: (body.width - width) / 2
            topPadding: 16
            bottomPadding: 32
            leftPadding: 32
            rightPadding: 32

            readonly property real innerWidth: width - leftPadding - rightPadding

            Rectangle {
                objectName: "logo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 128
                height: 128
                radius: 24
                color: AppColors.surface
                border.color: "#14000000"
                border.width: 1
                Image {
                    anchors.fill: parent
                    anchors.margins: 1
                    source: page.logoSource
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    mipmap: true
                }
            }

            Item { width: 1; height: 40 }

            // The mode tabs.
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20

                Repeater {
                    model: [{ label: "验证码登录", code: true, name: "codeModeTab" },
                            { label: "|", separator: true },
                            { label: "密码登录", code: false, name: "passwordModeTab" }]
                    delegate: Item {
                        id: tab
                        required property var modelData
                        readonly property bool selected: !modelData.separator && page.bloc !== null
                                                         && page.bloc.isCodeMode === modelData.code
                        objectName: modelData.name || "modeSeparator"
                        width: tabText.implicitWidth
                        height: tabText.implicitHeight + 9

                        Text {
                            id: tabText
                            textFormat: Text.PlainText
                            text: tab.modelData.label
                            font.pixelSize: 18
                            font.weight: tab.selected ? Font.Bold : Font.Normal
                            color: tab.modelData.separator ? AppColors.inputBorder
                                                           : (tab.selected ? AppColors.textPrimary : AppColors.textHint)
                        }
                        Rectangle {
                            visible: tab.selected
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            width: 40
                            height: 3
                            radius: 1.5
                            color: AppColors.brandPrimary
                        }
                        TapHandler {
                            enabled: !tab.modelData.separator
                            onTapped: if (page.bloc) page.bloc.switchLoginMode(tab.modelData.code)
                        }
                    }
                }
            }

            Item { width: 1; height: 12 }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "首次登录，验证通过后自动注册"
                font.pixelSize: 13
                color: AppColors.textHint
            }

            Item { width: 1; height: 40 }

            // The form of the selected mode; switching replaces it, so the
            // texts typed into the other form are gone.
            Loader {
                id: form
                objectName: "formLoader"
                width: content.innerWidth
                active: page.bloc !== null
                sourceComponent: page.bloc !== null && page.bloc.isCodeMode ? codeForm : passwordForm
            }
        }
    }

    Component {
        id: codeForm
        CodeLoginForm {
            bloc: page.bloc
            privacyPolicyUrl: page.privacyPolicyUrl
            userAgreementUrl: page.userAgreementUrl
            onOpenDocument: (url, title) => page.openDocument(url, title)
        }
    }
    Component {
        id: passwordForm
        PasswordLoginForm {
            bloc: page.bloc
            privacyPolicyUrl: page.privacyPolicyUrl
            userAgreementUrl: page.userAgreementUrl
            onOpenDocument: (url, title) => page.openDocument(url, title)
        }
    }

    // Keeps the form above the soft keyboard once it appears.
    SequentialAnimation {
        id: keyboardScroll
        PauseAnimation { duration: 300 }
        NumberAnimation {
            target: body
            property: "contentY"
            to: Math.max(0, body.contentHeight - body.height)
            duration: 200
            easing.type: Easing.OutCubic
        }
    }

    // One snack bar at a time, 4 s each.
    Rectangle {
        id: snackBar
        objectName: "snackBar"
        property string text: ""
        function show(message) {
            text = message
            snackTimer.restart()
        }
        visible: text !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(page.width - 32, Math.max(200, snackText.implicitWidth + 48))
        height: snackText.implicitHeight + 28
        radius: 8
        color: "#323232"
        z: 10

        Text {
            id: snackText
            textFormat: Text.PlainText
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: snackBar.text
            color: "white"
            font.pixelSize: 14
        }
        Timer {
            id: snackTimer
            interval: 4000
            onTriggered: snackBar.text = ""
        }
    }
}
