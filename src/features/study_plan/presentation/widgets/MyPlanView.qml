import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "个人计划": the week's overview, today's tasks and the user's plans under
// "正在进行", paged as the list nears its end.
Item {
    id: view
    objectName: "my-plan-view"
    property MyPlanViewState viewState: null
    readonly property string status: viewState ? viewState.status : "initial"
    readonly property int columns: StudyPlanTabFormat.planColumnCount(view.Window.width)

    Connections {
        target: view.viewState
        function onChanged() {
            if (!loader.item) return
            const controller = loader.item.controller
            if (view.status === "error") {
                controller.finishRefresh(RefreshController.Failure)
            } else if (view.status === "loaded") {
                controller.finishRefresh(view.viewState.refreshFailed ? RefreshController.Failure : RefreshController.Success)
                if (!view.viewState.isLoadingMore)
                    controller.finishLoad(view.viewState.hasMore ? RefreshController.Success : RefreshController.NoMoreData)
            }
        }
        function onRefreshCapped() {
            if (loader.item) loader.item.controller.finishRefresh(RefreshController.Success)
        }
    }

    MyPlanSkeleton {
        anchors.fill: parent
        visible: view.status === "loading"
    }

    AppErrorWidget {
        anchors.fill: parent
        visible: view.status === "error"
        type: ErrorType.networkError
        retryAction: function() { view.viewState.retry() }
    }

    Loader {
        id: loader
        anchors.fill: parent
        active: view.viewState !== null
        visible: view.status === "loaded"
        sourceComponent: RefreshContainer {
            id: container
            flickable: list
            enableLoad: view.viewState.hasMore
            header: AppRefreshHeader {}
            footer: AppRefreshFooter {}
            onRefresh: view.viewState.refresh()
            onLoad: view.viewState.loadMore()

            Flickable {
                id: list
                objectName: "my-plan-list"
                anchors.fill: parent
                clip: true
                contentHeight: content.height
                boundsBehavior: Flickable.DragOverBounds
                // Always scrollable, so a short list can still be pulled.
                bottomMargin: Math.max(ResponsiveHelper.getBottomNavigationHeight(), height - contentHeight + 1)
                onContentYChanged: if (view.status === "loaded")
                    view.viewState.scrolled(contentHeight - height - contentY)

                Column {
                    id: content
                    x: 16
                    width: list.width - 32
                    topPadding: 8
                    spacing: 20

                    WeeklyOverviewCard {
                        width: parent.width
                        completedTasks: view.viewState.completedTasks
                        inProgressCount: view.viewState.inProgressCount
                        totalDays: view.viewState.totalDays
                    }

                    StudyPlanTodaySection {
                        width: parent.width
                        viewState: view.viewState
                    }

                    StudyPlanSectionTitle { text: "正在进行" }

                    AppErrorWidget {
                        objectName: "my-plan-empty"
                        visible: view.viewState.planCards.length === 0
                        width: parent.width
                        height: visible ? Math.max(240, list.height - y) : 0
                        type: ErrorType.empty
                    }

                    Grid {
                        id: grid
                        objectName: "my-plan-grid"
                        visible: view.viewState.planCards.length > 0
                        width: parent.width
                        columns: view.columns
                        columnSpacing: 12
                        rowSpacing: 12
                        Repeater {
                            model: view.viewState.planCards
                            delegate: PlanItemCard {
                                required property var modelData
                                required property int index
                                width: (grid.width - (view.columns - 1) * grid.columnSpacing) / view.columns
                                coverUrl: modelData.coverUrl
                                title: modelData.title
                                tagText: modelData.badgeText
                                tagColor: modelData.badgeColor
                                subtitle: modelData.subtitle
                                progress: modelData.progress
                                showProgress: true
                                progressColor: modelData.badgeColor
                                actionIcon: modelData.actionIcon
                                actionIconColor: modelData.badgeColor
                                actionBackgroundColor: modelData.actionBackground
                                tapAction: function() { view.viewState.openPlan(index) }
                                actionTapAction: function() { view.viewState.openPlan(index) }
                            }
                        }
                    }

                    BusyIndicator {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: view.viewState.isLoadingMore
                        running: visible
                        width: 24
                        height: 24
                    }
                    Text {
                        objectName: "my-plan-no-more"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !view.viewState.hasMore && view.viewState.planCards.length > 0
                        text: "没有更多了"
                        color: AppColors.textHint
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                }
            }
        }
    }
}
