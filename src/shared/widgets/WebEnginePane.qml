import QtQuick
import QtWebEngine
import Tavikora

// The engine's view over the shared profile. Only main-frame navigations the
// policy allows go ahead; the first load starts once the profile is in place.
WebEngineView {
    id: web

    required property WindowsWebViewState viewState

    Component.onCompleted: url = viewState.loadUrl

    onLoadProgressChanged: viewState.reportProgress(loadProgress)
    onNavigationRequested: request => {
        if (request.isMainFrame && !viewState.allowsNavigation(request.url))
            request.action = WebEngineNavigationRequest.IgnoreRequest
    }
}
