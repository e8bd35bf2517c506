import QtQuick
import Tavikora

// The pager's slot before the first page and after the last: the book that
// is loading next, or the end of the series.
Rectangle {
    id: placeholder
    objectName: previous ? "reading-previous-placeholder" : "reading-next-placeholder"
    color: "#FFF3F4F6"
    property bool previous: false
    property bool hasBook: false

    Column {
        anchors.centerIn: parent
        spacing: 12
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: placeholder.hasBook ? "menu_book" : (placeholder.previous ? "info" : "check_circle")
            size: 64
            color: placeholder.hasBook ? AppColors.brandPrimary : (placeholder.previous ? "#FF9CA3AF" : AppColors.brandPrimary)
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.previous ? (placeholder.hasBook ? "正在加载上一本..." : "已是第一本")
                                       : (placeholder.hasBook ? "正在加载下一本..." : "已完成所有绘本")
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
        }
    }
}
