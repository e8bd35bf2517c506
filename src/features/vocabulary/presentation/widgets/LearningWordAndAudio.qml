import QtQuick
import Tavikora

// The word in full colour with its speaker button beside it.
Row {
    id: row
    property var word: ({})
    signal playWord(string url)
    spacing: 8

    LearningColoredWord {
        word: row.word
        anchors.verticalCenter: parent.verticalCenter
        onPlayWord: function(url) { row.playWord(url) }
    }
    LearningAudioButton {
        anchors.verticalCenter: parent.verticalCenter
        url: row.word.audioUrl || ""
        tip: "播放单词"
        onPlay: function(url) { row.playWord(url) }
    }
}
