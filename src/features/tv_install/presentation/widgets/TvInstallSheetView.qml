import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tavikora

// The "设备扫描" sheet: the task status and the televisions found, two
// secondary actions, and the install and cancel buttons. Everything it shows
// comes from the controller's view properties; taps become its events.
AdaptiveModalSurface {
    id: sheet
    objectName: "tv-install-surface"
    title: "设备扫描"
    closeButtonName: "tv-install-close"
    maxHeight: 640

    property TvInstallSheetState sheetState: null
    readonly property TvInstallBloc bloc: sheetState ? sheetState.bloc : null
    readonly property bool busy: bloc ? bloc.busy : false
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    readonly property color primary: AppColors.brandPrimary
    readonly property color accent: "#ED6E4E"

    showCloseButton: !busy

    headerTrailing: Item {
        id: guidePulse
        objectName: "tv-install-guide-pulse"
        implicitWidth: guideButton.implicitWidth
        implicitHeight: guideButton.implicitHeight
        width: implicitWidth
        height: implicitHeight
        transformOrigin: Item.Right
        // Pulses while the sheet is the top route and animations are wanted.
        readonly property bool pulsing: currentWatcher.current && !(sheet.route && sheet.route.dismissing)
                                        && !TvInstallSheet.reducedMotion
        RouteCurrentWatcher {
            id: currentWatcher
            target: sheet
        }
        SequentialAnimation on scale {
            running: guidePulse.pulsing
            loops: Animation.Infinite
            onRunningChanged: if (!running) guidePulse.scale = 1
            NumberAnimation { from: 1.0; to: 1.12; duration: 600; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1.12; to: 1.0; duration: 600; easing.type: Easing.InOutQuad }
        }
        ActionPillButton {
            id: guideButton
            objectName: "tv-install-guide"
            compact: true
            variant: PillActionVariant.primary
            label: "安装提示"
            pressedAction: function() { if (sheet.sheetState) sheet.sheetState.showGuide() }
        }
    }

    Column {
        width: parent.width
        spacing: 16

        // Device panel: status and the list.
        Rectangle {
            objectName: "tv-install-device-panel"
            width: parent.width
            height: panel.implicitHeight + 32
            radius: 16
            color: Qt.rgba(sheet.primary.r, sheet.primary.g, sheet.primary.b, 0.08)

            Column {
                id: panel
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10

                RowLayout {
                    width: parent.width
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        objectName: "tv-install-status-title"
                        Layout.fillWidth: true
                        text: sheet.bloc ? sheet.bloc.title : ""
                        wrapMode: Text.Wrap
                        color: sheet.bloc && sheet.bloc.titleAlert ? sheet.accent : "#333333"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 17
                        font.weight: Font.Bold
                    }
                    ActionPillButton {
                        objectName: "tv-install-rescan"
                        compact: true
                        variant: PillActionVariant.secondary
                        label: sheet.bloc ? sheet.bloc.rescanLabel : "重新扫描"
                        pressedAction: sheet.busy ? null : function() { sheet.bloc.rescan() }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "tv-install-message"
                    visible: text !== ""
                    width: parent.width
                    text: sheet.bloc ? sheet.bloc.message : ""
                    wrapMode: Text.Wrap
                    color: "#888888"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
                Item {
                    visible: sheet.bloc ? sheet.bloc.offersSettings : false
                    width: parent.width
                    height: visible ? settingsButton.implicitHeight : 0
                    ActionPillButton {
                        id: settingsButton
                        objectName: "tv-install-open-settings"
                        anchors.right: parent.right
                        compact: true
                        variant: PillActionVariant.secondary
                        label: "打开系统设置"
                        pressedAction: function() { sheet.bloc.openSettings() }
                    }
                }
                ProgressBar {
                    id: progressBar
                    objectName: "tv-install-progress"
                    visible: sheet.busy
                    width: parent.width
                    height: 6
                    from: 0
                    to: 1
                    indeterminate: !(sheet.bloc && sheet.bloc.progressKnown)
                    value: sheet.bloc ? sheet.bloc.progressValue : 0
                    background: Rectangle { radius: 3; color: Qt.rgba(sheet.primary.r, sheet.primary.g, sheet.primary.b, 0.2) }
                    contentItem: Item {
                        id: track
                        clip: true
                        // The sliding piece of a bar without a value.
                        property real slide: 0
                        NumberAnimation on slide {
                            running: progressBar.indeterminate && progressBar.visible
                            loops: Animation.Infinite
                            from: -0.3
                            to: 1
                            duration: 1200
                        }
                        Rectangle {
                            radius: 3
                            color: sheet.primary
                            height: parent.height
                            x: progressBar.indeterminate ? track.slide * track.width : 0
                            width: progressBar.indeterminate ? track.width * 0.3 : track.width * progressBar.visualPosition
                        }
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "tv-install-bytes"
                    visible: text !== ""
                    text: sheet.bloc ? sheet.bloc.byteCounter : ""
                    color: "#888888"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
                Text {
                    objectName: "tv-install-note"
                    visible: sheet.bloc ? sheet.bloc.showsInstallNote : false
                    width: parent.width
                    text: "停止等待后，电视上的安装可能继续，请重新连接确认结果。"
                    wrapMode: Text.Wrap
                    color: "#888888"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }

                Text {
                    textFormat: Text.PlainText
                    objectName: "tv-install-device-count"
                    visible: text !== ""
                    text: sheet.bloc ? sheet.bloc.deviceCountText : ""
                    color: "#666666"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
                Repeater {
                    model: sheet.bloc ? sheet.bloc.deviceRows : []
                    delegate: Rectangle {
                        id: row
                        required property var modelData
                        width: panel.width
                        height: 64
                        radius: 12
                        color: "white"
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: 12
                            anchors.rightMargin: 12
                            spacing: 10
                            MaterialIcon {
                                name: "tv"
                                size: 28
                                color: row.modelData.active ? sheet.primary : "#9E9E9E"
                            }
                            Column {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    text: row.modelData.title
                                    elide: Text.ElideRight
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                    color: "#333333"
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 15
                                    font.weight: Font.Medium
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    text: row.modelData.subtitle
                                    elide: Text.ElideRight
                                    color: "#888888"
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 12
                                }
                            }
                            ActionPillButton {
                                objectName: row.modelData.key
                                compact: true
                                variant: row.modelData.primary ? PillActionVariant.primary : PillActionVariant.secondary
                                label: row.modelData.button
                                pressedAction: row.modelData.buttonEnabled
                                               ? function() { sheet.bloc.connectTo(row.modelData.host, row.modelData.port) }
                                               : null
                            }
                        }
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 12
            ActionPillButton {
                objectName: "tv-install-download-entry"
                width: sheet.wide ? (parent.width - 12) / 2 : parent.width
                variant: PillActionVariant.secondary
                label: "到官网下载手动安装"
                trailingIcon: "arrow_forward"
                pressedAction: sheet.busy ? null : function() { sheet.sheetState.openOfficialDownload() }
            }
            ActionPillButton {
                objectName: "tv-install-manual-entry"
                width: sheet.wide ? (parent.width - 12) / 2 : parent.width
                variant: PillActionVariant.secondary
                label: "手动连接电视"
                pressedAction: sheet.busy ? null : function() { sheet.sheetState.showManualConnection() }
            }
        }
    }

    actions: Column {
        spacing: 8
        ActionPillButton {
            objectName: "tv-install-start"
            width: parent.width
            variant: PillActionVariant.primary
            label: "下载并安装"
            pressedAction: sheet.bloc && sheet.bloc.canInstall ? function() { sheet.bloc.install() } : null
        }
        ActionPillButton {
            objectName: "tv-install-cancel"
            visible: sheet.busy
            width: parent.width
            variant: PillActionVariant.plain
            label: sheet.bloc ? sheet.bloc.cancelLabel : "取消"
            pressedAction: function() { sheet.bloc.cancel() }
        }
    }
}
