import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// 随身听: the header, the current word as a large card, then the utility bar
// (设置, 列表) and the playback controls. Everything goes through its
// PortableListeningPageState; the controller's view properties are read from
// pageState.bloc.
Rectangle {
    id: page
    objectName: "portable-listening-page"
    color: AppColors.pageBackground

    property PortableListeningPageState pageState: null
    readonly property var bloc: pageState ? pageState.bloc : null
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property color brand: AppColors.brandPrimary
    readonly property color brandTint: Qt.rgba(brand.r, brand.g, brand.b, 0.08)
    readonly property var word: bloc ? bloc.currentWord : ({})

    // The start waits for the first frame.
    Timer {
        interval: 0
        running: page.pageState !== null
        onTriggered: page.pageState.start()
    }

    Item {
        id: header
        objectName: "portable-listening-header"
        width: parent.width
        height: 44
        ToolButton {
            objectName: "portable-listening-back-button"
            width: 44
            height: 44
            ToolTip.text: "退出随身听"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "arrow_back_ios_new"; size: 20; color: AppColors.textPrimary }
            background: Item {}
            onClicked: page.pageState.exit()
        }
        Text {
            anchors.centerIn: parent
            width: parent.width - 112
            horizontalAlignment: Text.AlignHCenter
            text: "随身听"
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.bold: true
        }
    }

    component AudioButton: RoundButton {
        id: audio
        property bool compact: false
        property bool playing: false
        width: compact ? 44 : 52
        height: width
        ToolTip.visible: hovered
        background: Rectangle { radius: width / 2; color: audio.enabled ? page.brandTint : "#E5E7EB" }
        contentItem: MaterialIcon {
            name: audio.playing ? "graphic_eq" : "volume_up"
            size: audio.compact ? 22 : 26
            color: audio.enabled ? page.brand : AppColors.textHint
        }
    }

    Flickable {
        id: area
        anchors.top: header.bottom
        anchors.bottom: bottomBlock.top
        anchors.left: parent.left
        anchors.right: parent.right
        visible: page.bloc !== null && page.bloc.wordCount > 0
        contentHeight: Math.max(height - 32, card.height + 32)
        clip: true

        Rectangle {
            id: card
            objectName: "portable-listening-word-card"
            width: Math.min(area.width - 32, page.wide ? 760 : 680)
            x: (area.width - width) / 2
            y: Math.max(16, (area.height - height) / 2)
            height: cardColumn.implicitHeight + 48
            radius: 20
            color: "white"

            Column {
                id: cardColumn
                x: 20
                y: 24
                width: card.width - 40
                spacing: 14

                Text {
                    textFormat: Text.PlainText
                    objectName: "portable-listening-progress"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.word.progress || ""
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "portable-listening-word"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.word.word || ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.wide ? 52 : 36
                    font.bold: true
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, cardColumn.width - 64)
                        text: page.word.phonetic || ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: page.wide ? 24 : 18
                    }
                    AudioButton {
                        objectName: "portable-listening-word-audio-button"
                        enabled: page.bloc !== null && page.bloc.wordAudioEnabled
                        playing: page.bloc !== null && page.bloc.phase === "playingWord"
                        ToolTip.text: "播放单词发音"
                        onClicked: page.bloc.requestWordAudio()
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "portable-listening-meaning"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.word.meaning || ""
                    wrapMode: Text.Wrap
                    maximumLineCount: 4
                    elide: Text.ElideRight
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: page.wide ? 20 : 16
                }
                Rectangle {
                    objectName: "portable-listening-sentence-section"
                    width: parent.width
                    visible: (page.word.sample || "") !== "" || (page.word.sampleChinese || "") !== ""
                    height: visible ? sentenceColumn.implicitHeight + 24 : 0
                    radius: 12
                    color: page.brandTint
                    Column {
                        id: sentenceColumn
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 12
                        Row {
                            width: parent.width
                            visible: (page.word.sample || "") !== ""
                            spacing: 8
                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - 52
                                horizontalAlignment: Text.AlignHCenter
                                text: page.word.sample || ""
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                            }
                            AudioButton {
                                objectName: "portable-listening-sentence-audio-button"
                                compact: true
                                enabled: page.bloc !== null && page.bloc.sentenceAudioEnabled
                                playing: page.bloc !== null && page.bloc.phase === "playingSentence"
                                ToolTip.text: "播放例句发音"
                                onClicked: page.bloc.requestSentenceAudio()
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            visible: (page.word.sampleChinese || "") !== ""
                            horizontalAlignment: Text.AlignHCenter
                            text: page.word.sampleChinese || ""
                            wrapMode: Text.Wrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                        }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "portable-listening-error"
                    width: parent.width
                    visible: text !== ""
                    horizontalAlignment: Text.AlignHCenter
                    text: page.bloc ? page.bloc.failureMessage : ""
                    wrapMode: Text.Wrap
                    color: "#ED6E4E"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
            }
        }
    }

    Column {
        id: bottomBlock
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 680)
        bottomPadding: 8
        FreePracticePlaybackUtilityBar {
            width: parent.width
            keyPrefix: "portable-listening"
            onSettings: page.pageState.openSettings()
            onWordList: page.pageState.openWordList()
        }
        FreePracticePlaybackControls {
            width: parent.width
            keyPrefix: "portable-listening"
            isPaused: page.bloc !== null && page.bloc.isPaused
            canGoPrevious: page.bloc !== null && page.bloc.canGoPrevious
            canTogglePause: page.bloc !== null && page.bloc.canTogglePause
            canGoNext: page.bloc !== null && page.bloc.canGoNext
            nextLabel: page.bloc ? page.bloc.nextLabel : "下一个单词"
            onPrevious: page.bloc.previous()
            onTogglePause: page.pageState.togglePause()
            onNext: page.bloc.next()
        }
    }
}
