import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The evaluation of what the child read aloud: the total in a ring, fluency,
// accuracy and integrity, the two audio buttons, the auto-open switch, the
// read text coloured word by word and the selected word's sounds. A side
// panel from the left in a landscape window, a draggable bottom sheet
// otherwise; a tap on the barrier closes it.
Item {
    id: panel
    objectName: "reading-result-panel"
    property ReadingPageState pageState: null
    property var view: ({})

    readonly property bool shown: view.resultPanelVisible === true
    readonly property var result: view.result || ({})
    readonly property bool landscape: width > height
    property int selectedWord: 0
    property real dragOffset: 0
    property real slide: shown ? 1 : 0
    Behavior on slide { NumberAnimation { duration: 300; easing.type: Easing.OutCubic } }

    visible: shown || slide > 0
    onShownChanged: if (shown) dragOffset = 0
    onResultChanged: selectedWord = 0

    function close() {
        panel.pageState.resultPanelClose(false, false)
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.4 * panel.slide)
        MouseArea {
            anchors.fill: parent
            enabled: panel.shown
            onClicked: panel.pageState.back()
        }
    }

    Rectangle {
        id: sheet
        objectName: "reading-result-sheet"
        width: panel.landscape ? Math.min(panel.width / 2, 600) : panel.width
        height: panel.landscape ? panel.height : panel.height * 2 / 3
        x: panel.landscape ? -width * (1 - panel.slide) : 0
        y: panel.landscape ? 0 : panel.height - height + panel.dragOffset
        opacity: panel.landscape ? 1 : panel.slide
        radius: panel.landscape ? 0 : 20
        color: "white"
        MouseArea { anchors.fill: parent }

        Rectangle {
            visible: !panel.landscape
            width: 48
            height: 6
            radius: 3
            color: "#FFE5E7EB"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            DragHandler {
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real startOffset: 0
                onActiveChanged: {
                    if (active) {
                        startOffset = panel.dragOffset
                    } else {
                        const fast = centroid.velocity.y > 300
                        if (panel.dragOffset > 100 || fast) panel.pageState.back()
                        panel.dragOffset = 0
                    }
                }
                onTranslationChanged: if (active) panel.dragOffset = Math.max(0, startOffset + translation.y)
            }
        }

        Row {
            id: header
            x: 16
            y: panel.landscape ? 16 : 22
            width: parent.width - 32
            height: 36
            Item {
                id: autoShow
                objectName: "reading-result-auto-show"
                width: autoShowRow.width
                height: parent.height
                Row {
                    id: autoShowRow
                    spacing: 6
                    height: parent.height
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "自动弹出"
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 36
                        height: 20
                        radius: 10
                        color: panel.view.autoShowAssessmentResult === true ? AppColors.brandPrimary : "#FFD1D5DB"
                        Rectangle {
                            width: 16
                            height: 16
                            radius: 8
                            y: 2
                            x: panel.view.autoShowAssessmentResult === true ? parent.width - 18 : 2
                            Behavior on x { NumberAnimation { duration: 200 } }
                            color: "white"
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: panel.pageState.toggleAutoShowAssessment()
                }
            }
            Item { width: header.width - autoShow.width - closeButton.width; height: 1 }
            Rectangle {
                id: closeButton
                objectName: "reading-result-close"
                width: 36
                height: 36
                radius: 18
                color: "#FFF3F4F6"
                MaterialIcon { anchors.centerIn: parent; name: "close"; size: 20; color: AppColors.textPrimary }
                MouseArea {
                    id: closeMouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: panel.pageState.back()
                }
                ToolTip.visible: closeMouse.containsMouse
                ToolTip.text: "关闭测评详情"
                ToolTip.delay: 500
            }
        }

        Flickable {
            anchors.fill: parent
            anchors.topMargin: header.y + header.height + 8
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            contentHeight: body.implicitHeight + 24
            clip: true
            Column {
                id: body
                width: parent.width
                spacing: 14

                Flow {
                    width: parent.width
                    spacing: 12
                    Repeater {
                        model: [["发音示范", "reference"], ["我的发音", "recording"]]
                        Rectangle {
                            required property var modelData
                            readonly property bool playing: modelData[1] === "reference" ? panel.pageState !== null && panel.pageState.isCurrentPagePlaying
                                                                                         : panel.view.isPlayingRecording === true
                            objectName: "reading-result-play-" + modelData[1]
                            width: 120
                            height: 40
                            radius: 20
                            color: "#FFF0FDF6"
                            border.color: AppColors.brandPrimary
                            Row {
                                anchors.centerIn: parent
                                spacing: 4
                                MaterialIcon { name: parent.parent.playing ? "pause" : "volume_up"; size: 20; color: AppColors.brandPrimary }
                                Text { textFormat: Text.PlainText; text: parent.parent.modelData[0]; color: AppColors.brandPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: parent.modelData[1] === "reference" ? panel.pageState.resultPanelPlayReference()
                                                                               : panel.pageState.resultPanelPlayRecording()
                            }
                        }
                    }
                }

                Text {
                    visible: panel.result.hasDetail === false
                    text: "历史成绩（按当时评分）"
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }

                Flow {
                    id: summary
                    width: parent.width
                    spacing: 12
                    readonly property bool side: width >= 90 + 108
                    Item {
                        width: summary.side ? 80 : summary.width
                        height: 80
                        ProgressRing {
                            width: 80
                            height: 80
                            fraction: panel.result.fraction || 0
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "reading-result-total"
                            x: 0
                            width: 80
                            height: 80
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            fontSizeMode: Text.Fit
                            text: panel.result.total || "0"
                            color: AppColors.brandPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 28
                            font.weight: Font.Bold
                        }
                    }
                    Row {
                        spacing: 8
                        Repeater {
                            model: [["流畅度", "fluency"], ["准确度", "accuracy"], ["完整度", "integrity"]]
                            Rectangle {
                                required property var modelData
                                width: Math.max(64, (summary.width - (summary.side ? 92 : 0) - 16) / 3)
                                height: 80
                                radius: 12
                                color: "#FFF8F9FA"
                                Column {
                                    anchors.centerIn: parent
                                    spacing: 4
                                    Text {
                                        textFormat: Text.PlainText
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: panel.result[parent.parent.modelData[1]] || "--"
                                        color: AppColors.textPrimary
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 20
                                        font.weight: Font.Bold
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: parent.parent.modelData[0]
                                        color: AppColors.textSecondary
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 12
                                    }
                                }
                            }
                        }
                    }
                }

                Text {
                    visible: (panel.result.content || []).length > 0
                    text: "逐词分析"
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "reading-result-words"
                    width: parent.width
                    visible: (panel.result.content || []).length > 0
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 18
                    text: {
                        const spans = panel.result.content || []
                        let html = ""
                        for (let i = 0; i < spans.length; ++i) {
                            const s = spans[i]
                            const t = String(s.text).replace(/&/g, "&amp;").replace(/</g, "&lt;")
                            const c = Qt.color(s.color).toString()
                            if (s.wordIndex < 0) {
                                html += "<span style=\"color:" + c + "\">" + t + "</span>"
                            } else {
                                const selected = s.wordIndex === panel.selectedWord
                                html += "<a href=\"" + s.wordIndex + "\" style=\"text-decoration:none\"><span style=\"color:" + c
                                        + (selected ? ";font-weight:600;background-color:rgba(" + Math.round(Qt.color(c).r * 255) + ","
                                                      + Math.round(Qt.color(c).g * 255) + "," + Math.round(Qt.color(c).b * 255) + ",0.15)" : "")
                                        + "\">" + t + "</span></a>"
                            }
                        }
                        return html
                    }
                    onLinkActivated: function(link) { panel.selectedWord = parseInt(link) }
                }

                Column {
                    id: wordDetail
                    readonly property var words: panel.result.words || []
                    readonly property var word: panel.result.hasDetail === true && panel.selectedWord < words.length
                                                ? words[panel.selectedWord] : null
                    visible: word !== null
                    width: parent.width
                    spacing: 8
                    Item {
                        width: parent.width
                        height: 32
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: wordDetail.word ? wordDetail.word.content + " " + wordDetail.word.syllable : ""
                            color: AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 18
                            font.weight: Font.DemiBold
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: wordDetail.word ? wordDetail.word.score : ""
                            color: AppColors.brandPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 20
                            font.weight: Font.Bold
                        }
                    }
                    Rectangle {
                        visible: wordDetail.word !== null && wordDetail.word.phonemes.length === 0
                        width: parent.width
                        height: 44
                        radius: 8
                        color: "#FFF3F4F6"
                        Text { anchors.centerIn: parent; text: "暂无音素评分数据"; color: AppColors.textSecondary; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
                    }
                    Column {
                        width: parent.width
                        visible: wordDetail.word !== null && wordDetail.word.phonemes.length > 0
                        Row {
                            width: parent.width
                            height: 28
                            Text { width: parent.width / 3; text: "音标"; color: AppColors.textSecondary; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
                            Text { width: parent.width / 3; horizontalAlignment: Text.AlignHCenter; text: "发音判断"; color: AppColors.textSecondary; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
                            Text { width: parent.width / 3; horizontalAlignment: Text.AlignRight; text: "得分"; color: AppColors.textSecondary; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
                        }
                        Repeater {
                            model: wordDetail.word ? wordDetail.word.phonemes : []
                            Rectangle {
                                required property var modelData
                                required property int index
                                width: wordDetail.width
                                height: 30
                                color: index % 2 === 0 ? "#FFF8F9FA" : "transparent"
                                Row {
                                    anchors.fill: parent
                                    Text { textFormat: Text.PlainText; width: parent.width / 3; anchors.verticalCenter: parent.verticalCenter; text: modelData.symbol; color: AppColors.textPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                                    Text { textFormat: Text.PlainText; width: parent.width / 3; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignHCenter; text: modelData.label; color: modelData.color; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                                    Text { textFormat: Text.PlainText; width: parent.width / 3; anchors.verticalCenter: parent.verticalCenter; horizontalAlignment: Text.AlignRight; text: modelData.score; color: modelData.color; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
