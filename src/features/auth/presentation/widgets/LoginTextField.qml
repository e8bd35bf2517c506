import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// A text field of the sign-in forms: hint, themed border, the field error
// under it, and room on the right for a trailing control (the code button).
Column {
    id: field
    property alias text: input.text
    property alias placeholderText: input.placeholderText
    property alias inputMethodHints: input.inputMethodHints
    property alias maximumLength: input.maximumLength
    property alias echoMode: input.echoMode
    property alias input: input
    property string errorText: ""
    property real trailingWidth: 0
    default property alias trailing: trailingSlot.data
    signal textEdited(string text)

    spacing: 4

    TextField {
        id: input
        width: field.width
        height: 48
        leftPadding: 16
        rightPadding: 16 + field.trailingWidth
        font.pixelSize: 16
        color: AppColors.textPrimary
        placeholderTextColor: AppColors.textHint
        selectByMouse: true
        onTextEdited: field.textEdited(text)

        background: Rectangle {
            radius: 12
            color: AppColors.surface
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? AppColors.brandPrimary
                                            : (field.errorText !== "" ? AppColors.error : AppColors.inputBorder)
        }

        Item {
            id: trailingSlot
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: field.trailingWidth
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "errorText"
        visible: field.errorText !== ""
        leftPadding: 16
        text: field.errorText
        color: AppColors.error
        font.pixelSize: 12
    }
}
