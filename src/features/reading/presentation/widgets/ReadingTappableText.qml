import QtQuick
import Tavikora

// One line of the reader's text in one wrapping paragraph: every English word
// (with what follows it) is a link that reports its word when tapped. `spans`
// are [{text, word, color?}] as the page state builds them.
Text {
    id: tappable
    property var spans: []
    property real fontSize: 16
    property color textColor: AppColors.textPrimary
    property int fontWeight: Font.Normal
    signal wordTapped(string word)

    function escaped(text) {
        return String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
                           .replace(/"/g, "&quot;").replace(/\n/g, "<br/>")
    }
    function colorOf(span) {
        const c = span.color !== undefined ? span.color : tappable.textColor
        return Qt.color(c).toString()
    }

    textFormat: Text.RichText
    wrapMode: Text.Wrap
    color: textColor
    linkColor: textColor
    font.family: AppTheme.fontFamily
    font.pixelSize: fontSize
    font.weight: fontWeight
    text: {
        let html = ""
        for (let i = 0; i < spans.length; ++i) {
            const span = spans[i]
            const piece = "<span style=\"color:" + colorOf(span) + "\">" + escaped(span.text) + "</span>"
            if (span.word !== undefined && span.word !== "")
                html += "<a href=\"" + encodeURIComponent(span.word) + "\" style=\"text-decoration:none\">" + piece + "</a>"
            else
                html += piece
        }
        return html
    }
    onLinkActivated: function(link) { tappable.wordTapped(decodeURIComponent(link)) }

    HoverHandler {
        cursorShape: tappable.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
