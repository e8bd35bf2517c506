import QtQuick
import Tavikora

// "听写设置": plays per word and the pause before the next word.
AdaptiveModalSurface {
    id: sheet
    objectName: "dictation-settings-sheet"
    title: "听写设置"
    closeButtonName: "dictation-settings-close"

    property int playCount: 2
    property int intervalSeconds: 4

    Column {
        width: parent.width
        spacing: 20
        topPadding: 4
        bottomPadding: 8

        PracticeSettingSlider {
            width: parent.width
            title: "单词播放次数"
            choices: PracticeSettingsChoices.playCounts
            value: sheet.playCount
            onValueChanged: sheet.playCount = value
        }
        PracticeSettingSlider {
            width: parent.width
            title: "进入下一个单词的间隔"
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
                sheet.closeModal({ playCount: sheet.playCount, intervalSeconds: sheet.intervalSeconds })
            }
        }
    }
}
