import QtQuick
import Tavikora

// The home screen: the tab pages (each built on its first showing, then
// kept), the mini audio and video players over them, and the tab bar —
// docked below the pages under 768 logical pixels, floating over them from 768.
Rectangle {
    id: page

    // The route's input: the tab the location names.
    property string tab: "bookshelf"
    // Attached by the route when the page is created.
    property MainScaffoldState scaffold: null
    readonly property bool isTablet: BottomNavigationBarLayout.isFloating(width)
    // The room the mini audio player takes at the bottom of the tab pages (0 while
    // hidden); every tab page declaring `miniPlayerRoom` is given it, to end its
    // scrolling above the player.
    readonly property real miniPlayerRoom: miniAudioPlayer.item ? miniAudioPlayer.item.room : 0
    // A tab page's first-use guide darkens the whole page: the mini players, laid over the tab
    // pages, would stay bright above it, so they step aside while it shows.
    property Item guidePage: null
    readonly property bool tabGuideShown: guidePage !== null && guidePage.visible && guidePage.guideShown

    color: AppColors.pageBackground

    onTabChanged: if (scaffold) scaffold.setInputTab(tab)
    onIsTabletChanged: console.log("🔍 MainScaffold build: screenWidth=" + width + ", isTablet=" + isTablet)

    Item {
        id: body
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: page.isTablet ? parent.bottom : dockedBar.top

        LazyIndexedStack {
            id: tabStack
            objectName: "tabStack"
            anchors.fill: parent
            currentIndex: page.scaffold ? page.scaffold.currentTabIndex : -1
            builderKeys: page.scaffold ? page.scaffold.tabs : []
            buildPage: page.scaffold ? (index => page.scaffold.buildPage(index)) : null
            onPageBuilt: (index, built) => {
                if ("miniPlayerRoom" in built)
                    built.miniPlayerRoom = Qt.binding(() => page.miniPlayerRoom)
                if ("guideShown" in built)
                    page.guidePage = built
                page.scaffold.pageCreated(index, built)
            }
        }

        Loader {
            id: miniAudioPlayer
            objectName: "miniAudioPlayer"
            anchors.fill: parent
            visible: !page.tabGuideShown
            active: page.scaffold !== null && page.scaffold.miniAudioPlayerShown
                    && page.scaffold.miniAudioPlayer.toString() !== ""
            source: page.scaffold ? page.scaffold.miniAudioPlayer : ""
            onLoaded: item.scaffold = Qt.binding(() => page.scaffold)
        }
        Loader {
            objectName: "miniVideoPlayer"
            anchors.fill: parent
            visible: !page.tabGuideShown
            active: page.scaffold !== null && page.scaffold.miniVideoPlayerShown
                    && page.scaffold.miniVideoPlayer.toString() !== ""
            source: page.scaffold ? page.scaffold.miniVideoPlayer : ""
        }

        // Only the bar of the window's width is built.
        Loader {
            id: floatingBar
            objectName: "floatingBar"
            active: page.isTablet && page.scaffold !== null
            visible: active
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.leftMargin: BottomNavigationBarLayout.floatingSideMargin
            anchors.rightMargin: BottomNavigationBarLayout.floatingSideMargin
            anchors.bottomMargin: BottomNavigationBarLayout.floatingBottomMargin
            height: item ? item.implicitHeight : 0
            sourceComponent: CustomBottomNavigationBar {
                blurSource: tabStack
                floating: true
                currentTab: page.scaffold ? page.scaffold.currentTab : "bookshelf"
                layout: page.scaffold ? page.scaffold.activeLayout : "modern"
                onTabSelected: tab => page.scaffold.selectTab(tab)
            }
        }
    }

    Loader {
        id: dockedBar
        objectName: "dockedBar"
        active: !page.isTablet && page.scaffold !== null
        visible: active
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: item ? item.implicitHeight : 0
        sourceComponent: CustomBottomNavigationBar {
            floating: false
            currentTab: page.scaffold ? page.scaffold.currentTab : "bookshelf"
            layout: page.scaffold ? page.scaffold.activeLayout : "modern"
            onTabSelected: tab => page.scaffold.selectTab(tab)
        }
    }
}
