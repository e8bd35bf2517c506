import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The three choice modes: the progress header, the prompt (the word, its
// meaning, or the audio bars), the phonetic line with the pronunciation
// button, four option cards and 提示. Everything goes through its
// ChoicePracticePageState.
Rectangle {
    id: page
    objectName: "choice-practice-page"
    color: AppColors.pageBackground

    property ChoicePracticePageState pageState: null
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property color brand: AppColors.brandPrimary
    readonly property color brandTint: Qt.rgba(brand.r, brand.g, brand.b, 0.08)

    // The start waits for the first frame.
    Timer {
        interval: 0
        running: page.pageState !== null
        onTriggered: page.pageState.start()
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
        contentHeight: Math.max(height, column.implicitHeight + 32)
        clip: true

        Column {
            id: column
            x: 16
            width: area.width - 32
            // The prompt, the options and the hint spread over the visible height.
            readonly property real gap: Math.max(16, (area.height - prompt.height - grid.height - hintRow.height) / 4)
            topPadding: gap
            spacing: gap

            Column {
                id: prompt
                width: parent.width
                spacing: 16
                Item {
                    width: parent.width
                    height: page.pageState && page.pageState.promptKind === "bars" ? 72 : promptText.height
                    FreePracticeAudioBars {
                        anchors.centerIn: parent
                        visible: page.pageState !== null && page.pageState.promptKind === "bars"
                        playing: page.pageState !== null && page.pageState.audioPlaying
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: page.pageState !== null && page.pageState.promptKind === "text"
                        spacing: 12
                        Rectangle { width: 24; height: 2; color: Qt.rgba(page.brand.r, page.brand.g, page.brand.b, 0.3); anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            id: promptText
                            textFormat: Text.PlainText
                            objectName: "choice-practice-prompt"
                            width: Math.min(implicitWidth, column.width - 72)
                            text: page.pageState ? page.pageState.promptText : ""
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            color: AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: page.wide ? 52 : 36
                            font.bold: true
                        }
                        Rectangle { width: 24; height: 2; color: Qt.rgba(page.brand.r, page.brand.g, page.brand.b, 0.3); anchors.verticalCenter: parent.verticalCenter }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    Text {
                        textFormat: Text.PlainText
                        objectName: "choice-practice-phonetic"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, column.width - 64)
                        text: page.pageState ? page.pageState.phoneticLine : ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: page.wide ? 28 : 20
                        font.weight: Font.Medium
                    }
                    RoundButton {
                        objectName: "choice-practice-audio-button"
                        width: 52
                        height: 52
                        enabled: page.pageState !== null && page.pageState.audioEnabled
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
                }
            }

            Grid {
                id: grid
                objectName: "choice-practice-option-grid"
                width: parent.width
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                Repeater {
                    id: optionCards
                    model: page.pageState ? page.pageState.options : []
                    delegate: Rectangle {
                        id: card
                        required property int index
                        required property var modelData
                        objectName: "choice-practice-option-" + index
                        width: (grid.width - grid.columnSpacing) / 2
                        // Both cards of a row take the taller one's height.
                        readonly property real labelHeight: label.implicitHeight
                        readonly property Item partner: optionCards.itemAt(index % 2 === 0 ? index + 1 : index - 1)
                        height: Math.max(page.wide ? 112 : 104, labelHeight + 32,
                                         partner ? partner.labelHeight + 32 : 0)
                        radius: 12
                        color: modelData.mark === "correct" ? AppColors.wordAnswerCorrectBackground
                             : modelData.mark === "wrong" ? AppColors.wordAnswerIncorrectBackground : "white"
                        border.width: 1
                        border.color: modelData.mark === "correct" ? page.brand
                                    : modelData.mark === "wrong" ? "#ED6E4E" : "#F3F4F6"
                        opacity: modelData.eliminated ? 0.24 : 1
                        Behavior on opacity { NumberAnimation { duration: 180 } }
                        Text {
                            id: label
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            x: 12
                            width: parent.width - 24 - (markIcon.visible ? 32 : 0)
                            text: card.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            maximumLineCount: 4
                            elide: Text.ElideRight
                            lineHeight: 1.35
                            color: AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: page.wide ? 24 : 17
                            font.weight: Font.Medium
                        }
                        MaterialIcon {
                            id: markIcon
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            visible: card.modelData.mark !== ""
                            name: card.modelData.mark === "correct" ? "check_circle" : "cancel"
                            size: 24
                            color: card.modelData.mark === "correct" ? page.brand : "#ED6E4E"
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: card.modelData.tappable
                            onClicked: page.pageState.selectOption(card.index)
                        }
                    }
                }
            }

            Item {
                id: hintRow
                width: parent.width
                height: 44
                Button {
                    objectName: "choice-practice-hint-button"
                    anchors.right: parent.right
                    width: 112
                    height: 44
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
}
