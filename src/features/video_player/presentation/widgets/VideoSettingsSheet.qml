import QtQuick
import QtQuick.Controls
import Tavikora

// 设置: subtitle variant, play mode and speed of the open video. Choices take
// effect when tapped; "取消" and "确定" only close. On a phone it is a bottom
// sheet with a drag handle; elsewhere a card at most 70 % of the screen high.
Item {
    id: sheet
    objectName: "videoSettingsSheet"

    property VideoPlayerViewHandlers handlers: null
    readonly property bool phone: ResponsiveHelper.isMobile(ScreenMetrics.screenWidth)
    readonly property real naturalHeight: column.implicitHeight + 32
    implicitHeight: phone ? naturalHeight : Math.min(naturalHeight, ScreenMetrics.screenHeight * 0.7)

    Rectangle {
        anchors.fill: parent
        color: "white"
        radius: 16
        // Square bottom corners for the sheet form.
        Rectangle {
            visible: sheet.phone
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: column
            width: parent.width
            spacing: 16
            visible: sheet.handlers && sheet.handlers.settingsReady

            Rectangle {
                objectName: "dragHandle"
                visible: sheet.phone
                width: 36
                height: 4
                radius: 2
                color: "#D0D0D0"
                anchors.horizontalCenter: parent.horizontalCenter
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "设置"
                font.family: AppTheme.fontFamily
                font.pixelSize: 18
                font.bold: true
                color: AppColors.textPrimary
            }

            // 字幕
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: "字幕"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                    color: AppColors.textPrimary
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: sheet.handlers ? sheet.handlers.availableSubtitles : []
                        VideoSettingsChip {
                            required property string modelData
                            objectName: "subtitleChip-" + modelData
                            text: VideoSettingsFormat.subtitleLabel(modelData)
                            selected: sheet.handlers && sheet.handlers.currentSubtitle === modelData
                            onTapped: sheet.handlers.chooseSubtitle(modelData, sheet)
                        }
                    }
                }
            }

            // 播放模式
            Column {
                width: parent.width
                spacing: 8
                Text {
                    text: "播放模式"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                    color: AppColors.textPrimary
                }
                Flow {
                    width: parent.width
                    spacing: 8
                    Repeater {
                        model: VideoSettingsFormat.playbackModeLabels()
                        VideoSettingsChip {
                            required property string modelData
                            required property int index
                            objectName: "modeChip-" + index
                            text: modelData
                            selected: sheet.handlers && sheet.handlers.playbackModeIndex === index
                            onTapped: sheet.handlers.choosePlaybackMode(index)
                        }
                    }
                }
            }

            // 播放倍速
            Column {
                width: parent.width
                spacing: 4
                Item {
                    width: parent.width
                    height: 28
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "播放倍速"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.bold: true
                        color: AppColors.textPrimary
                    }
                    Rectangle {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: badge.implicitWidth + 16
                        height: 24
                        radius: 12
                        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.12)
                        Text {
                            id: badge
                            textFormat: Text.PlainText
                            objectName: "speedBadge"
                            anchors.centerIn: parent
                            text: VideoSettingsFormat.speedText(sheet.handlers ? sheet.handlers.playbackSpeed : 1.0) + "x"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                            font.bold: true
                            color: AppColors.brandPrimary
                        }
                    }
                }
                Slider {
                    id: slider
                    objectName: "speedSlider"
                    width: parent.width
                    from: 0
                    to: 5
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: VideoSettingsFormat.speedStopIndex(sheet.handlers ? sheet.handlers.playbackSpeed : 1.0)
                    onMoved: {
                        if (sheet.handlers)
                            sheet.handlers.chooseSpeedAt(value)
                    }
                }
                Item {
                    width: parent.width
                    height: 18
                    Repeater {
                        model: VideoSettingsFormat.speedSteps()
                        Text {
                            textFormat: Text.PlainText
                            required property var modelData
                            required property int index
                            readonly property real stopX: slider.leftPadding + slider.handle.width / 2
                                                          + index * (slider.availableWidth - slider.handle.width) / 5
                            readonly property bool current: index === slider.value
                            x: index === 0 ? 0 : index === 5 ? parent.width - width : stopX - width / 2
                            text: VideoSettingsFormat.speedText(modelData)
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 12
                            font.bold: current
                            color: current ? AppColors.brandPrimary : AppColors.textSecondary
                        }
                    }
                }
            }

            Row {
                width: parent.width
                spacing: 12
                Button {
                    objectName: "cancelButton"
                    width: (parent.width - 12) / 2
                    height: 44
                    text: "取消"
                    flat: true
                    font.family: AppTheme.fontFamily
                    background: Rectangle {
                        radius: 22
                        color: "white"
                        border.color: AppColors.brandPrimary
                        border.width: 1
                    }
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: parent.text
                        font: parent.font
                        color: AppColors.brandPrimary
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: ModalScope.close(sheet)
                }
                Button {
                    objectName: "confirmButton"
                    width: (parent.width - 12) / 2
                    height: 44
                    text: "确定"
                    font.family: AppTheme.fontFamily
                    background: Rectangle {
                        radius: 22
                        color: AppColors.brandPrimary
                    }
                    contentItem: Text {
                        textFormat: Text.PlainText
                        text: parent.text
                        font: parent.font
                        color: "white"
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: ModalScope.close(sheet)
                }
            }

            // The phone's bottom safe area.
            Item {
                visible: sheet.phone
                width: 1
                height: ResponsiveHelper.getBottomPadding()
            }
        }
    }
}
