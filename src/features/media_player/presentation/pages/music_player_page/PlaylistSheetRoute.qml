import QtQuick
import Tavikora

// The playlist sheet as a modal route over the player page: it reads the
// page's playlist inputs (rebuilt only when they change) and hands its
// actions to the page. Closed with true by its add action (the page then opens
// the album picker), with nothing by a tap outside or a drag down by its handle.
ModalRouteItem {
    id: route
    isSheet: true
    animatedExit: true

    property MusicPlayerPageState pageState: null
    // Black at 60 % behind the recent-listening queue.
    property bool darkBarrier: false
    property real progress: 0
    // How far the sheet is dragged down by its handle, never below 0.
    property real dragOffset: 0

    Component.onCompleted: {
        if (pageState)
            pageState.sheetAttached(route)
        enter.start()
    }
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        anchors.fill: parent
        color: route.darkBarrier ? Qt.rgba(0, 0, 0, 0.6) : AppColors.modalBarrier
        opacity: route.progress
        MouseArea {
            objectName: "playlistSheetBarrier"
            anchors.fill: parent
            // Taken while the route closes too: a tap never reaches what lies beneath.
            onClicked: route.close()
        }
    }

    Rectangle {
        id: sheet
        objectName: "playlistSheet"
        width: parent.width
        height: content.implicitHeight
        y: parent.height - height * route.progress + route.dragOffset
        color: "white"
        radius: 18
        // Only the top corners are round.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
        MouseArea { anchors.fill: parent }

        PlaylistBottomSheet {
            id: content
            objectName: "playlistBottomSheet"
            anchors.fill: parent
            maxHeight: MusicPlayerLayout.playlistSheetMaxHeight(route.height)
            tracks: route.pageState ? route.pageState.tracks : null
            currentIndex: route.pageState ? route.pageState.listCurrentIndex : -1
            isRecentListening: route.pageState ? route.pageState.listRecentListening : false
            isPlaying: route.pageState ? route.pageState.listPlaying : false
            isLoadingRecentAlbums: route.pageState ? route.pageState.listLoading : false
            recentLoadingError: route.pageState ? route.pageState.listError : ""
            onTrackTapped: index => {
                if (route.pageState && route.pageState.sheetTrackTapped(index) && !route.dismissing)
                    route.close()
            }
            onAddRecentRequested: if (!route.dismissing) route.close(true)
            onRemoveRecentRequested: keys => { if (route.pageState) route.pageState.removeRecentTracks(keys) }
            onRetryRequested: if (route.pageState) route.pageState.retryRecentLoading()
        }

        // The handle strip: the list below it scrolls, so only the strip drags
        // the sheet. Let go past a third of the sheet's height, it closes.
        Item {
            objectName: "playlistSheetHandle"
            z: 1
            width: parent.width
            height: content.handleHeight
            DragHandler {
                target: null
                enabled: !route.dismissing
                xAxis.enabled: false
                grabPermissions: PointerHandler.CanTakeOverFromAnything | PointerHandler.ApprovesTakeOverByAnything
                onTranslationChanged: {
                    if (active)
                        route.dragOffset = Math.max(0, translation.y)
                }
                onActiveChanged: {
                    if (active)
                        return
                    if (route.dragOffset > sheet.height / 3)
                        route.close()
                    else
                        springBack.start()
                }
            }
        }
    }

    NumberAnimation { id: springBack; target: route; property: "dragOffset"; to: 0; duration: 200; easing.type: Easing.OutCubic }

    NumberAnimation { id: enter; target: route; property: "progress"; to: 1; duration: 250; easing.type: Easing.OutCubic }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: 200
        easing.type: Easing.InCubic
        onFinished: route.finishDismiss()
    }
}
