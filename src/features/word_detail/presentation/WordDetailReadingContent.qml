import QtQuick
import Tavikora

// The word sheet inside the reader's modal: as wide as the layout allows,
// as tall as its content up to the maximum (fixed there when wide).
Item {
    id: content
    objectName: "reading-word-detail-content"

    property WordDetailSheetController controller: null
    property real sheetWidth: 0
    property real maxSheetHeight: 0
    property bool fixedHeight: false
    // Set by the reader's modal; on the desktop always true.
    property bool centered: true

    implicitWidth: sheetWidth
    implicitHeight: sheetLoader.item ? sheetLoader.item.implicitHeight : 0

    // Made once the controller is there, so no binding ever sees it missing.
    Loader {
        id: sheetLoader
        anchors.fill: parent
        active: content.controller !== null
        sourceComponent: WordDetailSheetView {
            controller: content.controller
            maxSheetHeight: content.maxSheetHeight
            fixedHeight: content.fixedHeight
            onCloseRequested: ModalScope.close(content)
        }
    }
}
