import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The word sheet's card: header (drag handle in the bottom sheet, the title
// bar with the star or the notebook pill and help button, the close button),
// a hairline, then the content in one scrolling column or, in a landscape
// dialog, two columns. Large type exactly in a dialog.
Item {
    id: view
    objectName: "word-detail-sheet-surface"

    property WordDetailSheetController controller: null
    property bool bottomSheet: false
    property real maxSheetHeight: 600
    property bool fixedHeight: false
    // Pops the sheet's route (the route item around this view).
    signal closeRequested()

    readonly property bool large: controller !== null && controller.isTabletDialog
    readonly property bool landscape: controller !== null && controller.isTabletLandscape
    readonly property bool notebookAction: controller !== null && controller.showNotebookAction
    readonly property real pictureWidth: bottomSheet ? 176 : 232
    // The title bar is the sheet's width less 8 at each side.
    readonly property var notebookLayout: WordDetailSheetLayout.notebookActionLayout(Math.max(0, width - 16))
    readonly property bool notebookInBar: notebookAction && notebookLayout.fits

    implicitHeight: fixedHeight ? maxSheetHeight
                                : Math.min(maxSheetHeight, contentLoader.item ? contentLoader.item.naturalHeight : 0)

    function playAudio(url) {
        controller.playAudio(url, true)
    }

    Connections {
        target: view.controller
        function onAudioFailed(message) { SnackBarMessenger.showText(message) }
        function onErrorMessageRaised(message) { SnackBarMessenger.showText(message) }
    }

    // The white card: all corners rounded in a dialog, the top two in the bottom sheet.
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "white"
    }
    Rectangle {
        visible: view.bottomSheet
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(18, parent.height)
        color: "white"
    }

    // Everything that reads the controller is made once it is there.
    Loader {
        id: contentLoader
        anchors.fill: parent
        active: view.controller !== null
        sourceComponent: sheetContent
    }

    Component {
        id: sheetContent
        Item {
            readonly property real naturalHeight: header.height + 1 + singleColumn.contentHeight
            Column {
                id: header
                width: parent.width
                Item {
                    visible: view.bottomSheet
                    width: parent.width
                    height: visible ? 20 : 0
                    Rectangle {
                        anchors.centerIn: parent
                        width: 36
                        height: 4
                        radius: 2
                        color: AppColors.inputBorder
                    }
                }
                Item {
                    id: titleBar
                    objectName: "word-detail-sheet-header"
                    width: parent.width - 16
                    x: 8
                    height: 44
                    Text {
                        objectName: "word-detail-sheet-title"
                        anchors.centerIn: parent
                        width: Math.max(0, parent.width - 88)
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: "单词详情"
                        color: AppColors.textPrimary
                        font.pixelSize: 18
                        font.weight: Font.DemiBold
                        font.letterSpacing: 18 * -0.015
                    }
                    Loader {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: !view.notebookAction ? starButton
                                         : view.notebookInBar ? notebookRow : null
                    }
                    AbstractButton {
                        objectName: "word-detail-close"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 44
                        height: 44
                        Accessible.name: "关闭"
                        ToolTip.text: "关闭"
                        ToolTip.visible: hovered
                        ToolTip.delay: 500
                        contentItem: MaterialIcon { name: "close"; size: 24; color: AppColors.textPrimary }
                        background: Item {}
                        onClicked: {
                            view.controller.stopAudio()
                            view.closeRequested()
                        }
                    }
                }
                Loader {
                    active: view.notebookAction && !view.notebookInBar
                    x: 16
                    height: active ? 44 : 0
                    sourceComponent: notebookRow
                }
            }
            Rectangle {
                id: headerLine
                anchors.top: header.bottom
                width: parent.width
                height: 1
                color: AppColors.divider
            }

            Item {
                id: body
                anchors.top: headerLine.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                clip: true

                // Every form but the landscape dialog: one centred column, at most 640 wide.
                Flickable {
                    id: singleColumn
                    objectName: view.large ? "word-detail-tablet-portrait-scroll" : "word-detail-scroll"
                    visible: !view.landscape
                    anchors.fill: parent
                    contentWidth: width
                    contentHeight: view.landscape ? 0 : columnContent.implicitHeight + 40
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: columnContent
                        width: Math.min(640, singleColumn.width - 40)
                        x: (singleColumn.width - width) / 2
                        y: 20
                        spacing: 16
                        Loader { sourceComponent: view.landscape ? null : picture; anchors.horizontalCenter: parent.horizontalCenter }
                        Loader { sourceComponent: view.landscape ? null : wordBlock; width: parent.width }
                        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                        Loader { sourceComponent: view.landscape ? null : meaningBlock; width: parent.width }
                        Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                        Loader { sourceComponent: view.landscape ? null : sentenceBlock; width: parent.width }
                    }
                }

                // The landscape dialog: picture and word left, meaning and sentence right.
                Row {
                    visible: view.landscape
                    anchors.fill: parent
                    Flickable {
                        id: leftScroll
                        objectName: "word-detail-tablet-left-scroll"
                        width: (parent.width - 1) / 2
                        height: parent.height
                        contentWidth: width
                        contentHeight: Math.max(height, leftContent.implicitHeight + 48)
                        boundsBehavior: Flickable.StopAtBounds
                        Column {
                            id: leftContent
                            objectName: "word-detail-tablet-left-content"
                            width: leftScroll.width - 48
                            x: 24
                            y: Math.max(24, (leftScroll.height - implicitHeight) / 2)
                            spacing: 16
                            Loader { sourceComponent: view.landscape ? picture : null; anchors.horizontalCenter: parent.horizontalCenter }
                            Loader { sourceComponent: view.landscape ? wordBlock : null; width: parent.width }
                        }
                    }
                    Rectangle { width: 1; height: parent.height; color: AppColors.divider }
                    Flickable {
                        id: rightScroll
                        objectName: "word-detail-tablet-right-scroll"
                        width: (parent.width - 1) / 2
                        height: parent.height
                        contentWidth: width
                        contentHeight: Math.max(height, rightContent.implicitHeight + 48)
                        boundsBehavior: Flickable.StopAtBounds
                        Column {
                            id: rightContent
                            objectName: "word-detail-tablet-right-content"
                            width: rightScroll.width - 48
                            x: 24
                            y: Math.max(24, (rightScroll.height - implicitHeight) / 2)
                            spacing: 16
                            Loader { sourceComponent: view.landscape ? meaningBlock : null; width: parent.width }
                            Rectangle { width: parent.width; height: 1; color: AppColors.divider }
                            Loader { sourceComponent: view.landscape ? sentenceBlock : null; width: parent.width }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: starButton
        AbstractButton {
            id: star
            objectName: "word-detail-favorite-button"
            readonly property WordFavoriteBloc favorite: view.controller.favorite
            width: 44
            height: 44
            enabled: favorite !== null && !favorite.isLoading && !favorite.isUpdating
            readonly property string tip: favorite === null || favorite.isLoading ? "加载收藏状态"
                                          : favorite.isUpdating ? "更新收藏状态"
                                          : !favorite.statusLoaded ? "重试收藏状态"
                                          : favorite.isFavorite ? "移出单词本" : "加入单词本"
            Accessible.name: tip
            ToolTip.text: tip
            ToolTip.visible: hovered
            ToolTip.delay: 500
            contentItem: MaterialIcon {
                name: "star_border"
                size: 24
                color: star.favorite && star.favorite.isFavorite ? AppColors.brandPrimary : AppColors.textHint
            }
            background: Item {}
            onClicked: star.favorite.toggled()
        }
    }

    Component {
        id: notebookRow
        Row {
            spacing: 4
            WordNotebookPill {
                favorite: view.controller.favorite
                addPadding: view.notebookLayout.pillPadding
                anchors.verticalCenter: parent.verticalCenter
            }
            AbstractButton {
                objectName: "word-detail-notebook-help"
                width: 44
                height: 44
                Accessible.name: "在哪里查看单词本？"
                ToolTip.text: "在哪里查看单词本？"
                ToolTip.visible: hovered
                ToolTip.delay: 500
                contentItem: MaterialIcon { name: "help_outline"; size: 22; color: AppColors.textSecondary }
                background: Item {}
                onClicked: WordDetailSheet.showWordNotebookGuide()
            }
        }
    }

    Component {
        id: picture
        Item {
            objectName: "word-detail-picture"
            width: view.pictureWidth
            height: view.pictureWidth / 1.2
            readonly property bool ready: image.status === Image.Ready
            Rectangle {
                anchors.fill: parent
                visible: !parent.ready
                radius: 8
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "image"
                    size: 48
                    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.45)
                }
            }
            RoundedNetworkImage {
                id: image
                anchors.fill: parent
                radius: 8
                url: view.controller.photoUrl
                decodeWidth: 2 * view.pictureWidth * Screen.devicePixelRatio
            }
        }
    }

    Component {
        id: wordBlock
        Column {
            spacing: 8
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: wordRow.implicitWidth
                height: wordRow.implicitHeight
                Row {
                    id: wordRow
                    Repeater {
                        model: view.controller.wordSegments.length > 0 ? view.controller.wordSegments
                                                                       : [{ letters: view.controller.displayWord,
                                                                            color: AppColors.textPrimary }]
                        Text {
                            textFormat: Text.PlainText
                            text: modelData.letters
                            color: modelData.color
                            font.pixelSize: view.large ? 36 : 28
                            font.weight: Font.Bold
                        }
                    }
                }
                MouseArea {
                    objectName: "word-detail-word-audio-target"
                    anchors.fill: parent
                    enabled: WordDetailSheetLayout.hasAudio(view.controller.audioUrl)
                    visible: enabled
                    cursorShape: Qt.PointingHandCursor
                    Accessible.role: Accessible.Button
                    Accessible.name: "播放单词 " + view.controller.displayWord
                    onClicked: view.playAudio(view.controller.audioUrl)
                }
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.controller.phonetic
                    color: AppColors.textHint
                    font.pixelSize: view.large ? 20 : 16
                    font.weight: Font.Medium
                }
                WordAudioButton {
                    objectName: "word-detail-word-audio-button"
                    anchors.verticalCenter: parent.verticalCenter
                    url: view.controller.audioUrl
                    tip: "播放单词"
                    onPlayRequested: function(url) { view.playAudio(url) }
                }
            }
            Flickable {
                visible: view.controller.phonicsChips.length > 0
                width: parent.width
                height: visible ? chips.implicitHeight : 0
                contentWidth: Math.max(width, chips.implicitWidth)
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: chips
                    x: Math.max(0, (parent.width - implicitWidth) / 2)
                    spacing: 8
                    Repeater {
                        model: view.controller.phonicsChips
                        Rectangle {
                            objectName: "word-detail-phonics-chip"
                            width: chipColumn.implicitWidth + 20
                            height: chipColumn.implicitHeight + 12
                            radius: 8
                            color: AppColors.wordPhonicsBackground
                            Column {
                                id: chipColumn
                                anchors.centerIn: parent
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: modelData.letters
                                    color: modelData.color
                                    font.pixelSize: view.large ? 16 : 15
                                    font.weight: Font.DemiBold
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: modelData.sound
                                    color: AppColors.textHint
                                    font.pixelSize: 13
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: WordDetailSheetLayout.hasAudio(modelData.audioUrl)
                                visible: enabled
                                cursorShape: Qt.PointingHandCursor
                                onClicked: view.playAudio(modelData.audioUrl)
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: meaningBlock
        Column {
            spacing: 8
            Text {
                text: "释义："
                color: AppColors.textPrimary
                font.pixelSize: view.large ? 19 : 16
                font.weight: Font.DemiBold
            }
            Repeater {
                model: view.controller.meaningParagraphs
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: modelData
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignLeft
                    color: AppColors.textPrimary
                    font.pixelSize: view.large ? 18 : 15
                    lineHeight: 1.45
                }
            }
        }
    }

    Component {
        id: sentenceBlock
        Column {
            id: sentence
            spacing: 0
            readonly property bool none: view.controller.sample === "" && view.controller.sampleChinese === ""
            Text {
                text: "例句："
                color: AppColors.textPrimary
                font.pixelSize: view.large ? 19 : 16
                font.weight: Font.DemiBold
                bottomPadding: 8
            }
            Text {
                visible: sentence.none
                text: "暂无例句"
                color: AppColors.textHint
                font.pixelSize: view.large ? 18 : 15
            }
            Item {
                visible: view.controller.sample !== ""
                width: parent.width
                height: visible ? Math.max(sampleText.implicitHeight, 32) : 0
                Text {
                    id: sampleText
                    textFormat: Text.PlainText
                    width: parent.width - 40
                    text: view.controller.sample
                    wrapMode: Text.Wrap
                    color: AppColors.textPrimary
                    font.pixelSize: view.large ? 20 : 16
                    font.weight: Font.Medium
                    lineHeight: 1.4
                    MouseArea {
                        objectName: "word-detail-sentence-audio-target"
                        anchors.fill: parent
                        enabled: WordDetailSheetLayout.hasAudio(view.controller.sampleAudioUrl)
                        visible: enabled
                        cursorShape: Qt.PointingHandCursor
                        Accessible.role: Accessible.Button
                        Accessible.name: "播放例句"
                        onClicked: view.playAudio(view.controller.sampleAudioUrl)
                    }
                }
                WordAudioButton {
                    objectName: "word-detail-sentence-audio-button"
                    anchors.right: parent.right
                    anchors.top: parent.top
                    url: view.controller.sampleAudioUrl
                    tip: "播放例句"
                    onPlayRequested: function(url) { view.playAudio(url) }
                }
            }
            Text {
                textFormat: Text.PlainText
                visible: view.controller.sampleChinese !== ""
                width: parent.width
                topPadding: 4
                text: view.controller.sampleChinese
                wrapMode: Text.Wrap
                color: AppColors.textHint
                font.pixelSize: view.large ? 18 : 15
                lineHeight: 1.45
            }
        }
    }
}
