import QtQuick
import Tavikora

// The card over a finished book: three stars, "阅读完成", this visit's reading
// time, and 重读 / 下一本 / 完成. It follows only its three values.
Item {
    id: overlay
    property ReadingPageState pageState: null
    property var completion: ({ visible: false })
    visible: completion.visible === true

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        MouseArea { anchors.fill: parent; hoverEnabled: true }
    }
    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, body.implicitHeight + 32)
        interactive: contentHeight > height
        Column {
            id: body
            width: Math.min(overlay.width * 0.75, 320)
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(16, (overlay.height - implicitHeight) / 2)
            spacing: -8
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 4
                MaterialIcon { y: 16; name: "star"; size: 40; color: "#FFFFBC44" }
                MaterialIcon { name: "star"; size: 56; color: "#FFFFBC44" }
                MaterialIcon { y: 16; name: "star"; size: 40; color: "#FFFFBC44" }
            }
            Rectangle {
                objectName: "reading-completion-card"
                width: parent.width
                height: cardColumn.implicitHeight + 40
                radius: 20
                color: "white"
                Column {
                    id: cardColumn
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 16
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "阅读完成"
                        color: AppColors.textPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 22
                        font.weight: Font.Bold
                    }
                    Rectangle {
                        width: parent.width
                        height: 84
                        radius: 14
                        color: "#FFF0FDF6"
                        Column {
                            anchors.centerIn: parent
                            spacing: 6
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "本次阅读时间"
                                color: AppColors.textSecondary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 13
                            }
                            Row {
                                objectName: "reading-completion-time"
                                anchors.horizontalCenter: parent.horizontalCenter
                                spacing: 2
                                Text { textFormat: Text.PlainText; text: overlay.completion.minutes || "00"; color: AppColors.brandPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 28; font.weight: Font.Bold }
                                Text { y: 13; text: "分"; color: AppColors.textPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                                Text { textFormat: Text.PlainText; text: overlay.completion.seconds || "00"; color: AppColors.brandPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 28; font.weight: Font.Bold }
                                Text { y: 13; text: "秒"; color: AppColors.textPrimary; font.family: AppTheme.fontFamily; font.pixelSize: 14 }
                            }
                        }
                        Rectangle {
                            x: parent.width - width / 2 - 8
                            y: -height / 2 + 8
                            width: 28
                            height: 28
                            radius: 14
                            color: AppColors.brandPrimary
                            MaterialIcon { anchors.centerIn: parent; name: "schedule"; size: 18; color: "white" }
                        }
                    }
                    Row {
                        id: buttons
                        width: parent.width
                        spacing: 8
                        readonly property int count: overlay.completion.hasNextBook === true ? 3 : 2
                        readonly property real buttonWidth: (width - spacing * (count - 1)) / count
                        Repeater {
                            model: overlay.completion.hasNextBook === true
                                   ? [["重读", "reread"], ["下一本", "next"], ["完成", "done"]]
                                   : [["重读", "reread"], ["完成", "done"]]
                            Rectangle {
                                required property var modelData
                                objectName: "reading-completion-" + modelData[1]
                                width: buttons.buttonWidth
                                height: 44
                                radius: 22
                                color: modelData[1] === "done" ? AppColors.brandPrimary : "white"
                                border.color: AppColors.brandPrimary
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.centerIn: parent
                                    text: parent.modelData[0]
                                    color: parent.modelData[1] === "done" ? "white" : AppColors.brandPrimary
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        if (parent.modelData[1] === "reread") overlay.pageState.completionReread()
                                        else if (parent.modelData[1] === "next") overlay.pageState.completionNextBook()
                                        else overlay.pageState.completionDone()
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
