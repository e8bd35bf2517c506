import QtQuick
import Tavikora

// "搜索历史" with its "清空" action and the history pills, newest first;
// nothing when the history is empty.
Column {
    id: section
    property var keywords: []
    signal keywordTapped(string keyword)
    signal clearTapped()

    visible: keywords.length > 0
    spacing: 12

    Item {
        width: section.width
        height: 24
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "搜索历史"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "clearHistoryButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "清空"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: section.clearTapped()
            }
        }
    }
    KeywordPillFlow {
        width: section.width
        keywords: section.keywords
        pillPrefix: "historyPill"
        onTapped: keyword => section.keywordTapped(keyword)
    }
}
