import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// 跟读对比: the header, the word with its meaning and the status line of the
// attempt, the four controls (标准发音, record, 我的录音, 测评) and the next
// button. Taps go to the controller (pageState.bloc); the one-shot effects
// (snack bars, result panel, membership and completion routes) are the page
// state's.
Rectangle {
    id: page
    objectName: "follow-compare-page"
    color: AppColors.pageBackground

    property FollowComparePageState pageState: null
    readonly property var bloc: pageState ? pageState.bloc : null
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property color brand: AppColors.brandPrimary
    readonly property color errorColor: "#FFED6E4E"
    readonly property var word: bloc ? bloc.currentWord : ({})
    readonly property string phase: bloc ? bloc.phase : "idle"

    // The start waits for the first frame.
    Timer {
        interval: 0
        running: page.pageState !== null
        onTriggered: page.pageState.start()
    }

    FreePracticeProgressHeader {
        id: header
        objectName: "follow-compare-header"
        width: parent.width
        currentIndex: page.bloc ? page.bloc.currentIndex : 0
        total: page.bloc ? page.bloc.wordCount : 0
        exitAction: function() { page.pageState.exit() }
    }

    Item {
        id: body
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 680)

        Item {
            id: wordArea
            anchors.top: parent.top
            anchors.bottom: controls.top
            anchors.bottomMargin: 16
            width: parent.width
            clip: true

            Column {
                id: wordColumn
                x: 20
                width: parent.width - 40
                y: Math.max(0, (wordArea.height - height) / 2)
                spacing: 12

                Text {
                    textFormat: Text.PlainText
                    objectName: "follow-compare-word"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.word.word || ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.wide ? 52 : 40
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "follow-compare-phonetic"
                    width: parent.width
                    visible: text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: page.word.phonetic || ""
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.wide ? 22 : 18
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "follow-compare-meaning"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.word.meaning || ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.wide ? 20 : 16
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "follow-compare-status"
                    width: parent.width
                    topPadding: 8
                    horizontalAlignment: Text.AlignHCenter
                    text: page.bloc ? page.bloc.statusText : ""
                    wrapMode: Text.Wrap
                    color: page.phase === "failed" ? page.errorColor : AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                }
            }
        }

        Row {
            id: controls
            objectName: "follow-compare-controls"
            anchors.bottom: nextButton.top
            anchors.bottomMargin: 24
            x: 16
            width: parent.width - 32

            ControlSlot {
                id: referenceSlot
                objectName: "follow-compare-reference-button"
                label: "标准发音"
                enabled: page.bloc !== null && page.bloc.canPlayReference
                onTapped: page.bloc.playReference()
                MaterialIcon {
                    anchors.centerIn: parent
                    name: page.bloc && page.bloc.referencePlaying ? "stop" : "volume_up"
                    size: 28
                    color: referenceSlot.enabled ? page.brand : AppColors.textHint
                }
            }
            ControlSlot {
                id: recordSlot
                objectName: "follow-compare-record-button"
                label: page.bloc ? page.bloc.recordLabel : "录音"
                labelObjectName: "follow-compare-record-label"
                faceSize: 72
                enabled: page.bloc !== null && page.bloc.canRecord
                onTapped: page.bloc.toggleRecord()
                RecordButton {
                    objectName: "follow-compare-record-face"
                    anchors.fill: parent
                    active: recordSlot.enabled
                    blinking: page.phase === "recording"
                    showProgress: page.bloc !== null && page.bloc.busy
                    icon: page.phase === "recording" ? "stop" : page.phase === "failed" ? "replay" : "mic"
                }
            }
            ControlSlot {
                id: recordingSlot
                objectName: "follow-compare-recording-button"
                label: "我的录音"
                enabled: page.bloc !== null && page.bloc.canPlayRecording
                onTapped: page.bloc.playRecording()
                MaterialIcon {
                    anchors.centerIn: parent
                    name: page.bloc && page.bloc.recordingPlaying ? "pause" : "play_arrow"
                    size: 30
                    color: recordingSlot.enabled ? page.brand : AppColors.textHint
                }
            }
            ControlSlot {
                id: scoreSlot
                objectName: "follow-compare-score-button"
                label: "测评"
                enabled: page.bloc !== null && page.bloc.canShowScore
                faceRadius: 14
                onTapped: page.bloc.requestResultPanel()
                Text {
                    textFormat: Text.PlainText
                    objectName: "follow-compare-score-text"
                    anchors.centerIn: parent
                    text: page.bloc ? page.bloc.scoreText : "--"
                    color: scoreSlot.enabled ? page.brand : AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 20
                    font.bold: true
                }
            }
        }

        FreePracticePrimaryButton {
            id: nextButton
            objectName: "follow-compare-next-button"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            x: 24
            width: parent.width - 48
            label: page.bloc ? page.bloc.nextLabel : "下一题"
            pressedAction: page.bloc !== null && page.bloc.canGoNext ? function() { page.bloc.next() } : null
        }
    }

    // One control: its face (56 round, or as given), the label under it, and
    // the label as tooltip. Children go onto the face.
    component ControlSlot: Item {
        id: slot
        property string label: ""
        property string labelObjectName: ""
        property real faceSize: 56
        property real faceRadius: faceSize / 2
        default property alias faceContent: face.data
        signal tapped()

        width: parent ? parent.width / 4 : 0
        height: 72 + 8 + 20

        Rectangle {
            id: face
            width: slot.faceSize
            height: slot.faceSize
            radius: slot.faceRadius
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: labelText.top
            anchors.bottomMargin: 8
            color: slot.faceSize > 56 ? "transparent"
                                      : slot.enabled ? Qt.rgba(page.brand.r, page.brand.g, page.brand.b, 0.1) : "#FFE5E7EB"
            MouseArea {
                id: faceMouse
                anchors.fill: parent
                hoverEnabled: true
                enabled: slot.enabled
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: slot.tapped()
            }
            ToolTip.visible: faceMouse.containsMouse
            ToolTip.text: slot.label
            ToolTip.delay: 500
        }
        Text {
            id: labelText
            textFormat: Text.PlainText
            objectName: slot.labelObjectName
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            horizontalAlignment: Text.AlignHCenter
            text: slot.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: slot.enabled ? AppColors.textPrimary : AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }

    // The circular record button: a ring and an icon that pulse while
    // recording (0.35 to 1, reversing every 700 ms), a spinner while busy.
    component RecordButton: Item {
        id: record
        property bool active: true
        property bool blinking: false
        property bool showProgress: false
        property string icon: "mic"
        property real pulse: 1

        onBlinkingChanged: {
            if (blinking) {
                blink.start()
            } else {
                blink.stop()
                pulse = 1
            }
        }
        Component.onCompleted: if (blinking) blink.start()

        SequentialAnimation {
            id: blink
            loops: Animation.Infinite
            NumberAnimation { target: record; property: "pulse"; from: 1; to: 0.35; duration: 700 }
            NumberAnimation { target: record; property: "pulse"; from: 0.35; to: 1; duration: 700 }
        }

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: record.active ? page.brand : "#FFD1D5DB"
            opacity: record.pulse
        }
        Rectangle {
            anchors.fill: parent
            anchors.margins: 5
            radius: width / 2
            color: "transparent"
            border.width: 2
            border.color: "white"
            opacity: record.pulse
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: !record.showProgress
            name: record.icon
            size: 34
            color: record.active ? "white" : "#FFF3F4F6"
            opacity: record.pulse
        }
        BusyIndicator {
            anchors.centerIn: parent
            visible: record.showProgress
            running: visible
            width: 28
            height: 28
        }
    }
}
