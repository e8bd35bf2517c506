import QtQuick
import Tavikora

// The page's subtitles: one view per cue, the cue the narration is in shown
// in the brand colour and bold. Beside the picture (wide windows) the active
// cue is scrolled into view when it is clipped.
Rectangle {
    id: panel
    color: "#FFF8F9FA"
    clip: true

    property ReadingPageItemState item: null
    property bool sideLayout: false
    // Room kept free at the bottom for the controls drawn over the panel.
    property real bottomRoom: 0
    property bool showTranslation: true
    property real fontSize: 15
    property bool tablet: false
    signal wordTapped(string word)

    readonly property var cues: item ? item.cues : []
    readonly property int activeIndex: item ? item.activeCueIndex : -1

    onActiveIndexChanged: if (sideLayout) revealTimer.restart()
    onHeightChanged: if (sideLayout) revealTimer.restart()

    Timer {
        id: revealTimer
        interval: 0
        onTriggered: {
            const view = repeater.itemAt(panel.activeIndex)
            if (!view || scroll.contentHeight <= scroll.height || scroll.moving)
                return
            const top = view.y
            const bottom = view.y + view.height
            if (top >= scroll.contentY && bottom <= scroll.contentY + scroll.height)
                return
            const target = view.height > scroll.height ? top : top + view.height / 2 - scroll.height / 2
            revealAnimation.to = Math.max(0, Math.min(target, scroll.contentHeight - scroll.height))
            revealAnimation.restart()
        }
    }

    Flickable {
        id: scroll
        objectName: "reading-text-scroll-view"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 8
        anchors.bottomMargin: 8 + panel.bottomRoom
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        NumberAnimation on contentY {
            id: revealAnimation
            running: false
            duration: 200
            easing.type: Easing.OutCubic
        }

        Column {
            id: column
            width: scroll.width
            y: panel.sideLayout ? Math.max(0, (scroll.height - implicitHeight) / 2) : 0
            Repeater {
                id: repeater
                model: panel.cues
                Item {
                    id: cueView
                    required property var modelData
                    required property int index
                    readonly property bool active: index === panel.activeIndex
                    readonly property var lines: ReadingViewFormat.lines(modelData.text)
                    readonly property var translationLines: panel.showTranslation && modelData.translation !== ""
                                                            ? ReadingViewFormat.lines(modelData.translation.trim()) : []
                    readonly property bool paired: modelData.text !== "" && lines.length === translationLines.length
                    objectName: "reading-text-cue-" + index
                    visible: modelData.text !== "" || translationLines.length > 0
                    width: column.width
                    height: visible ? cueColumn.implicitHeight + 16 : 0

                    Column {
                        id: cueColumn
                        y: 8
                        width: parent.width
                        spacing: 0
                        Repeater {
                            model: cueView.modelData.text !== "" ? cueView.lines : []
                            Column {
                                required property var modelData
                                required property int index
                                width: cueColumn.width
                                ReadingTappableText {
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    visible: parent.modelData !== ""
                                    spans: ReadingViewFormat.plainTappableSpans(parent.modelData)
                                    fontSize: panel.fontSize
                                    textColor: cueView.active ? AppColors.brandPrimary : "#FF333333"
                                    fontWeight: cueView.active ? Font.Bold : Font.DemiBold
                                    onWordTapped: function(word) { panel.wordTapped(word) }
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    readonly property string line: cueView.paired ? cueView.translationLines[parent.index].trim() : ""
                                    visible: line !== ""
                                    topPadding: panel.tablet ? 6 : 4
                                    text: line
                                    wrapMode: Text.Wrap
                                    horizontalAlignment: Text.AlignHCenter
                                    color: "#FF666666"
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: panel.tablet ? 18 : 13
                                }
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            visible: !cueView.paired && cueView.translationLines.length > 0
                            topPadding: cueView.modelData.text === "" ? 0 : (panel.tablet ? 6 : 4)
                            text: cueView.modelData.translation.trim()
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            color: "#FF666666"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: panel.tablet ? 18 : 13
                        }
                    }
                }
            }
        }
    }
}
