import QtQuick
import QtQuick.Controls
import Tavikora

// The title row of the vocabulary screens: an optional back button, the title on one
// line, and an optional trailing pill (a GenericPillButton given as a Component).
Item {
    id: header
    objectName: "vocabulary-page-header"

    property string title: ""
    // A function; when set, a back button in front of the title calls it.
    property var backAction: null
    property Component trailingPill: null

    implicitHeight: 44
    height: 44

    ToolButton {
        id: backButton
        objectName: "vocabulary-page-header-back"
        visible: typeof header.backAction === "function"
        x: 4
        width: visible ? 44 : 0
        height: 44
        ToolTip.text: "返回"
        ToolTip.visible: hovered
        Accessible.name: "返回"
        contentItem: MaterialIcon {
            name: "arrow_back"
            color: AppColors.textPrimary
        }
        background: Item {}
        onClicked: header.backAction()
    }

    Text {
        textFormat: Text.PlainText
        objectName: "vocabulary-page-header-title"
        anchors.left: backButton.visible ? backButton.right : parent.left
        anchors.leftMargin: backButton.visible ? 4 : 16
        anchors.right: trailing.active ? trailing.left : parent.right
        anchors.rightMargin: trailing.active ? 8 : 16
        anchors.verticalCenter: parent.verticalCenter
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 22
        font.weight: Font.DemiBold
    }

    Loader {
        id: trailing
        objectName: "vocabulary-page-header-trailing"
        active: header.trailingPill !== null
        sourceComponent: header.trailingPill
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
    }
}
