import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The detail card of the current word: picture, coloured word, phonetic,
// phonics strip, meaning and sentence. One scrolling column (at most 680
// wide) in portrait or on a phone; two cards side by side in a landscape
// tablet or desktop window.
Item {
    id: view
    property WordLearningPageState pageState: null
    readonly property var word: pageState ? pageState.word : ({})
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property bool landscape: WordLearningLayout.isDetailLandscape(Window.width, Window.height)

    component Divider: Item {
        property real bandHeight: 16
        width: parent ? parent.width : 0
        height: bandHeight
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 0.5
            color: "#E0E0E0"
        }
    }
    component PhoneticRow: Row {
        id: phoneticRow
        property var word: ({})
        property bool wide: false
        signal playWord(string url)
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        objectName: "word-learning-phonetic-row"
        spacing: 8
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: phoneticRow.word.phonetic || ""
            color: "#8A8A8A"
            font.family: AppTheme.fontFamily
            font.pixelSize: phoneticRow.wide ? 28 : 20
            font.weight: Font.Medium
        }
        LearningAudioButton {
            anchors.verticalCenter: parent.verticalCenter
            compact: true
            url: phoneticRow.word.audioUrl || ""
            tip: "播放单词"
            onPlay: function(url) { phoneticRow.playWord(url) }
        }
    }

    // Portrait: one column.
    Flickable {
        id: portrait
        objectName: "word-learning-detail-portrait"
        visible: !view.landscape
        anchors.fill: parent
        contentHeight: portraitColumn.height + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: portraitColumn
            y: 12
            width: Math.min(680, portrait.width - 32)
            x: (portrait.width - width) / 2
            spacing: 0

            LearningWordImage {
                anchors.horizontalCenter: parent.horizontalCenter
                word: view.word
                size: 240
            }
            Item { width: 1; height: 12 }
            LearningColoredWord {
                width: parent.width
                word: view.word
                highlightActive: view.pageState ? view.pageState.isPhonicsHighlightActive : false
                revealedIndices: view.pageState ? view.pageState.revealedPhonicsIndices : []
                onPlayWord: function(url) { view.pageState.playWordAudio(url) }
            }
            Item { width: 1; height: 12 }
            PhoneticRow {
                word: view.word
                wide: view.wide
                onPlayWord: function(url) { view.pageState.playWordAudio(url) }
            }
            Item { width: 1; height: 12; visible: strip.visible }
            LearningPhonicsStrip {
                id: strip
                width: parent.width
                word: view.word
                activeIndex: view.pageState ? view.pageState.activePhonicsIndex : -1
                onPlayPhonics: function(index, url) { view.pageState.playPhonicsAudio(index, url) }
            }
            Divider { bandHeight: 16 }
            LearningSectionTitle { objectName: "word-learning-meaning-title"; text: "释义：" }
            Item { width: 1; height: 8 }
            LearningMeaning { objectName: "word-learning-meaning-content"; width: parent.width; word: view.word }
            Divider { bandHeight: 12 }
            LearningSectionTitle { objectName: "word-learning-sentence-title"; text: "例句：" }
            Item { width: 1; height: 8 }
            LearningSentence {
                objectName: "word-learning-sentence-content"
                width: parent.width
                word: view.word
                playing: view.pageState ? view.pageState.isSentencePlaying : false
                onPlaySentence: function(url) { view.pageState.playSentenceAudio(url) }
            }
        }
    }

    // Landscape: two cards.
    Row {
        objectName: "word-learning-detail-landscape"
        visible: view.landscape
        width: Math.min(1500, view.width - 32)
        x: (view.width - width) / 2
        y: 8
        height: view.height - 16
        spacing: 16

        Rectangle {
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            radius: 18
            color: "white"
            Flickable {
                id: leftScroll
                anchors.fill: parent
                anchors.margins: 16
                contentHeight: leftColumn.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: leftColumn
                    width: leftScroll.width
                    y: Math.max(0, (leftScroll.height - height) / 2)
                    LearningWordImage {
                        anchors.horizontalCenter: parent.horizontalCenter
                        word: view.word
                        size: 320
                    }
                    Item { width: 1; height: 12 }
                    LearningColoredWord {
                        width: parent.width
                        word: view.word
                        highlightActive: view.pageState ? view.pageState.isPhonicsHighlightActive : false
                        revealedIndices: view.pageState ? view.pageState.revealedPhonicsIndices : []
                        onPlayWord: function(url) { view.pageState.playWordAudio(url) }
                    }
                    Item { width: 1; height: 12 }
                    PhoneticRow {
                word: view.word
                wide: view.wide
                onPlayWord: function(url) { view.pageState.playWordAudio(url) }
            }
                    Item { width: 1; height: 12; visible: landscapeStrip.visible }
                    LearningPhonicsStrip {
                        id: landscapeStrip
                        width: parent.width
                        word: view.word
                        activeIndex: view.pageState ? view.pageState.activePhonicsIndex : -1
                        onPlayPhonics: function(index, url) { view.pageState.playPhonicsAudio(index, url) }
                    }
                }
            }
        }
        Rectangle {
            width: (parent.width - parent.spacing) / 2
            height: parent.height
            radius: 18
            color: "white"
            Flickable {
                id: rightScroll
                anchors.fill: parent
                anchors.margins: 24
                contentHeight: rightColumn.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Column {
                    id: rightColumn
                    width: rightScroll.width
                    LearningSectionTitle { text: "释义：" }
                    Item { width: 1; height: 8 }
                    LearningMeaning { width: parent.width; word: view.word }
                    Divider { bandHeight: 12 }
                    LearningSectionTitle { text: "例句：" }
                    Item { width: 1; height: 8 }
                    LearningSentence {
                        width: parent.width
                        word: view.word
                        playing: view.pageState ? view.pageState.isSentencePlaying : false
                        onPlaySentence: function(url) { view.pageState.playSentenceAudio(url) }
                    }
                }
            }
        }
    }
}
