import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "/study-plan-detail": a plan's header, the timeline of its loaded days and
// the join or ear-training bar. The page state holds every rule.
Rectangle {
    id: page
    objectName: "planDetailPage"
    property PlanDetailPageState pageState: null
    signal closeRequested(var result)

    readonly property string status: pageState ? pageState.status : "initial"

    color: AppColors.pageBackground

    StudyPlanPageHeader {
        id: header
        width: parent.width
        title: "学习计划详情"
        onBackRequested: page.closeRequested(undefined)
        trailing: page.pageState && page.pageState.showDelete ? deleteAction : null
    }

    Component {
        id: deleteAction
        ToolButton {
            id: deleteButton
            objectName: "plan-detail-delete"
            width: 44
            height: 44
            enabled: !page.pageState.isDeleting
            Accessible.name: "删除计划"
            contentItem: MaterialIcon {
                name: "delete_outline"
                color: deleteButton.enabled ? AppColors.textPrimary : "#D1D5DB"
            }
            background: Item {}
            onClicked: page.pageState.confirmDelete()
        }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        // The loading placeholder.
        Item {
            objectName: "plan-detail-loading"
            visible: page.status === "loading"
            anchors.fill: parent
            anchors.margins: 18
            clip: true
            Row {
                spacing: 16
                SkeletonBar { width: 80; height: 112; radius: 8 }
                Column {
                    spacing: 10
                    width: body.width - 36 - 96
                    SkeletonBar { width: parent.width; height: 20 }
                    SkeletonBar { width: 100; height: 14 }
                    SkeletonBar { width: 80; height: 12 }
                    SkeletonBar { width: parent.width; height: 8 }
                }
            }
            Column {
                y: 140
                width: parent.width
                spacing: 20
                Repeater {
                    model: [2, 3, 2]
                    delegate: Column {
                        width: body.width - 36
                        spacing: 10
                        Row {
                            spacing: 8
                            SkeletonBar { width: 12; height: 12; radius: 6 }
                            SkeletonBar { width: 60; height: 16 }
                        }
                        Row {
                            spacing: 12
                            Repeater {
                                model: modelData
                                SkeletonBar {
                                    width: PlanDayTimelineLayout.cardWidth(body.width - 36)
                                    height: PlanDayTimelineLayout.cardHeight(body.width - 36)
                                    radius: 12
                                }
                            }
                        }
                    }
                }
            }
        }

        Column {
            objectName: "plan-detail-error"
            visible: page.status === "error"
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 16
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: page.pageState ? page.pageState.errorMessage : ""
                color: AppColors.textHint
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
            Button {
                objectName: "plan-detail-retry"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "重试"
                font.family: AppTheme.fontFamily
                onClicked: page.pageState.retry()
            }
        }

        Loader {
            anchors.fill: parent
            active: page.status === "loaded"
            sourceComponent: loadedContent
        }
    }

    Component {
        id: loadedContent
        Item {
            id: content
            readonly property PlanDetailPageState state: page.pageState
            readonly property var info: state.header

            Connections {
                target: content.state
                function onLoadMoreFinished(hasMore) {
                    refresher.controller.finishLoad(hasMore ? RefreshController.Success : RefreshController.NoMoreData)
                }
            }

            PreloadScrollWrapper {
                anchors.fill: parent
                hasMore: content.state.hasMoreDays
                isLoadingMore: content.state.isLoadingMore
                onLoadMore: content.state.loadMore()

                RefreshContainer {
                    id: refresher
                    anchors.fill: parent
                    flickable: list
                    enableRefresh: false
                    enableLoad: content.state.hasMoreDays
                    footer: AppRefreshFooter { objectName: "plan-detail-load-footer" }
                    onLoad: content.state.loadMore()

                    Flickable {
                        id: list
                        objectName: "plan-detail-list"
                        anchors.fill: parent
                        clip: true
                        boundsBehavior: Flickable.DragOverBounds
                        contentHeight: Math.max(column.height + 140, height + 1)

                        Column {
                            id: column
                            x: 18
                            y: 16
                            width: list.width - 36
                            spacing: 24

                            Row {
                                objectName: "plan-detail-header"
                                width: parent.width
                                spacing: 16
                                Rectangle {
                                    width: 80
                                    height: 112
                                    radius: 8
                                    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g,
                                                   AppColors.brandPrimary.b, 0.1)
                                    clip: true
                                    MaterialIcon {
                                        anchors.centerIn: parent
                                        visible: cover.status !== Image.Ready
                                        name: "menu_book"
                                        size: 32
                                        color: AppColors.brandPrimary
                                    }
                                    RoundedNetworkImage {
                                        id: cover
                                        objectName: "plan-detail-cover"
                                        anchors.fill: parent
                                        visible: content.info.coverUrl !== ""
                                        url: content.info.coverUrl
                                        radius: 8
                                        decodeWidth: 160
                                    }
                                }
                                Column {
                                    width: parent.width - 96
                                    spacing: 8
                                    Text {
                                        textFormat: Text.PlainText
                                        objectName: "plan-detail-name"
                                        width: parent.width
                                        text: content.info.planName
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: AppColors.textPrimary
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 20
                                        font.bold: true
                                    }
                                    Row {
                                        spacing: 8
                                        Rectangle {
                                            objectName: "plan-detail-tag"
                                            visible: content.info.tag !== ""
                                            width: tagText.implicitWidth + 12
                                            height: 20
                                            radius: 10
                                            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g,
                                                           AppColors.brandPrimary.b, 0.12)
                                            Text {
                                                id: tagText
                                                textFormat: Text.PlainText
                                                anchors.centerIn: parent
                                                text: content.info.tag
                                                color: "#00A35C"
                                                font.family: AppTheme.fontFamily
                                                font.pixelSize: 11
                                            }
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: "共 " + content.info.totalDays + " 天"
                                            color: AppColors.textSecondary
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 13
                                        }
                                    }
                                    Item {
                                        width: parent.width
                                        height: 18
                                        Text {
                                            textFormat: Text.PlainText
                                            objectName: "plan-detail-progress"
                                            text: "进度 " + content.info.percent + "%"
                                            color: AppColors.textSecondary
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 13
                                        }
                                        Text {
                                            textFormat: Text.PlainText
                                            objectName: "plan-detail-streak"
                                            visible: content.info.consecutiveDays > 0
                                            anchors.right: parent.right
                                            text: "已坚持 " + content.info.consecutiveDays + " 天"
                                            color: "#FF9800"
                                            font.family: AppTheme.fontFamily
                                            font.pixelSize: 13
                                        }
                                    }
                                    Rectangle {
                                        width: parent.width
                                        height: 8
                                        radius: 4
                                        color: "#F3F4F6"
                                        Rectangle {
                                            width: parent.width * content.info.progress
                                            height: 8
                                            radius: 4
                                            color: AppColors.brandPrimary
                                        }
                                    }
                                }
                            }

                            Text {
                                objectName: "plan-detail-empty"
                                visible: content.state.days.length === 0
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "暂无学习计划"
                                color: AppColors.textHint
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                            }

                            Column {
                                width: parent.width
                                Repeater {
                                    model: content.state.days
                                    delegate: PlanDayTimelineItem {
                                        width: column.width
                                        day: modelData
                                        isEarTrainingMode: content.state.isEarTrainingMode
                                        onTaskTapped: function(index) { content.state.tapTask(modelData.dayNum, index) }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // The bottom bar: join or ear training.
            Column {
                objectName: "plan-detail-bottom-bar"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: content.state.joined ? 16 : 24
                width: Math.min(384, parent.width - 32)
                spacing: 8

                Row {
                    visible: !content.state.isEarTrainingMode
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    EarTrainingActionButton {
                        objectName: "plan-detail-ear-training"
                        label: "磨耳朵"
                        minWidth: content.state.joined ? 104 : 120
                        backgroundColor: content.state.joined ? AppColors.brandPrimary : "white"
                        textColor: content.state.joined ? "white" : AppColors.textPrimary
                        tapAction: function() { content.state.enterEarTraining() }
                    }
                    Rectangle {
                        id: joinButton
                        objectName: "plan-detail-join"
                        visible: !content.state.joined
                        width: joinRow.implicitWidth + 48
                        height: 52
                        radius: 26
                        color: AppColors.brandPrimary
                        opacity: content.state.isJoining ? 0.6 : 1
                        Accessible.role: Accessible.Button
                        Accessible.name: "加入学习计划"
                        Row {
                            id: joinRow
                            visible: !content.state.isJoining
                            anchors.centerIn: parent
                            spacing: 6
                            MaterialIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "play_arrow"
                                size: 22
                                color: AppColors.textPrimary
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "加入学习计划"
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 18
                                font.bold: true
                            }
                        }
                        PillSpinner {
                            visible: content.state.isJoining
                            anchors.centerIn: parent
                            size: 20
                            color: "white"
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !content.state.isJoining
                            onClicked: content.state.join()
                        }
                    }
                }

                Text {
                    visible: content.state.isEarTrainingMode
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "只有包含音频的内容才能磨耳朵"
                    color: AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
                Row {
                    visible: content.state.isEarTrainingMode
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    EarTrainingActionButton {
                        objectName: "plan-detail-ear-training-cancel"
                        label: "取消"
                        minWidth: 88
                        backgroundColor: "#E5E7EB"
                        textColor: AppColors.textPrimary
                        tapAction: function() { content.state.cancelEarTraining() }
                    }
                    EarTrainingActionButton {
                        objectName: "plan-detail-ear-training-start"
                        label: "开始磨耳朵[" + content.state.selectedCount + "]"
                        minWidth: 156
                        backgroundColor: content.state.selectedCount > 0 ? AppColors.brandPrimary : "#D1D5DB"
                        textColor: "white"
                        tapAction: content.state.selectedCount > 0 ? function() { content.state.startEarTraining() } : null
                    }
                }
            }
        }
    }
}
