import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "手动连接电视": a television's address typed by hand. The fields start from
// (and write back to) the sheet's remembered texts; confirming returns
// {host, port} once both fields are valid and connecting is still possible.
AdaptiveFormModal {
    id: form
    title: "手动连接电视"
    submitLabel: "连接电视"
    cancelLabel: "取消"

    property TvInstallSheetState sheetState: null
    readonly property TvInstallBloc bloc: sheetState ? sheetState.bloc : null
    readonly property bool busy: bloc ? bloc.busy : false
    property string hostError: ""
    property string portError: ""

    canSubmit: bloc ? bloc.canConnect : false
    validator: function() {
        hostError = TvInstallFormat.validateHost(hostField.text)
        portError = TvInstallFormat.validatePort(portField.text)
        return hostError === "" && portError === ""
    }
    submitAction: function() {
        if (!bloc || !bloc.canConnect)
            return undefined
        const endpoint = TvInstallFormat.manualEndpoint(hostField.text, portField.text)
        return endpoint.host === undefined ? undefined : endpoint
    }

    Text {
        textFormat: Text.PlainText
        objectName: "tv-install-manual-reason"
        visible: text !== ""
        width: parent.width
        text: form.bloc ? form.bloc.connectBlockedReason : ""
        wrapMode: Text.Wrap
        color: form.bloc && form.bloc.noWifi ? "#ED6E4E" : "#888888"
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.weight: form.bloc && form.bloc.noWifi ? Font.Bold : Font.Normal
    }

    Text {
        text: "电视 IP 地址"
        color: "#333333"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
    TextField {
        id: hostField
        objectName: "tv-install-ip"
        width: parent.width
        enabled: !form.busy
        placeholderText: "192.168.1.100"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9.]*/ }
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        text: form.sheetState ? form.sheetState.manualHost : ""
        onTextEdited: if (form.sheetState) form.sheetState.manualHost = text
        onAccepted: portField.forceActiveFocus()
        background: Rectangle {
            implicitHeight: 44
            radius: 10
            border.width: 1
            border.color: form.hostError !== "" ? "#ED6E4E" : "#E5E7EB"
        }
        Component.onCompleted: forceActiveFocus()
    }
    Text {
        textFormat: Text.PlainText
        objectName: "tv-install-ip-error"
        visible: text !== ""
        text: form.hostError
        color: "#ED6E4E"
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
    }
    Text {
        text: "端口"
        color: "#333333"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
    TextField {
        id: portField
        objectName: "tv-install-port"
        width: parent.width
        enabled: !form.busy
        placeholderText: "5555"
        inputMethodHints: Qt.ImhDigitsOnly
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        text: form.sheetState ? form.sheetState.manualPort : ""
        onTextEdited: if (form.sheetState) form.sheetState.manualPort = text
        onAccepted: form.submit()
        background: Rectangle {
            implicitHeight: 44
            radius: 10
            border.width: 1
            border.color: form.portError !== "" ? "#ED6E4E" : "#E5E7EB"
        }
        
    }
    Text {
        textFormat: Text.PlainText
        objectName: "tv-install-port-error"
        visible: text !== ""
        text: form.portError
        color: "#ED6E4E"
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
    }
}
