import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The search entry page ("/search"): the search bar, the history and the hot
// keywords. On a wide landscape window the results of the last search show in
// a right-hand panel; otherwise each search pushes a result page.
Item {
    id: page
    objectName: "searchPage"
    property var searchParams
    signal closeRequested(var result)

    readonly property bool twoPanel: SearchLayout.isTwoPanel(width, height)
    readonly property SearchBloc bloc: pageState.bloc

    SearchPageState {
        id: pageState
        searchParams: page.searchParams
    }
    Component.onCompleted: pageState.start()

    function search(keyword) {
        pageState.search(keyword, page.twoPanel, page)
    }
    // A pill's keyword takes the field's place, then is searched.
    function searchPill(keyword) {
        bar.setText(keyword)
        page.search(keyword)
    }
    // The field asks for the focus while the page is made; the page stack can
    // move it while it shows the page, so once shown the field takes it again
    // and typing goes into it at once.
    StackView.onActivated: bar.focusField()

    Rectangle {
        id: searchPanel
        objectName: "searchPanel"
        width: page.twoPanel ? Math.floor(page.width / 2) : page.width
        height: page.height
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#DDF7E8" }
            GradientStop { position: 0.45; color: "#F3FBF6" }
            GradientStop { position: 1.0; color: "#FFFFFF" }
        }

        SearchPageSearchBar {
            id: bar
            objectName: "searchPageSearchBar"
            width: parent.width
            hintText: pageState.hintText
            autofocus: true
            onSearched: keyword => page.search(keyword)
            onBackRequested: page.closeRequested(undefined)
        }

        Flickable {
            id: content
            objectName: "searchContent"
            anchors.top: bar.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            contentWidth: width
            contentHeight: sections.height + 32
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            visible: page.bloc !== null && page.bloc.stateKind === "pageLoaded"

            Column {
                id: sections
                x: 16
                y: 8
                width: content.width - 32
                spacing: 24

                SearchHistorySection {
                    objectName: "searchHistorySection"
                    width: sections.width
                    keywords: page.bloc ? page.bloc.historyKeywords : []
                    onKeywordTapped: keyword => page.searchPill(keyword)
                    onClearTapped: pageState.clearHistoryTapped()
                }
                HotKeywordsSection {
                    objectName: "hotKeywordsSection"
                    width: sections.width
                    keywords: page.bloc ? page.bloc.hotKeywords : []
                    onKeywordTapped: keyword => page.searchPill(keyword)
                }
            }
        }
    }

    Rectangle {
        id: resultPanel
        objectName: "searchResultPanel"
        visible: page.twoPanel
        x: searchPanel.width
        width: page.width - searchPanel.width
        height: page.height
        color: AppColors.pageBackground

        Rectangle {
            width: 0.5
            height: parent.height
            color: AppColors.divider
        }

        AppErrorWidget {
            objectName: "searchDiscovery"
            anchors.fill: parent
            visible: panelLoader.status !== Loader.Ready
            type: ErrorType.empty
            title: "搜索发现"
            message: "输入关键词搜索绘本、教材、儿歌..."
        }

        Loader {
            id: panelLoader
            anchors.fill: parent
            active: page.twoPanel && pageState.panelKeyword !== ""
            sourceComponent: Component {
                SearchResultPage {
                    keyword: pageState.panelKeyword
                    searchParams: pageState.currentSearchParams
                    embedded: true
                }
            }
        }

        Connections {
            target: pageState
            // A new keyword replaces the panel's page and its controller.
            function onPanelKeywordChanged() {
                if (!panelLoader.active) return
                panelLoader.active = false
                panelLoader.active = Qt.binding(function() { return page.twoPanel && pageState.panelKeyword !== "" })
            }
        }
    }
}
