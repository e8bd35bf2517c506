import QtQuick
import Tavikora

// "热门搜索" and its keyword pills; nothing when there are none.
Column {
    id: section
    property var keywords: []
    signal keywordTapped(string keyword)

    visible: keywords.length > 0
    spacing: 12

    Text {
        text: "热门搜索"
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 16
        font.weight: Font.DemiBold
    }
    KeywordPillFlow {
        width: section.width
        keywords: section.keywords
        pillPrefix: "hotPill"
        onTapped: keyword => section.keywordTapped(keyword)
    }
}
