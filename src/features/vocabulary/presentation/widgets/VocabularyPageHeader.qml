import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// A vocabulary page's header row, 44 high: an optional back button, the
// one-line title and an optional trailing item.
Item {
    id: header
    property string title: ""
    // A function; without it there is no back button.
    property var backAction: null
    property Item trailing: null
    readonly property bool hasBack: typeof backAction === "function"

    implicitHeight: 44
    onTrailingChanged: if (trailing) { trailing.parent = trailingBox; trailing.anchors.verticalCenter = trailingBox.verticalCenter }

    ToolButton {
        id: back
        objectName: "vocabulary-page-header-back"
        visible: header.hasBack
        width: visible ? 44 : 0
        height: 44
        ToolTip.text: "返回"
        ToolTip.visible: hovered
        background: Item {}
        contentItem: MaterialIcon { name: "arrow_back"; size: 22; color: AppColors.textPrimary }
        onClicked: header.backAction()
    }
    Text {
        objectName: "vocabulary-page-header-title"
        anchors.left: back.right
        anchors.leftMargin: header.hasBack ? 4 : 16
        anchors.right: trailingBox.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }
    Item {
        id: trailingBox
        anchors.right: parent.right
        anchors.rightMargin: 16
        height: parent.height
        width: header.trailing ? header.trailing.width : 0
    }
}
