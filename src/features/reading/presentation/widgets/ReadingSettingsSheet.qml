import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The reader's settings in its modal: evaluation difficulty and sound,
// narration speed, the pause before an automatic turn, subtitle size and
// height, translations and narration after a turn. It shows the values the
// page state reports and sends every change back to it.
Item {
    id: sheet
    objectName: "reading-settings-sheet"
    property ReadingPageState pageState: null
    property bool centered: true

    property var values: pageState ? pageState.settingsValues() : ({})
    Connections {
        target: sheet.pageState
        function onSettingsValuesChanged() { sheet.values = sheet.pageState.settingsValues() }
    }
    readonly property bool tablet: ReadingLayoutMetrics.usesTabletControls(Window.width, Window.height)
    readonly property bool sideSubtitles: ReadingLayoutMetrics.sideSubtitleFraction(Window.width, Window.height) > 0
    readonly property real fontSizeValue: Math.max(14, Math.min(34, values.fontSize !== undefined && values.fontSize !== null
                                                                     ? values.fontSize : (tablet ? 20 : 15)))

    implicitWidth: centered ? 500 : Window.width
    implicitHeight: Math.min(Window.height * (centered ? 0.7 : 0.9), header.height + list.implicitHeight + 24)

    component Label: Text {
        textFormat: Text.PlainText
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        font.weight: Font.Medium
    }
    component Badge: Rectangle {
        property string text: ""
        width: badgeText.implicitWidth + 16
        height: 24
        radius: 12
        color: "#FFF0FDF6"
        Text { id: badgeText; textFormat: Text.PlainText; anchors.centerIn: parent; text: parent.text; color: AppColors.brandPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 13; font.weight: Font.DemiBold }
    }
    component SwitchRow: Item {
        id: switchRow
        property string label: ""
        property bool checked: false
        signal toggled()
        width: parent ? parent.width : 0
        height: 44
        Label { textFormat: Text.PlainText; anchors.verticalCenter: parent.verticalCenter; text: parent.label }
        Switch {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            checked: parent.checked
            palette.highlight: AppColors.brandPrimary
            palette.button: "white"
            onToggled: {
                switchRow.toggled()
                checked = Qt.binding(function() { return switchRow.checked })
            }
        }
    }
    component Bounds: Item {
        property string low: ""
        property string high: ""
        property bool lowActive: false
        property bool highActive: false
        width: parent ? parent.width : 0
        height: 18
        Text { textFormat: Text.PlainText; text: parent.low; color: parent.lowActive ? AppColors.brandPrimary : AppColors.textHint; font.family: AppTheme.fontFamily; font.pixelSize: 12 }
        Text { textFormat: Text.PlainText; anchors.right: parent.right; text: parent.high; color: parent.highActive ? AppColors.brandPrimary : AppColors.textHint; font.family: AppTheme.fontFamily; font.pixelSize: 12 }
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: "white"
    }

    Item {
        id: header
        width: parent.width
        height: sheet.centered ? 52 : 60
        Rectangle {
            visible: !sheet.centered
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 40
            height: 4
            radius: 2
            color: "#FFE5E7EB"
        }
        Text {
            anchors.centerIn: parent
            text: "设置"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.Bold
        }
        ToolButton {
            objectName: "reading-settings-close"
            visible: sheet.centered
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2715"
            ToolTip.visible: hovered
            ToolTip.text: "关闭"
            onClicked: ModalScope.close(sheet)
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.topMargin: header.height
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 16
        contentHeight: list.implicitHeight
        clip: true
        Column {
            id: list
            width: parent.width
            spacing: 14

            Item {
                width: parent.width
                height: 36
                Label { anchors.verticalCenter: parent.verticalCenter; text: "测评难度" }
                Row {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Repeater {
                        model: ["简单", "中等", "困难"]
                        Rectangle {
                            required property var modelData
                            required property int index
                            readonly property bool selected: sheet.values.difficulty === index
                            objectName: "reading-settings-difficulty-" + index
                            width: difficultyText.implicitWidth + (selected ? 40 : 24)
                            height: 32
                            radius: 16
                            color: selected ? AppColors.brandPrimary : "white"
                            border.color: selected ? AppColors.brandPrimary : "#FFD1D5DB"
                            Accessible.role: Accessible.RadioButton
                            Accessible.checked: selected
                            Row {
                                anchors.centerIn: parent
                                spacing: 2
                                MaterialIcon { visible: parent.parent.selected; name: "check"; size: 16; color: "white" }
                                Text { id: difficultyText; textFormat: Text.PlainText; text: parent.parent.modelData; color: parent.parent.selected ? "white" : AppColors.textPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 13 }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: if (!parent.selected) sheet.pageState.setAssessmentDifficulty(parent.index)
                            }
                        }
                    }
                }
            }

            Column {
                width: parent.width
                SwitchRow {
                    objectName: "reading-settings-feedback"
                    label: "测评结果音效"
                    checked: sheet.values.feedbackEnabled === true
                    onToggled: sheet.pageState.setAssessmentFeedback(!checked)
                }
                Text { text: "关闭后不播放鼓励音，也不显示星级浮层。"; color: AppColors.textHint; font.family: AppTheme.fontFamily; font.pixelSize: 12 }
            }

            Column {
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: 28
                    Label { anchors.verticalCenter: parent.verticalCenter; text: "播放倍速" }
                    Badge { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: ReadingViewFormat.speedLabel(sheet.values.speed || 1) + "x" }
                }
                Slider {
                    objectName: "reading-settings-speed"
                    width: parent.width
                    from: 0
                    to: 5
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: ReadingViewFormat.speedIndex(sheet.values.speed || 1)
                    palette.dark: AppColors.brandPrimary
                    onMoved: sheet.pageState.setPlaybackSpeed(ReadingViewFormat.speedAt(Math.round(value)))
                }
                Item {
                    width: parent.width
                    height: 18
                    Repeater {
                        model: [0.5, 0.75, 1.0, 1.25, 1.5, 2.0]
                        Text {
                            textFormat: Text.PlainText
                            required property var modelData
                            required property int index
                            x: index === 0 ? 0 : (index === 5 ? parent.width - width : parent.width * index / 5 - width / 2)
                            text: ReadingViewFormat.speedLabel(modelData)
                            color: sheet.values.speed === modelData ? AppColors.brandPrimary : AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 12
                        }
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: 28
                    Label { anchors.verticalCenter: parent.verticalCenter; text: "自动翻页停留" }
                    Badge { anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: (sheet.values.delay || 0) === 0 ? "不停留" : sheet.values.delay + "秒" }
                }
                Slider {
                    objectName: "reading-settings-delay"
                    width: parent.width
                    from: 0
                    to: 15
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: sheet.values.delay || 0
                    onMoved: sheet.pageState.setAutoTurnPageDelay(Math.round(value))
                }
                Bounds { low: "0秒"; high: "15秒"; lowActive: (sheet.values.delay || 0) === 0; highActive: sheet.values.delay === 15 }
            }

            Column {
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: 28
                    Label { anchors.verticalCenter: parent.verticalCenter; text: "字幕字体大小" }
                    Text { textFormat: Text.PlainText; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: Math.round(sheet.fontSizeValue) + "px"; color: AppColors.brandPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                }
                Slider {
                    objectName: "reading-settings-font-size"
                    width: parent.width
                    from: 14
                    to: 34
                    stepSize: 1
                    value: sheet.fontSizeValue
                    onMoved: sheet.pageState.setSubtitleFontSize(Math.round(value))
                }
                Bounds { low: "14px"; high: "34px" }
            }

            Column {
                width: parent.width
                spacing: 4
                visible: !sheet.sideSubtitles
                readonly property real heightValue: Math.max(100, Math.min(500, sheet.values.panelHeight || 160))
                Item {
                    width: parent.width
                    height: 28
                    Label { anchors.verticalCenter: parent.verticalCenter; text: "字幕显示高度" }
                    Text { textFormat: Text.PlainText; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter; text: Math.round(parent.parent.heightValue) + "px"; color: AppColors.brandPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                }
                Slider {
                    objectName: "reading-settings-panel-height"
                    width: parent.width
                    from: 100
                    to: 500
                    stepSize: 1
                    value: parent.heightValue
                    onMoved: sheet.pageState.setSubtitlePanelHeight(Math.round(value))
                }
                Bounds { low: "100px"; high: "500px" }
            }

            SwitchRow {
                objectName: "reading-settings-translation"
                label: "中文翻译"
                checked: sheet.values.showTranslation === true
                onToggled: sheet.pageState.toggleTranslation()
            }
            SwitchRow {
                objectName: "reading-settings-auto-play-turn"
                label: "翻页后自动播放"
                checked: sheet.values.autoPlayOnPageTurn === true
                onToggled: sheet.pageState.toggleAutoPlayOnPageTurn()
            }
        }
    }
}
