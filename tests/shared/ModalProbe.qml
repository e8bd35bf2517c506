import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// Opens each shared modal the way a page does and records what it returns.
Item {
    id: probe
    property var result: "pending"
    property int confirms: 0
    property int cancels: 0
    property int submits: 0
    // What the form's action does: "none", "value", "throw" or "promise".
    property string submitMode: "none"

    function record(value) {
        probe.result = value === undefined || value === null ? "none" : value
    }

    Component {
        id: surfaceContent
        AdaptiveModalSurface {
            id: surface
            title: "选择你的学习计划"
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                text: "每天坚持阅读十五分钟，孩子的英语会越来越好。Reading a little every day makes a big difference."
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                lineHeight: 1.5
            }
            actions: ActionPillButton {
                objectName: "modal-value"
                label: "开始学习"
                expand: true
                pressedAction: function() { surface.closeModal(42) }
            }
        }
    }
    Component {
        id: formContent
        AdaptiveFormModal {
            title: "使用邀请码"
            submitLabel: "确认"
            submitAction: function() {
                probe.submits++
                if (probe.submitMode === "throw")
                    throw new Error("refused")
                if (probe.submitMode === "value")
                    return "ABC123"
                if (probe.submitMode === "promise")
                    return new Promise(function(resolve) { resolve("P-7") })
                return undefined
            }
            TextField {
                width: parent.width
                placeholderText: "请输入邀请码"
                font.family: AppTheme.fontFamily
            }
        }
    }
    Component {
        id: readingContent
        Rectangle {
            objectName: "readingContent"
            property bool centered: false
            implicitWidth: 420
            implicitHeight: 260
            radius: 18
            color: "white"
            Text {
                anchors.centerIn: parent
                text: "阅读设置"
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
            }
        }
    }
    Component {
        id: topIcon
        MaterialIcon {
            name: "check_circle"
            size: 48
            color: AppColors.brandPrimary
        }
    }

    function openModal(options) {
        AdaptiveModals.showAdaptiveModal(surfaceContent, options || {}).then(record)
    }
    function openNotice() {
        AdaptiveModals.showAdaptiveNotice("安装提示", "请确认电视和电脑连接在同一个 Wi-Fi 网络下，然后在电视上打开“ADB 调试”。").then(record)
    }
    function openForm() {
        AdaptiveModals.showAdaptiveModal(formContent, {}).then(record)
    }
    function openConfirmation(dismissible, withCancel) {
        const options = {
            title: "删除学习计划",
            message: "删除后该计划将不再显示，之后仍可为这本词书重新创建计划。",
            confirmText: "删除",
            isDangerousAction: true,
            barrierDismissible: dismissible,
            topWidget: topIcon,
            onConfirm: function() { probe.confirms++ },
            onCancel: function() { probe.cancels++ }
        }
        if (withCancel)
            options.cancelText = "取消"
        ConfirmationDialogs.showCustomConfirmationDialog(options).then(record)
    }
    function openReading() {
        AdaptiveModals.showReadingAdaptiveModal(readingContent).then(record)
    }
}
