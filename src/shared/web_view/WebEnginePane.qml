import QtQuick
import QtWebEngine
import Tavikora

// The engine's view over the shared profile. Only navigations the policy
// allows go ahead, in every frame; addresses of schemes the engine does not
// know are never handed to the system. The first load starts once the
// profile is in place.
WebEngineView {
    id: web

    required property WindowsWebViewState viewState

    settings.unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes

    Component.onCompleted: url = viewState.loadUrl

    onLoadProgressChanged: viewState.reportProgress(loadProgress)
    onNavigationRequested: request => {
        if (!viewState.allowsNavigation(request.url))
            request.action = WebEngineNavigationRequest.IgnoreRequest
    }
}
