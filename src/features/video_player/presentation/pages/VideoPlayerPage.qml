import QtQuick
import QtQuick.Controls
import Tavikora

// The page of "/video-player": what the app-wide video player holds, through
// its page state (VideoPlayerPageState, set by the route). The placeholder
// while it loads, the error page, or the player: fullscreen alone, one
// column below 768 wide, two halves from 768 (the episode grid on the right),
// with the floating ear-training button. Leaving is the page state's: the
// router asks it before every pop.
Item {
    id: page
    objectName: "videoPlayerPage"

    property VideoPlayerPageState pageState: null
    readonly property bool phone: ResponsiveHelper.isMobile(width)
    readonly property string bodyKind: pageState ? pageState.bodyKind : "skeleton"
    readonly property bool fullscreen: pageState ? pageState.isFullscreen : false
    readonly property real earTrainingBottomInset: 52 + 32

    Rectangle {
        anchors.fill: parent
        color: page.bodyKind === "ready" && page.fullscreen ? "black" : AppColors.pageBackground
    }

    Loader {
        id: body
        objectName: "videoPageBody"
        anchors.fill: parent
        active: page.pageState !== null
        sourceComponent: {
            switch (page.bodyKind) {
            case "ready": return page.fullscreen ? fullscreenLayout : (page.phone ? narrowLayout : wideLayout)
            case "error": return errorView
            default: return skeletonView
            }
        }
    }

    EarTrainingActionButton {
        objectName: "video_ear_training_button"
        visible: page.bodyKind === "ready" && !page.fullscreen
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        label: page.pageState ? page.pageState.earTrainingLabel : "磨耳朵"
        backgroundColor: page.pageState && page.pageState.earTrainingEnabled ? AppColors.brandPrimary : "#D1D5DB"
        textColor: page.pageState && page.pageState.earTrainingEnabled ? "white" : "#6B7280"
        tapAction: page.pageState && page.pageState.earTrainingEnabled ? function() { page.pageState.startEarTraining() } : null
    }

    // While the hand-off to ear training runs, the page takes no touch.
    MouseArea {
        anchors.fill: parent
        visible: page.pageState !== null && page.pageState.switchingToEarTraining
        preventStealing: true
    }

    component Player: VideoPlayerView {
        pageState: page.pageState
    }

    component VideoTab: Flickable {
        id: videoTabRoot
        property bool withEpisodes: true
        clip: true
        contentHeight: tabColumn.implicitHeight + page.earTrainingBottomInset
        Column {
            id: tabColumn
            width: parent.width
            VideoInfoSection {
                width: parent.width
                title: page.pageState.albumTitle
                source: page.pageState.albumSource
                description: page.pageState.albumDescription
                showShelfButton: page.pageState.showShelfButton
                inBookshelf: page.pageState.inBookshelf
                onShelfTapped: page.pageState.toggleBookshelf()
            }
            Loader {
                active: videoTabRoot.withEpisodes
                width: parent.width
                sourceComponent: EpisodeListSection {
                    episodes: page.pageState.episodes
                    currentEpisodeIndex: page.pageState.currentEpisodeIndex
                    onEpisodeSelected: index => page.pageState.selectEpisode(index)
                    onAllEpisodesTapped: page.pageState.showEpisodesSheet()
                }
            }
            RecommendationSection {
                width: parent.width
                recommendations: page.pageState.recommendations
                onRecommendationSelected: index => page.pageState.openRecommendation(index)
            }
        }
    }

    component LyricsTab: Item {
        VideoControllerValue { id: lyricsValue; controller: page.pageState.controller }
        BusyIndicator {
            anchors.centerIn: parent
            visible: page.pageState.controller === null
            running: visible
        }
        VideoLyricsView {
            anchors.fill: parent
            anchors.bottomMargin: page.earTrainingBottomInset
            visible: page.pageState.controller !== null
            lyrics: page.pageState.currentLyrics
            hasLyrics: page.pageState.hasLyrics
            isLoading: page.pageState.isLoadingLyrics
            positionMs: lyricsValue.positionMs
            onSeekRequested: positionMs => page.pageState.seekTo(positionMs)
            onWordTapped: word => page.pageState.wordTapped(word)
        }
    }

    component TabArea: Column {
        id: tabArea
        property bool withEpisodes: true
        VideoTabBar {
            width: parent.width
            selectedIndex: page.pageState.selectedTab
            onTabChanged: index => page.pageState.selectTab(index)
        }
        Loader {
            width: parent.width
            height: parent.height - 44
            sourceComponent: page.pageState.selectedTab === 1 ? lyricsTab : videoTab
            Component { id: videoTab; VideoTab { withEpisodes: tabArea.withEpisodes } }
            Component { id: lyricsTab; LyricsTab {} }
        }
    }

    // The player comes with the ready state; the tabs and the episodes follow
    // a moment later, built between frames, so that the frame bringing the
    // picture up does not wait for their lists.
    Component {
        id: fullscreenLayout
        Player { isFullscreen: true; height: parent ? parent.height : 0 }
    }
    Component {
        id: narrowLayout
        Column {
            objectName: "videoNarrowLayout"
            Player { id: narrowPlayer; width: parent.width; height: width * 9 / 16 }
            Loader {
                asynchronous: true
                width: parent.width
                height: parent.height - narrowPlayer.height
                sourceComponent: TabArea { withEpisodes: true }
            }
        }
    }
    Component {
        id: wideLayout
        Row {
            objectName: "videoWideLayout"
            Column {
                width: parent.width / 2
                height: parent.height
                Player { id: widePlayer; width: parent.width; height: width * 9 / 16 }
                Loader {
                    asynchronous: true
                    width: parent.width
                    height: parent.height - widePlayer.height
                    sourceComponent: TabArea { withEpisodes: false }
                }
            }
            Loader {
                asynchronous: true
                width: parent.width / 2
                height: parent.height
                sourceComponent: EpisodeGridPanel {
                    episodes: page.pageState.episodes
                    currentEpisodeIndex: page.pageState.currentEpisodeIndex
                    bottomInset: page.earTrainingBottomInset
                    onEpisodeSelected: index => page.pageState.selectEpisode(index)
                }
            }
        }
    }
    Component {
        id: errorView
        Item {
            objectName: "videoErrorView"
            Item {
                objectName: "videoErrorBack"
                width: 56
                height: 56
                MaterialIcon { anchors.centerIn: parent; name: "arrow_back"; size: 24; color: AppColors.textPrimary }
                MouseArea { anchors.fill: parent; onClicked: page.pageState.back() }
            }
            Column {
                anchors.centerIn: parent
                width: parent.width - 64
                spacing: 16
                MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "error_outline"; size: 64; color: "#ED6E4E" }
                Text {
                    textFormat: Text.PlainText
                    objectName: "videoErrorMessage"
                    width: parent.width
                    text: page.pageState.errorMessage
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: AppColors.textSecondary
                    font.pixelSize: 14
                }
            }
        }
    }
    Component {
        id: skeletonView
        VideoPlayerSkeleton {}
    }
}
