import QtQuick
import Tavikora

// The results of one keyword in one scope: a title bar, one category pill per
// resource type, a card grid per type with its own scroll offset, paging by
// scrolling, pulling up or the footer's buttons, and the loading, empty and
// error forms. Shown as a page of its own, or embedded in the search page's
// right-hand panel (no back arrow there).
Rectangle {
    id: page
    objectName: "searchResultPage"
    property string keyword: ""
    property var searchParams
    property bool embedded: false
    signal closeRequested(var result)

    color: AppColors.pageBackground

    readonly property SearchBloc bloc: pageState.bloc
    readonly property string kind: bloc ? bloc.stateKind : ""
    readonly property int columns: SearchLayout.columnCount(width)
    readonly property real gap: 12
    readonly property real cellWidth: (width - 32 + gap) / columns
    readonly property bool manyTypes: bloc !== null && bloc.tabTypes.length > 1

    SearchResultPageState {
        id: pageState
        keyword: page.keyword
        searchParams: page.searchParams
        onCategoryChosen: guideController.complete()
    }
    SearchCategoryGuideController {
        id: guideController
        enabled: page.kind === "loaded" && page.manyTypes
        routeCurrent: routeWatcher.current
    }
    RouteCurrentWatcher {
        id: routeWatcher
        target: page
    }
    Component.onCompleted: pageState.start()

    Rectangle {
        id: titleBar
        objectName: "searchResultTitleBar"
        width: page.width
        height: 52
        z: 2
        color: "white"

        Item {
            id: back
            objectName: "searchResultBack"
            visible: !page.embedded
            x: 4
            width: visible ? 44 : 0
            height: parent.height
            Accessible.role: Accessible.Button
            Accessible.name: "返回"
            MaterialIcon {
                anchors.centerIn: parent
                name: "arrow_back_ios"
                size: 20
                color: AppColors.textPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.closeRequested(undefined)
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "searchResultTitle"
            anchors.left: back.right
            anchors.leftMargin: page.embedded ? 16 : 4
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: pageState.title
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 0.5
            color: AppColors.divider
        }
    }

    Item {
        id: body
        anchors.top: titleBar.bottom
        anchors.bottom: parent.bottom
        width: page.width

        GridView {
            objectName: "searchResultSkeleton"
            visible: page.kind === "loading"
            x: 16
            y: 12
            width: parent.width - 32 + page.gap
            height: parent.height - 12
            interactive: false
            cellWidth: page.cellWidth
            cellHeight: (page.cellWidth - page.gap) / 0.9 + page.gap
            model: visible ? 6 : 0
            delegate: BookCardSkeleton {
                width: page.cellWidth - page.gap
                height: width / 0.9
            }
        }

        AppErrorWidget {
            objectName: "searchResultEmpty"
            anchors.fill: parent
            visible: page.kind === "empty"
            type: ErrorType.empty
        }

        AppErrorWidget {
            objectName: "searchResultError"
            anchors.fill: parent
            visible: page.kind === "error"
            type: ErrorType.networkError
            message: page.bloc ? page.bloc.errorMessage : ""
            retryAction: function() { pageState.retry() }
        }

        SearchCategoryGuide {
            id: guide
            anchors.fill: parent
            visible: page.kind === "loaded"
            controller: guideController
            bar: categoryBar.visible ? categoryBar : null
            targetId: page.bloc && page.bloc.tabTypes.length > 1 ? page.bloc.tabTypes[1] : ""

            GenericPillList {
                id: categoryBar
                objectName: "searchCategoryBar"
                visible: page.manyTypes
                width: parent.width
                topPadding: 10
                bottomPadding: 10
                items: {
                    const out = []
                    const tabs = page.bloc ? page.bloc.tabs : []
                    for (let i = 0; i < tabs.length; ++i)
                        out.push({ id: tabs[i].type, label: tabs[i].label })
                    return out
                }
                selectedId: page.bloc ? page.bloc.currentType : undefined
                onSelected: id => pageState.selectCategory(id)
            }

            Repeater {
                model: page.bloc ? page.bloc.tabTypes : []
                delegate: SearchResultGrid {
                    required property string modelData
                    type: modelData
                    y: categoryBar.visible ? categoryBar.height : 0
                    width: guide.width
                    height: guide.height - y
                    visible: page.bloc !== null && page.bloc.currentType === modelData
                    bloc: page.bloc
                    resultState: pageState
                    columns: page.columns
                    cellWidth: page.cellWidth
                    gap: page.gap
                }
            }
        }
    }
}
