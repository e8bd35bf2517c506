import QtQuick
import Tavikora

// The playlist column of the wide player layout: the session's tracks under a
// "Recent" tab, or the recent-listening queue while the session is that queue.
Item {
    id: root

    property PlaylistTrackModel tracks: null
    property int currentIndex: -1
    property bool isRecentListening: false
    property bool isPlaying: false
    property bool isLoadingRecentAlbums: false
    property string recentLoadingError: ""

    signal trackTapped(int index)
    signal addRecentRequested()
    signal removeRecentRequested(var trackKeys)
    signal retryRequested()

    Rectangle {
        anchors.fill: parent
        color: "white"
    }
    Rectangle {
        width: 1
        height: parent.height
        color: AppColors.divider
    }

    RecentListeningQueue {
        objectName: "panelRecentQueue"
        visible: root.isRecentListening
        anchors.fill: parent
        tracks: root.tracks
        currentIndex: root.currentIndex
        isPlaying: root.isPlaying
        compact: false
        isLoadingRecentAlbums: root.isLoadingRecentAlbums
        recentLoadingError: root.recentLoadingError
        onAddRecentRequested: root.addRecentRequested()
        onTrackTapped: index => root.trackTapped(index)
        onRemoveRecentRequested: keys => root.removeRecentRequested(keys)
        onRetryRequested: root.retryRequested()
    }

    Item {
        id: listMode
        visible: !root.isRecentListening
        anchors.fill: parent

        Item {
            id: header
            width: parent.width
            height: 56
            Item {
                objectName: "playlistPanelRecentTab"
                x: 16
                width: tabLabel.implicitWidth + 8
                height: parent.height
                Text {
                    id: tabLabel
                    anchors.centerIn: parent
                    text: "Recent"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                    color: AppColors.textPrimary
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 8
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20
                    height: 3
                    radius: 1.5
                    color: AppColors.brandPrimary
                }
                // The one tab is always selected: a tap changes nothing.
                MouseArea { anchors.fill: parent }
            }
        }

        ListView {
            id: list
            objectName: "playlistPanelList"
            y: header.height
            width: parent.width
            height: parent.height - header.height
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.isRecentListening ? null : root.tracks
            delegate: PlaylistItem {
                required property int index
                required property string trackKey
                required title
                required artist
                required coverUrl
                objectName: "playlist-track-" + index
                width: list.width
                isCurrent: index === root.currentIndex
                onTapped: root.trackTapped(index)
            }
        }
    }
}
