import QtQuick
import Tavikora

// A featured plan: cover with its tag and title, the description, the
// participants and the join button.
Rectangle {
    id: card
    property string title: ""
    property string coverUrl: ""
    property string tagText: ""
    property string tagColor: ""
    property string description: ""
    property var avatars: []
    property var participantCount: undefined
    property string buttonText: ""
    property string buttonBackground: ""
    property string buttonTextColor: ""
    property var tapAction: null
    property var joinAction: null

    readonly property color tagShade: tagColor.length > 0 ? tagColor : AppColors.brandPrimary

    radius: 16
    color: "white"
    border.width: 1
    border.color: "#EEEEEE"
    clip: true

    MouseArea {
        anchors.fill: parent
        onClicked: if (card.tapAction) card.tapAction()
    }

    Item {
        id: cover
        width: parent.width
        height: 160
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.15)
            MaterialIcon {
                anchors.centerIn: parent
                name: "auto_awesome"
                size: 40
                color: AppColors.brandPrimary
            }
        }
        NetworkImage {
            objectName: "featured-cover"
            anchors.fill: parent
            url: card.coverUrl
            decodeWidth: 680
            fillMode: Image.PreserveAspectCrop
        }
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0.0; color: "transparent" }
                GradientStop { position: 1.0; color: "#99000000" }
            }
        }
        Column {
            x: 12
            width: parent.width - 24
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 12
            spacing: 6
            Rectangle {
                visible: card.tagText.length > 0
                width: tagLabel.implicitWidth + 16
                height: 22
                radius: 11
                color: card.tagShade
                Text {
                    id: tagLabel
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: card.tagText
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: card.title
                color: "white"
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
                font.bold: true
            }
        }
    }

    Text {
        textFormat: Text.PlainText
        x: 12
        y: cover.height + 10
        width: parent.width - 24
        text: card.description
        color: AppColors.textSecondary
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
    }

    Item {
        x: 12
        width: parent.width - 24
        height: 36
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            visible: card.avatars.length > 0
            Item {
                width: 28 + 18 * (Math.min(3, card.avatars.length) - 1)
                height: 28
                Repeater {
                    model: Math.min(3, card.avatars.length)
                    delegate: Rectangle {
                        required property int index
                        x: index * 18
                        width: 28
                        height: 28
                        radius: 14
                        color: "#EEEEEE"
                        border.width: 2
                        border.color: "white"
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "person"
                            size: 16
                            color: AppColors.textHint
                        }
                        RoundedNetworkImage {
                            anchors.fill: parent
                            anchors.margins: 2
                            url: card.avatars[index]
                            decodeWidth: 56
                            decodeHeight: 56
                            radius: 12
                        }
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                visible: card.participantCount !== undefined && card.participantCount !== null
                text: "+" + card.participantCount
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
            }
        }

        Rectangle {
            objectName: "featured-join-button"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: buttonLabel.implicitWidth + 32
            height: 34
            radius: 17
            color: card.buttonBackground.length > 0 ? card.buttonBackground : AppColors.brandPrimary
            Text {
                id: buttonLabel
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: card.buttonText
                color: card.buttonTextColor.length > 0 ? card.buttonTextColor : "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.bold: true
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (card.joinAction) card.joinAction()
                    else if (card.tapAction) card.tapAction()
                }
            }
        }
    }
}
