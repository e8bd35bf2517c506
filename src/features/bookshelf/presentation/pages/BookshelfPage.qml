import QtQuick
import Tavikora

// The classic layout's resources tab: a pinned search bar, the banner strip
// (scrolls away with the list), a pinned category header and one swipeable
// page per category. The state comes from the home route's BookshelfBloc.
Rectangle {
    id: page
    objectName: "bookshelfPage"

    // From the scaffold.
    property AuthSessionChangeNotifier sessionChanges: null
    property VisibilityNotifier isVisible: null
    // Attached by the tab's builder.
    property BookshelfPageState pageState: null
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    readonly property BookshelfBloc bloc: pageState ? pageState.bloc : null

    readonly property bool isTablet: ResponsiveHelper.isTabletOrDesktop(width)
    readonly property string status: bloc ? bloc.status : "initial"
    property bool isAnimatingToPage: false

    color: AppColors.pageBackground

    // Closes any expanded pill panel.
    signal closePills()
    onClosePills: pillController.close()

    // Shared by every category's sub-category pills: one open panel at most.
    PillExpansionController { id: pillController }

    function selectCategory(categoryId) {
        page.closePills()
        if (!page.pageState) return
        const index = page.pageState.categorySelected(categoryId)
        const pager = loadedLayout.item ? loadedLayout.item.pager : null
        if (index < 0 || !pager) return
        page.isAnimatingToPage = true
        pager.currentIndex = index
        animationEnd.restart()
    }
    Timer {
        id: animationEnd
        interval: 320
        onTriggered: page.isAnimatingToPage = false
    }

    MainTabSessionRefreshListener {
        notifier: page.sessionChanges
        onRefresh: if (page.bloc) page.bloc.refreshBookshelfData()
    }
    Connections {
        target: page.isVisible
        function onValueChanged() {
            if (page.isVisible && !page.isVisible.value) page.closePills()
        }
    }
    Connections {
        target: page.bloc
        function onSelectedCategoryIdChanged() { page.closePills() }
    }

    BookshelfSkeleton {
        anchors.fill: parent
        visible: page.status === "loading"
    }

    AppErrorWidget {
        objectName: "bookshelfError"
        anchors.fill: parent
        visible: page.status === "error"
        type: ErrorType.networkError
        retryAction: function() { if (page.pageState) page.pageState.retry() }
    }

    Loader {
        id: loadedLayout
        anchors.fill: parent
        active: page.status === "loaded"
        sourceComponent: loadedComponent
    }

    Component {
        id: loadedComponent
        Item {
            id: layout
            readonly property alias pager: pager
            readonly property var categories: page.bloc ? page.bloc.categories : []
            readonly property bool tabStyle: page.bloc ? page.bloc.useCategoryTabsStyle : false
            readonly property real bannerHeight: banners.height
            readonly property real categoryBarHeight: categoryBar.height
            readonly property Flickable currentList: pager.currentItem ? pager.currentItem.flickable : null
            readonly property real collapse: currentList
                ? Math.max(0, Math.min(bannerHeight, currentList.contentY + currentList.topMargin)) : 0

            BookshelfSearchBar {
                id: search
                objectName: "bookshelfSearchBar"
                z: 3
                width: parent.width
                hintText: "搜索绘本、教材、儿歌..."
                showBottomBorder: true
                tapAction: function() { page.pageState.searchTapped() }
            }

            Item {
                id: body
                anchors.top: search.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                clip: true

                ListView {
                    id: pager
                    objectName: "categoryPager"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    preferredHighlightBegin: 0
                    preferredHighlightEnd: width
                    highlightMoveDuration: 300
                    boundsBehavior: Flickable.StopAtBounds
                    // Every category page stays alive while swiped away.
                    cacheBuffer: Math.max(1, width * Math.max(1, layout.categories.length))
                    model: layout.categories
                    currentIndex: Math.max(0, BookshelfCategoryTabsLayout.indexOfCategory(layout.categories,
                                                                                            page.bloc.selectedCategoryId))
                    onMovementStarted: page.closePills()
                    onCurrentIndexChanged: {
                        if (page.isAnimatingToPage || currentIndex < 0 || currentIndex >= layout.categories.length) return
                        const id = layout.categories[currentIndex].id
                        if (id !== page.bloc.selectedCategoryId) page.bloc.changeCategory(id)
                    }
                    delegate: CategoryPageContent {
                        width: pager.width
                        height: pager.height
                        categoryId: modelData.id
                        bloc: page.bloc
                        pageState: page.pageState
                        pillExpansion: pillController
                        topInset: layout.bannerHeight + layout.categoryBarHeight
                        bottomInset: Math.max(page.isTablet ? 96 : 16, page.miniPlayerRoom)
                    }
                }

                BookshelfBannerStrip {
                    id: banners
                    width: parent.width
                    y: -layout.collapse
                    banners: page.bloc ? page.bloc.banners : []
                    tapAction: function(index) { page.pageState.bannerTapped(index) }
                }

                Rectangle {
                    id: categoryBar
                    objectName: "bookshelfCategoryBar"
                    y: banners.height - layout.collapse
                    width: parent.width
                    height: header.item ? header.item.height : 0
                    color: AppColors.pageBackground
                    Loader {
                        id: header
                        width: parent.width
                        sourceComponent: !layout.tabStyle ? pillsHeader
                                         : page.isTablet ? tabletTabsHeader : phoneTabsHeader
                    }
                }
            }

            Component {
                id: phoneTabsHeader
                StickyBookshelfCategoryTabsDelegate {
                    objectName: "phoneCategoryTabs"
                    categories: layout.categories
                    selectedCategoryId: page.bloc.selectedCategoryId
                    onSelected: id => page.selectCategory(id)
                }
            }
            Component {
                id: tabletTabsHeader
                TabletBookshelfCategoryTabs {
                    objectName: "tabletCategoryTabs"
                    categories: layout.categories
                    selectedCategoryId: page.bloc.selectedCategoryId
                    onSelected: id => page.selectCategory(id)
                }
            }
            Component {
                id: pillsHeader
                Item {
                    objectName: "categoryPills"
                    // One row of pills and the list's bottom padding: 48, none without categories.
                    height: pillList.implicitHeight
                    // The category's icon before its name, found by the id of the pill's item
                    // (two categories may share a name).
                    // A category without an icon shows the music-library glyph; an icon that
                    // fails to load, the category glyph; a light fill while it loads.
                    Component {
                        id: categoryIcon
                        Item {
                            readonly property var category: {
                                let item = parent
                                while (item && item.modelData === undefined) item = item.parent
                                const id = item && item.modelData ? item.modelData.id : undefined
                                return layout.categories.find(function(c) { return c.id === id }) || {}
                            }
                            readonly property string iconUrl: category.iconUrl || ""
                            readonly property bool failed: iconUrl !== ""
                                                           && (!picture.hasUsableUrl || picture.status === Image.Error)
                            objectName: "categoryIcon_" + (category.id || "")
                            width: 20
                            height: 20
                            Rectangle {
                                anchors.fill: parent
                                visible: parent.iconUrl !== "" && picture.status === Image.Loading
                                color: "#F8F9FA"
                            }
                            NetworkImage {
                                id: picture
                                anchors.fill: parent
                                url: parent.iconUrl
                                decodeWidth: 40
                                decodeHeight: 40
                                fillMode: Image.PreserveAspectFit
                            }
                            MaterialIcon {
                                objectName: "categoryGlyph"
                                anchors.centerIn: parent
                                visible: parent.iconUrl === "" || parent.failed
                                name: parent.iconUrl === "" ? "library_music" : "category"
                                size: 12
                                color: AppColors.brandPrimary
                            }
                        }
                    }
                    GenericPillList {
                        id: pillList
                        width: parent.width
                        items: layout.categories.map(function(category) {
                            return { id: category.id, label: category.name, leading: categoryIcon }
                        })
                        selectedId: page.bloc.selectedCategoryId
                        onSelected: function(id) { page.selectCategory(id) }
                        expandAction: function() { if (page.pageState) page.pageState.categoryMoreTapped() }
                    }
                }
            }
        }
    }
}
