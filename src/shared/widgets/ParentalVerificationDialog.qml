import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The parental check: a multiplication in Chinese financial numerals answered
// on a digit pad. The barrier never closes it; the header's close button ends
// it with false, solving it with true.
ModalRouteItem {
    id: dialog

    property ParentalVerificationBloc bloc: null

    readonly property bool solved: bloc !== null && bloc.solved
    readonly property bool hasError: bloc !== null && bloc.hasError
    readonly property string input: bloc !== null ? bloc.input : ""

    availableHeight: height

    Rectangle {
        anchors.fill: parent
        color: AppColors.parentalVerificationBarrier
        // Taps on the barrier do nothing.
        MouseArea { anchors.fill: parent }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.margins: 16
        contentWidth: width
        contentHeight: Math.max(height, card.height)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Rectangle {
            id: card
            objectName: "parentalCard"
            width: Math.min(ResponsiveHelper.isMobile(dialog.width) ? 360 : 440, scroller.width)
            height: content.height
            x: (scroller.width - width) / 2
            y: Math.max(0, (scroller.height - height) / 2)
            radius: 18
            color: "white"
            clip: true

            // The adaptive dialog's entrance: fade in, scale from 0.94, 200 ms ease-out-cubic.
            opacity: 0
            scale: 0.94
            ParallelAnimation {
                running: true
                NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 200; easing.type: Easing.OutCubic }
                NumberAnimation { target: card; property: "scale"; from: 0.94; to: 1; duration: 200; easing.type: Easing.OutCubic }
            }

            Column {
                id: content
                width: parent.width

                Rectangle {
                    width: parent.width
                    height: header.height + 32
                    color: AppColors.parentalVerificationHeader
                    Row {
                        id: header
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        Text {
                            id: lockIcon
                            anchors.verticalCenter: parent.verticalCenter
                            text: "lock_outline"
                            font.family: "Material Icons"
                            font.pixelSize: 32
                            color: "#333333"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            width: header.width - lockIcon.width - closeButton.width - 24
                            text: "家长验证"
                            elide: Text.ElideRight
                            color: "#333333"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 20
                            font.weight: Font.Bold
                            font.letterSpacing: -0.015 * 20
                        }
                        ToolButton {
                            id: closeButton
                            objectName: "parentalClose"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "close"
                            font.family: "Material Icons"
                            font.pixelSize: 24
                            palette.buttonText: "#666666"
                            background: Rectangle {
                                implicitWidth: 40
                                implicitHeight: 40
                                radius: 20
                                color: closeButton.down ? "#1A000000" : "transparent"
                            }
                            ToolTip.visible: hovered
                            ToolTip.text: "关闭家长验证"
                            Accessible.name: "关闭家长验证"
                            onClicked: dialog.close(false)
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: body.height + 32
                    Column {
                        id: body
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 0

                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "请家长完成验证后继续"
                            color: "#666666"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            lineHeight: 1.5
                        }
                        Item { width: 1; height: 16 }

                        Item {
                            width: parent.width
                            height: 52
                            Text {
                                textFormat: Text.PlainText
                                objectName: "parentalQuestion"
                                anchors.left: parent.left
                                anchors.right: answerBox.left
                                anchors.rightMargin: 12
                                anchors.verticalCenter: parent.verticalCenter
                                height: parent.height
                                verticalAlignment: Text.AlignVCenter
                                text: dialog.bloc !== null ? dialog.bloc.question : ""
                                color: "#333333"
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 28
                                font.weight: Font.Bold
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 10
                            }
                            Rectangle {
                                id: answerBox
                                objectName: "parentalAnswer"
                                anchors.right: parent.right
                                width: 88
                                height: 52
                                radius: 8
                                color: AppColors.parentalVerificationAnswer
                                border.width: 1
                                border.color: dialog.hasError ? "#ED6E4E" : "#E5E7EB"
                                Accessible.role: Accessible.StaticText
                                Accessible.name: "答案"
                                Accessible.description: dialog.input
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.fill: parent
                                    anchors.margins: 4
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    text: dialog.input
                                    color: "#333333"
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 28
                                    font.weight: Font.Bold
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: 10
                                }
                            }
                        }
                        Item { width: 1; height: 12 }

                        Text {
                            textFormat: Text.PlainText
                            objectName: "parentalHint"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: dialog.hasError ? "答案不正确，请家长重试" : "请点击下方数字输入答案"
                            color: dialog.hasError ? "#ED6E4E" : "#666666"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Item { width: 1; height: 16 }

                        Column {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: 2
                                Row {
                                    id: padRow
                                    required property int index
                                    spacing: 8
                                    Repeater {
                                        model: 5
                                        Button {
                                            id: digitButton
                                            required property int index
                                            readonly property int digit: padRow.index * 5 + index
                                            objectName: "digit" + digit
                                            width: (body.width - 32) / 5
                                            height: width
                                            enabled: !dialog.solved
                                            text: String(digit)
                                            contentItem: Text {
                                                textFormat: Text.PlainText
                                                text: digitButton.text
                                                horizontalAlignment: Text.AlignHCenter
                                                verticalAlignment: Text.AlignVCenter
                                                color: "#333333"
                                                font.family: AppTheme.fontFamily
                                                font.pixelSize: 26
                                                font.weight: Font.Bold
                                                fontSizeMode: Text.Fit
                                                minimumPixelSize: 10
                                            }
                                            background: Rectangle {
                                                radius: 12
                                                color: digitButton.down ? "#E5E7EB" : "#F3F4F6"
                                                opacity: digitButton.enabled ? 1 : 0.5
                                            }
                                            onClicked: if (dialog.bloc) dialog.bloc.digitEntered(digit)
                                        }
                                    }
                                }
                            }
                        }
                        Item { width: 1; height: 12 }

                        Row {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: [
                                    { name: "parentalDelete", label: "删除", icon: "backspace" },
                                    { name: "parentalRefresh", label: "换一题", icon: "refresh" }
                                ]
                                Button {
                                    id: actionButton
                                    required property var modelData
                                    objectName: modelData.name
                                    width: (body.width - 8) / 2
                                    height: 44
                                    flat: true
                                    enabled: modelData.name === "parentalDelete"
                                             ? !dialog.solved && dialog.input.length > 0
                                             : !dialog.solved
                                    contentItem: Item {
                                        Row {
                                            anchors.centerIn: parent
                                            spacing: 8
                                            Text {
                                                textFormat: Text.PlainText
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: actionButton.modelData.icon
                                                font.family: "Material Icons"
                                                font.pixelSize: 16
                                                color: actionButton.enabled ? "#333333" : "#999999"
                                            }
                                            Text {
                                                textFormat: Text.PlainText
                                                anchors.verticalCenter: parent.verticalCenter
                                                text: actionButton.modelData.label
                                                font.family: AppTheme.fontFamily
                                                font.pixelSize: 14
                                                font.weight: Font.DemiBold
                                                color: actionButton.enabled ? "#333333" : "#999999"
                                            }
                                        }
                                    }
                                    background: Rectangle {
                                        radius: 8
                                        color: actionButton.down ? "#F3F4F6" : "transparent"
                                    }
                                    onClicked: {
                                        if (!dialog.bloc)
                                            return
                                        if (modelData.name === "parentalDelete")
                                            dialog.bloc.deleteClicked()
                                        else
                                            dialog.bloc.refreshClicked()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
