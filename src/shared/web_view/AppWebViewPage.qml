import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// An address shown inside the app: a title bar with a back button and a
// loading bar over the embedded web view. The address's own query can set
// the title ("_app_title"), hide the bar ("_app_hide_nav=true", leaving a
// floating back button) and ask for an orientation ("_app_orientation").
Rectangle {
    id: page

    property string url: ""
    property string title: ""
    // Request headers for the first load (the signed-in web page only).
    property var headers: ({})

    property real progress: 0
    property bool loading: true

    // The router view pops the page with this.
    signal closeRequested(var result)

    color: "#F8F9FA"

    AppWebViewPageState {
        id: pageState
        url: page.url
    }

    // The router reports the page once it exists; the orientation wish needs that.
    Component.onCompleted: Qt.callLater(() => pageState.applyOrientation(page))

    Rectangle {
        id: titleBar
        objectName: "webTitleBar"
        visible: !pageState.hideNav
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: visible ? 56 : 0
        color: "#F8F9FA"

        ToolButton {
            objectName: "webBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "arrow_back"
            font.family: "Material Icons"
            font.pixelSize: 24
            palette.buttonText: "#333333"
            background: Item { implicitWidth: 48; implicitHeight: 48 }
            onClicked: page.closeRequested(undefined)
        }
        Text {
            textFormat: Text.PlainText
            objectName: "webTitle"
            anchors.centerIn: parent
            width: parent.width - 120
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: pageState.hasTitle ? pageState.title : page.title
            color: "#333333"
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
            font.letterSpacing: -0.015 * 18
        }
        Rectangle {
            objectName: "webProgress"
            visible: page.loading
            anchors.left: parent.left
            anchors.top: parent.bottom
            width: parent.width * page.progress
            height: 2
            color: AppColors.brandPrimary
            z: 1
        }
    }

    WindowsWebView {
        id: webView
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        url: page.url
        headers: page.headers
        onProgress: value => {
            page.progress = value / 100
            page.loading = value < 100
        }
    }

    // Without the title bar: a round back button over the page.
    Rectangle {
        objectName: "webFloatingBack"
        visible: pageState.hideNav
        x: 8
        y: 8
        width: 36
        height: 36
        radius: 18
        color: Qt.rgba(0, 0, 0, 0.4)
        Text {
            anchors.centerIn: parent
            text: "arrow_back"
            font.family: "Material Icons"
            font.pixelSize: 18
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            onClicked: page.closeRequested(undefined)
        }
    }
}
