import QtQuick
import Tavikora

// One result row of a practice or learning summary: the word (semi-bold) with
// its phonetic, the meaning on one line, and on the right the wrong answers
// ("错误 N 次", or a check at 0) or, without a count, the score.
Item {
    id: row
    property string word: ""
    property string phonetic: ""
    property string meaning: ""
    // -1: no count.
    property int errorCount: -1
    // NaN: no score.
    property real score: NaN

    implicitHeight: Math.max(76, texts.implicitHeight + 24)

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: trailing.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Row {
            spacing: 8
            width: parent.width
            Text {
                id: wordText
                textFormat: Text.PlainText
                text: row.word !== "" ? row.word : "暂无单词"
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 16
                font.weight: Font.DemiBold
            }
            Text {
                textFormat: Text.PlainText
                anchors.baseline: wordText.baseline
                visible: row.phonetic !== ""
                width: Math.min(implicitWidth, parent.width - wordText.width - 8)
                elide: Text.ElideRight
                text: row.phonetic
                color: "#999999"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: row.meaning !== "" ? row.meaning : "暂无释义"
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
        }
    }
    // The status area: 92 wide, its content at its right edge.
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        layoutDirection: Qt.RightToLeft
        width: 92
        Text {
            textFormat: Text.PlainText
            objectName: "practice-result-errors"
            visible: row.errorCount > 0
            text: "错误 " + row.errorCount + " 次"
            color: "#ED6E4E"
            elide: Text.ElideRight
            width: Math.min(implicitWidth, 92)
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            font.weight: Font.DemiBold
        }
        MaterialIcon {
            objectName: "practice-result-check"
            visible: row.errorCount === 0
            name: "check_circle"
            size: 24
            color: AppColors.brandPrimary
        }
        Text {
            textFormat: Text.PlainText
            visible: row.errorCount < 0 && !isNaN(row.score)
            objectName: "practice-result-score"
            // Halves away from zero.
            text: (row.score < 0 ? -Math.round(-row.score) : Math.round(row.score)) + "分"
            color: AppColors.brandPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
    }
}
