import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "/daily-tasks": the tasks of today or an earlier day, grouped by plan,
// under the week strip. Every rule is the page state's; this file lays out.
Rectangle {
    id: page
    objectName: "dailyTasksPage"
    property DailyTasksPageState pageState: null
    signal closeRequested(var result)

    color: AppColors.pageBackground

    StudyPlanPageHeader {
        id: header
        width: parent.width
        title: "学习任务"
        onBackRequested: page.closeRequested(undefined)
    }

    Loader {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.pageState !== null && page.pageState.isLoaded
        sourceComponent: content
    }

    Component {
        id: content
        Item {
            id: view
            readonly property DailyTasksPageState state: page.pageState
            readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
            // Each day's list keeps its own scroll position while the page lives.
            property var scrollPositions: ({})
            property string shownDateKey: ""
            property int refreshToken: -1

            TaskWeekCalendar {
                id: week
                width: parent.width
                title: view.state.weekTitle
                days: view.state.weekDays
                canGoForward: view.state.canGoForward
                isLoading: view.state.isWeekLoading
                hasError: view.state.hasWeekError
                onDateSelected: function(key) { view.state.selectDate(key) }
                onPreviousWeek: view.state.previousWeek()
                onNextWeek: view.state.nextWeek()
                onSwipeEnded: function(dx) { view.state.weekSwipeEnded(dx) }
                onRetry: view.state.retryWeek()
            }

            Item {
                id: dayRow
                anchors.top: week.bottom
                width: parent.width
                height: 48
                Text {
                    textFormat: Text.PlainText
                    objectName: "daily-tasks-selected-day"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.state.selectedDayText
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                }
                TaskActionPill {
                    objectName: "daily-tasks-back-to-today"
                    visible: !view.state.isTodaySelected
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    label: "回到今天"
                    tapAction: function() { view.state.backToToday() }
                }
            }

            Item {
                id: area
                anchors.top: dayRow.bottom
                anchors.bottom: parent.bottom
                width: parent.width

                DailyTasksSkeleton {
                    anchors.fill: parent
                    visible: view.state.contentKind === "skeleton"
                }

                Flickable {
                    objectName: "daily-tasks-detail-error"
                    visible: view.state.contentKind === "error"
                    anchors.fill: parent
                    contentHeight: Math.max(height, errorColumn.height + 48)
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Column {
                        id: errorColumn
                        width: parent.width
                        y: Math.max(24, (parent.height - height) / 2)
                        spacing: 10
                        MaterialIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "wifi_off"
                            size: 48
                            color: AppColors.textHint
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "当天任务加载失败"
                            color: AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "请重试，或选择其他日期查看"
                            color: AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                        Button {
                            objectName: "daily-tasks-detail-retry"
                            anchors.horizontalCenter: parent.horizontalCenter
                            flat: true
                            text: "重试"
                            font.family: AppTheme.fontFamily
                            onClicked: view.state.retryDay()
                        }
                    }
                }

                RefreshContainer {
                    id: refresher
                    anchors.fill: parent
                    visible: view.state.contentKind === "list"
                    flickable: list
                    enableLoad: false
                    header: AppRefreshHeader {}
                    onRefresh: view.refreshToken = view.state.pullToRefresh()

                    Connections {
                        target: view.state
                        function onRefreshFinished(token, success) {
                            if (token !== view.refreshToken) return
                            refresher.controller.finishRefresh(success ? RefreshController.Success
                                                                       : RefreshController.Failure)
                        }
                        function onViewChanged() {
                            if (view.shownDateKey === view.state.selectedDateKey) return
                            view.scrollPositions[view.shownDateKey] = list.contentY
                            view.shownDateKey = view.state.selectedDateKey
                            const kept = view.scrollPositions[view.shownDateKey]
                            list.contentY = kept !== undefined ? kept : list.originY
                        }
                    }

                    Flickable {
                        id: list
                        objectName: "daily-tasks-" + view.state.selectedDateKey
                        anchors.fill: parent
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        // Always a little taller than the view, so a short day can still be pulled.
                        contentHeight: Math.max(body.height, height + 1)

                        Column {
                            id: body
                            x: 16
                            width: list.width - 32
                            spacing: 16
                            topPadding: 8

                            Text {
                                objectName: "daily-tasks-refresh-failed"
                                visible: view.state.showRefreshFailedLine
                                text: "任务刷新失败，下拉可重试"
                                color: "#ED6E4E"
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 13
                            }

                            Rectangle {
                                objectName: "daily-tasks-statistics"
                                width: parent.width
                                height: 76
                                radius: 12
                                color: "white"
                                Row {
                                    anchors.fill: parent
                                    Repeater {
                                        model: [
                                            { label: "总任务", value: view.state.totalCount },
                                            { label: "已完成", value: view.state.completedCount },
                                            { label: "未完成", value: view.state.totalCount - view.state.completedCount }
                                        ]
                                        delegate: Column {
                                            width: body.width / 3
                                            topPadding: 14
                                            spacing: 4
                                            Text {
                                                textFormat: Text.PlainText
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                text: modelData.value
                                                color: AppColors.brandPrimary
                                                font.family: AppTheme.fontFamily
                                                font.pixelSize: 22
                                                font.bold: true
                                            }
                                            Text {
                                                textFormat: Text.PlainText
                                                anchors.horizontalCenter: parent.horizontalCenter
                                                text: modelData.label
                                                color: AppColors.textSecondary
                                                font.family: AppTheme.fontFamily
                                                font.pixelSize: 12
                                            }
                                        }
                                    }
                                }
                            }

                            Repeater {
                                model: view.state.planGroups
                                delegate: Column {
                                    objectName: "daily-tasks-group-" + modelData.planId
                                    width: body.width
                                    spacing: 12
                                    Item {
                                        width: parent.width
                                        height: 24
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: parent.width - 60
                                            text: modelData.planName
                                            elide: Text.ElideRight
                                            color: AppColors.textPrimary
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 16
                                            font.bold: true
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.right: parent.right
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: modelData.completedCount + "/" + modelData.taskCount
                                            color: AppColors.textSecondary
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 13
                                        }
                                    }
                                    Grid {
                                        id: groupGrid
                                        columns: view.columns
                                        columnSpacing: 12
                                        rowSpacing: 12
                                        readonly property real cellWidth: (body.width - 12 * (view.columns - 1)) / view.columns
                                        Repeater {
                                            model: modelData.tasks
                                            delegate: TaskResourceCard {
                                                objectName: "daily-task-" + modelData.taskId
                                                width: groupGrid.cellWidth
                                                height: groupGrid.cellWidth * 38 / 35
                                                resourceType: modelData.resourceType
                                                title: modelData.title
                                                coverUrl: modelData.coverUrl
                                                isCompleted: modelData.completed
                                                selectionMode: view.state.isEarTrainingMode
                                                isSelected: modelData.selected
                                                isSelectable: modelData.selectable
                                                tapAction: function() { view.state.tapTask(modelData.flatIndex) }
                                            }
                                        }
                                    }
                                }
                            }

                            Column {
                                objectName: "daily-tasks-empty"
                                visible: !view.state.hasTasks
                                width: parent.width
                                topPadding: 48
                                spacing: 8
                                MaterialIcon {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    name: "event_available"
                                    size: 48
                                    color: AppColors.textHint
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: "当天暂无学习任务"
                                    color: AppColors.textPrimary
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 15
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: "选择其他日期查看学习记录"
                                    color: AppColors.textHint
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 13
                                }
                            }

                            // Room for the floating ear-training bar.
                            Item { width: 1; height: 112 - body.spacing }
                        }
                    }
                }
            }

            Column {
                objectName: "daily-tasks-ear-training-bar"
                visible: view.state.showEarTrainingBar
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 24
                width: Math.min(384, parent.width - 32)
                spacing: 8

                EarTrainingActionButton {
                    objectName: "daily-tasks-ear-training"
                    visible: !view.state.isEarTrainingMode
                    anchors.horizontalCenter: parent.horizontalCenter
                    label: "磨耳朵"
                    tapAction: function() { view.state.toggleEarTrainingMode() }
                }
                Text {
                    visible: view.state.isEarTrainingMode
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "只有包含音频的内容才能磨耳朵"
                    color: AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
                Row {
                    visible: view.state.isEarTrainingMode
                    width: parent.width
                    spacing: 12
                    EarTrainingActionButton {
                        objectName: "daily-tasks-ear-training-cancel"
                        width: (parent.width - 12) / 3
                        minWidth: 0
                        label: "取消"
                        backgroundColor: "white"
                        textColor: AppColors.textPrimary
                        tapAction: function() { view.state.toggleEarTrainingMode() }
                    }
                    EarTrainingActionButton {
                        objectName: "daily-tasks-ear-training-start"
                        width: (parent.width - 12) * 2 / 3
                        minWidth: 0
                        label: "开始磨耳朵[" + view.state.selectedCount + "]"
                        backgroundColor: view.state.selectedCount > 0 ? AppColors.brandPrimary : "#D1D5DB"
                        textColor: "white"
                        tapAction: view.state.selectedCount > 0 ? function() { view.state.startEarTraining() } : null
                    }
                }
            }
        }
    }
}
