import QtQuick
import Tavikora

// The last row of a paged list: loading, "more below", or "no more"; nothing
// (no height) when the list is empty and exhausted. It only shows; it starts nothing.
Item {
    id: footer
    property bool hasMore: false
    property bool isLoadingMore: false
    property bool hasItems: false

    readonly property int row: SkeletonLayout.footerRow(hasMore, isLoadingMore, hasItems)

    implicitWidth: 375
    implicitHeight: row === SkeletonLayout.FooterNone ? 0 : 60
    height: implicitHeight
    visible: row !== SkeletonLayout.FooterNone

    Row {
        anchors.centerIn: parent
        spacing: 8
        visible: footer.row === SkeletonLayout.FooterLoading
        PillSpinner {
            anchors.verticalCenter: parent.verticalCenter
            size: 20
            strokeWidth: 2
            color: AppColors.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "加载中..."
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }
    Row {
        anchors.centerIn: parent
        spacing: 8
        visible: footer.row === SkeletonLayout.FooterHasMore
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "keyboard_arrow_up"
            size: 20
            color: AppColors.textSecondary
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: "按住屏幕向上滑动加载更多"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }
    Text {
        anchors.centerIn: parent
        visible: footer.row === SkeletonLayout.FooterNoMore
        text: "没有更多了"
        color: AppColors.textHint
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
    }
}
