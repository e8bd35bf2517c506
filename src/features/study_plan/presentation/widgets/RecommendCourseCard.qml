import QtQuick
import Tavikora

// A recommended plan: cover with its level, title, description, duration and
// the add button ("添加计划", or "已加入" without an action once joined).
Rectangle {
    id: card
    property string title: ""
    property string coverUrl: ""
    property string levelName: ""
    property string description: ""
    property string durationText: ""
    property bool joined: false
    property var tapAction: null
    property var addAction: null
    readonly property Item addButton: addButtonItem

    implicitHeight: 144
    radius: 12
    color: "white"
    border.width: 1
    border.color: "#EEEEEE"

    MouseArea {
        anchors.fill: parent
        onClicked: if (card.tapAction) card.tapAction()
    }

    Rectangle {
        id: cover
        x: 12
        y: 12
        width: 120
        height: 120
        radius: 8
        color: "#F2F3F5"
        clip: true
        MaterialIcon {
            anchors.centerIn: parent
            name: "menu_book"
            size: 36
            color: AppColors.textHint
        }
        RoundedNetworkImage {
            anchors.fill: parent
            url: card.coverUrl
            decodeWidth: 240
            radius: 8
        }
        Rectangle {
            visible: card.levelName.length > 0
            x: 6
            y: 6
            width: levelLabel.implicitWidth + 12
            height: 20
            radius: 10
            color: "white"
            Text {
                id: levelLabel
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: card.levelName
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 11
            }
        }
    }

    Column {
        x: cover.x + cover.width + 12
        y: 14
        width: card.width - x - 12
        spacing: 6
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.title
            elide: Text.ElideRight
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            height: 36
            text: card.description
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }

    Row {
        x: cover.x + cover.width + 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
        spacing: 4
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "schedule"
            size: 16
            color: AppColors.textHint
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: card.durationText
            color: AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
        }
    }

    Rectangle {
        id: addButtonItem
        objectName: "recommend-add-button"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 12
        anchors.bottomMargin: 12
        width: addRow.implicitWidth + 20
        height: 30
        radius: 15
        color: card.joined ? "#F2F3F5" : "white"
        border.width: card.joined ? 0 : 1
        border.color: AppColors.brandPrimary
        Row {
            id: addRow
            anchors.centerIn: parent
            spacing: 4
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: card.joined ? "check_circle" : "add_circle_outline"
                size: 16
                color: card.joined ? AppColors.textHint : AppColors.brandPrimary
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: card.joined ? "已加入" : "添加计划"
                color: card.joined ? AppColors.textHint : AppColors.brandPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.bold: true
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (card.addAction) card.addAction()
                else if (card.tapAction) card.tapAction()
            }
        }
    }
}
