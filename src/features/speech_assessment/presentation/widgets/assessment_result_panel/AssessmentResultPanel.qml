import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavikora

// One finished evaluation: the total in a ring, the two audio buttons, the
// auto-show switch and, per word, its score and phoneme table. The host owns
// every value shown here and receives every tap; the panel changes nothing
// itself. `isDialog` picks the centred dialog's frame (480 wide, a close
// button) or the bottom sheet's (full width, a drag handle).
//
// `result` is the map AssessmentResultView builds from a result (null: none).
// An action left null is absent: its button is dimmed and does nothing.
Item {
    id: panel

    property var result: null
    property bool autoShowEnabled: false
    property var playReferenceAction: null
    property var playRecordingAction: null
    property bool isReferencePlaying: false
    property bool isRecordingPlaying: false
    property bool isDialog: false
    // The system's bottom inset (none on the desktop); the top one is not kept clear.
    property real bottomInset: 0

    signal toggleAutoShow()
    signal close()

    readonly property bool hasResult: result !== null && result !== undefined
    readonly property bool shown: visible && hasResult
    readonly property real maxHeight: AssessmentResultView.panelMaxHeight(Window.height)
    readonly property color liveColor: AssessmentResultView.liveButtonColor

    implicitWidth: shown ? (isDialog ? 480 : (parent ? parent.width : 0)) : 0
    implicitHeight: shown ? Math.min(maxHeight, frame.naturalHeight) : 0

    Item {
        objectName: "assessment-result-panel-hidden"
        visible: !panel.hasResult
        width: 0
        height: 0
    }

    Item {
        id: frame
        objectName: "assessment-result-panel-content"
        visible: panel.hasResult
        width: panel.width
        height: panel.height
        readonly property real naturalHeight: header.y + header.height + body.implicitHeight + 24 + panel.bottomInset

        Rectangle {
            anchors.fill: parent
            radius: 16
            color: "white"
        }
        Rectangle {
            // The sheet sits on the window's bottom edge: square corners there.
            visible: !panel.isDialog
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: Math.min(16, parent.height)
            color: "white"
        }

        Rectangle {
            objectName: "assessment-result-panel-handle"
            visible: !panel.isDialog
            width: 36
            height: 4
            radius: 2
            y: 8
            anchors.horizontalCenter: parent.horizontalCenter
            color: "#FFE0E0E0"
        }

        Item {
            id: header
            y: panel.isDialog ? 4 : 16
            width: parent.width
            height: 48
            Text {
                objectName: "assessment-result-panel-title"
                anchors.centerIn: parent
                text: "发音测评"
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "assessment-result-panel-close"
                visible: panel.isDialog
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                radius: 18
                color: closeMouse.containsMouse ? "#FFF3F4F6" : "transparent"
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 22; color: AppColors.textSecondary }
                MouseArea {
                    id: closeMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: panel.close()
                }
                ToolTip.visible: closeMouse.containsMouse
                ToolTip.text: "关闭"
                ToolTip.delay: 500
            }
        }

        Flickable {
            anchors.fill: parent
            anchors.topMargin: header.y + header.height
            anchors.bottomMargin: panel.bottomInset
            contentWidth: width
            contentHeight: body.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            Column {
                id: body
                x: 16
                width: parent.width - 32
                spacing: 16

                Item {
                    width: parent.width
                    height: 28
                    Item {
                        objectName: "assessment-auto-show-toggle"
                        anchors.right: parent.right
                        width: toggleRow.width
                        height: parent.height
                        Row {
                            id: toggleRow
                            spacing: 8
                            height: parent.height
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "自动弹出"
                                color: AppColors.textSecondary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 13
                            }
                            Rectangle {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 36
                                height: 20
                                radius: 10
                                color: panel.autoShowEnabled ? AppColors.brandPrimary : "#FFD1D5DB"
                                Rectangle {
                                    objectName: "assessment-auto-show-knob"
                                    width: 16
                                    height: 16
                                    radius: 8
                                    y: 2
                                    x: panel.autoShowEnabled ? parent.width - width - 2 : 2
                                    Behavior on x { NumberAnimation { duration: 200 } }
                                    color: "white"
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: panel.toggleAutoShow()
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: buttons.height
                    Flow {
                        id: buttons
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, referenceButton.width + spacing + recordingButton.width)
                        spacing: 12
                        AudioPill {
                            id: referenceButton
                            objectName: "assessment-play-reference"
                            label: "发音示范"
                            action: panel.playReferenceAction
                            playing: panel.isReferencePlaying
                        }
                        AudioPill {
                            id: recordingButton
                            objectName: "assessment-play-recording"
                            label: "我的发音"
                            action: panel.playRecordingAction
                            playing: panel.isRecordingPlaying
                        }
                    }
                }

                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Item {
                        width: 80
                        height: 80
                        ProgressRing {
                            anchors.fill: parent
                            lineWidth: 4
                            inset: 4
                            fraction: panel.hasResult ? panel.result.fraction : 0
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "assessment-total-score"
                            anchors.centerIn: parent
                            text: panel.hasResult ? panel.result.total : ""
                            color: AppColors.brandPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 26
                            font.weight: Font.Bold
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "总分"
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                }

                Repeater {
                    model: panel.hasResult ? panel.result.words : []
                    WordBlock {
                        required property var modelData
                        width: body.width
                        word: modelData
                    }
                }
            }
        }
    }

    component AudioPill: Rectangle {
        id: pill
        property string label: ""
        property var action: null
        property bool playing: false
        readonly property bool live: typeof action === "function"
        readonly property color ink: live ? panel.liveColor : "#FF9CA3AF"
        width: pillRow.width + 32
        height: 36
        radius: 18
        color: live ? Qt.rgba(ink.r, ink.g, ink.b, 0.1) : "#FFF3F4F6"
        border.color: live ? ink : "#FFE5E7EB"
        Row {
            id: pillRow
            anchors.centerIn: parent
            spacing: 6
            MaterialIcon {
                objectName: pill.objectName + "-icon"
                anchors.verticalCenter: parent.verticalCenter
                name: pill.playing ? "pause" : "volume_up"
                size: 20
                color: pill.ink
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: pill.label
                color: pill.ink
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.Medium
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: pill.live
            onClicked: pill.action()
        }
    }

    component WordBlock: Column {
        id: block
        property var word: ({})
        readonly property var phonemes: word.phonemes || []
        spacing: 8
        Rectangle {
            objectName: "assessment-word-rule"
            width: parent.width
            height: 1
            color: "#FFF3F4F6"
        }
        RowLayout {
            width: parent.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                objectName: "assessment-word-content"
                Layout.fillWidth: true
                text: block.word.content
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.brandPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
                font.weight: Font.Bold
            }
            Text {
                textFormat: Text.PlainText
                visible: block.word.syllable !== ""
                Layout.preferredWidth: Math.min(implicitWidth, block.width * 0.4)
                text: block.word.syllable
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
            }
            Text {
                textFormat: Text.PlainText
                objectName: "assessment-word-score"
                text: block.word.score + "分"
                color: AppColors.brandPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
        }
        Row {
            objectName: "assessment-phoneme-heading"
            visible: block.phonemes.length > 0
            width: parent.width
            height: 24
            Repeater {
                model: [["音素", Text.AlignLeft], ["发音判断", Text.AlignHCenter], ["得分", Text.AlignRight]]
                Text {
                    textFormat: Text.PlainText
                    required property var modelData
                    width: block.width / 3
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: modelData[1]
                    text: modelData[0]
                    color: AppColors.textHint
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
            }
        }
        Column {
            width: parent.width
            Repeater {
                model: block.phonemes
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "assessment-phoneme-row-" + index
                    width: block.width
                    height: 32
                    radius: 6
                    color: index % 2 === 0 ? "#FFF0FDF6" : "white"
                    Text {
                        textFormat: Text.PlainText
                        x: 8
                        width: parent.width / 3 - 8
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.symbol
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "assessment-phoneme-label"
                        x: parent.width / 3
                        width: parent.width / 3
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.label
                        color: modelData.color
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "assessment-phoneme-score"
                        x: parent.width * 2 / 3
                        width: parent.width / 3 - 8
                        height: parent.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        text: modelData.score
                        color: modelData.color
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.Bold
                    }
                }
            }
        }
    }
}
