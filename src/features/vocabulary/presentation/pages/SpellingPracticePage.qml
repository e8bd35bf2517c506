import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Spelling: the progress header, the word as letter slots with a blinking
// cursor, the pronunciation button, the meaning, the verdict line and 提示.
// Typing goes to a hidden letters-only field that the state re-syncs.
Rectangle {
    id: page
    objectName: "spelling-practice-page"
    color: AppColors.pageBackground

    property SpellingPracticePageState pageState: null
    readonly property bool large: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property color brand: AppColors.brandPrimary
    readonly property color brandTint: Qt.rgba(brand.r, brand.g, brand.b, 0.08)
    readonly property color wrongColor: "#ED6E4E"
    property real cursorOpacity: 1

    function requestKeyboard() {
        field.forceActiveFocus()
        Qt.inputMethod.show()
    }

    // The start waits for the first frame.
    Timer {
        interval: 0
        running: page.pageState !== null
        onTriggered: page.pageState.start()
    }

    SequentialAnimation on cursorOpacity {
        loops: Animation.Infinite
        running: page.pageState !== null && page.pageState.phase === "answering"
        NumberAnimation { from: 1; to: 0; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0; to: 1; duration: 700; easing.type: Easing.InOutQuad }
    }

    Connections {
        target: page.pageState
        function onViewChanged() {
            if (field.text !== page.pageState.input) {
                field.text = page.pageState.input
                field.cursorPosition = field.text.length
            }
        }
        function onKeyboardRequested() { Qt.callLater(page.requestKeyboard) }
    }

    FreePracticeProgressHeader {
        id: header
        width: parent.width
        currentIndex: page.pageState ? page.pageState.currentIndex : 0
        total: page.pageState ? page.pageState.total : 0
        exitAction: function() { page.pageState.exit() }
        skipAction: function() { page.pageState.skip() }
    }

    Flickable {
        id: area
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 680)
        visible: page.pageState !== null && page.pageState.hasWords
        contentHeight: Math.max(height - 32, column.implicitHeight + 32)
        clip: true

        Column {
            id: column
            x: 16
            width: area.width - 32
            readonly property real gap: Math.max(16, (area.height - 32 - letters.height - audio.height - meaning.height
                                                      - verdictRow.height - hintRow.height) / 6)
            topPadding: gap
            spacing: gap

            Column {
                id: letters
                objectName: "spelling-practice-letter-boxes"
                width: parent.width
                spacing: 8
                Repeater {
                    model: page.pageState ? page.pageState.cellLines(page.pageState.cells, letters.width, page.large) : []
                    delegate: Row {
                        required property var modelData
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 8
                        Repeater {
                            model: parent.modelData
                            delegate: Item {
                                id: cell
                                required property var modelData
                                readonly property bool isSlot: modelData.kind === "slot"
                                width: modelData.width
                                height: page.large ? 96 : 52
                                Rectangle {
                                    objectName: cell.isSlot ? "spelling-practice-letter-" + cell.modelData.slot : ""
                                    visible: cell.isSlot
                                    anchors.fill: parent
                                    radius: 12
                                    border.width: 1
                                    readonly property string verdict: page.pageState ? page.pageState.verdict : ""
                                    color: verdict === "correct" ? AppColors.wordAnswerCorrectBackground
                                         : verdict === "wrong" ? AppColors.wordAnswerIncorrectBackground : "white"
                                    border.color: verdict === "correct" ? page.brand
                                                : verdict === "wrong" ? page.wrongColor
                                                : cell.modelData.active ? page.brand : "#E5E7EB"
                                    Behavior on color { ColorAnimation { duration: 180 } }
                                    Behavior on border.color { ColorAnimation { duration: 180 } }
                                    Text {
                                        textFormat: Text.PlainText
                                        anchors.centerIn: parent
                                        text: cell.modelData.text
                                        color: cell.modelData.hinted ? page.brand : AppColors.textPrimary
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: page.large ? 36 : 16
                                        font.weight: page.large ? Font.Bold : Font.DemiBold
                                    }
                                    Rectangle {
                                        objectName: cell.isSlot ? "spelling-practice-cursor-" + cell.modelData.slot : ""
                                        visible: cell.modelData.active && cell.modelData.text === ""
                                        anchors.centerIn: parent
                                        width: 2
                                        height: page.large ? 52 : 28
                                        color: page.brand
                                        opacity: page.cursorOpacity
                                    }
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    visible: cell.modelData.kind === "char"
                                    anchors.centerIn: parent
                                    text: cell.modelData.text
                                    color: AppColors.textPrimary
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: page.large ? 36 : 28
                                    font.bold: true
                                }
                            }
                        }
                    }
                }
                TapHandler { onTapped: page.requestKeyboard() }
            }

            RoundButton {
                id: audio
                objectName: "spelling-practice-audio-button"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 52
                height: 52
                enabled: page.pageState !== null && page.pageState.audioEnabled
                focusPolicy: Qt.NoFocus
                ToolTip.text: "播放单词发音"
                ToolTip.visible: hovered
                background: Rectangle { radius: 26; color: parent.enabled ? page.brandTint : "#E5E7EB" }
                contentItem: MaterialIcon {
                    name: page.pageState && page.pageState.audioPlaying ? "graphic_eq" : "volume_up"
                    size: 26
                    color: parent.enabled ? page.brand : AppColors.textHint
                }
                onClicked: page.pageState.playAudio()
            }

            Text {
                id: meaning
                textFormat: Text.PlainText
                objectName: "spelling-practice-meaning"
                width: parent.width
                text: page.pageState ? page.pageState.meaning : ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: page.large ? 52 : 15
                font.bold: page.large
            }

            Item {
                id: verdictRow
                width: parent.width
                height: 32
                readonly property string verdict: page.pageState ? page.pageState.verdict : ""
                Row {
                    objectName: "spelling-practice-verdict"
                    visible: verdictRow.verdict !== ""
                    anchors.centerIn: parent
                    spacing: 6
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: verdictRow.verdict === "correct" ? "check_circle" : "cancel"
                        size: 22
                        color: verdictRow.verdict === "correct" ? page.brand : page.wrongColor
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "spelling-practice-verdict-text"
                        anchors.verticalCenter: parent.verticalCenter
                        text: verdictRow.verdict === "correct" ? "拼写正确" : "再试一次"
                        color: verdictRow.verdict === "correct" ? page.brand : page.wrongColor
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                }
            }

            Item {
                id: hintRow
                width: parent.width
                height: 44
                Button {
                    objectName: "spelling-practice-hint-button"
                    anchors.right: parent.right
                    width: 112
                    height: 44
                    focusPolicy: Qt.NoFocus
                    enabled: page.pageState !== null && page.pageState.hintEnabled
                    background: Rectangle {
                        radius: 22
                        color: parent.enabled ? page.brandTint : "#F3F4F6"
                        border.width: 1
                        border.color: parent.enabled ? page.brand : "#E5E7EB"
                    }
                    contentItem: Row {
                        spacing: 4
                        leftPadding: 22
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "lightbulb"
                            size: 20
                            color: parent.parent.enabled ? page.brand : AppColors.textHint
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "提示"
                            color: parent.parent.enabled ? page.brand : AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 15
                        }
                    }
                    onClicked: page.pageState.hint()
                }
            }
        }
    }

    // Takes the typing only: letters, at most the free slots (cut after the
    // filter, so a pasted "c-a t!" still gives "cat").
    TextInput {
        id: field
        objectName: "spelling-practice-keyboard-input"
        width: 1
        height: 1
        opacity: 0
        activeFocusOnPress: false
        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhPreferLatin
        onTextChanged: {
            if (!page.pageState)
                return
            const allowed = page.pageState.fieldText(text)
            if (allowed !== text) {
                text = allowed
                return
            }
            page.pageState.changeInput(text)
        }
        onActiveFocusChanged: if (page.pageState) page.pageState.setFieldFocused(activeFocus)
    }
}
