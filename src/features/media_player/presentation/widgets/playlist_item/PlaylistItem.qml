import QtQuick
import Tavikora

// One row of the playlists and of the recent-listening queue: an optional
// leading view (the queue's selection box), the cover, the title and a second
// line. The current row is tinted and outlined in the brand colour and its
// cover carries an equaliser veil. The whole row is one tap target.
Item {
    id: root

    property string title: ""
    property string artist: ""
    property string coverUrl: ""
    property bool isCurrent: false
    property bool isPlaying: true
    // Shown in front of the cover when set.
    property Component leading: null

    signal tapped()

    implicitHeight: 64

    Rectangle {
        id: frame
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        anchors.topMargin: 2
        anchors.bottomMargin: 2
        radius: 12
        color: root.isCurrent ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
                              : "transparent"
        border.width: 1
        border.color: root.isCurrent ? AppColors.brandPrimary : "transparent"
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.tapped()
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        Loader {
            id: leadingLoader
            active: root.leading !== null
            visible: active
            sourceComponent: root.leading
            anchors.verticalCenter: parent.verticalCenter
        }

        Item {
            id: thumbnail
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: root.isCurrent ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.15)
                                      : "#F0F0F0"
                MaterialIcon {
                    objectName: "playlistItemPlaceholder"
                    anchors.centerIn: parent
                    name: "music_note"
                    size: 20
                    color: root.isCurrent ? AppColors.brandPrimary : AppColors.textHint
                }
            }
            RoundedNetworkImage {
                anchors.fill: parent
                radius: 8
                url: root.coverUrl
                decodeWidth: 96
                decodeHeight: 96
            }
            Rectangle {
                visible: root.isCurrent
                anchors.fill: parent
                radius: 8
                color: Qt.rgba(0, 0, 0, 0.35)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "equalizer"
                    size: 20
                    color: "white"
                }
            }
        }

        Column {
            width: content.width - thumbnail.width - content.spacing
                   - (leadingLoader.active ? leadingLoader.width + content.spacing : 0)
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Text {
                textFormat: Text.PlainText
                objectName: "playlistItemTitle"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: root.title
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.bold: root.isCurrent
                color: root.isCurrent ? AppColors.brandPrimary : AppColors.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "playlistItemSubtitle"
                width: parent.width
                elide: Text.ElideRight
                maximumLineCount: 1
                text: PlaylistItemFormat.subtitle(root.isCurrent, root.isPlaying, root.artist)
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                color: root.isCurrent ? AppColors.brandPrimary : AppColors.textHint
            }
        }
    }
}
