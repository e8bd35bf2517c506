import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The "/word-learning" page: renders the session's state and forwards taps to
// its WordLearningPageState (playback, stopping before actions, the summary
// and where it leads all live there).
Rectangle {
    id: page
    objectName: "word-learning-page"
    color: AppColors.pageBackground

    property WordLearningPageState pageState: null
    readonly property string kind: pageState ? pageState.kind : "initial"
    readonly property bool activeState: kind === "active"

    BusyIndicator {
        objectName: "word-learning-loading"
        anchors.centerIn: parent
        visible: page.kind === "initial"
        running: visible
        palette.dark: AppColors.brandPrimary
    }

    AppErrorWidget {
        objectName: "word-learning-load-failure"
        anchors.fill: parent
        visible: page.kind === "loadFailure"
        type: ErrorType.unknown
        message: page.pageState ? page.pageState.loadFailureMessage : ""
        retryAction: function() { page.pageState.restart() }
    }

    Column {
        objectName: "word-learning-empty"
        visible: page.kind === "empty"
        anchors.centerIn: parent
        spacing: 16
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "done"
            size: 64
            color: AppColors.brandPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "今日任务已完成"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 18
        }
        Rectangle {
            objectName: "word-learning-empty-back"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 44
            radius: 22
            color: "transparent"
            border.width: 1
            border.color: AppColors.brandPrimary
            Accessible.role: Accessible.Button
            Accessible.name: "返回"
            Text {
                anchors.centerIn: parent
                text: "返回"
                color: AppColors.brandPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.pageState.leave()
            }
        }
    }

    Item {
        id: header
        objectName: "word-learning-header"
        visible: page.activeState
        width: parent.width
        height: 44
        ToolButton {
            id: backButton
            objectName: "word-learning-back"
            x: 4
            width: 44
            height: 44
            ToolTip.text: "返回"
            ToolTip.visible: hovered
            Accessible.name: "返回"
            contentItem: MaterialIcon {
                name: "arrow_back"
                color: AppColors.textPrimary
            }
            background: Item {}
            onClicked: page.pageState.leave()
        }
        Text {
            textFormat: Text.PlainText
            objectName: "word-learning-progress-title"
            anchors.left: backButton.right
            anchors.right: parent.right
            anchors.rightMargin: 52
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: page.pageState ? page.pageState.title : ""
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
    }

    Item {
        id: body
        visible: page.activeState
        anchors.top: header.bottom
        anchors.bottom: continueArea.visible ? continueArea.top : parent.bottom
        width: parent.width

        Loader {
            anchors.fill: parent
            active: page.activeState && page.pageState.phase === "detail"
            sourceComponent: WordLearningDetailView { pageState: page.pageState }
        }
        Loader {
            anchors.fill: parent
            active: page.activeState && page.pageState.phase === "question"
            sourceComponent: WordLearningQuestionView { pageState: page.pageState }
        }
    }

    Item {
        id: continueArea
        visible: page.activeState && page.pageState.phase === "detail"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 52 + 24
        Rectangle {
            objectName: "word-learning-continue"
            anchors.centerIn: parent
            width: Math.min(400, parent.width - 32)
            height: 52
            radius: 26
            color: AppColors.brandPrimary
            Accessible.role: Accessible.Button
            Accessible.name: "继续"
            MaterialIcon {
                anchors.centerIn: parent
                name: "arrow_forward"
                size: 28
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.pageState.showQuestion()
            }
        }
    }
}
