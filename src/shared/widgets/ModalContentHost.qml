import QtQuick

// Makes a caller's view from a component or a URL and shows it at the host's
// width; the host is as tall as the view wants.
Item {
    id: host
    property string url: ""
    property Component component: null
    property var properties: ({})
    property Item item: null

    readonly property bool hasContent: component !== null || url !== ""

    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item ? item.implicitHeight : 0

    Component.onCompleted: {
        if (!hasContent)
            return
        const made = component ? component : Qt.createComponent(url)
        if (made.status !== Component.Ready) {
            console.warn("modal content could not be made:", made.errorString())
            return
        }
        item = made.createObject(host, properties || {})
        if (!item) {
            console.warn("modal content could not be made:", made.errorString())
            return
        }
        item.width = Qt.binding(function() { return host.width })
    }
}
