import QtQuick
import Tavikora

// The floating card of the current page's narration texts at the lower
// right (image-only display): each English line tappable and coloured by the
// page's latest evaluation, its Chinese line under it when translations are
// on. Hidden, it slides out below the window.
Item {
    id: hint
    property ReadingPageState pageState: null
    property var view: ({})
    property bool tablet: false

    readonly property bool shown: view.hintVisible === true
    readonly property real englishSize: tablet ? 24 : 16
    readonly property real chineseSize: tablet ? 21 : 14

    Rectangle {
        id: card
        objectName: "reading-text-hint-panel"
        readonly property real maxWidth: hint.width * 2 / 3
        width: Math.max(200, Math.min(maxWidth, content.implicitWidth + 16))
        height: Math.min(hint.height * 0.35, content.implicitHeight + 16)
        x: hint.width - 16 - width
        property real bottomOffset: hint.shown ? 56 + 20 : -(20 + 0.35 * hint.height)
        Behavior on bottomOffset { NumberAnimation { duration: 250; easing.type: Easing.InOutQuad } }
        y: hint.height - bottomOffset - height
        enabled: hint.shown
        radius: 12
        color: "white"
        border.color: "#FFE5E7EB"

        Flickable {
            anchors.fill: parent
            anchors.margins: 8
            contentHeight: content.implicitHeight
            interactive: contentHeight > height
            clip: true
            Column {
                id: content
                width: Math.min(implicitWidthHint, card.maxWidth - 16)
                readonly property real implicitWidthHint: childrenRect.width
                spacing: 6
                Repeater {
                    model: hint.view.hintChapters || []
                    Column {
                        required property var modelData
                        spacing: 2
                        Repeater {
                            model: parent.modelData.lines
                            Column {
                                required property var modelData
                                ReadingTappableText {
                                    width: Math.min(implicitWidth, card.maxWidth - 16)
                                    spans: parent.modelData.spans
                                    fontSize: hint.englishSize
                                    onWordTapped: function(word) {
                                        hint.pageState.wordTapped(hint.view.currentPageIndex, word, false)
                                    }
                                }
                                ReadingTappableText {
                                    width: Math.min(implicitWidth, card.maxWidth - 16)
                                    visible: hint.view.showTranslation === true && parent.modelData.translation !== undefined
                                    spans: parent.modelData.translation || []
                                    fontSize: hint.chineseSize
                                    textColor: AppColors.textSecondary
                                }
                            }
                        }
                    }
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            visible: text !== ""
            text: hint.view.scoreLabel || ""
            color: "#FFFFBC44"
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
