import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The embedded web view: a spinner while the engine is made ready, then the
// page; or, when the address is refused or the engine cannot start, the
// reason with a way out to the system browser.
Item {
    id: view

    property string url: ""
    property var headers: ({})
    signal progress(int value)

    WindowsWebViewState {
        id: viewState
        objectName: "webViewState"
        url: view.url
        headers: view.headers
        onProgress: value => view.progress(value)
    }

    Component.onCompleted: viewState.start()

    BusyIndicator {
        anchors.centerIn: parent
        visible: viewState.status === WindowsWebViewState.Loading
        running: visible
    }

    Loader {
        id: engine
        objectName: "webEngine"
        anchors.fill: parent
        onStatusChanged: if (status === Loader.Error) viewState.creationFailed()
    }

    Connections {
        target: viewState
        function onChanged() {
            if (viewState.status === WindowsWebViewState.Ready && engine.status === Loader.Null)
                engine.setSource("WebEnginePane.qml", { viewState: viewState, profile: viewState.profile })
        }
    }

    Column {
        objectName: "webError"
        visible: viewState.status === WindowsWebViewState.Failed
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 8

        Text {
            textFormat: Text.PlainText
            objectName: "webErrorText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: viewState.errorText
            color: "#333333"
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        Button {
            objectName: "webGetRuntime"
            visible: viewState.runtimeMissing
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            text: "获取 WebView2 运行时"
            font.family: AppTheme.fontFamily
            onClicked: viewState.openRuntimeDownload()
        }
        Button {
            objectName: "webOpenInBrowser"
            visible: viewState.offersBrowser
            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            text: "在浏览器中打开"
            font.family: AppTheme.fontFamily
            onClicked: viewState.openInBrowser()
        }
    }
}
