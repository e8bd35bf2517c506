import QtQuick
import Tavikora

// The controls over the reader's pages: the top bar (back, video, modes,
// settings, check-in), the bottom row (play, record, recording, score), the
// 翻译 button and, outside normal reading, the tool panel. Hidden controls
// slide off their edge and take no taps. Every tap goes to the page state.
Item {
    id: overlay
    property ReadingPageState pageState: null
    property var view: ({})
    property bool tablet: false
    property real sideFraction: 0
    property bool isCurrentPagePlaying: false

    readonly property alias displayModeButton: displayModeButton
    readonly property alias autoPlayButton: autoPlayButton

    readonly property real s: tablet ? 56 : 44
    readonly property bool shown: view.overlayVisible === true
    readonly property bool normal: view.readingMode === "normal"
    readonly property bool sideLayout: sideFraction > 0 && view.displayMode === "imageText" && view.readingMode !== "pointerRead"
    readonly property bool compactTop: sideLayout
    readonly property real bottomEdge: 6

    // Slides and fades its child; hidden items take no input.
    component Slide: Item {
        id: slide
        property bool shown: true
        property real hiddenDx: 0
        property real hiddenDy: 0
        property real shownProgress: shown ? 1 : 0
        Behavior on shownProgress { NumberAnimation { duration: 300; easing.type: Easing.InOutCubic } }
        opacity: shownProgress
        enabled: shown
        transform: Translate {
            x: (1 - slide.shownProgress) * slide.hiddenDx * slide.width
            y: (1 - slide.shownProgress) * slide.hiddenDy * slide.height
        }
    }

    // Top bar.
    Slide {
        id: topBar
        shown: overlay.shown
        objectName: "reading-top-bar"
        x: 16
        y: 0
        width: overlay.width - 32
        height: overlay.s
        hiddenDy: -1.3

        ReadingActionButton {
            id: backButton
            objectName: "reading-back-button"
            size: overlay.s
            icon: "arrow_back"
            label: ""
            onClicked: overlay.pageState.back()
        }
        ReadingActionButton {
            id: compactVideo
            objectName: "reading-video-button"
            x: backButton.width + 12
            visible: overlay.view.hasVideo === true && overlay.compactTop
            size: overlay.s
            icon: "play_circle"
            label: "视频"
            onClicked: overlay.pageState.video()
        }
        Flickable {
            id: modeScroll
            objectName: "reading-mode-row"
            readonly property real leadingSpace: backButton.width + 12 + (compactVideo.visible ? compactVideo.width + 12 : 0)
            x: leadingSpace
            width: Math.max(0, topBar.width - leadingSpace)
            height: overlay.s
            contentWidth: modeRow.width
            interactive: contentWidth > width
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            Row {
                id: modeRow
                x: Math.max(0, modeScroll.width - width)
                spacing: 12
                ReadingActionButton {
                    id: displayModeButton
                    objectName: "reading-display-mode-button"
                    visible: overlay.normal
                    size: overlay.s
                    textOnly: true
                    label: overlay.view.displayMode === "imageText" ? "图文\n模式" : "图片\n模式"
                    selected: overlay.view.displayMode === "imageText"
                    onClicked: overlay.pageState.toggleDisplayMode()
                }
                ReadingActionButton {
                    id: autoPlayButton
                    objectName: "reading-auto-play-button"
                    visible: overlay.normal
                    size: overlay.s
                    textOnly: true
                    label: "自动\n翻页"
                    selected: overlay.view.autoPlayEnabled === true
                    onClicked: overlay.pageState.toggleAutoPlay()
                }
                ReadingActionButton {
                    objectName: "reading-pointer-read-button"
                    visible: overlay.normal && overlay.view.hasPointerAreas === true
                    size: overlay.s
                    icon: "touch_app"
                    label: "点读"
                    onClicked: overlay.pageState.pointerRead()
                }
                ReadingActionButton {
                    objectName: "reading-pointer-mode-button"
                    visible: !overlay.normal
                    size: overlay.s
                    icon: "touch_app"
                    label: "点读"
                    selected: overlay.view.readingMode === "pointerRead"
                    onClicked: overlay.pageState.pointerMode()
                }
                ReadingActionButton {
                    objectName: "reading-continuous-mode-button"
                    visible: !overlay.normal
                    size: overlay.s
                    icon: "menu_book"
                    label: "连读"
                    selected: overlay.view.readingMode === "continuousRead"
                    onClicked: overlay.pageState.continuousMode()
                }
                ReadingActionButton {
                    objectName: "reading-mode-done-button"
                    visible: !overlay.normal
                    size: overlay.s
                    icon: "check"
                    label: "完成"
                    onClicked: overlay.pageState.readingModeDone()
                }
                ReadingActionButton {
                    objectName: "reading-settings-button"
                    size: overlay.s
                    icon: "settings"
                    label: "设置"
                    onClicked: overlay.pageState.openSettings()
                }
                ReadingActionButton {
                    objectName: "reading-check-in-button"
                    visible: overlay.normal && overlay.view.showCheckIn === true
                    size: overlay.s
                    icon: "check_circle"
                    label: "打卡"
                    onClicked: overlay.pageState.checkIn()
                }
            }
        }
    }

    // The video button in its own row under the top bar.
    Slide {
        shown: overlay.shown
        x: 16
        y: overlay.s + 12
        width: overlay.s
        height: overlay.s
        hiddenDx: -1.5
        visible: overlay.view.hasVideo === true && !overlay.compactTop
        ReadingActionButton {
            objectName: "reading-video-row-button"
            size: overlay.s
            icon: "play_circle"
            label: "视频"
            onClicked: overlay.pageState.video()
        }
    }

    // The bottom row of tools.
    Slide {
        id: bottomRow
        shown: overlay.shown
        objectName: "reading-bottom-row"
        readonly property real bandLeft: 52
        readonly property real bandWidth: Math.max(0, overlay.width - 104)
        readonly property real columnWidth: bandWidth * overlay.sideFraction
        width: overlay.sideLayout ? columnWidth : overlay.width
        x: overlay.sideLayout ? bandLeft + bandWidth - columnWidth : 0
        y: overlay.height - overlay.bottomEdge - 56
        height: 56
        hiddenDy: 1.3
        visible: toolRow.visibleChildren.length > 0

        Flickable {
            anchors.fill: parent
            contentWidth: toolRow.width
            interactive: contentWidth > width
            clip: overlay.sideLayout
            Row {
                id: toolRow
                x: Math.max(0, (bottomRow.width - width) / 2)
                spacing: 12
                ReadingCircleButton {
                    objectName: "reading-play-pause-button"
                    visible: overlay.view.showPlayPauseButton === true || !overlay.normal
                    // What the page does now: ⏸ while it narrates, also when it turns by itself.
                    icon: overlay.isCurrentPagePlaying ? "pause" : "play_arrow"
                    onClicked: overlay.normal ? overlay.pageState.playPause() : overlay.pageState.toolPlay()
                }
                ReadingCircleButton {
                    objectName: "reading-record-button"
                    visible: overlay.view.showRecordButton === true || !overlay.normal
                    icon: "mic"
                    pulsing: overlay.view.isRecording === true
                    onClicked: overlay.pageState.toolRecord()
                }
                ReadingCircleButton {
                    objectName: "reading-tool-panel-toggle"
                    visible: overlay.sideLayout && !overlay.normal
                    size: overlay.s * 0.95
                    anchors.verticalCenter: parent.verticalCenter
                    icon: overlay.view.toolPanelExpanded === true ? "keyboard_arrow_down" : "build"
                    onClicked: overlay.pageState.toggleToolPanel()
                }
                ReadingCircleButton {
                    objectName: "reading-play-recording-button"
                    visible: overlay.view.showPlayRecordingButton === true
                             || (overlay.sideLayout && !overlay.normal && overlay.view.toolPanelExpanded === true)
                    size: overlay.s * 0.95
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: overlay.view.hasRecording === true
                    icon: overlay.view.isPlayingRecording === true ? "pause" : "library_music"
                    onClicked: overlay.pageState.toolPlayRecording()
                }
                ReadingScoreButton {
                    visible: overlay.sideLayout && (overlay.view.showAssessmentResultButton === true
                             || (!overlay.normal && overlay.view.toolPanelExpanded === true))
                    size: overlay.s
                    anchors.verticalCenter: parent.verticalCenter
                    scoreLabel: overlay.view.scoreLabel || ""
                    hasResult: overlay.view.hasAssessment === true
                    onClicked: overlay.pageState.showAssessment()
                }
            }
        }
    }

    // The score button at the left, outside the side column.
    Slide {
        shown: overlay.shown
        x: 16
        y: overlay.height - overlay.bottomEdge - height
        width: overlay.s
        height: overlay.s
        hiddenDy: 1.3
        visible: !overlay.sideLayout && overlay.view.showAssessmentResultButton === true
        ReadingScoreButton {
            objectName: "reading-score-button"
            size: overlay.s
            scoreLabel: overlay.view.scoreLabel || ""
            hasResult: overlay.view.hasAssessment === true
            onClicked: overlay.pageState.showAssessment()
        }
    }

    // 翻译: the text hint panel.
    Slide {
        shown: overlay.shown
        x: overlay.width - 16 - width
        y: overlay.height - overlay.bottomEdge - height
        width: overlay.s
        height: overlay.s
        hiddenDy: 1.3
        visible: overlay.view.showHintButton === true
        ReadingActionButton {
            objectName: "reading-hint-button"
            size: overlay.s
            icon: "lightbulb"
            label: "翻译"
            onClicked: overlay.pageState.toggleHint()
        }
    }

    // The tool panel, outside normal reading and the side column.
    Slide {
        shown: overlay.shown
        x: 16
        y: overlay.height - overlay.bottomEdge - height
        width: toolPanel.width
        height: toolPanel.height
        hiddenDy: 1.3
        visible: !overlay.normal && !overlay.sideLayout
        Row {
            id: toolPanel
            spacing: 4
            Column {
                anchors.bottom: parent.bottom
                spacing: 4
                ReadingCircleButton {
                    objectName: "pointer-listening-practice-toggle"
                    visible: overlay.view.toolPanelExpanded === true && overlay.view.isPointerReadMode === true
                    size: overlay.s * 0.95
                    label: "听力"
                    selected: overlay.view.pointerListeningPracticeEnabled === true
                    onClicked: overlay.pageState.toggleListeningPractice()
                }
                ReadingCircleButton {
                    objectName: "reading-pointer-translation-toggle"
                    visible: overlay.view.toolPanelExpanded === true && overlay.view.isPointerReadMode === true
                    size: overlay.s * 0.95
                    enabled: overlay.view.pointerListeningPracticeEnabled !== true
                    icon: "translate"
                    selected: overlay.view.pointerShowTranslation === true
                    onClicked: overlay.pageState.togglePointerTranslation()
                }
                ReadingCircleButton {
                    visible: overlay.view.toolPanelExpanded === true
                    size: overlay.s * 0.95
                    enabled: overlay.view.hasRecording === true
                    icon: overlay.view.isPlayingRecording === true ? "pause" : "library_music"
                    onClicked: overlay.pageState.toolPlayRecording()
                }
                ReadingCircleButton {
                    objectName: "reading-tool-panel-button"
                    size: overlay.s * 0.95
                    icon: overlay.view.toolPanelExpanded === true ? "keyboard_arrow_down" : "build"
                    onClicked: overlay.pageState.toggleToolPanel()
                }
            }
            ReadingScoreButton {
                anchors.bottom: parent.bottom
                visible: overlay.view.toolPanelExpanded === true
                size: overlay.s
                scoreLabel: overlay.view.scoreLabel || ""
                hasResult: overlay.view.hasAssessment === true
                onClicked: overlay.pageState.showAssessment()
            }
        }
    }
}
