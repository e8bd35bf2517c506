import QtQuick
import Tavikora

// The 我的 tab: the user header, the membership card, the service's functions
// and the login or logout button, from the app-wide ProfileBloc. Phones scroll
// one column; from 768 the header sits in a left panel of 40 % width. The
// content can be pulled down to refresh, with the mouse too.
Rectangle {
    id: page
    objectName: "profilePage"
    property AuthSessionChangeNotifier sessionChanges: null
    property ProfilePageState pageState: null
    readonly property ProfileBloc bloc: pageState ? pageState.bloc : null
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(width)
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    // Room under the content, so neither the bottom navigation bar nor the mini player covers it.
    readonly property real bottomSpace: Math.max(ResponsiveHelper.getBottomNavigationHeight(), miniPlayerRoom)
    property int pendingRefresh: -1

    color: AppColors.pageBackground

    MainTabSessionRefreshListener {
        notifier: page.sessionChanges
        onRefresh: if (page.pageState) page.pageState.sessionChanged()
    }

    Connections {
        target: page.bloc
        function onRefreshFinished(token) {
            if (token === page.pendingRefresh) refresh.controller.finishRefresh(RefreshController.Success)
        }
    }

    Component {
        id: headerComponent
        UserInfoHeader {
            nickname: page.bloc ? page.bloc.nickname : "点击登录"
            userId: page.bloc ? page.bloc.userId : ""
            avatarUrl: page.bloc ? page.bloc.avatarUrl : ""
            isLoggedIn: page.bloc ? page.bloc.isLoggedIn : false
            wide: page.wide
            onLoginTapped: page.pageState.openLogin()
        }
    }

    Component {
        id: contentComponent
        Column {
            spacing: 16
            VipMembershipCard {
                width: parent.width
                description: page.bloc ? page.bloc.vipDescription : "2000万家庭的选择"
                restricted: page.pageState ? page.pageState.restricted : false
                wide: page.wide
            }
            FunctionList {
                width: parent.width
                controller: page.pageState ? page.pageState.functions : null
                wide: page.wide
            }
            Rectangle {
                objectName: "profileAuthButton"
                readonly property bool signedIn: page.bloc ? page.bloc.isLoggedIn : false
                width: parent.width
                height: 48
                radius: 24
                color: "white"
                border.width: 1
                border.color: AppColors.error
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: parent.signedIn ? "退出登录" : "登录"
                    color: AppColors.error
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: parent.signedIn ? page.pageState.confirmLogout() : page.pageState.openLogin()
                }
            }
            Item { width: 1; height: 16 }
        }
    }

    // Tablet and desktop: the header's own panel.
    Rectangle {
        id: sidePanel
        visible: page.wide
        width: page.wide ? page.width * 0.4 : 0
        height: page.height
        color: "#FFF7E6"
        Flickable {
            anchors.fill: parent
            contentHeight: Math.max(height, sideHeader.height + 96)
            boundsBehavior: Flickable.DragOverBounds
            Loader {
                id: sideHeader
                active: page.wide
                width: parent.width - 48
                x: 24
                y: Math.max(48, (sidePanel.height - height) / 2)
                sourceComponent: headerComponent
            }
        }
    }

    RefreshContainer {
        id: refresh
        x: sidePanel.width
        width: page.width - sidePanel.width
        height: page.height
        flickable: scroller
        enableLoad: false
        header: AppRefreshHeader {}
        onRefresh: page.pendingRefresh = page.bloc.pullToRefresh()

        Flickable {
            id: scroller
            objectName: "profileScroller"
            anchors.fill: parent
            clip: true
            // Always scrollable, so a short page can still be pulled.
            contentHeight: Math.max(height + 1, column.height)
            boundsBehavior: Flickable.DragOverBounds

            Column {
                id: column
                x: 16
                width: scroller.width - 32
                spacing: 16
                Item { width: 1; height: page.wide ? 24 : 32 }
                Loader {
                    active: !page.wide
                    visible: active
                    width: parent.width
                    sourceComponent: headerComponent
                }
                Loader {
                    width: parent.width
                    sourceComponent: contentComponent
                }
                Item { width: 1; height: page.bottomSpace }
            }
        }
    }
}
