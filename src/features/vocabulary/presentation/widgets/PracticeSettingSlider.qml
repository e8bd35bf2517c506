import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// One practice setting: its title with a badge of the held value, a slider
// with one stop per choice, and the choices' labels under it. Moving the
// slider sets the held value to the choice at the nearest stop.
Column {
    id: setting
    property string title: ""
    property var choices: []
    property int value: 0
    // "count" or "seconds": how values are labelled.
    property string unit: "count"
    // Dictation marks the label at the slider's stop; portable listening does not.
    property bool markCurrent: true
    property string namePrefix: "dictation-setting-slider-"

    function labelOf(v) {
        return unit === "seconds" ? PracticeSettingsChoices.secondsLabel(v) : PracticeSettingsChoices.countLabel(v)
    }

    spacing: 8

    Row {
        width: parent.width
        spacing: 8
        Text {
            textFormat: Text.PlainText
            text: setting.title
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            anchors.verticalCenter: parent.verticalCenter
        }
        Rectangle {
            objectName: setting.namePrefix + setting.title + "-badge"
            property alias text: badgeText.text
            width: badgeText.implicitWidth + 16
            height: 24
            radius: 12
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.12)
            anchors.verticalCenter: parent.verticalCenter
            Text {
                id: badgeText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: setting.labelOf(setting.value)
                color: AppColors.brandPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
    Slider {
        id: slider
        objectName: setting.namePrefix + setting.title
        width: parent.width
        from: 0
        to: Math.max(0, setting.choices.length - 1)
        stepSize: 1
        snapMode: Slider.SnapAlways
        value: PracticeSettingsChoices.stopOf(setting.choices, setting.value)
        onMoved: {
            const stop = Math.round(slider.value)
            if (stop >= 0 && stop < setting.choices.length)
                setting.value = setting.choices[stop]
        }
    }
    Item {
        width: parent.width
        height: 18
        Repeater {
            model: setting.choices
            delegate: Text {
                textFormat: Text.PlainText
                required property int index
                required property var modelData
                readonly property bool current: setting.markCurrent && index === Math.round(slider.value)
                readonly property real share: parent.width / Math.max(1, setting.choices.length)
                x: setting.markCurrent ? index * share : (parent.width - width) * index / Math.max(1, setting.choices.length - 1)
                width: setting.markCurrent ? share : implicitWidth
                horizontalAlignment: !setting.markCurrent ? Text.AlignHCenter
                                     : index === 0 ? Text.AlignLeft
                                     : index === setting.choices.length - 1 ? Text.AlignRight : Text.AlignHCenter
                text: setting.labelOf(modelData)
                color: current ? AppColors.brandPrimary : AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.weight: current ? Font.DemiBold : Font.Normal
            }
        }
    }
}
