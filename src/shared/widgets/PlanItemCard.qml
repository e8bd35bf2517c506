import QtQuick
import Tavikora

// A list card of one plan (or learning record): cover, title with an optional
// badge, a second line (text or a view), an optional progress bar and a round
// action button. A tap on the button calls actionTapAction only; anywhere else tapAction.
Rectangle {
    id: card
    property string coverUrl: ""
    property string title: ""
    property string tagText: ""
    property var tagColor: undefined
    property var tagBackgroundColor: undefined
    property string subtitle: ""
    property Component subtitleView: null
    property real progress: 0
    property bool showProgress: false
    property var progressColor: undefined
    property string actionIcon: "chevron_right"
    property color actionIconColor: "white"
    property color actionBackgroundColor: AppColors.brandPrimary
    property var tapAction: null
    property var actionTapAction: null

    readonly property color badgeColor: tagColor !== undefined ? tagColor : AppColors.brandPrimary
    readonly property color fillColor: progressColor !== undefined ? progressColor : AppColors.brandPrimary

    implicitHeight: 96
    height: Math.max(96, row.implicitHeight + 32)
    radius: 12
    color: "white"
    border.width: 1
    border.color: "#EEEEEE"

    MouseArea {
        anchors.fill: parent
        onClicked: if (card.tapAction) card.tapAction()
    }

    Row {
        id: row
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Rectangle {
            id: cover
            width: 64
            height: 64
            radius: 8
            clip: true
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
            MaterialIcon {
                anchors.centerIn: parent
                visible: image.status !== Image.Ready
                name: "menu_book"
                size: 28
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.4)
            }
            RoundedNetworkImage {
                id: image
                anchors.fill: parent
                radius: 8
                url: card.coverUrl
                decodeWidth: 128
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: Qt.rgba(0, 0, 0, 0.05)
            }
        }

        Column {
            width: row.width - 64 - 32 - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    width: Math.min(implicitWidth, parent.width - (badge.visible ? badge.width + 8 : 0))
                    text: card.title
                    elide: Text.ElideRight
                    color: "#333333"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                }
                Rectangle {
                    id: badge
                    visible: card.tagText !== ""
                    anchors.verticalCenter: parent.verticalCenter
                    width: badgeText.implicitWidth + 16
                    height: badgeText.implicitHeight + 4
                    radius: height / 2
                    color: card.tagBackgroundColor !== undefined ? card.tagBackgroundColor
                                                                 : Qt.rgba(card.badgeColor.r, card.badgeColor.g,
                                                                           card.badgeColor.b, 0.1)
                    Text {
                        id: badgeText
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: card.tagText
                        color: card.badgeColor
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 10
                        font.bold: true
                    }
                }
            }
            Loader {
                active: card.subtitleView !== null
                visible: active
                width: parent.width
                sourceComponent: card.subtitleView
            }
            Text {
                textFormat: Text.PlainText
                visible: card.subtitleView === null && card.subtitle !== ""
                width: parent.width
                text: card.subtitle
                elide: Text.ElideRight
                color: "#999999"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            Item {
                visible: card.showProgress
                width: parent.width
                height: visible ? 14 : 0
                Rectangle {
                    objectName: "planProgressTrack"
                    y: 8
                    width: parent.width
                    height: 6
                    radius: 3
                    color: "#EEEEEE"
                    Rectangle {
                        objectName: "planProgressFill"
                        width: parent.width * PlanCardStyle.progressFill(card.progress)
                        height: parent.height
                        radius: 3
                        color: card.fillColor
                    }
                }
            }
        }

        Rectangle {
            objectName: "planActionButton"
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 32
            radius: 16
            color: card.actionBackgroundColor
            MaterialIcon {
                anchors.centerIn: parent
                name: card.actionIcon
                size: 18
                color: card.actionIconColor
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (card.actionTapAction) card.actionTapAction()
            }
        }
    }
}
