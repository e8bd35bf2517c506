import QtQuick
import Tavikora

// The album's title (with the shelf pill when the player knows the shelf
// status and the app is not restricted), its author and its introduction.
Column {
    id: section
    objectName: "videoInfoSection"

    property string title: ""
    property string source: ""
    property string description: ""
    property bool showShelfButton: false
    property bool inBookshelf: false

    signal shelfTapped()

    spacing: 8
    topPadding: 16
    bottomPadding: 8
    leftPadding: 16
    rightPadding: 16

    Row {
        width: section.width - 32
        spacing: 12
        Text {
            textFormat: Text.PlainText
            objectName: "videoInfoTitle"
            width: parent.width - (shelf.visible ? shelf.width + 12 : 0)
            text: section.title
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.weight: Font.DemiBold
        }
        Rectangle {
            id: shelf
            objectName: "videoShelfButton"
            visible: section.showShelfButton
            width: shelfRow.implicitWidth + 24
            height: 32
            radius: 16
            color: section.inBookshelf
                   ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1) : "white"
            border.width: 1
            border.color: section.inBookshelf ? AppColors.brandPrimary : AppColors.divider
            Row {
                id: shelfRow
                anchors.centerIn: parent
                spacing: 4
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: section.inBookshelf ? "check" : "add"
                    size: 16
                    color: section.inBookshelf ? AppColors.brandPrimary : AppColors.textSecondary
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: section.inBookshelf ? "已在书架" : "加入书架"
                    color: section.inBookshelf ? AppColors.brandPrimary : AppColors.textSecondary
                    font.pixelSize: 13
                }
            }
            MouseArea { anchors.fill: parent; onClicked: section.shelfTapped() }
        }
    }
    Text {
        textFormat: Text.PlainText
        visible: section.source !== ""
        text: section.source + " 发布"
        color: AppColors.textSecondary
        font.pixelSize: 13
    }
    Text {
        textFormat: Text.PlainText
        visible: section.description !== ""
        width: section.width - 32
        text: section.description
        maximumLineCount: 4
        wrapMode: Text.Wrap
        elide: Text.ElideRight
        color: AppColors.textSecondary
        font.pixelSize: 14
    }
}
