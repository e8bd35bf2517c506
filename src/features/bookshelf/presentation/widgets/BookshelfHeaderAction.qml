import QtQuick
import Tavikora

// A header button of a home section: a green pill with a white label.
Rectangle {
    id: action
    property string label: ""
    signal tapped()

    implicitWidth: text.implicitWidth + 24
    implicitHeight: 32
    radius: height / 2
    color: AppColors.brandPrimary
    Accessible.role: Accessible.Button
    Accessible.name: label

    Text {
        id: text
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: action.label
        color: "white"
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
    }
    MouseArea {
        anchors.fill: parent
        onClicked: action.tapped()
    }
}
