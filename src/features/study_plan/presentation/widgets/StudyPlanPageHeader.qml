import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The app bar of the study-plan pages: a back arrow, the centred title and an
// optional action at the right end.
Rectangle {
    id: header

    property string title: ""
    property Component trailing: null
    signal backRequested()

    implicitHeight: 48
    color: "white"

    ToolButton {
        objectName: "study-plan-page-back"
        x: 4
        width: 44
        height: 44
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: "返回"
        contentItem: MaterialIcon {
            name: "arrow_back"
            color: AppColors.textPrimary
        }
        background: Item {}
        onClicked: header.backRequested()
    }
    Text {
        textFormat: Text.PlainText
        objectName: "study-plan-page-title"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 112)
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 18
        font.weight: Font.DemiBold
    }
    Loader {
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        active: header.trailing !== null
        sourceComponent: header.trailing
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: AppColors.divider
    }
}
