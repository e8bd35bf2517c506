import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The end of a practice run: the mode, its statistics and one row per word.
// One column, or two panes in a landscape window at least 768 wide. The back
// button and 完成 pop the page.
Rectangle {
    id: page
    objectName: "free-practice-completion-page"
    color: "#F8F9FA"

    property FreePracticeCompletionPageState pageState: null
    readonly property bool twoPanes: pageState ? pageState.usesTwoPanes(width, height) : false
    readonly property color tint: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)

    component BackRow: Item {
        id: backRow
        property var pageState: null
        objectName: "free-practice-completion-page-header"
        height: 44
        ToolButton {
            objectName: "free-practice-completion-back"
            width: 44
            height: 44
            ToolTip.text: "返回背单词"
            ToolTip.visible: hovered
            background: Item {}
            contentItem: MaterialIcon { name: "arrow_back"; size: 20; color: AppColors.textPrimary }
            onClicked: backRow.pageState.finish()
        }
    }

    component Statistics: Row {
        id: stats
        property var pageState: null
        readonly property var cells: {
            const s = stats.pageState
            if (!s)
                return []
            const out = [{ value: String(s.totalCount), caption: "单词总数" }]
            if (s.showsErrors)
                out.push({ value: String(s.errorWordCount), caption: "错误词数" })
            out.push({ value: s.elapsedText, caption: "用时" })
            return out
        }
        Repeater {
            model: stats.cells
            delegate: Column {
                required property var modelData
                width: stats.width / Math.max(1, stats.cells.length)
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    objectName: "free-practice-completion-stat-" + modelData.caption
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.value
                    color: AppColors.brandPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 24
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.caption
                    color: "#666666"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 13
                }
            }
        }
    }

    component ResultList: ListView {
        id: resultList
        property var pageState: null
        clip: true
        spacing: 8
        model: pageState ? pageState.rows : []
        header: Text {
            width: resultList.width
            height: 40
            verticalAlignment: Text.AlignVCenter
            text: "练习记录"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        delegate: Rectangle {
            required property var modelData
            required property int index
            objectName: "free-practice-completion-result-" + index
            width: resultList.width
            height: row.implicitHeight
            radius: 8
            color: "white"
            PracticeResultWordRow {
                id: row
                x: 16
                width: parent.width - 32
                word: modelData.word
                phonetic: modelData.phonetic
                meaning: modelData.meaning
                errorCount: modelData.errorCount
                score: modelData.score
            }
        }
    }

    component BottomBar: Rectangle {
        id: bottomBar
        property var pageState: null
        color: "white"
        height: 44 + 24
        FreePracticePrimaryButton {
            objectName: "free-practice-completion-done"
            anchors.centerIn: parent
            width: Math.min(480, parent.width - 32)
            label: "完成"
            pressedAction: function() { bottomBar.pageState.finish() }
        }
    }

    // One column.
    Item {
        anchors.fill: parent
        visible: !page.twoPanes
        Rectangle {
            id: band
            objectName: "free-practice-completion-header-background"
            width: parent.width
            height: 232
            color: page.tint
            BackRow { x: 4; width: parent.width - 8; pageState: page.pageState }
            Text {
                textFormat: Text.PlainText
                x: 16
                y: 56
                width: parent.width - 32 - 88 - 12
                text: page.pageState ? page.pageState.title : ""
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 22
                font.weight: Font.DemiBold
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
            MaterialIcon {
                x: parent.width - 16 - 88
                y: 44
                name: page.pageState ? page.pageState.icon : ""
                size: 88
                color: AppColors.brandPrimary
            }
            Statistics {
                pageState: page.pageState
                x: 16
                width: parent.width - 32
                y: parent.height - 12 - height
            }
        }
        ResultList {
            pageState: page.pageState
            x: 16
            width: parent.width - 32
            anchors.top: band.bottom
            anchors.bottom: bottom.top
            anchors.topMargin: 8
        }
        BottomBar {
            pageState: page.pageState
            id: bottom
            objectName: "free-practice-completion-bottom-background"
            width: parent.width
            anchors.bottom: parent.bottom
        }
    }

    // Two panes.
    Item {
        anchors.fill: parent
        visible: page.twoPanes
        Rectangle {
            id: left
            objectName: "free-practice-completion-tablet-left-background"
            width: 400
            height: parent.height
            color: page.tint
            BackRow { x: 4; width: parent.width - 8; pageState: page.pageState }
            Column {
                anchors.centerIn: parent
                width: Math.min(320, parent.width - 32)
                spacing: 0
                MaterialIcon {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: page.pageState ? page.pageState.icon : ""
                    size: 88
                    color: AppColors.brandPrimary
                }
                Item { width: 1; height: 16 }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: page.pageState ? page.pageState.title : ""
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 22
                    font.weight: Font.DemiBold
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
                Item { width: 1; height: 20 }
                Statistics { width: parent.width; pageState: page.pageState }
            }
        }
        Rectangle {
            id: divider
            anchors.left: left.right
            width: 0.5
            height: parent.height
            color: "#F3F4F6"
        }
        Item {
            objectName: "free-practice-completion-tablet-right-background"
            anchors.left: divider.right
            anchors.right: parent.right
            height: parent.height
            ResultList {
                pageState: page.pageState
                x: 16
                width: parent.width - 32
                anchors.top: parent.top
                anchors.bottom: rightBottom.top
                anchors.topMargin: 8
            }
            BottomBar {
                pageState: page.pageState
                id: rightBottom
                objectName: "free-practice-completion-tablet-bottom-background"
                width: parent.width
                anchors.bottom: parent.bottom
            }
        }
    }
}
