import QtQuick
import QtQuick.Controls
import Tavikora

// 定时关闭: no limit, or a number of minutes. "确定" with minutes sends the
// timer only for a whole number above 0; anything else keeps the dialog open.
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: height

    property MusicPlayerPageState pageState: null
    // 0: 无限制, 1: 自定义.
    property int initialOption: 0
    property string initialMinutesText: ""
    property int option: initialOption
    property real progress: 0

    function selectNoLimit() {
        option = 0
        minutesField.focus = false
        card.forceActiveFocus()
    }
    function selectCustom() {
        option = 1
        minutesField.forceActiveFocus()
    }

    Component.onCompleted: {
        minutesField.text = initialMinutesText
        enter.start()
    }
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        anchors.fill: parent
        color: AppColors.modalBarrier
        opacity: route.progress
        MouseArea {
            anchors.fill: parent
            // Taken while the route closes too: a tap never reaches what lies beneath.
            onClicked: route.close()
        }
    }

    Rectangle {
        id: card
        objectName: "sleepTimerDialog"
        width: Math.min(320, Math.max(0, route.width - 48))
        height: column.implicitHeight + 40
        anchors.centerIn: parent
        opacity: route.progress
        radius: 16
        color: "white"
        // A tap anywhere else on the dialog drops the keyboard focus.
        MouseArea {
            anchors.fill: parent
            onClicked: card.forceActiveFocus()
        }

        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 12

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "定时关闭"
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
                color: AppColors.textPrimary
            }

            Item {
                objectName: "timerNoLimitRow"
                width: parent.width
                height: 40
                MouseArea {
                    anchors.fill: parent
                    onClicked: route.selectNoLimit()
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    RadioButton {
                        objectName: "timerNoLimitRadio"
                        anchors.verticalCenter: parent.verticalCenter
                        checked: route.option === 0
                        onClicked: route.selectNoLimit()
                    }
                    Text {
                        objectName: "timerNoLimitLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "无限制"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.bold: route.option === 0
                        color: route.option === 0 ? AppColors.brandPrimary : AppColors.textPrimary
                    }
                }
            }

            Item {
                objectName: "timerCustomRow"
                width: parent.width
                height: 40
                MouseArea {
                    anchors.fill: parent
                    onClicked: route.selectCustom()
                }
                Row {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    RadioButton {
                        objectName: "timerCustomRadio"
                        anchors.verticalCenter: parent.verticalCenter
                        checked: route.option === 1
                        onClicked: route.selectCustom()
                    }
                    Text {
                        objectName: "timerCustomLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "自定义"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.bold: route.option === 1
                        color: route.option === 1 ? AppColors.brandPrimary : AppColors.textPrimary
                    }
                    Item { width: 8; height: 1 }
                    TextField {
                        id: minutesField
                        objectName: "timerMinutesField"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 64
                        height: 36
                        horizontalAlignment: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhDigitsOnly
                        validator: RegularExpressionValidator { regularExpression: /[0-9]{0,6}/ }
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        onActiveFocusChanged: if (activeFocus) route.option = 1
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "分钟"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        color: AppColors.textPrimary
                    }
                }
            }

            Row {
                width: parent.width
                spacing: 12
                ActionPillButton {
                    objectName: "timerCancel"
                    width: (parent.width - parent.spacing) / 2
                    expand: true
                    label: "取消"
                    variant: PillActionVariant.secondary
                    pressedAction: function() { if (!route.dismissing) route.close() }
                }
                ActionPillButton {
                    objectName: "timerConfirm"
                    width: (parent.width - parent.spacing) / 2
                    expand: true
                    label: "确定"
                    variant: PillActionVariant.primary
                    pressedAction: function() {
                        if (route.dismissing || !route.pageState)
                            return
                        if (route.pageState.confirmSleepTimer(route.option, minutesField.text))
                            route.close()
                    }
                }
            }
        }
    }

    NumberAnimation { id: enter; target: route; property: "progress"; from: 0; to: 1; duration: 150; easing.type: Easing.OutCubic }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: 120
        easing.type: Easing.InCubic
        onFinished: route.finishDismiss()
    }
}
