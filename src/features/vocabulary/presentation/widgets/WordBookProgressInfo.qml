import QtQuick
import Tavikora

// The middle of a plan card: the book's name (followed by "修改" for a plan in
// progress when an edit action is given), "学习进度: …" and the progress bar
// with its percentage.
Column {
    id: info
    property var book: ({})
    // A function taking the book; without one there is no "修改".
    property var editAction: null
    property string namePrefix: "word-book"

    readonly property bool canEdit: typeof editAction === "function" && book.status === 1

    spacing: 6

    Item {
        width: info.width
        height: nameText.implicitHeight
        Text {
            id: nameText
            textFormat: Text.PlainText
            objectName: info.namePrefix + "-name"
            width: Math.min(implicitWidth, info.width - (info.canEdit ? editButton.width + 8 : 0))
            text: info.book.name !== undefined ? info.book.name : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.bold: true
        }
        Item {
            id: editButton
            objectName: info.namePrefix + "-edit"
            visible: info.canEdit
            x: nameText.width + 8
            width: editRow.implicitWidth
            height: nameText.implicitHeight
            Accessible.role: Accessible.Button
            Accessible.name: "修改学习计划"
            Accessible.onPressAction: info.editAction(info.book)
            Row {
                id: editRow
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                MaterialIcon { name: "edit"; size: 14; color: AppColors.brandPrimary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: "修改"
                    color: AppColors.brandPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            MouseArea { anchors.fill: parent; onClicked: info.editAction(info.book) }
        }
    }
    Text {
        textFormat: Text.PlainText
        width: info.width
        text: "学习进度: " + (info.book.progressText !== undefined ? info.book.progressText : "")
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textSecondary
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
    }
    Row {
        width: info.width
        height: 13
        spacing: 8
        Rectangle {
            id: track
            width: info.width - percent.width - 8
            height: 6
            radius: 3
            anchors.verticalCenter: parent.verticalCenter
            color: "#FFE5E7EB"
            Rectangle {
                width: track.width * Math.max(0, Math.min(1, (info.book.progressPercentage || 0) / 100))
                height: parent.height
                radius: 3
                color: AppColors.brandPrimary
            }
        }
        Text {
            id: percent
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: info.book.percentText !== undefined ? info.book.percentText : "0%"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
        }
    }
}
