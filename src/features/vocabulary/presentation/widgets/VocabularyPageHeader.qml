import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The word pages' header row: a back button only when backAction is given, the
// title on one line, and an optional action view after it.
Item {
    id: header
    property string title: ""
    property var backAction: null
    property Component action: null

    implicitHeight: 44
    height: 44

    ToolButton {
        id: back
        objectName: "vocabularyHeaderBack"
        visible: header.backAction !== null
        width: visible ? 44 : 0
        height: 44
        ToolTip.visible: hovered
        ToolTip.text: "返回"
        Accessible.name: "返回"
        contentItem: MaterialIcon {
            name: "arrow_back_ios_new"
            size: 20
            color: AppColors.textPrimary
        }
        background: Item {}
        onClicked: header.backAction()
    }

    Text {
        objectName: "vocabularyHeaderTitle"
        anchors.verticalCenter: parent.verticalCenter
        x: back.visible ? back.width + 4 : 0
        width: parent.width - x - (actionLoader.item ? actionLoader.width + 8 : 0)
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 22
        font.weight: Font.DemiBold
    }

    Loader {
        id: actionLoader
        anchors.verticalCenter: parent.verticalCenter
        anchors.right: parent.right
        sourceComponent: header.action
    }
}
