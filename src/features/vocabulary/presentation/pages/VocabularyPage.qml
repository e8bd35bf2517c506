import QtQuick
import Tavikora

// The 背单词 tab: the selected plan's word book card and its statistics with
// the start button, by the app-wide vocabulary controller's state. Below 768
// one refreshable column; from 768 the cards take the left 60 % and the
// practice column the right 40 %, with the practice modes' grid.
Rectangle {
    id: page
    objectName: "vocabularyPage"
    property AuthSessionChangeNotifier sessionChanges: null
    property VocabularyPageState pageState: null
    readonly property VocabularyBloc bloc: pageState ? pageState.bloc : null
    readonly property string status: bloc ? bloc.status : "initial"
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(width)
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    // Room under the content, so neither the bottom navigation bar nor the mini player covers it.
    readonly property real bottomSpace: Math.max(ResponsiveHelper.getBottomNavigationHeight(), miniPlayerRoom)

    color: AppColors.pageBackground

    MainTabSessionRefreshListener {
        notifier: page.sessionChanges
        onRefresh: if (page.pageState) page.pageState.sessionChanged()
    }

    VocabularyPageHeader {
        id: header
        y: 12
        width: page.width
        title: "背单词"
        trailingPill: Component {
            GenericPillButton {
                objectName: "vocabulary-notebook-button"
                label: "单词本"
                isSelected: true
                accessibleCheckable: false
                tapAction: function() { if (page.pageState) page.pageState.openNotebook() }
            }
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        VocabularySkeleton {
            anchors.fill: parent
            visible: page.status === "initial" || page.status === "loading"
            wide: page.wide
        }

        AppErrorWidget {
            objectName: "vocabulary-error"
            anchors.fill: parent
            anchors.bottomMargin: page.bottomSpace
            visible: page.status === "error"
            type: page.bloc ? page.bloc.errorType : ErrorType.unknown
            message: page.bloc ? page.bloc.errorMessage : ""
            retryAction: function() { page.pageState.retry() }
        }

        AppErrorWidget {
            objectName: "vocabulary-empty"
            anchors.fill: parent
            anchors.bottomMargin: page.bottomSpace
            visible: page.status === "empty"
            type: ErrorType.empty
            title: "暂无学习计划"
            message: "添加一本词书，开始单词学习吧"
            retryText: "添加词书"
            retryIcon: "add"
            retryAction: function() { page.pageState.addWordBook() }
        }

        RefreshContainer {
            id: refresh
            objectName: "vocabulary-pull-to-refresh"
            anchors.fill: parent
            visible: page.status === "loaded"
            flickable: scroller
            enableLoad: false
            header: AppRefreshHeader {}
            onRefresh: if (page.pageState) page.pageState.pullToRefresh()
            Component.onCompleted: if (page.pageState) page.pageState.refreshController = controller

            Flickable {
                id: scroller
                objectName: "vocabulary-scroller"
                anchors.fill: parent
                clip: true
                // Always scrollable, so a short page can still be pulled.
                contentHeight: Math.max(height + 1, content.height + 20 + page.bottomSpace)
                boundsBehavior: Flickable.DragOverBounds

                Item {
                    id: content
                    x: 16
                    width: scroller.width - 32
                    height: page.wide ? Math.max(cards.height, practiceColumn.height) : cards.height + 16 + practiceColumn.height

                    Column {
                        id: cards
                        width: page.wide ? (content.width - 20) * 0.6 : content.width
                        spacing: 16
                        VocabularyWordBookCard {
                            width: parent.width
                            large: page.wide
                            book: page.bloc ? page.bloc.selectedBook : ({})
                            editAction: function(book) { page.pageState.editWordBook(book) }
                            onSwitchRequested: page.pageState.switchWordBook()
                        }
                        VocabularyStatisticsCard {
                            width: parent.width
                            large: page.wide
                            book: page.bloc ? page.bloc.selectedBook : ({})
                            onStartRequested: page.pageState.startLearning()
                        }
                    }

                    // The practice modes' grid (3 columns below 768, 2 from 768).
                    Item {
                        id: practiceColumn
                        objectName: "vocabulary-practice-slot"
                        x: page.wide ? cards.width + 20 : 0
                        y: page.wide ? 0 : cards.height + 16
                        width: page.wide ? (content.width - 20) * 0.4 : content.width
                        height: childrenRect.height
                        PracticeModeGrid {
                            width: parent.width
                            onModeTapped: type => PracticeModeLauncher.open(type, page)
                        }
                    }
                }
            }
        }
    }
}
