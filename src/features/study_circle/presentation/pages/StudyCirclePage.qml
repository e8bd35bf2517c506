import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The 学习圈 tab: the month calendar, learning times, the selected day's
// summary and the learning history. Below 768 one refreshable list holds it
// all; from 768 the calendar column stands beside the refreshable history.
Rectangle {
    id: page
    objectName: "studyCirclePage"
    property AuthSessionChangeNotifier sessionChanges: null
    property StudyCirclePageState pageState: null
    readonly property StudyCircleBloc bloc: pageState ? pageState.bloc : null
    readonly property string status: bloc ? bloc.status : "initial"
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(width)
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    // Room under the content, so neither the bottom navigation bar nor the mini player covers it.
    readonly property real bottomSpace: Math.max(ResponsiveHelper.getBottomNavigationHeight(), miniPlayerRoom)

    color: AppColors.pageBackground

    MainTabSessionRefreshListener {
        notifier: page.sessionChanges
        onRefresh: if (page.bloc) page.bloc.load()
    }

    function endIndicators() {
        const container = listLoader.item ? listLoader.item.refresh : null
        if (!container || !page.bloc) return
        if (page.status === "error") {
            container.controller.finishRefresh(RefreshController.Failure)
            container.controller.finishLoad(RefreshController.Failure)
        } else if (page.status === "loaded") {
            container.controller.finishRefresh(page.bloc.refreshFailed ? RefreshController.Failure : RefreshController.Success)
            if (!page.bloc.isLoadingMore)
                container.controller.finishLoad(page.bloc.hasMoreHistory ? RefreshController.Success : RefreshController.NoMoreData)
        }
    }

    Connections {
        target: page.bloc
        function onStateEmitted() { page.endIndicators() }
        function onRefreshEnded() { page.endIndicators() }
    }

    VocabularyPageHeader {
        id: header
        y: 12
        width: page.width
        title: "学习圈"
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        StudyCircleSkeleton {
            anchors.fill: parent
            visible: page.status === "loading"
            wide: page.wide
        }

        Column {
            objectName: "studyCircleError"
            visible: page.status === "error"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 16
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.bloc ? page.bloc.errorMessage : ""
                color: AppColors.textHint
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
            Button {
                objectName: "studyCircleRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "重试"
                font.family: AppTheme.fontFamily
                onClicked: page.bloc.load()
            }
        }

        // The calendar column of the wide layout: it scrolls on its own and cannot be pulled.
        // Its width follows the layout, not `visible`: that turns false while a pushed page
        // hides the tab, and the calendar laid out at width 0 came back collapsed.
        Flickable {
            id: sideColumn
            objectName: "studyCircleOverview"
            readonly property bool shown: page.status === "loaded" && page.wide
            visible: shown
            x: 16
            width: shown ? (body.width - 48) / 2 : 0
            height: body.height
            clip: true
            contentHeight: sideContent.height + page.bottomSpace
            boundsBehavior: Flickable.StopAtBounds
            Loader {
                id: sideContent
                width: sideColumn.width
                active: page.wide && page.status === "loaded"
                sourceComponent: overviewComponent
            }
        }

        Loader {
            id: listLoader
            visible: page.status === "loaded"
            active: page.bloc !== null
            x: page.wide ? sideColumn.x + sideColumn.width + 16 : 0
            width: page.wide ? body.width - x - 16 : body.width
            height: body.height
            sourceComponent: historyComponent
        }
    }

    Component {
        id: overviewComponent
        Column {
            spacing: 16
            StudyCalendar {
                width: parent.width
                focusedYear: page.bloc.focusedYear
                focusedMonth: page.bloc.focusedMonthNumber
                selectedDayKey: page.bloc.selectedDayKey
                learnedDays: page.bloc.learnedDays
                onDaySelected: function(year, month, day) { page.bloc.selectDate(year, month, day) }
                onMonthTurned: function(year, month) { page.bloc.changeMonthTo(year, month) }
            }
            LearningDurationSummary {
                width: parent.width
                todaySeconds: page.bloc.todaySeconds
                weekSeconds: page.bloc.weekSeconds
                monthSeconds: page.bloc.monthSeconds
            }
            DailySummaryCard {
                width: parent.width
                summary: page.bloc.dailySummary
            }
        }
    }

    Component {
        id: historyComponent
        PreloadScrollWrapper {
            property alias refresh: container
            hasMore: page.bloc.hasMoreHistory
            isLoadingMore: page.bloc.isLoadingMore
            onLoadMore: page.bloc.loadMore()

            RefreshContainer {
                id: container
                anchors.fill: parent
                flickable: list
                enableLoad: page.bloc.hasMoreHistory
                // The footer resets the list's bottom margin to this (plus itself) after a load.
                baseBottomMargin: page.bottomSpace
                header: AppRefreshHeader {}
                footer: AppRefreshFooter {}
                onRefresh: page.bloc.refresh()
                onLoad: page.bloc.loadMore()

                ListView {
                    id: list
                    objectName: "studyCircleList"
                    anchors.fill: parent
                    clip: true
                    spacing: 10
                    boundsBehavior: Flickable.DragOverBounds
                    // Always scrollable, so a short list can still be pulled.
                    bottomMargin: Math.max(page.bottomSpace, height - contentHeight + 1)
                    // The header grows once the calendar is filled in; a view resting at
                    // its top stays there instead of opening scrolled down.
                    property real restingTop: originY - topMargin
                    onOriginYChanged: {
                        if (!moving && Math.abs(contentY - restingTop) < 1) contentY = originY - topMargin
                        restingTop = originY - topMargin
                    }
                    model: page.bloc.history
                    header: Item {
                        width: list.width
                        height: headerColumn.height + 10
                        Column {
                            id: headerColumn
                            x: page.wide ? 0 : 16
                            width: list.width - 2 * x
                            spacing: 16
                            Loader {
                                active: !page.wide
                                visible: active
                                width: parent.width
                                sourceComponent: overviewComponent
                            }
                            Row {
                                objectName: "recordsTitle"
                                spacing: 8
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 4
                                    height: 18
                                    radius: 2
                                    color: AppColors.brandPrimary
                                }
                                Text {
                                    text: "学习记录"
                                    color: AppColors.textPrimary
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 18
                                    font.weight: Font.DemiBold
                                }
                            }
                            Text {
                                objectName: "noRecords"
                                visible: page.bloc.history.count === 0
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                topPadding: 24
                                bottomPadding: 24
                                text: "暂无学习记录"
                                color: AppColors.textHint
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                            }
                        }
                    }
                    delegate: Item {
                        width: list.width
                        height: record.height
                        LearningRecordRow {
                            id: record
                            objectName: "record_" + index
                            x: page.wide ? 0 : 16
                            width: parent.width - 2 * x
                            coverUrl: model.cover
                            title: model.title
                            tagText: model.badgeText
                            tagColor: model.badgeColor !== "" ? model.badgeColor : undefined
                            recordText: model.recordText
                            timeText: model.timeText
                            onTapped: page.pageState.openRecord(index)
                        }
                    }
                }
            }
        }
    }
}
