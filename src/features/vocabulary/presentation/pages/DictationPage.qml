import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Dictation: the progress header, the practice area (status or, once tapped,
// the word; the failure row in phase failed), 设置 / 列表 and the previous /
// pause-continue / next controls. Everything goes through its DictationPageState.
Rectangle {
    id: page
    objectName: "dictation-page"
    color: AppColors.pageBackground

    property DictationPageState pageState: null
    readonly property bool large: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property color brand: AppColors.brandPrimary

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
    }

    Column {
        id: body
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 680)
        visible: page.pageState !== null

        Item {
            id: area
            objectName: "dictation-practice-area"
            width: parent.width
            height: Math.max(160, body.height - utility.height - controls.height)
            readonly property bool failed: page.pageState !== null && page.pageState.phase === "failed"

            MouseArea {
                objectName: "dictation-practice-tap"
                anchors.fill: parent
                enabled: !area.failed
                onClicked: page.pageState.toggleReveal()
            }

            // Failed: what went wrong, 重试 and 跳过.
            Column {
                objectName: "dictation-failure"
                visible: area.failed
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 16
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "volume_off"
                    size: page.large ? 72 : 56
                    color: "#F59E0B"
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "dictation-failure-text"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: page.pageState ? page.pageState.failureText : ""
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.large ? 20 : 16
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16
                    Button {
                        objectName: "dictation-retry-button"
                        height: 44
                        leftPadding: 18
                        rightPadding: 18
                        background: Rectangle { radius: 22; color: "white"; border.width: 1; border.color: page.brand }
                        contentItem: Row {
                            spacing: 4
                            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "refresh"; size: 20; color: page.brand }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "重试"
                                color: page.brand
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                            }
                        }
                        onClicked: page.pageState.retry()
                    }
                    Button {
                        objectName: "dictation-skip-button"
                        height: 44
                        flat: true
                        background: Item {}
                        contentItem: Row {
                            spacing: 4
                            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "skip_next"; size: 20; color: "#666666" }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "跳过"
                                color: "#666666"
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                            }
                        }
                        onClicked: page.pageState.skip()
                    }
                }
            }

            // Hidden word: the round's status.
            Column {
                objectName: "dictation-status"
                visible: !area.failed && page.pageState !== null && !page.pageState.revealed
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 14
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: page.pageState ? page.pageState.statusIcon : ""
                    size: page.large ? 96 : 72
                    color: page.brand
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "dictation-status-text"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.pageState ? page.pageState.statusText : ""
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.large ? 24 : 18
                    font.weight: Font.Medium
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "点击查看单词"
                    color: page.brand
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
            }

            // Revealed: the word, its phonetic and meaning.
            Column {
                objectName: "dictation-revealed"
                visible: !area.failed && page.pageState !== null && page.pageState.revealed
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12
                Text {
                    textFormat: Text.PlainText
                    objectName: "dictation-word"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: page.pageState ? page.pageState.word : ""
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.large ? 56 : 40
                    font.bold: true
                }
                Text {
                    textFormat: Text.PlainText
                    visible: text !== ""
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    text: page.pageState ? page.pageState.phonetic : ""
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.large ? 24 : 18
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    text: page.pageState ? page.pageState.meaning : ""
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.large ? 22 : 16
                }
                Text {
                    objectName: "dictation-hide-word-hint"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "点击隐藏单词"
                    color: page.brand
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
            }
        }

        FreePracticePlaybackUtilityBar {
            id: utility
            width: parent.width
            keyPrefix: "dictation"
            onSettings: page.pageState.openSettings()
            onWordList: page.pageState.openWordList()
        }

        FreePracticePlaybackControls {
            id: controls
            width: parent.width
            keyPrefix: "dictation"
            isPaused: page.pageState !== null && page.pageState.phase === "paused"
            canGoPrevious: page.pageState !== null && page.pageState.previousEnabled
            canTogglePause: page.pageState !== null && page.pageState.pauseEnabled
            canGoNext: page.pageState !== null && page.pageState.nextEnabled
            nextLabel: page.pageState ? page.pageState.nextLabel : "下一个单词"
            onPrevious: page.pageState.previous()
            onTogglePause: page.pageState.togglePause()
            onNext: page.pageState.next()
        }
    }
}
