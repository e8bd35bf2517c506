import QtQuick
import Tavikora

// The shared views laid out side by side for the view tests.
Item {
    id: probe
    width: 375
    height: 812
    property int presses: 0
    property int retries: 0
    property int backs: 0
    property int loadRequests: 0
    property bool hasMore: true
    property bool loadingMore: false

    Column {
        id: column
        width: parent.width
        spacing: 4

        ActionPillButton {
            objectName: "busyPrimary"
            label: "保存"
            isLoading: true
            leadingIcon: "add"
            pressedAction: function() { probe.presses++ }
        }
        ActionPillButton {
            objectName: "disabledSecondary"
            variant: PillActionVariant.secondary
            label: "移出"
        }
        ActionPillButton {
            objectName: "compact"
            compact: true
            leadingIcon: "play_arrow"
            label: "播放"
            pressedAction: function() { probe.presses++ }
        }
        ActionPillButton {
            objectName: "tall"
            minHeight: 48
            label: "加载更多"
            pressedAction: function() { probe.presses++ }
        }
        Item {
            width: 120
            height: 44
            ActionPillButton {
                objectName: "narrow"
                width: Math.min(implicitWidth, parent.width)
                label: "这是一个很长很长很长的按钮标签"
                pressedAction: function() { probe.presses++ }
            }
        }
        EarTrainingActionButton {
            objectName: "earShort"
            label: "磨耳朵"
            tapAction: function() { probe.presses++ }
        }
        EarTrainingActionButton {
            objectName: "earLong"
            label: "全部加入磨耳朵播放列表"
        }
        LoadStatusFooterSliver {
            objectName: "footerNone"
            width: parent.width
        }
        LoadStatusFooterSliver {
            objectName: "footerNoMore"
            width: parent.width
            hasItems: true
        }
        PillButtonListSkeleton {
            objectName: "pillSkeleton"
            width: parent.width
        }
        CollectionCardSkeleton {
            objectName: "collectionSkeleton"
            width: 324
        }
        TextLineSkeleton {
            objectName: "textSkeleton"
            width: 200
            widthFactor: 0.9
            lineHeight: 14
            lineCount: 2
            lastLineWidthFactor: 0.6
        }
        Row {
            spacing: 8
            BookCardSkeleton { objectName: "bookSkeleton"; width: 160; height: 250 }
            BookCardSkeleton { width: 160; height: 250 }
            BookCardSkeleton { objectName: "shortBookSkeleton"; width: 120; height: 110 }
        }
    }

    // Two shadowed cards on white, away from everything else.
    Rectangle {
        y: 2060
        width: 400
        height: 130
        color: "white"
        Row {
            x: 20
            y: 20
            spacing: 40
            ShadowedCard { objectName: "shadowedCard0" }
            ShadowedCard { objectName: "shadowedCard1" }
        }
        component ShadowedCard: Item {
            width: 120
            height: 80
            CardShadow {
                anchors.fill: parent
                radius: 12
                blur: 6
                verticalOffset: 2
                color: Qt.rgba(0, 0, 0, 0.5)
            }
            Rectangle { anchors.fill: parent; radius: 12; color: "white" }
        }
    }

    AppErrorWidget {
        objectName: "networkError"
        width: 375
        height: 600
        y: 900
        type: ErrorType.networkError
        retryAction: function() { probe.retries++ }
        backAction: function() { probe.backs++ }
        topSafeInset: 24
    }
    AppErrorWidget {
        objectName: "emptyFavourites"
        width: 375
        height: 600
        y: 1500
        type: ErrorType.empty
        title: "暂无收藏单词"
        message: ""
    }

    PreloadScrollWrapper {
        objectName: "preload"
        x: 400
        width: 300
        height: 400
        hasMore: probe.hasMore
        isLoadingMore: probe.loadingMore
        onLoadMore: probe.loadRequests++

        ListView {
            objectName: "preloadList"
            anchors.fill: parent
            model: 20
            delegate: Item {
                width: 300
                height: 100
                ListView {
                    objectName: index === 0 ? "strip" : ""
                    visible: index === 0
                    width: 300
                    height: 100
                    orientation: ListView.Horizontal
                    model: index === 0 ? 30 : 0
                    delegate: Rectangle { width: 80; height: 100; color: "#E0E0E0" }
                }
            }
        }
    }
    PreloadScrollWrapper {
        objectName: "shortPreload"
        x: 400
        y: 450
        width: 300
        height: 400
        hasMore: true
        onLoadMore: probe.loadRequests += 100
        ListView {
            objectName: "shortList"
            anchors.fill: parent
            model: 2
            delegate: Item { width: 300; height: 50 }
        }
    }

    property int refreshes: 0
    property int loads: 0
    RefreshContainer {
        id: refresher
        objectName: "refresher"
        x: 400
        y: 900
        width: 300
        height: 400
        flickable: refreshList
        header: AppRefreshHeader {}
        footer: AppRefreshFooter {}
        onRefresh: probe.refreshes++
        onLoad: probe.loads++
        ListView {
            id: refreshList
            objectName: "refreshList"
            anchors.fill: parent
            model: 20
            delegate: Rectangle { width: 300; height: 60; color: index % 2 ? "white" : "#F3F4F6" }
        }
    }
}
