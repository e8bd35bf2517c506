import QtQuick
import Tavikora

// "/word-notebook" (我的单词本): every collected word, a row each. A tap fetches
// the word's detail and opens the word sheet; removing the word there drops
// its row at once.
Rectangle {
    id: page
    objectName: "wordNotebookPage"
    property WordNotebookPageState pageState: null
    readonly property WordNotebookBloc bloc: pageState ? pageState.bloc : null
    readonly property string body: bloc ? bloc.body : "loading"

    color: AppColors.pageBackground

    Connections {
        target: page.bloc
        function onRefreshEnded(succeeded) {
            refresh.controller.finishRefresh(succeeded ? RefreshController.Success : RefreshController.Failure)
        }
    }

    VocabularyPageHeader {
        id: header
        y: 12
        width: page.width
        title: "我的单词本"
        backAction: function() { page.pageState.back() }
    }

    Item {
        id: content
        anchors.top: header.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Item {
            objectName: "word-notebook-loading"
            visible: page.body === "loading"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(760, parent.width - 32)
            height: 3 * 68
            clip: true
            Column {
                width: parent.width
                spacing: 12
                Repeater {
                    model: 3
                    Rectangle {
                        width: parent.width
                        height: 56
                        radius: 12
                        color: "white"
                        Rectangle { x: 16; anchors.verticalCenter: parent.verticalCenter; width: 80; height: 14; radius: 4; color: "#EEEEEE" }
                        Rectangle { x: 120; anchors.verticalCenter: parent.verticalCenter; width: parent.width * 0.4; height: 12; radius: 4; color: "#EEEEEE" }
                    }
                }
            }
            SkeletonSweep { anchors.fill: parent }
        }

        AppErrorWidget {
            objectName: "word-notebook-empty"
            anchors.fill: parent
            visible: page.body === "empty"
            type: ErrorType.empty
            title: "暂无收藏单词"
            message: "单词本暂无内容"
        }

        AppErrorWidget {
            objectName: "word-notebook-error"
            anchors.fill: parent
            visible: page.body === "error"
            type: page.bloc ? page.bloc.errorType : ErrorType.unknown
            message: page.bloc ? page.bloc.errorMessage : ""
            retryAction: function() { page.bloc.load() }
        }

        RefreshContainer {
            id: refresh
            anchors.fill: parent
            visible: page.body === "list"
            flickable: list
            enableLoad: false
            header: AppRefreshHeader {}
            onRefresh: page.bloc.refresh()

            ListView {
                id: list
                objectName: "word-notebook-list"
                anchors.fill: parent
                clip: true
                boundsBehavior: Flickable.DragOverBounds
                spacing: 10
                bottomMargin: 16
                model: page.bloc ? page.bloc.rows : []
                // No current row: a view keeps its current row's delegate wherever the
                // view is, and a new model makes the first row current again.
                currentIndex: -1
                onModelChanged: currentIndex = -1
                delegate: Item {
                    id: rowItem
                    required property var modelData
                    required property int index
                    width: list.width
                    height: 56
                    Rectangle {
                        objectName: "word-notebook-row-" + rowItem.index
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(760, parent.width - 32)
                        height: 56
                        radius: 12
                        color: "white"
                        readonly property real innerWidth: width - 32 - 28
                        Text {
                            id: wordText
                            textFormat: Text.PlainText
                            objectName: "word-notebook-word-text-" + rowItem.index
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.innerWidth * 0.3)
                            text: rowItem.modelData.word
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 16
                            font.weight: Font.DemiBold
                        }
                        Text {
                            id: phoneticText
                            textFormat: Text.PlainText
                            objectName: "word-notebook-phonetic-text-" + rowItem.index
                            anchors.left: wordText.right
                            anchors.leftMargin: text === "" ? 0 : 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: text === "" ? 0 : Math.min(implicitWidth, parent.innerWidth * 0.25)
                            text: rowItem.modelData.phonetic
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                        Text {
                            textFormat: Text.PlainText
                            objectName: "word-notebook-meaning-text-" + rowItem.index
                            anchors.left: phoneticText.right
                            anchors.leftMargin: 12
                            anchors.right: mark.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: rowItem.modelData.meaning
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: rowItem.modelData.hasDetail ? AppColors.textPrimary : AppColors.textHint
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                        }
                        Item {
                            id: mark
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                            width: 20
                            height: 20
                            PillSpinner {
                                anchors.centerIn: parent
                                visible: rowItem.modelData.pending
                                size: 16
                                color: AppColors.brandPrimary
                            }
                            MaterialIcon {
                                anchors.centerIn: parent
                                visible: !rowItem.modelData.pending
                                name: "chevron_right"
                                size: 20
                                color: "#FFBDBDBD"
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            objectName: "word-notebook-detail-tap-" + rowItem.index
                            enabled: !rowItem.modelData.pending
                            onClicked: page.bloc.showDetail(rowItem.modelData.word)
                        }
                    }
                }
            }
        }
    }
}
