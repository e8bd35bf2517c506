import QtQuick
import Tavikora

// The full-area view pages show in place of their content when a load failed
// or there is nothing to list. The kind (ErrorType) picks the illustration
// and the default texts; the page decides on the retry and back buttons by
// giving their actions.
Item {
    id: view

    property int type: ErrorType.unknown
    // Functions; when given, the retry / back button is shown and calls it.
    property var retryAction: null
    property var backAction: null
    // Given (even empty) texts replace the kind's title and message.
    property var title: undefined
    property var message: undefined
    property string retryText: "刷新页面"
    property string retryIcon: "refresh"
    // The screen's top safe-area inset (none on the desktop).
    property real topSafeInset: 0

    readonly property var config: ErrorType.config(type)
    readonly property string shownTitle: title !== undefined && title !== null ? String(title) : config.title
    readonly property string shownMessage: message !== undefined && message !== null ? String(message) : config.message
    readonly property bool hasRetry: typeof retryAction === "function"
    readonly property bool hasBack: typeof backAction === "function"
    readonly property real textWidth: Math.max(0, width - 48)

    implicitWidth: 320
    implicitHeight: content.implicitHeight + 48

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 0

        Item {
            id: illustration
            objectName: "errorIllustration"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 192
            height: 192

            // Made once the start-up screen has settled (at once in later views).
            Loader {
                anchors.fill: circle
                active: FirstFrame.settled
                onActiveChanged: load()
                Component.onCompleted: load()

                function load() {
                    if (active && !item)
                        setSource(Qt.resolvedUrl("ErrorIllustrationGlow.qml"), { circle: circle })
                }
            }
            Rectangle {
                id: circle
                anchors.fill: parent
                radius: width / 2
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.14)
            }
            MaterialIcon {
                objectName: "errorIcon"
                anchors.centerIn: parent
                name: view.config.icon
                size: 96
                color: "#BDBDBD"
            }
            Rectangle {
                x: parent.width - width - 20
                y: parent.height - height - 20
                width: 40
                height: 40
                radius: 20
                color: "white"
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "error"
                    size: 28
                    color: "#F44336"
                }
            }
        }
        Item { width: 1; height: 24 }
        Text {
            textFormat: Text.PlainText
            objectName: "errorTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, view.textWidth)
            text: view.shownTitle
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
            font.weight: Font.Bold
        }
        Item { width: 1; height: 8 }
        Text {
            textFormat: Text.PlainText
            objectName: "errorMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, view.textWidth)
            text: view.shownMessage
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            lineHeight: 1.5
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
        Item { width: 1; height: 24; visible: view.hasRetry }
        Rectangle {
            objectName: "retryButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: view.hasRetry
            height: 36
            width: retryRow.implicitWidth + 40
            radius: height / 2
            color: AppColors.brandPrimary
            Accessible.role: Accessible.Button
            Accessible.name: view.retryText
            Row {
                id: retryRow
                anchors.centerIn: parent
                spacing: 6
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: view.retryIcon
                    size: 18
                    color: AppColors.textPrimary
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: view.retryText
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    font.weight: Font.Bold
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: view.retryAction()
            }
        }
    }

    Rectangle {
        objectName: "backButton"
        visible: view.hasBack
        x: 8
        y: view.topSafeInset + 8
        width: 40
        height: 40
        radius: 20
        color: AppColors.divider
        Accessible.role: Accessible.Button
        Accessible.name: "返回"
        MaterialIcon {
            anchors.centerIn: parent
            name: "arrow_back"
            size: 22
            color: AppColors.textPrimary
        }
        MouseArea {
            anchors.fill: parent
            onClicked: view.backAction()
        }
    }
}
