import QtQuick
import QtQuick.Controls
import Tavikora

// The full-window page of the app-wide audio player. It draws what its page
// state (MusicPlayerPageState, set by the route) says for the controller's
// state and hands every action to it: the phone layout below 768, the wide
// layout with the playlist column from 768, and the error, empty,
// recent-empty and skeleton views. Leaving the page leaves playback running.
Item {
    id: page

    property MusicPlayerPageState pageState: null
    readonly property MusicPlayerBloc bloc: pageState ? pageState.bloc : null
    readonly property bool phone: ResponsiveHelper.isMobile(width)
    readonly property real centreSize: MusicPlayerLayout.centreSize(width, height, 0, 0)
    readonly property string bodyKind: pageState ? pageState.bodyKind : "skeleton"

    Rectangle {
        anchors.fill: parent
        color: "white"
    }

    Loader {
        id: body
        objectName: "musicPlayerBody"
        anchors.fill: parent
        active: page.pageState !== null && page.bloc !== null
        sourceComponent: {
            switch (page.bodyKind) {
            case "playing": return page.phone ? phoneLayout : tabletLayout
            case "recentEmpty": return page.phone ? recentEmptyPhone : recentEmptyTablet
            case "error": return errorView
            case "empty": return emptyView
            default: return skeletonView
            }
        }
    }

    // The page's background effect: a light green vertical gradient.
    component BackgroundEffect: Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#E3F9EE" }
            GradientStop { position: 0.55; color: "#F4FCF8" }
            GradientStop { position: 1.0; color: "#FFFFFF" }
        }
    }

    component Header: PlayerHeader {
        title: page.pageState ? page.pageState.title : ""
        showShelfButton: page.pageState ? page.pageState.showShelfButton : false
        inBookshelf: page.pageState ? page.pageState.inBookshelf : false
        onBackTapped: page.pageState.back()
        onShelfTapped: page.pageState.toggleBookshelf()
    }

    // The progress bar over the transport row, wired to the controller.
    component BottomControls: Column {
        property bool withPlaylist: false
        spacing: 4
        PlaybackProgressBar {
            objectName: "pageProgressBar"
            x: 16
            width: parent.width - 32
            positionMs: page.bloc ? page.bloc.positionMs : 0
            durationMs: page.bloc ? page.bloc.durationMs : 0
            playbackSpeed: page.bloc ? page.bloc.playbackSpeed : 1.0
            sleepTimerRemainingMs: page.bloc && page.bloc.hasSleepTimer ? page.bloc.sleepTimerRemainingMs : -1
            timerAction: function() { page.pageState.openTimerDialog() }
            speedAction: function() { page.pageState.openSpeedDialog() }
            onSeekRequested: positionMs => page.pageState.seek(positionMs)
        }
        PlaybackControls {
            objectName: "pageControls"
            width: parent.width
            isPlaying: page.bloc ? page.bloc.isPlaying : false
            playbackMode: page.bloc ? page.bloc.playbackMode : "loopAll"
            isRecentListening: page.bloc ? page.bloc.isRecentListening : false
            playlistAction: withPlaylist ? function() { page.pageState.openPlaylistSheet() } : null
            onPlayRequested: page.pageState.play()
            onPauseRequested: page.pageState.pause()
            onPreviousRequested: page.pageState.previous()
            onNextRequested: page.pageState.next()
            onPlaybackModeTapped: page.pageState.togglePlaybackMode()
        }
        Item { width: 1; height: 12 }
    }

    // The same two views, disabled, under the empty recent-listening queue.
    component DisabledControls: Column {
        property bool withPlaylist: false
        spacing: 4
        PlaybackProgressBar {
            x: 16
            width: parent.width - 32
            positionMs: 0
            durationMs: 0
            playbackSpeed: 1.0
            sleepTimerRemainingMs: -1
            controlsEnabled: false
        }
        PlaybackControls {
            objectName: "pageControls"
            width: parent.width
            isPlaying: false
            playbackMode: "loopAll"
            isRecentListening: true
            controlsEnabled: false
            playlistAction: withPlaylist ? function() { page.pageState.openPlaylistSheet() } : null
        }
        Item { width: 1; height: 12 }
    }

    // Header, centre (disc or lyrics) and controls over the background.
    component PlayerColumn: Item {
        id: column
        property bool withPlaylist: false
        BackgroundEffect {}
        Header {
            id: header
            width: parent.width
        }
        BottomControls {
            id: controls
            anchors.bottom: parent.bottom
            width: parent.width
            withPlaylist: column.withPlaylist
        }
        Item {
            id: centre
            objectName: "playerCentre"
            anchors.top: header.bottom
            anchors.bottom: controls.top
            width: parent.width
            Item {
                objectName: "playerCentreContent"
                visible: page.centreSize > 0
                anchors.centerIn: parent
                width: page.pageState && page.pageState.lyricsMode ? parent.width : page.centreSize
                height: page.centreSize
                Loader {
                    anchors.fill: parent
                    active: parent.visible
                    sourceComponent: page.pageState && page.pageState.lyricsMode ? lyrics : disc
                }
                TapHandler {
                    objectName: "playerCentreTap"
                    onTapped: page.pageState.toggleViewMode()
                }
            }
        }
    }

    Component {
        id: disc
        RotatingDisc {
            objectName: "playerDisc"
            size: page.centreSize
            coverUrl: page.pageState ? page.pageState.coverUrl : ""
            isPlaying: page.pageState ? page.pageState.isPlaying : false
        }
    }
    Component {
        id: lyrics
        LyricsView {
            objectName: "playerLyrics"
            lyrics: page.bloc ? page.bloc.currentLyrics : ""
            positionMs: page.bloc ? page.bloc.positionMs : 0
            isLoading: page.bloc ? page.bloc.isLoadingLyrics : false
        }
    }

    component Panel: PlaylistPanel {
        objectName: "playerPlaylistPanel"
        tracks: page.pageState ? page.pageState.tracks : null
        currentIndex: page.pageState ? page.pageState.listCurrentIndex : -1
        isRecentListening: page.pageState ? page.pageState.listRecentListening : false
        isPlaying: page.pageState ? page.pageState.listPlaying : false
        isLoadingRecentAlbums: page.pageState ? page.pageState.listLoading : false
        recentLoadingError: page.pageState ? page.pageState.listError : ""
        onTrackTapped: index => page.pageState.panelTrackTapped(index)
        onAddRecentRequested: page.pageState.addRecentResources()
        onRemoveRecentRequested: keys => page.pageState.removeRecentTracks(keys)
        onRetryRequested: page.pageState.retryRecentLoading()
    }

    Component {
        id: phoneLayout
        PlayerColumn {
            objectName: "musicPlayerPhoneLayout"
            withPlaylist: true
        }
    }

    Component {
        id: tabletLayout
        Row {
            objectName: "musicPlayerTabletLayout"
            PlayerColumn {
                width: parent.width - panel.width
                height: parent.height
                withPlaylist: false
            }
            Panel {
                id: panel
                width: MusicPlayerLayout.playlistPanelWidth(page.width)
                height: parent.height
            }
        }
    }

    // Centred: icon, texts and actions of the empty views.
    component RecentEmptyColumn: Item {
        id: recentColumn
        property bool withPlaylist: false
        BackgroundEffect {}
        Header {
            id: header
            width: parent.width
        }
        DisabledControls {
            id: controls
            anchors.bottom: parent.bottom
            width: parent.width
            withPlaylist: recentColumn.withPlaylist
        }
        Column {
            anchors.top: header.bottom
            anchors.bottom: controls.top
            width: parent.width
            Item { width: 1; height: Math.max(0, (parent.height - messages.implicitHeight) / 2) }
            Column {
                id: messages
                width: parent.width
                spacing: 12
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "headset"
                    size: 56
                    color: AppColors.brandPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "recentEmptyTitle"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.pageState && page.pageState.recentEmptyLoading ? "正在加载听单…" : "暂无播放内容"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 17
                    font.bold: true
                    color: AppColors.textPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "recentEmptyMessage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(implicitWidth, parent.width - 48)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.pageState && page.pageState.hasRecentEmptyError ? page.pageState.recentEmptyError
                                                                               : "添加喜欢的绘本集，创建你的最近听单。"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    color: AppColors.textSecondary
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    ActionPillButton {
                        objectName: "recent-listening-empty-add"
                        label: "添加资源"
                        leadingIcon: "add"
                        variant: PillActionVariant.primary
                        pressedAction: function() { page.pageState.addRecentResources() }
                    }
                    ActionPillButton {
                        objectName: "recentEmptyRetry"
                        visible: page.pageState && page.pageState.hasRecentEmptyError
                        label: "重试"
                        variant: PillActionVariant.secondary
                        pressedAction: function() { page.pageState.retryRecentLoading() }
                    }
                }
            }
        }
    }

    Component {
        id: recentEmptyPhone
        RecentEmptyColumn {
            objectName: "musicPlayerRecentEmpty"
            withPlaylist: true
        }
    }

    Component {
        id: recentEmptyTablet
        Row {
            objectName: "musicPlayerRecentEmpty"
            RecentEmptyColumn {
                width: parent.width - panel.width
                height: parent.height
                withPlaylist: false
            }
            Panel {
                id: panel
                width: MusicPlayerLayout.playlistPanelWidth(page.width)
                height: parent.height
            }
        }
    }

    Component {
        id: errorView
        Item {
            objectName: "musicPlayerError"
            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "error_outline"
                    size: 56
                    color: AppColors.error
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "musicPlayerErrorMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.pageState ? page.pageState.errorMessage : ""
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    color: AppColors.textPrimary
                }
                Item {
                    objectName: "musicPlayerGoBack"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: goBack.implicitWidth + 24
                    height: 40
                    Text {
                        id: goBack
                        anchors.centerIn: parent
                        text: "Go Back"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.bold: true
                        color: AppColors.brandPrimary
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: page.pageState.back()
                    }
                }
            }
        }
    }

    Component {
        id: emptyView
        Item {
            objectName: "musicPlayerEmpty"
            Header {
                id: header
                width: parent.width
            }
            Flickable {
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                contentHeight: Math.max(height, emptyColumn.implicitHeight + 48)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: emptyColumn
                    anchors.centerIn: parent
                    width: parent.width - 48
                    spacing: 12
                    MaterialIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "headset"
                        size: 56
                        color: AppColors.textHint
                    }
                    Text {
                        objectName: "musicPlayerEmptyTitle"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "暂无播放内容"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 17
                        font.bold: true
                        color: AppColors.textPrimary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, parent.width)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "先选择喜欢的音频，再开始磨耳朵。"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        color: AppColors.textSecondary
                    }
                    ActionPillButton {
                        objectName: "empty-player-select-audio"
                        anchors.horizontalCenter: parent.horizontalCenter
                        label: "选择音频"
                        variant: PillActionVariant.primary
                        pressedAction: function() { page.pageState.selectAudio() }
                    }
                }
            }
        }
    }

    Component {
        id: skeletonView
        MusicPlayerSkeleton {
            objectName: "musicPlayerSkeleton"
        }
    }
}
