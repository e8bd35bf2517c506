import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The question: the word's picture, the word and its sentence (no
// translation) above the answer cards. A phone gets one centred column; a
// tablet or desktop window the prompt above a two-column grid, placed by
// WordLearningLayout so the block sits balanced in the window. After the
// choice the right card turns green, a wrong choice orange-red, and no card
// reacts any more.
Item {
    id: view
    property WordLearningPageState pageState: null
    readonly property var word: pageState ? pageState.word : ({})
    readonly property var options: pageState ? pageState.answerOptions : []
    readonly property bool answered: pageState ? pageState.answered : false
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property bool landscape: Window.width > Window.height

    component AnswerCard: Rectangle {
        id: card
        property var option: ({})
        property bool wide: false
        property bool answered: false
        signal chosen(var id)
        objectName: "word-learning-answer-" + option.id
        implicitHeight: Math.max(card.wide ? 112 : 72, cardContent.implicitHeight + 24)
        radius: 12
        border.width: 1
        color: option.mark === "correct" ? AppColors.wordAnswerCorrectBackground
             : option.mark === "wrong" ? AppColors.wordAnswerIncorrectBackground : "white"
        border.color: option.mark === "correct" ? AppColors.brandPrimary
                    : option.mark === "wrong" ? "#ED6E4E" : "#E0E0E0"
        Behavior on color { ColorAnimation { duration: 200 } }
        Behavior on border.color { ColorAnimation { duration: 200 } }
        Accessible.role: card.answered ? Accessible.StaticText : Accessible.Button
        Accessible.name: option.meaning || ""

        Row {
            id: cardContent
            anchors.centerIn: parent
            spacing: 8
            width: Math.min(implicitWidth, card.width - 24)
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, card.width - 24 - (markIcon.visible ? 32 : 0))
                text: card.option.meaning || ""
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                lineHeight: 1.35
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: card.wide ? 24 : 17
                font.weight: Font.Medium
            }
            MaterialIcon {
                id: markIcon
                anchors.verticalCenter: parent.verticalCenter
                visible: card.option.mark === "correct" || card.option.mark === "wrong"
                name: card.option.mark === "correct" ? "check_circle" : "cancel"
                size: 24
                color: card.option.mark === "correct" ? AppColors.brandPrimary : "#ED6E4E"
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: !card.answered
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: card.chosen(card.option.id)
        }
    }

    // Phone: one column.
    Flickable {
        id: phone
        visible: !view.wide
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        contentHeight: Math.max(phoneGroup.height, height - 24) + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: phoneGroup
            objectName: "word-learning-question-group"
            width: Math.min(680, phone.width)
            x: (phone.width - width) / 2
            y: 12 + Math.max(0, (phone.height - 24 - height) / 2)
            spacing: 0
            LearningWordImage { anchors.horizontalCenter: parent.horizontalCenter; word: view.word; size: 180 }
            Item { width: 1; height: 12 }
            LearningWordAndAudio {
                anchors.horizontalCenter: parent.horizontalCenter
                word: view.word
                onPlayWord: function(url) { view.pageState.playWordAudio(url) }
            }
            Item { width: 1; height: 12 }
            LearningSentence {
                width: parent.width
                word: view.word
                showTranslation: false
                centred: true
                playing: view.pageState ? view.pageState.isSentencePlaying : false
                onPlaySentence: function(url) { view.pageState.playSentenceAudio(url) }
            }
            Item { width: 1; height: 16 }
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: view.wide ? [] : view.options
                    delegate: AnswerCard {
                        required property var modelData
                        option: modelData
                        wide: view.wide
                        answered: view.answered
                        onChosen: function(id) { view.pageState.selectAnswer(id) }
                        width: phoneGroup.width
                        height: implicitHeight
                    }
                }
            }
        }
    }

    // Tablet and desktop: the balanced two-box layout.
    Flickable {
        id: tablet
        visible: view.wide
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        readonly property var boxes: WordLearningLayout.questionBoxes(view.width, view.height, view.landscape)
        readonly property var placement: WordLearningLayout.questionPlacement(
                                             view.width, boxes.minHeight, prompt.width, prompt.height,
                                             answers.width, answers.height, boxes.preferredBottomSpacing)
        contentHeight: placement.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            objectName: "word-learning-question-tablet-layout"
            width: tablet.width
            height: tablet.placement.height

            Item {
                id: prompt
                objectName: "word-learning-question-prompt"
                width: tablet.boxes.promptWidth
                height: view.landscape ? landscapePrompt.height : portraitPrompt.height
                // Placed in the window's coordinates, inside the margins.
                x: tablet.placement.promptX - 16
                y: tablet.placement.promptY

                Column {
                    id: portraitPrompt
                    visible: !view.landscape
                    width: parent.width
                    LearningWordImage { anchors.horizontalCenter: parent.horizontalCenter; word: view.word; size: 180 }
                    Item { width: 1; height: 12 }
                    LearningWordAndAudio {
                        anchors.horizontalCenter: parent.horizontalCenter
                        word: view.word
                        onPlayWord: function(url) { view.pageState.playWordAudio(url) }
                    }
                    Item { width: 1; height: 12 }
                    LearningSentence {
                        width: parent.width
                        word: view.word
                        showTranslation: false
                        centred: true
                        playing: view.pageState ? view.pageState.isSentencePlaying : false
                        onPlaySentence: function(url) { view.pageState.playSentenceAudio(url) }
                    }
                }
                Row {
                    id: landscapePrompt
                    visible: view.landscape
                    width: parent.width
                    spacing: 20
                    LearningWordImage { id: landscapeImage; word: view.word; size: 240 }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - landscapeImage.width - 20
                        spacing: 8
                        LearningWordAndAudio {
                            word: view.word
                            onPlayWord: function(url) { view.pageState.playWordAudio(url) }
                        }
                        LearningSentence {
                            width: parent.width
                            word: view.word
                            showTranslation: false
                            playing: view.pageState ? view.pageState.isSentencePlaying : false
                            onPlaySentence: function(url) { view.pageState.playSentenceAudio(url) }
                        }
                    }
                }
            }

            Column {
                id: answers
                objectName: "word-learning-question-answers"
                width: tablet.boxes.answersWidth
                x: tablet.placement.answersX - 16
                y: tablet.placement.answersY
                spacing: 12
                Repeater {
                    model: view.wide ? Math.ceil(view.options.length / 2) : 0
                    delegate: Row {
                        id: pair
                        required property int index
                        readonly property var first: view.options[index * 2]
                        readonly property var second: index * 2 + 1 < view.options.length ? view.options[index * 2 + 1] : null
                        readonly property real cellWidth: (answers.width - 12) / 2
                        readonly property real rowHeight: Math.max(firstCard.implicitHeight,
                                                                   secondCard.visible ? secondCard.implicitHeight : 0)
                        spacing: 12
                        AnswerCard {
                            id: firstCard
                            wide: view.wide
                            answered: view.answered
                            onChosen: function(id) { view.pageState.selectAnswer(id) }
                            option: pair.first
                            width: pair.cellWidth
                            height: pair.rowHeight
                        }
                        AnswerCard {
                            id: secondCard
                            wide: view.wide
                            answered: view.answered
                            onChosen: function(id) { view.pageState.selectAnswer(id) }
                            visible: pair.second !== null
                            option: pair.second !== null ? pair.second : ({})
                            width: pair.cellWidth
                            height: pair.rowHeight
                        }
                    }
                }
            }
        }
    }
}
