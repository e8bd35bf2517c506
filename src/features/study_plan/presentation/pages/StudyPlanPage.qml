import QtQuick
import Tavikora

// The 计划 tab: "推荐计划" and "个人计划" side by side under one switcher (both
// stay built) and ending above the round create-plan button, and the first-use
// guide on top.
Rectangle {
    id: page
    objectName: "studyPlanPage"
    property StudyPlanPageState pageState: null
    // The room the floating mini audio player takes at the page's bottom, given by the home scaffold.
    property real miniPlayerRoom: 0
    readonly property bool guideShown: pageState !== null && (pageState.joinStepShown || pageState.personalTabStepShown)

    color: AppColors.pageBackground

    // The items the guide points at; the candidate's card registers itself.
    QtObject {
        id: pageGuideTargets
        property Item card: null
        property Item addButton: null
    }

    Loader {
        anchors.fill: parent
        active: page.pageState !== null
        sourceComponent: Item {
            PlanTabSwitcher {
                id: switcher
                y: 8
                width: parent.width
                selectedIndex: page.pageState.selectedTab
                onTabTapped: function(index) { page.pageState.selectTab(index, page.pageState.personalTabStepShown) }
            }

            // The lists end above the create button, so that it never lies on one of their controls.
            Item {
                anchors.top: switcher.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: createButton.top
                anchors.bottomMargin: 8

                RecommendPlanView {
                    anchors.fill: parent
                    visible: page.pageState.selectedTab === 0
                    viewState: page.pageState.recommendView
                    active: page.pageState.visible && page.pageState.selectedTab === 0
                    guideTargets: pageGuideTargets
                    hasGuideCandidate: page.pageState.guideCandidate > 0
                    onOpenPersonalTab: page.pageState.openPersonalTab()
                }
                MyPlanView {
                    anchors.fill: parent
                    visible: page.pageState.selectedTab === 1
                    viewState: page.pageState.myView
                }
            }

            Rectangle {
                id: createButton
                objectName: "study-plan-create"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.rightMargin: 16
                // 16 from the page's bottom: a docked tab bar lies below the page, and a floating
                // one is a pill in the middle of the bottom row, beside the button (lifted above
                // that pill, the button cut the lists off mid-window). The mini player snaps to
                // either side, so the button stands above its room.
                anchors.bottomMargin: 16 + page.miniPlayerRoom
                width: 56
                height: 56
                radius: 28
                color: AppColors.brandPrimary
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "add"
                    size: 28
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !page.guideShown
                    onClicked: page.pageState.openCreatePlan()
                }
            }

            Loader {
                id: guideLoader
                anchors.fill: parent
                active: page.guideShown
                // A new guide, with fresh measurements, for every step and candidate.
                property string identity: page.pageState.guideIdentity
                onIdentityChanged: if (active) { active = false; active = Qt.binding(function() { return page.guideShown }) }
                sourceComponent: StudyPlanGuide {
                    target: page.pageState.joinStepShown ? pageGuideTargets.addButton : switcher.personalTabLabel
                    card: page.pageState.joinStepShown ? pageGuideTargets.card : null
                    message: page.pageState.guideMessage
                    onConfirmed: page.pageState.confirmGuide()
                }
            }
        }
    }
}
