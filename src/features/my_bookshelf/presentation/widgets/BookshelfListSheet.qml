import QtQuick
import Tavikora

// The user's whole shelf in an adaptive modal: browsed ("我的书架", rows open
// their book) or managed ("管理书架", rows can be taken off the shelf).
AdaptiveModalSurface {
    id: sheet
    objectName: "bookshelfListSheet"

    // Initial properties from showBookshelfListSheet.
    property bool managing: false
    property BookshelfListBloc bloc: null
    property BookshelfListSheetState sheetState: null
    readonly property string status: bloc ? bloc.status : "loading"
    readonly property bool busy: bloc ? bloc.busy : false

    title: managing ? "管理书架" : "我的书架"
    showCloseButton: true
    closeButtonName: "bookshelf-list-close"
    maxHeight: Window.height * 0.65

    Item {
        width: parent.width
        implicitHeight: Math.min(Window.height * 0.65 - 80, Math.max(240, content.implicitHeight))
        height: implicitHeight

        Column {
            id: placeholders
            objectName: "bookshelfListLoading"
            visible: sheet.status === "loading"
            width: parent.width
            spacing: 12
            Accessible.name: "加载书架"
            Repeater {
                model: 4
                Row {
                    spacing: 12
                    SkeletonBar { width: 60; height: 60; radius: 8 }
                    Column {
                        spacing: 8
                        anchors.verticalCenter: parent.verticalCenter
                        SkeletonBar { width: 160; height: 14 }
                        SkeletonBar { width: 100; height: 12 }
                    }
                    SkeletonBar { visible: sheet.managing; width: 56; height: 28; radius: 14 }
                }
            }
        }

        Text {
            visible: sheet.status === "signedOut"
            anchors.centerIn: parent
            text: "请登录后查看书架"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
        }

        Column {
            visible: sheet.status === "error"
            anchors.centerIn: parent
            spacing: 16
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "书架加载失败"
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
            }
            ActionPillButton {
                objectName: "bookshelfListRetry"
                anchors.horizontalCenter: parent.horizontalCenter
                label: "重试"
                pressedAction: function() { sheet.bloc.load() }
            }
        }

        Column {
            id: content
            visible: sheet.status === "ready"
            width: parent.width
            height: parent.height
            spacing: 8

            Row {
                id: notice
                visible: sheet.bloc !== null && sheet.bloc.message !== ""
                width: parent.width
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    objectName: "bookshelfListMessage"
                    width: parent.width - (reload.visible ? reload.width + 8 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    text: sheet.bloc ? sheet.bloc.message : ""
                    color: AppColors.error
                    wrapMode: Text.Wrap
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
                ActionPillButton {
                    id: reload
                    objectName: "bookshelfListReload"
                    visible: sheet.bloc !== null && sheet.bloc.reloadFailed
                    compact: true
                    label: "重试"
                    pressedAction: sheet.busy ? null : function() { sheet.bloc.load() }
                }
            }

            Text {
                visible: sheet.bloc !== null && sheet.bloc.items.count === 0
                text: "书架暂无内容"
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
            }

            ListView {
                id: rows
                objectName: "bookshelfListRows"
                width: parent.width
                height: parent.height - (notice.visible ? notice.height + 8 : 0)
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                model: sheet.bloc ? sheet.bloc.items : null
                delegate: BookshelfListRow {
                    width: rows.width
                    book: model
                    managing: sheet.managing
                    enabled: !sheet.busy
                    removing: sheet.bloc !== null && sheet.bloc.removingKey === model.identityKey
                    openAction: function() { sheet.sheetState.openBook(index) }
                    removeAction: function() { sheet.bloc.remove(model.resourceType, model.bookId) }
                }
                footer: Item {
                    width: rows.width
                    height: more.visible ? more.height + 8 : 0
                    ActionPillButton {
                        id: more
                        objectName: "bookshelfListLoadMore"
                        y: 8
                        visible: sheet.bloc !== null && sheet.bloc.hasMore
                        width: parent.width
                        expand: true
                        variant: PillActionVariant.secondary
                        label: sheet.bloc && sheet.bloc.message !== "" ? "重试加载更多" : "加载更多"
                        isLoading: sheet.busy
                        pressedAction: sheet.busy ? null : function() { sheet.bloc.loadMore() }
                    }
                }
            }
        }
    }
}
