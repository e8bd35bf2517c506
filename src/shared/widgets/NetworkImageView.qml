import QtQuick
import Tavikora

// A picture from the network through the app's bounded picture path
// (NetworkImage): only http(s) addresses are loaded, decoded at
// `decodeWidth` pixels (0: as it comes) to keep the image cache small, and the
// `placeholder` shows while it loads, when it fails and when there is no
// address. The placeholder takes the corner `radius`; the picture itself is
// clipped to the view's rectangle (rounded clipping needs shader effects,
// which not every scene graph back end has).
Item {
    id: view
    property string url: ""
    property real decodeWidth: 0
    property int fillMode: Image.PreserveAspectCrop
    property real radius: 0
    property Component placeholder: null

    readonly property bool allowed: /^https?:\/\//i.test(url.trim())
    readonly property bool ready: image.status === Image.Ready

    Item {
        anchors.fill: parent
        clip: true
        NetworkImage {
            id: image
            anchors.fill: parent
            url: view.allowed ? view.url.trim() : ""
            decodeWidth: view.decodeWidth > 0 ? Math.round(view.decodeWidth) : 0
            fillMode: view.fillMode
            visible: view.ready
        }
        Loader {
            anchors.fill: parent
            active: !view.ready && view.placeholder !== null
            sourceComponent: view.placeholder
        }
    }
}
