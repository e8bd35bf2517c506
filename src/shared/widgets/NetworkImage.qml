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

    source: hasUsableUrl ? NetworkImages.sourceFor(url) : ""
    sourceSize.width: decodeWidth
    sourceSize.height: decodeHeight
    asynchronous: true
    cache: false
    fillMode: Image.PreserveAspectCrop
    Accessible.ignored: true
}
