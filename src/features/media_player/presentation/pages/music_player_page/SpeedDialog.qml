import QtQuick
import QtQuick.Controls
import Tavikora

// 播放速度: six speeds in two columns; a tap on any cell, also the speed in
// force, sends it and closes the dialog.
ModalRouteItem {
    id: route
    animatedExit: true
    availableHeight: height

    property MusicPlayerPageState pageState: null
    property real selectedSpeed: 1.0
    property real progress: 0
    readonly property var speeds: [0.5, 0.75, 1.0, 1.25, 1.5, 2.0]

    function choose(speed) {
        if (dismissing)
            return
        selectedSpeed = speed
        if (pageState)
            pageState.chooseSpeed(speed)
        close()
    }

    Component.onCompleted: enter.start()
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
        objectName: "speedDialog"
        width: Math.min(320, Math.max(0, route.width - 48))
        height: column.implicitHeight + 40
        anchors.centerIn: parent
        opacity: route.progress
        radius: 16
        color: "white"
        MouseArea { anchors.fill: parent }

        Column {
            id: column
            x: 20
            y: 20
            width: parent.width - 40
            spacing: 12
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "播放速度"
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
                color: AppColors.textPrimary
            }
            Grid {
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                width: parent.width
                Repeater {
                    model: route.speeds
                    Item {
                        id: cell
                        required property var modelData
                        readonly property bool selected: modelData === route.selectedSpeed
                        objectName: "speedCell-" + PlaybackFormat.formatSpeed(modelData)
                        width: (column.width - 8) / 2
                        height: 40
                        MouseArea {
                            anchors.fill: parent
                            onClicked: route.choose(cell.modelData)
                        }
                        Row {
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            RadioButton {
                                anchors.verticalCenter: parent.verticalCenter
                                checked: cell.selected
                                onClicked: route.choose(cell.modelData)
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "speedLabel"
                                anchors.verticalCenter: parent.verticalCenter
                                text: PlaybackFormat.formatSpeed(cell.modelData)
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                                font.bold: cell.selected
                                color: cell.selected ? AppColors.brandPrimary : AppColors.textPrimary
                            }
                        }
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
