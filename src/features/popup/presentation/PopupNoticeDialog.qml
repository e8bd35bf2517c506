import QtQuick
import QtQuick.Controls.Basic
import Qt5Compat.GraphicalEffects
import Tavikora

// The service's notice over everything: text mode (heading, text, "确认") or
// image mode (a picture to tap). A forced update notice has no close button
// and ignores the barrier and the back action.
FocusScope {
    id: dialog

    property string heading: ""
    property string noticeInfo: ""
    property string imageSource: ""
    property bool imageMode: false
    property bool closeable: true
    property PopupNoticeDialogController controller: null

    // What lies behind: the page layer of the router view, blurred.
    readonly property Item backdrop: parent && parent.parent && parent.parent.backdrop !== undefined
                                     ? parent.parent.backdrop : null
    readonly property bool effectsAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown

    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onEscapePressed: if (controller) controller.dismiss()
    Keys.onBackPressed: if (controller) controller.dismiss()

    // The blur and the card's shadow are start-up decorations: a notice met at
    // start gets them once the start-up screen has settled (FirstFrame.settled).
    Loader {
        anchors.fill: parent
        active: dialog.effectsAvailable && dialog.backdrop !== null && FirstFrame.settled
        sourceComponent: GaussianBlur {
            objectName: "noticeBackdropBlur"
            source: ShaderEffectSource {
                id: backdropPicture
                sourceItem: dialog.backdrop
                live: false
            }
            deviation: 2
            radius: 4
            samples: 9
            // The picture is taken once; a resized window lays the page out anew, so it
            // is taken again once the page has followed (the stretched old one showed).
            Timer {
                id: retake
                interval: 150
                onTriggered: backdropPicture.scheduleUpdate()
            }
            Connections {
                target: dialog.backdrop
                function onWidthChanged() { retake.restart() }
                function onHeightChanged() { retake.restart() }
            }
        }
    }

    // The barrier: black at 60 %; a tap closes only a closable notice.
    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.6)
        MouseArea {
            anchors.fill: parent
            onClicked: if (dialog.controller) dialog.controller.dismiss()
        }
    }

    Item {
        id: card
        objectName: "noticeCard"
        anchors.centerIn: parent
        width: Math.min(300, dialog.width - 80)
        height: dialog.imageMode ? picture.height : textCard.height

        // Swallows taps on the card so they do not reach the barrier.
        MouseArea { anchors.fill: parent }

        Loader {
            anchors.fill: parent
            active: !dialog.imageMode && dialog.effectsAvailable && FirstFrame.settled
            sourceComponent: DropShadow {
                source: textCard
                verticalOffset: 8
                radius: 24
                samples: 49
                color: Qt.rgba(0, 0, 0, 0.15)
            }
        }

        Rectangle {
            id: textCard
            visible: !dialog.imageMode
            width: parent.width
            height: textColumn.height
            radius: 12
            color: "white"

            Column {
                id: textColumn
                width: parent.width

                Item {
                    width: parent.width
                    height: texts.height + 28 + 16
                    Column {
                        id: texts
                        x: 24
                        y: 28
                        width: parent.width - 48
                        spacing: 12
                        Text {
                            textFormat: Text.PlainText
                            objectName: "noticeHeading"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: dialog.heading
                            color: "#333333"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 20
                            font.weight: Font.Bold
                            font.letterSpacing: -0.015 * 20
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "noticeText"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: dialog.noticeInfo
                            color: "#666666"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            lineHeight: 1.5
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: confirm.height + 16
                    Button {
                        id: confirm
                        objectName: "noticeConfirm"
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 120
                        text: "确认"
                        flat: true
                        contentItem: Text {
                            textFormat: Text.PlainText
                            text: confirm.text
                            color: "white"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            font.weight: Font.DemiBold
                        }
                        background: Rectangle {
                            implicitHeight: 40
                            radius: height / 2
                            color: AppColors.brandPrimary
                        }
                        onClicked: if (dialog.controller) dialog.controller.runAction()
                    }
                }
            }
        }

        Item {
            id: picture
            objectName: "noticePicture"
            visible: dialog.imageMode
            width: parent.width
            height: image.status === Image.Ready && image.implicitWidth > 0
                    ? width * image.implicitHeight / image.implicitWidth : 200

            Image {
                id: image
                anchors.fill: parent
                source: dialog.imageMode ? dialog.imageSource : ""
                sourceSize.width: 600
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                visible: false
            }
            Rectangle {
                id: pictureMask
                anchors.fill: parent
                radius: 12
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                visible: image.status === Image.Ready
                source: image
                maskSource: pictureMask
            }
            Rectangle {
                objectName: "noticePicturePlaceholder"
                anchors.fill: parent
                visible: image.status !== Image.Ready
                radius: 12
                color: "#F8F9FA"
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: image.status === Image.Loading
                    running: visible
                }
                Text {
                    objectName: "noticeBrokenImage"
                    anchors.centerIn: parent
                    visible: image.status === Image.Error || image.status === Image.Null
                    text: "broken_image"
                    font.family: "Material Icons"
                    font.pixelSize: 32
                    color: "#999999"
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (dialog.controller) dialog.controller.runAction()
            }
        }

        // The close button: 8 beyond the card's top right corner.
        Rectangle {
            objectName: "noticeClose"
            visible: dialog.closeable
            width: 28
            height: 28
            radius: 14
            x: parent.width - width + 8
            y: -8
            color: Qt.rgba(0, 0, 0, 0.4)
            Text {
                anchors.centerIn: parent
                text: "close"
                font.family: "Material Icons"
                font.pixelSize: 16
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (dialog.controller) dialog.controller.dismiss()
            }
        }
    }
}
