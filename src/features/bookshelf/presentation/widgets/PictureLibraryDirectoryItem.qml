import QtQuick
import Tavikora

// One entry of the picture library's directory: brand-filled when selected,
// where a title too long for the row scrolls; otherwise centred and elided.
Rectangle {
    id: item
    property string title: ""
    property bool selected: false
    property var tapAction: null

    height: PictureLibraryLayout.directoryItemHeight(14, 1, 1.3)
    color: selected ? AppColors.brandPrimary : "white"
    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: if (item.tapAction) item.tapAction()

    PictureLibraryScrollingText {
        x: 8
        width: parent.width - 16
        anchors.verticalCenter: parent.verticalCenter
        text: item.title
        active: item.selected
        centerWhenFits: true
        elideWhenStill: true
        announced: false
        pixelSize: 14
        bold: item.selected
        color: item.selected ? "white" : AppColors.textPrimary
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (item.tapAction) item.tapAction()
    }
}
