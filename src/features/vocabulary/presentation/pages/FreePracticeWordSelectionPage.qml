import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The word selection page: word sources as tabs, a plan's categories as
// pills, the words with check boxes and meanings, and 开始学习. Everything it
// shows and does goes through its FreePracticeWordSelectionPageState.
Rectangle {
    id: page
    objectName: "free-practice-word-selection-page"
    color: AppColors.pageBackground

    property FreePracticeWordSelectionPageState pageState: null
    readonly property string bodyKind: pageState ? pageState.bodyKind : "skeleton"

    VocabularyPageHeader {
        id: header
        width: parent.width
        title: page.pageState ? page.pageState.title : ""
        backAction: function() { page.pageState.back() }
    }

    component SkeletonRows: Column {
        spacing: 8
        Repeater {
            model: 5
            delegate: Rectangle {
                required property int index
                objectName: "free-practice-selection-skeleton-row"
                width: parent ? parent.width : 0
                height: 56
                radius: 8
                color: "white"
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    SkeletonBar { width: 22; height: 22 }
                    SkeletonBar { width: 64; height: 14 }
                    SkeletonBar { width: 48; height: 12 }
                    SkeletonBar { width: 120; height: 12 }
                }
            }
        }
    }

    SkeletonRows {
        objectName: "free-practice-selection-skeleton"
        visible: page.bodyKind === "skeleton"
        anchors.top: header.bottom
        anchors.topMargin: 12
        x: 16
        width: parent.width - 32
    }

    AppErrorWidget {
        objectName: "free-practice-selection-error"
        visible: page.bodyKind === "error"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        type: page.pageState ? page.pageState.errorType : ErrorType.unknown
        message: page.pageState ? page.pageState.errorMessage : ""
        retryAction: function() { page.pageState.retryLoad() }
    }

    AppErrorWidget {
        objectName: "free-practice-selection-empty"
        visible: page.bodyKind === "empty"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        type: ErrorType.empty
        title: "暂无可选单词"
        message: "添加学习计划或单词本后再来练习吧"
    }

    Item {
        id: loaded
        visible: page.bodyKind === "loaded"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width

        StickyBookshelfCategoryTabsDelegate {
            id: tabs
            objectName: "free-practice-source-tabs"
            width: parent.width
            headerHeight: 37
            categories: page.pageState ? page.pageState.tabs : []
            selectedCategoryId: page.pageState ? page.pageState.selectedSourceId : ""
            onSelected: id => page.pageState.selectSource(id)
        }

        Flickable {
            id: list
            objectName: "free-practice-word-list"
            anchors.top: tabs.bottom
            anchors.bottom: bottomBar.top
            width: parent.width
            clip: true
            contentHeight: content.height + 16
            boundsBehavior: Flickable.StopAtBounds

            Connections {
                target: page.pageState
                function onScrollToTop() { list.contentY = 0 }
            }

            Column {
                id: content
                width: list.width

                VocabularySubCategoryPills {
                    width: parent.width
                    items: page.pageState ? page.pageState.pills : []
                    selectedId: page.pageState ? page.pageState.selectedCategoryId : undefined
                    onSelected: id => page.pageState.selectCategory(id)
                }

                readonly property string listKind: page.pageState ? page.pageState.listKind : ""
                readonly property real restHeight: Math.max(200, list.height - 60)

                SkeletonRows {
                    objectName: "free-practice-word-source-skeleton"
                    visible: content.listKind === "skeleton"
                    x: 16
                    width: parent.width - 32
                }
                AppErrorWidget {
                    objectName: "free-practice-source-error"
                    visible: content.listKind === "error"
                    width: parent.width
                    height: visible ? content.restHeight : 0
                    type: ErrorType.unknown
                    message: page.pageState ? page.pageState.sourceError : ""
                    retryAction: function() { page.pageState.retrySource() }
                }
                Item {
                    visible: content.listKind === "emptyText"
                    width: parent.width
                    height: visible ? content.restHeight : 0
                    Text {
                        anchors.centerIn: parent
                        text: "暂无单词"
                        color: AppColors.textHint
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                    }
                }
                Column {
                    visible: content.listKind === "flat" || content.listKind === "grouped"
                    x: 16
                    width: parent.width - 32
                    spacing: 8
                    Repeater {
                        model: (content.listKind === "flat" || content.listKind === "grouped") && page.pageState ? page.pageState.rows : []
                        delegate: Loader {
                            required property var modelData
                            width: parent ? parent.width : 0
                            sourceComponent: modelData.kind === "date" ? dateRow : wordRow
                            property var row: modelData
                        }
                    }
                }
            }
        }

        Rectangle {
            id: bottomBar
            objectName: "free-practice-bottom-background"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 68
            color: "white"
            Text {
                textFormat: Text.PlainText
                objectName: "free-practice-selected-count"
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "已选：" + (page.pageState ? page.pageState.selectedCount : 0) + " 词"
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
            }
            FreePracticePrimaryButton {
                objectName: "free-practice-start"
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 160
                label: "开始学习"
                isLoading: page.pageState ? page.pageState.preparing : false
                pressedAction: page.pageState && page.pageState.startEnabled
                               ? function() { page.pageState.startLearning() } : null
            }
        }
    }

    Component {
        id: dateRow
        Rectangle {
            objectName: "free-practice-group-" + row.groupId
            height: 40
            radius: 6
            color: "#EEF0F2"
            Row {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6
                MaterialIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: row.collapsed ? "chevron_right" : "expand_more"
                    size: 20
                    color: AppColors.textSecondary
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.date
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: page.pageState.toggleGroup(row.groupId)
            }
        }
    }

    Component {
        id: wordRow
        Rectangle {
            id: wordItem
            objectName: "free-practice-word-row-" + row.index
            height: 56
            radius: 8
            color: "white"
            readonly property real textArea: width - 44 - 8
            CheckBox {
                id: check
                objectName: "free-practice-check-" + row.index
                width: 44
                height: 44
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                checked: row.selected
                enabled: page.pageState ? page.pageState.checkBoxesEnabled : false
                onToggled: {
                    checked = Qt.binding(function() { return row.selected })
                    page.pageState.toggleWord(row.word)
                }
            }
            Item {
                id: tickArea
                objectName: "free-practice-selection-tap-" + row.index
                anchors.left: check.right
                height: parent.height
                width: wordText.width + phoneticText.width + 12
                Text {
                    id: wordText
                    textFormat: Text.PlainText
                    objectName: "free-practice-word-text-" + row.index
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, wordItem.textArea * 0.3)
                    text: row.word
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                }
                Text {
                    id: phoneticText
                    textFormat: Text.PlainText
                    objectName: "free-practice-phonetic-text-" + row.index
                    anchors.left: wordText.right
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, wordItem.textArea * 0.25)
                    text: row.phonetic
                    elide: Text.ElideRight
                    color: "#999999"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.pageState.toggleWord(row.word)
                }
            }
            Item {
                objectName: "free-practice-detail-tap-" + row.index
                anchors.left: tickArea.right
                anchors.right: parent.right
                height: parent.height
                Text {
                    textFormat: Text.PlainText
                    objectName: "free-practice-meaning-text-" + row.index
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.right: slot.left
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.meaning
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: row.hasDetail ? AppColors.textPrimary : "#B0B0B0"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
                Item {
                    id: slot
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24
                    height: 24
                    MaterialIcon {
                        anchors.centerIn: parent
                        visible: !row.pending
                        name: "chevron_right"
                        size: 20
                        color: AppColors.textHint
                    }
                    BusyIndicator {
                        anchors.fill: parent
                        visible: row.pending
                        running: visible
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: page.pageState.showDetail(row.word)
                }
            }
        }
    }
}
