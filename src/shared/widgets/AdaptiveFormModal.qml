import QtQuick
import QtQuick.Layouts
import Tavikora

// A form in an adaptive modal: the fields (children), "取消" and a submit
// button. Submitting validates, runs `submitAction` (a function returning the
// modal's result, nothing, or a promise of either) and closes the modal with
// a present result; a failure shows "操作未完成，请重试" and the form stays open.
// Results that arrive after the modal closed, after a newer submission or
// while another route lies above are dropped.
//
//   AdaptiveFormModal {
//       title: "手动连接电视"; submitLabel: "连接电视"; canSubmit: !busy
//       validator: function() { return hostField.acceptableInput }
//       submitAction: function() { return controller.connect(hostField.text) }
//       TextField { id: hostField; width: parent.width }
//   }
Item {
    id: form

    property string title: ""
    property string submitLabel: "确认"
    property string cancelLabel: "取消"
    property bool canSubmit: true
    property var submitAction: null
    // A function answering whether the fields are valid; absent: always.
    property var validator: null
    default property alias fields: fieldBox.data
    readonly property bool submitting: controller.submitting
    readonly property bool hasError: controller.hasError

    function submit() {
        if (!controller.canBegin())
            return
        if (typeof validator === "function" && !validator())
            return
        const generation = controller.begin()
        if (generation < 0)
            return
        let outcome
        try {
            outcome = typeof submitAction === "function" ? submitAction() : undefined
        } catch (error) {
            controller.fail(generation)
            return
        }
        if (outcome !== null && outcome !== undefined && typeof outcome.then === "function")
            outcome.then(function(value) { controller.complete(generation, value) },
                         function() { controller.fail(generation) })
        else
            controller.complete(generation, outcome)
    }

    implicitWidth: surface.implicitWidth
    implicitHeight: surface.implicitHeight
    Component.onDestruction: controller.invalidate()

    AdaptiveFormController {
        id: controller
        canSubmit: form.canSubmit
        route: surface.route
    }

    AdaptiveModalSurface {
        id: surface
        anchors.fill: parent
        title: form.title
        showCloseButton: true

        Column {
            width: parent.width
            Column {
                id: fieldBox
                objectName: "formFields"
                width: parent.width
                spacing: 12
                enabled: !controller.submitting
            }
            Item { width: 1; height: 12; visible: controller.hasError }
            Text {
                objectName: "formError"
                visible: controller.hasError
                width: parent.width
                text: "操作未完成，请重试"
                wrapMode: Text.Wrap
                lineHeight: 1.5
                color: "#ED6E4E"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
            }
        }

        actions: RowLayout {
            spacing: 12
            ActionPillButton {
                objectName: "modal-cancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: PillActionVariant.secondary
                label: form.cancelLabel
                pressedAction: function() { surface.closeModal(undefined) }
            }
            ActionPillButton {
                objectName: "modal-confirm"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                variant: PillActionVariant.primary
                label: form.submitLabel
                isLoading: controller.submitting
                pressedAction: form.canSubmit ? function() { form.submit() } : null
            }
        }
    }
}
