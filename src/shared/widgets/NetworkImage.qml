import QtQuick
import Tavikora

// A picture from the network, decoded at `decodeWidth` × `decodeHeight`
// (device pixels; 0 keeps that side free). Only http and https addresses
// load. Owners draw their own placeholder and error look under it by `status`.
Image {
    id: image
    property string url: ""
    property real decodeWidth: 0
    property real decodeHeight: 0

    readonly property bool hasUsableUrl: NetworkImages.isLoadable(url)
    // The first load waits a turn of the event loop: an owner's layout sets the
    // decode size in steps (nothing, its implicit size, then its cell's), and
    // each step would decode and cache the picture again.
    property bool sizeSettled: false
    Timer {
        interval: 0
        running: true
        onTriggered: image.sizeSettled = true
    }

    source: hasUsableUrl && sizeSettled ? NetworkImages.sourceFor(url) : ""
    sourceSize.width: decodeWidth
    sourceSize.height: decodeHeight
    asynchronous: true
    cache: false
    fillMode: Image.PreserveAspectCrop
    Accessible.ignored: true
}
