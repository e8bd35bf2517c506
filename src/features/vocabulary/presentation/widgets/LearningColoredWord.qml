import QtQuick
import Tavikora

// The word in its phonics colours (when its segments spell it), dimmed
// segment by segment while the page highlights the phonics; a tap plays it.
Text {
    id: wordText
    property var word: ({})
    property bool highlightActive: false
    property var revealedIndices: []
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property bool tappable: word.hasAudio === true
    signal playWord(string url)

    objectName: "word-learning-word-" + word.id
    horizontalAlignment: Text.AlignHCenter
    textFormat: Text.StyledText
    font.family: AppTheme.fontFamily
    font.pixelSize: wide ? 52 : 36
    font.bold: true
    color: AppColors.textPrimary
    wrapMode: Text.Wrap
    text: {
        const spans = word.spans || []
        if (spans.length === 0)
            return htmlEscaped(word.displayWord || "")
        let out = ""
        for (let i = 0; i < spans.length; ++i) {
            const dimmed = highlightActive && revealedIndices.indexOf(i) < 0
            out += "<font color=\"" + (dimmed ? spans[i].dimColor : spans[i].color) + "\">" + htmlEscaped(spans[i].text) + "</font>"
        }
        return out
    }
    function htmlEscaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: tappable ? "播放单词" + (word.displayWord || "") : (word.displayWord || "")

    MouseArea {
        anchors.fill: parent
        enabled: wordText.tappable
        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: wordText.playWord(wordText.word.audioUrl)
    }
}
