import QtQuick
import Tavikora

// The playlist sheet of the phone layout: a drag handle over the session's
// tracks ("Playlist", "<n> tracks"), or over the recent-listening queue. As
// tall as its content, at most maxHeight (0.7 of the window), then scrolling.
Item {
    id: root

    property PlaylistTrackModel tracks: null
    property int currentIndex: -1
    property bool isRecentListening: false
    property bool isPlaying: false
    property bool isLoadingRecentAlbums: false
    property string recentLoadingError: ""
    property real maxHeight: 500
    property real bottomInset: 0

    signal trackTapped(int index)
    signal addRecentRequested()
    signal removeRecentRequested(var trackKeys)
    signal retryRequested()

    readonly property real handleHeight: 20
    readonly property real listHeaderHeight: 48
    readonly property int trackCount: tracks ? tracks.count : 0

    implicitHeight: Math.min(maxHeight, isRecentListening
                             ? handleHeight + queue.implicitHeight
                             : handleHeight + listHeaderHeight + 1 + list.contentHeight + bottomInset)

    Rectangle {
        width: 36
        height: 4
        radius: 2
        y: 8
        anchors.horizontalCenter: parent.horizontalCenter
        color: AppColors.inputBorder
    }

    RecentListeningQueue {
        id: queue
        objectName: "sheetRecentQueue"
        visible: root.isRecentListening
        y: root.handleHeight
        width: parent.width
        height: parent.height - root.handleHeight
        compact: true
        maxHeight: root.maxHeight - root.handleHeight
        tracks: root.tracks
        currentIndex: root.currentIndex
        isPlaying: root.isPlaying
        isLoadingRecentAlbums: root.isLoadingRecentAlbums
        recentLoadingError: root.recentLoadingError
        onAddRecentRequested: root.addRecentRequested()
        onTrackTapped: index => root.trackTapped(index)
        onRemoveRecentRequested: keys => root.removeRecentRequested(keys)
        onRetryRequested: root.retryRequested()
    }

    Item {
        visible: !root.isRecentListening
        y: root.handleHeight
        width: parent.width
        height: parent.height - root.handleHeight

        Item {
            id: listHeader
            width: parent.width
            height: root.listHeaderHeight
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Playlist"
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
                color: AppColors.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "playlistSheetCount"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: PlaylistItemFormat.trackCount(root.trackCount)
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppColors.textHint
            }
        }
        Rectangle {
            id: divider
            y: listHeader.height
            width: parent.width
            height: 1
            color: AppColors.divider
        }
        ListView {
            id: list
            objectName: "playlistSheetList"
            y: divider.y + 1
            width: parent.width
            height: parent.height - y
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.isRecentListening ? null : root.tracks
            footer: Item { width: list.width; height: root.bottomInset }
            delegate: PlaylistItem {
                required property int index
                required title
                required artist
                required coverUrl
                objectName: "sheet-track-" + index
                width: list.width
                isCurrent: index === root.currentIndex
                onTapped: root.trackTapped(index)
            }
        }
    }
}
