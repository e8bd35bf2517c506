import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The learning summary: a 680-wide dialog, or a bottom sheet below 768. No
// tap outside and no drag closes it; Esc closes it without a choice once the
// day is saved (until then the retry stays here). The buttons close it with
// "spelling" or "complete".
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: height

    property WordLearningSummaryController controller: null
    property real sheetWidth: 0
    property real maxSheetHeight: 0
    property real progress: 0
    readonly property real eased: 1 - Math.pow(1 - progress, 3)
    readonly property bool actionsEnabled: controller ? controller.actionsEnabled : false

    focus: true
    Component.onCompleted: {
        forceActiveFocus()
        enter.start()
    }
    Keys.onEscapePressed: {
        if (controller && controller.canDismiss() && !route.dismissing)
            route.close()
    }
    onDismissRequested: {
        enter.stop()
        exit.start()
    }

    Rectangle {
        objectName: "modalBarrier"
        anchors.fill: parent
        color: AppColors.modalBarrier
        opacity: route.eased
        // Taps outside do nothing.
        MouseArea { anchors.fill: parent }
    }

    Rectangle {
        id: card
        objectName: "word-learning-summary-sheet"
        width: route.isSheet ? route.width : route.sheetWidth
        height: route.isSheet ? Math.min(route.maxSheetHeight, content.naturalHeight) : route.maxSheetHeight
        x: (route.width - width) / 2
        y: route.isSheet ? route.height - height + (1 - route.eased) * height : (route.height - height) / 2
        opacity: route.isSheet ? 1 : route.eased
        scale: route.isSheet ? 1 : 0.94 + 0.06 * route.eased
        radius: 18
        color: "white"
        clip: true
        MouseArea { anchors.fill: parent }

        // The sheet form squares its bottom corners.
        Rectangle {
            visible: route.isSheet
            anchors.bottom: parent.bottom
            width: parent.width
            height: 18
            color: "white"
        }

        Item {
            id: content
            objectName: "word-learning-summary-safe-area"
            anchors.fill: parent
            readonly property real naturalHeight: header.height + 1 + list.contentHeight + 16 + actions.height

            Column {
                id: header
                width: parent.width
                topPadding: 20
                bottomPadding: 12
                spacing: 4
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "本次学习"
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 18
                    font.weight: Font.DemiBold
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "word-learning-summary-count"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "共 " + (route.controller ? route.controller.wordCount : 0) + " 个单词"
                    color: "#9E9E9E"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
            }
            Rectangle {
                id: headerLine
                anchors.top: header.bottom
                width: parent.width
                height: 1
                color: "#EEEEEE"
            }
            ListView {
                id: list
                objectName: "word-learning-summary-list"
                anchors.top: headerLine.bottom
                anchors.bottom: actions.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                topMargin: 8
                bottomMargin: 8
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: route.controller ? route.controller.rows : []
                delegate: Column {
                    required property var modelData
                    required property int index
                    width: list.width
                    Rectangle {
                        visible: index > 0
                        width: parent.width
                        height: 0.5
                        color: "#E0E0E0"
                    }
                    PracticeResultWordRow {
                        objectName: "word-learning-summary-row-" + index
                        width: parent.width
                        height: implicitHeight
                        word: modelData.word
                        phonetic: modelData.phonetic
                        meaning: modelData.meaning
                        errorCount: modelData.errorCount
                    }
                }
                ScrollBar.vertical: ScrollBar {}
            }
            Column {
                id: actions
                anchors.bottom: parent.bottom
                width: parent.width
                topPadding: 12
                bottomPadding: 16
                spacing: 8
                Rectangle {
                    width: parent.width
                    height: 1
                    color: "#EEEEEE"
                }
                Row {
                    objectName: "word-learning-summary-error"
                    visible: route.controller !== null && route.controller.submissionError !== ""
                    x: 16
                    width: parent.width - 32
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - retryButton.width - 8
                        text: route.controller ? route.controller.submissionError : ""
                        wrapMode: Text.Wrap
                        color: "#ED6E4E"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                    Button {
                        id: retryButton
                        objectName: "word-learning-summary-retry"
                        flat: true
                        enabled: route.controller !== null && !route.controller.isSubmitting
                        contentItem: Row {
                            spacing: 4
                            MaterialIcon {
                                name: "refresh"
                                size: 18
                                color: AppColors.brandPrimary
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                text: "重试"
                                color: AppColors.brandPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        background: Item {}
                        onClicked: route.controller.retry()
                    }
                }
                Rectangle {
                    objectName: "word-learning-summary-spelling"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    height: 44
                    radius: 22
                    color: AppColors.brandPrimary
                    opacity: route.actionsEnabled ? 1 : 0.4
                    Accessible.role: Accessible.Button
                    Accessible.name: "立即拼写"
                    Text {
                        anchors.centerIn: parent
                        text: "立即拼写"
                        color: "white"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: route.actionsEnabled && !route.dismissing
                        onClicked: route.close("spelling")
                    }
                }
                Rectangle {
                    objectName: "word-learning-summary-complete"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    height: 44
                    radius: 22
                    color: "white"
                    border.width: 1
                    border.color: AppColors.brandPrimary
                    opacity: route.actionsEnabled ? 1 : 0.4
                    Accessible.role: Accessible.Button
                    Accessible.name: "完成"
                    Text {
                        anchors.centerIn: parent
                        text: "完成"
                        color: AppColors.brandPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 16
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: route.actionsEnabled && !route.dismissing
                        onClicked: route.close("complete")
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: enter
        target: route
        property: "progress"
        from: 0
        to: 1
        duration: route.isSheet ? 250 : 180
    }
    NumberAnimation {
        id: exit
        target: route
        property: "progress"
        to: 0
        duration: route.isSheet ? 200 : 180
        onFinished: route.finishDismiss()
    }
}
