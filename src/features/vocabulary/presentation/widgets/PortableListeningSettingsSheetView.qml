import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "随身听设置": the sample sentence switch, plays per word and the pause
// before the next word.
AdaptiveModalSurface {
    id: sheet
    objectName: "portable-listening-settings-sheet"
    title: "随身听设置"
    closeButtonName: "portable-listening-settings-close"

    property bool playSentence: true
    property int playCount: 1
    property int intervalSeconds: 2

    Column {
        objectName: "portable-listening-settings-content"
        width: parent.width
        spacing: 20
        topPadding: 4
        bottomPadding: 8

        Item {
            width: parent.width
            height: 40
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "自动播放例句"
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Switch {
                objectName: "portable-listening-sentence-toggle"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: sheet.playSentence
                onToggled: sheet.playSentence = checked
            }
        }
        PracticeSettingSlider {
            width: parent.width
            title: "单词播放次数"
            namePrefix: "portable-listening-setting-slider-"
            markCurrent: false
            choices: PracticeSettingsChoices.playCounts
            value: sheet.playCount
            onValueChanged: sheet.playCount = value
        }
        PracticeSettingSlider {
            width: parent.width
            title: "进入下一个单词的间隔"
            namePrefix: "portable-listening-setting-slider-"
            markCurrent: false
            unit: "seconds"
            choices: PracticeSettingsChoices.intervalSeconds
            value: sheet.intervalSeconds
            onValueChanged: sheet.intervalSeconds = value
        }
        FreePracticePrimaryButton {
            objectName: "practice-settings-save"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            label: "保存设置"
            pressedAction: function() {
                sheet.closeModal({ playSentence: sheet.playSentence, playCount: sheet.playCount,
                                   intervalSeconds: sheet.intervalSeconds })
            }
        }
    }
}
