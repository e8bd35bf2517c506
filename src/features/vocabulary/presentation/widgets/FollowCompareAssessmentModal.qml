import QtQuick
import Tavikora

// The follow-compare result sheet or dialog: the evaluation panel of the word
// on screen, kept in step with the controller (`bloc`). Its taps go to the
// controller; 关闭 closes the dialog; when the controller closes the panel
// (a lifecycle pause) the modal closes itself.
Item {
    id: modal
    objectName: "follow-compare-assessment-modal"

    property var bloc: null
    property ModalRouteItem route: null
    readonly property bool isDialog: route ? !route.isSheet : !ResponsiveHelper.isMobile(Window.width)

    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight

    Component.onCompleted: route = ModalScope.routeOf(modal)
    onParentChanged: route = ModalScope.routeOf(modal)

    function closeIfDropped() {
        if (!modal.bloc || modal.bloc.showResultPanel || !modal.route)
            return
        if (modal.route.isCurrent() && !modal.route.dismissing)
            modal.route.close()
    }

    Connections {
        target: modal.bloc
        function onStateUpdated() { modal.closeIfDropped() }
    }

    AssessmentResultPanel {
        id: panel
        width: modal.width
        height: modal.height
        visible: modal.bloc !== null && (modal.bloc.showResultPanel || (modal.route !== null && modal.route.dismissing))
        result: modal.bloc ? (modal.bloc.panelResult || null) : null
        autoShowEnabled: modal.bloc !== null && modal.bloc.autoShow
        isDialog: modal.isDialog
        playReferenceAction: function() { modal.bloc.playReference() }
        playRecordingAction: modal.bloc !== null && modal.bloc.canPlayRecording ? function() { modal.bloc.playRecording() } : null
        isReferencePlaying: modal.bloc !== null && modal.bloc.referencePlaying
        isRecordingPlaying: modal.bloc !== null && modal.bloc.recordingPlaying
        onToggleAutoShow: modal.bloc.toggleAutoShow()
        onClose: if (modal.route) modal.route.close()
    }
}
