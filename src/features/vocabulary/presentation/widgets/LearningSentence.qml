import QtQuick
import Tavikora

// The sample sentence with its speaker button and, when asked, its
// translation; "暂无例句" when there is neither. Brand-coloured while it plays.
Column {
    id: sentence
    property var word: ({})
    property bool showTranslation: true
    property bool centred: false
    property bool playing: false
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property bool hasSample: (word.sample || "") !== ""
    readonly property bool hasTranslation: (word.sampleChinese || "") !== ""
    signal playSentence(string url)

    spacing: 4

    Text {
        visible: !sentence.hasSample && !sentence.hasTranslation
        width: parent.width
        text: "暂无例句"
        color: "#9E9E9E"
        horizontalAlignment: sentence.centred ? Text.AlignHCenter : Text.AlignLeft
        font.family: AppTheme.fontFamily
        font.pixelSize: sentence.wide ? 28 : 20
    }
    Item {
        objectName: "word-learning-sentence-row-" + sentence.word.id
        visible: sentence.hasSample
        width: parent.width
        height: Math.max(sampleText.height, sampleButton.height)
        Text {
            id: sampleText
            textFormat: Text.PlainText
            x: sentence.centred ? Math.max(0, (parent.width - width - 8 - sampleButton.width) / 2) : 0
            width: Math.min(implicitWidth, parent.width - 8 - sampleButton.width)
            text: sentence.word.sample || ""
            wrapMode: Text.Wrap
            lineHeight: 1.4
            horizontalAlignment: sentence.centred ? Text.AlignHCenter : Text.AlignLeft
            color: sentence.playing ? AppColors.brandPrimary : AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: sentence.wide ? 28 : 20
            font.weight: Font.Medium
            Accessible.role: sentence.word.hasSampleAudio ? Accessible.Button : Accessible.StaticText
            Accessible.name: sentence.word.hasSampleAudio ? "播放例句" : text
            MouseArea {
                anchors.fill: parent
                enabled: sentence.word.hasSampleAudio === true
                cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: sentence.playSentence(sentence.word.sampleAudioUrl)
            }
        }
        LearningAudioButton {
            id: sampleButton
            x: sampleText.x + sampleText.width + 8
            y: Math.max(0, (sampleText.height - height) / 2)
            compact: true
            url: sentence.word.sampleAudioUrl || ""
            tip: "播放例句"
            onPlay: function(url) { sentence.playSentence(url) }
        }
    }
    Text {
        textFormat: Text.PlainText
        objectName: "word-learning-sentence-translation-" + sentence.word.id
        visible: sentence.showTranslation && sentence.hasTranslation
        width: parent.width
        text: sentence.word.sampleChinese || ""
        wrapMode: Text.Wrap
        lineHeight: 1.5
        horizontalAlignment: sentence.centred ? Text.AlignHCenter : Text.AlignLeft
        color: "#8A8A8A"
        font.family: AppTheme.fontFamily
        font.pixelSize: sentence.wide ? 24 : 17
    }
}
