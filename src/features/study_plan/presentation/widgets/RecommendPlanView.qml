import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "推荐计划": featured challenges, today's tasks, "继续学习" and the course grid
// in one pull-to-refresh list with load-more.
Item {
    id: view
    objectName: "recommend-plan-view"
    property RecommendPlanViewState viewState: null
    property bool active: false
    property QtObject guideTargets: null
    property bool hasGuideCandidate: false
    signal openPersonalTab()

    readonly property string status: viewState ? viewState.status : "initial"
    readonly property int columns: StudyPlanTabFormat.planColumnCount(view.Window.width)

    Connections {
        target: view.viewState
        function onChanged() {
            if (view.status === "loaded" && !view.viewState.isLoadingMore && loader.item)
                loader.item.controller.finishLoad(view.viewState.hasMore ? RefreshController.Success : RefreshController.NoMoreData)
        }
        function onRefreshFinished(success) {
            if (loader.item) loader.item.controller.finishRefresh(success ? RefreshController.Success : RefreshController.Failure)
        }
        function onRefreshRequested() {
            if (loader.item) loader.item.controller.callRefresh()
        }
    }

    RecommendPlanSkeleton {
        anchors.fill: parent
        visible: view.status === "loading"
    }

    Column {
        objectName: "recommend-plan-error"
        visible: view.status === "error"
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.viewState ? view.viewState.errorMessage : ""
            color: AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        Button {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            font.family: AppTheme.fontFamily
            onClicked: view.viewState.retry()
        }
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
            Connections {
                target: container.controller
                function onHeaderChanged() { view.viewState.setRefreshing(container.controller.refreshing) }
            }

            Flickable {
                id: list
                objectName: "recommend-plan-list"
                anchors.fill: parent
                clip: true
                contentHeight: content.height
                boundsBehavior: Flickable.DragOverBounds
                bottomMargin: Math.max(ResponsiveHelper.getBottomNavigationHeight(), height - contentHeight + 1)
                onDraggingChanged: if (dragging) view.viewState.userDragged()

                Column {
                    id: content
                    x: 16
                    width: list.width - 32
                    topPadding: 8
                    spacing: 20

                    // 精选挑战
                    Column {
                        visible: view.viewState.featuredCards.length > 0
                        width: parent.width
                        spacing: 12
                        StudyPlanSectionTitle { text: "精选挑战" }
                        ListView {
                            objectName: "featured-strip"
                            width: parent.width
                            height: 290
                            orientation: ListView.Horizontal
                            spacing: 12
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            model: view.viewState.featuredCards
                            delegate: FeaturedChallengeCard {
                                required property var modelData
                                width: Math.min(340, view.Window.width * 0.85)
                                height: 290
                                title: modelData.title
                                coverUrl: modelData.coverUrl
                                tagText: modelData.tag
                                tagColor: modelData.tagColor
                                description: modelData.description
                                avatars: modelData.avatars
                                participantCount: modelData.count
                                buttonText: modelData.buttonText
                                buttonBackground: modelData.buttonBackground
                                buttonTextColor: modelData.buttonTextColor
                                tapAction: function() { view.viewState.openPublicPlan(modelData.detailId) }
                                joinAction: modelData.joins ? function() { view.viewState.join(modelData.planId) } : null
                            }
                        }
                    }

                    StudyPlanTodaySection {
                        visible: view.viewState.showTodaySection
                        width: parent.width
                        viewState: view.viewState
                    }

                    // 继续学习
                    Column {
                        objectName: "continue-learning"
                        visible: view.viewState.activeCards.length > 0
                        width: parent.width
                        spacing: 12
                        Item {
                            width: parent.width
                            height: 28
                            StudyPlanSectionTitle { anchors.verticalCenter: parent.verticalCenter; text: "继续学习" }
                            Row {
                                objectName: "continue-learning-more"
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "查看更多"
                                    color: AppColors.textHint
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 13
                                }
                                MaterialIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "chevron_right"
                                    size: 18
                                    color: AppColors.textHint
                                }
                                TapHandler { onTapped: view.openPersonalTab() }
                            }
                        }
                        Repeater {
                            model: view.viewState.activeCards
                            delegate: PlanItemCard {
                                required property var modelData
                                required property int index
                                width: parent.width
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
                                tapAction: function() { view.viewState.openActivePlan(index) }
                                actionTapAction: function() { view.viewState.openActivePlan(index) }
                            }
                        }
                    }

                    // 为你推荐
                    Column {
                        objectName: "recommend-section"
                        width: parent.width
                        spacing: 12
                        StudyPlanSectionTitle { text: "为你推荐" }
                        Text {
                            visible: view.viewState.recommendCards.length === 0
                            text: "暂无推荐课程"
                            color: AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                        }
                        Grid {
                            id: grid
                            objectName: "recommend-grid"
                            width: parent.width
                            columns: view.columns
                            columnSpacing: 12
                            rowSpacing: 12
                            Repeater {
                                model: view.viewState.recommendCards
                                delegate: RecommendCourseCard {
                                    id: courseCard
                                    required property var modelData
                                    width: (grid.width - (view.columns - 1) * grid.columnSpacing) / view.columns
                                    height: implicitHeight
                                    title: modelData.title
                                    coverUrl: modelData.coverUrl
                                    levelName: modelData.levelName
                                    description: modelData.description
                                    durationText: modelData.duration
                                    joined: modelData.joined
                                    tapAction: function() { view.viewState.openPublicPlan(modelData.detailId) }
                                    addAction: modelData.joined ? null : function() { view.viewState.join(modelData.planId) }
                                    readonly property bool isGuideCandidate: modelData.guideCandidate === true
                                    onIsGuideCandidateChanged: register()
                                    Component.onCompleted: register()
                                    Component.onDestruction: if (view.guideTargets && view.guideTargets.card === courseCard) {
                                        view.guideTargets.card = null
                                        view.guideTargets.addButton = null
                                    }
                                    function register() {
                                        if (!view.guideTargets) return
                                        if (isGuideCandidate) {
                                            view.guideTargets.card = courseCard
                                            view.guideTargets.addButton = courseCard.addButton
                                        } else if (view.guideTargets.card === courseCard) {
                                            view.guideTargets.card = null
                                            view.guideTargets.addButton = null
                                        }
                                    }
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
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: !view.viewState.hasMore && view.viewState.recommendCards.length > 0
                            text: "没有更多了"
                            color: AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                    }

                    Item {
                        width: 1
                        height: view.hasGuideCandidate ? 100 : 20
                    }
                }
            }
        }
    }
}
