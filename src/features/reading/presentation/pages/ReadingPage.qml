import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The "/reading" page: the book's pages in a horizontal pager between the
// previous-book and next-book placeholders, with the overlay controls, the
// text hint panel, the controls guide, the result panel, the star feedback
// and the completion card over them. Every decision lives in its
// ReadingPageState; this file lays out what `view` says.
Rectangle {
    id: page
    objectName: "reading-page"
    color: "#FFF3F4F6"
    focus: true

    property ReadingPageState pageState: null
    readonly property var view: pageState ? pageState.view : ({ kind: "skeleton" })
    readonly property bool tablet: ReadingLayoutMetrics.usesTabletControls(width, height)
    readonly property real sideFraction: ReadingLayoutMetrics.sideSubtitleFraction(width, height)

    signal closeRequested(var result)

    RouteCurrentWatcher {
        id: routeWatcher
        target: page
    }
    Binding {
        target: page.pageState
        property: "routeCurrent"
        value: routeWatcher.current
        when: page.pageState !== null
    }

    Keys.onEscapePressed: if (pageState) pageState.back()
    Keys.onBackPressed: if (pageState) pageState.back()

    // Skeleton: a row of blocks, the page block and a small one.
    Item {
        objectName: "reading-skeleton"
        anchors.fill: parent
        anchors.margins: 16
        visible: page.view.kind === "skeleton"
        Rectangle { x: 0; y: 0; width: 40; height: 40; radius: 8; color: "#FFE5E7EB" }
        Row {
            anchors.right: parent.right
            spacing: 12
            Repeater {
                model: 3
                Rectangle { width: 40; height: 40; radius: 8; color: "#FFE5E7EB" }
            }
        }
        Rectangle {
            y: 56
            width: parent.width
            height: Math.max(0, parent.height - 56 - 16 - 24)
            radius: 12
            color: "#FFE5E7EB"
        }
        Rectangle { anchors.bottom: parent.bottom; width: 60; height: 24; radius: 6; color: "#FFE5E7EB" }
    }

    AppErrorWidget {
        objectName: "reading-error"
        anchors.fill: parent
        visible: page.view.kind === "error"
        type: page.view.errorType !== undefined ? page.view.errorType : ErrorType.unknown
        message: page.view.errorLine !== undefined ? page.view.errorLine : ""
        retryText: "返回"
        retryIcon: "arrow_back"
        retryAction: function() { page.pageState.back() }
        backAction: function() { page.pageState.back() }
    }

    Loader {
        id: content
        anchors.fill: parent
        active: page.view.kind === "loaded" && page.pageState !== null
        sourceComponent: contentComponent
    }

    Component {
        id: contentComponent
        Item {
            id: readingContent
            objectName: "reading-content"
            focus: true
            readonly property var view: page.view
            readonly property int pageCount: view.pageCount
            readonly property bool subtitleShown: view.subtitleShown
            readonly property real subtitleFont: view.subtitleFontSize > 0 ? view.subtitleFontSize : (page.tablet ? 20 : 15)
            readonly property real insetTop: subtitleShown && page.sideFraction === 0
                                             ? ReadingLayoutMetrics.contentInsetTop(page.tablet, 0, view.hasVideo) : 0

            Component.onCompleted: forceActiveFocus()
            Keys.onLeftPressed: if (view.canGoPrevious) page.pageState.turnDesktopPage(-1)
            Keys.onRightPressed: if (view.canGoNext) page.pageState.turnDesktopPage(1)
            Keys.onEscapePressed: page.pageState.back()

            ListView {
                id: pager
                objectName: "reading-pager"
                anchors.fill: parent
                anchors.leftMargin: 52
                anchors.rightMargin: 52
                anchors.topMargin: readingContent.insetTop
                clip: true
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                preferredHighlightBegin: 0
                preferredHighlightEnd: width
                highlightMoveDuration: 250
                boundsBehavior: Flickable.DragOverBounds
                interactive: readingContent.view.pagerInteractive
                cacheBuffer: Math.max(0, width * 2)
                model: readingContent.pageCount + 2
                currentIndex: -1
                property bool ready: false

                delegate: Item {
                    id: slot
                    width: pager.width
                    height: pager.height
                    readonly property int pageIndex: index - 1
                    readonly property bool isPlaceholder: index === 0 || index > readingContent.pageCount

                    // Taps that no control of the page claims show or hide the controls.
                    TapHandler {
                        enabled: !slot.isPlaceholder
                        gesturePolicy: TapHandler.ReleaseWithinBounds
                        onTapped: page.pageState.pageTapped()
                    }

                    ReadingBookPlaceholder {
                        anchors.fill: parent
                        visible: slot.isPlaceholder
                        previous: index === 0
                        hasBook: index === 0 ? readingContent.view.hasPreBook : readingContent.view.hasNextBook
                    }
                    Loader {
                        anchors.fill: parent
                        active: !slot.isPlaceholder
                        sourceComponent: ReadingPageItem {
                            pageState: page.pageState
                            item: page.pageState.pageItem(slot.pageIndex)
                            pageData: page.pageState.pages[slot.pageIndex]
                            view: readingContent.view
                            isCurrent: slot.pageIndex === readingContent.view.currentPageIndex
                            shouldLoadImage: Math.abs(slot.pageIndex - readingContent.view.currentPageIndex) <= 5
                            showTextPanel: readingContent.subtitleShown
                            textPanelHeight: readingContent.view.subtitleHeight
                            subtitleFontSize: readingContent.subtitleFont
                            tablet: page.tablet
                            sideFraction: page.sideFraction
                        }
                    }
                }

                Component.onCompleted: {
                    const target = readingContent.view.currentPageIndex + 1
                    positionViewAtIndex(target, ListView.Beginning)
                    currentIndex = target
                    ready = true
                }
                onCurrentIndexChanged: if (ready && currentIndex >= 0) page.pageState.pagerIndexChanged(currentIndex)
                onContentXChanged: if (width > 0) page.pageState.updatePager((contentX - originX) / width, moving)
                onMovingChanged: if (width > 0) page.pageState.updatePager((contentX - originX) / width, moving)
            }

            Connections {
                target: page.pageState
                function onJumpTo(position) {
                    pager.highlightMoveDuration = 0
                    pager.currentIndex = position
                    pager.positionViewAtIndex(position, ListView.Beginning)
                    pager.highlightMoveDuration = 250
                }
                function onAnimateTo(position, durationMs, easeOut) {
                    pager.highlightMoveDuration = durationMs
                    pager.currentIndex = position
                }
            }

            ReadingRoundButton {
                objectName: "reading-previous-button"
                visible: !readingContent.view.guideLayerActive
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                icon: "chevron_left"
                tooltip: readingContent.view.previousTooltip
                enabled: readingContent.view.canGoPrevious
                onClicked: page.pageState.turnDesktopPage(-1)
            }
            ReadingRoundButton {
                objectName: "reading-next-button"
                visible: !readingContent.view.guideLayerActive
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                icon: "chevron_right"
                tooltip: readingContent.view.nextTooltip
                enabled: readingContent.view.canGoNext
                onClicked: page.pageState.turnDesktopPage(1)
            }

            ReadingOverlayButtons {
                id: overlay
                anchors.fill: parent
                pageState: page.pageState
                view: readingContent.view
                tablet: page.tablet
                sideFraction: page.sideFraction
                isCurrentPagePlaying: page.pageState.isCurrentPagePlaying
            }

            TextHintPanel {
                anchors.fill: parent
                pageState: page.pageState
                view: readingContent.view
                tablet: page.tablet
            }

            Loader {
                anchors.fill: parent
                active: readingContent.view.guideLayerActive
                sourceComponent: readingContent.view.guideShown ? guideComponent : blockerComponent
            }
            Component {
                id: guideComponent
                ReadingControlsGuide {
                    displayModeTarget: overlay.displayModeButton
                    autoPlayTarget: overlay.autoPlayButton
                    onConfirmed: page.pageState.completeGuide()
                }
            }
            Component {
                id: blockerComponent
                MouseArea {
                    objectName: "reading-guide-blocker"
                    hoverEnabled: true
                    onWheel: function(wheel) { wheel.accepted = true }
                }
            }
        }
    }

    // The layers over the content of a loaded book.
    ReadingAssessmentResultPanel {
        anchors.fill: parent
        pageState: page.pageState
        view: page.view
    }
    ReadingAssessmentFeedback {
        anchors.fill: parent
        pageState: page.pageState
        tablet: page.tablet
    }
    CompletionOverlay {
        anchors.fill: parent
        pageState: page.pageState
        completion: page.pageState ? page.pageState.completion : ({ visible: false })
    }

    // Downloading the book's files: a cover that takes every pointer input.
    Rectangle {
        objectName: "reading-resource-cover"
        anchors.fill: parent
        visible: page.view.kind === "loaded" && page.view.isLoadingResources
        color: Qt.rgba(0, 0, 0, 0.7)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
        }
        Column {
            anchors.centerIn: parent
            spacing: 16
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 72
                height: 72
                ProgressRing {
                    anchors.fill: parent
                    fraction: page.view.progressFraction !== undefined ? page.view.progressFraction : 0
                    trackColor: Qt.rgba(1, 1, 1, 0.25)
                    lineWidth: 5
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "reading-resource-percent"
                    anchors.centerIn: parent
                    text: (page.view.progressPercent !== undefined ? page.view.progressPercent : 0) + "%"
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.DemiBold
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "reading-resource-line"
                anchors.horizontalCenter: parent.horizontalCenter
                text: page.view.progressLine !== undefined ? page.view.progressLine : ""
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
        }
    }
}
