import QtQuick
import Tavikora

// The install tips' lines (inside the "安装提示" notice), with the link to the
// ADB guide.
Column {
    id: guide
    spacing: 10

    property TvInstallSheetState sheetState: null

    width: parent ? parent.width : 300

    Text {
        width: parent.width
        text: "1:请在电视的【系统设置】中找到【ADB】并开启；"
        wrapMode: Text.Wrap
        color: "#333333"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
    Text {
        objectName: "tv-install-adb-guide-link"
        text: "点击查看开启ADB方法"
        color: AppColors.brandPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
        font.underline: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: if (guide.sheetState) guide.sheetState.openAdbGuide()
        }
    }
    Text {
        width: parent.width
        text: "2:请确保电视和手机在同一网络环境下；"
        wrapMode: Text.Wrap
        color: "#333333"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
    Text {
        objectName: "tv-install-guide-search"
        width: parent.width
        textFormat: Text.StyledText
        text: "3:若不知如何操作，可在豆包/抖音等app搜索你的<font color=\"#ED6E4E\">电视品牌+型号</font>查看相关教程；"
        wrapMode: Text.Wrap
        color: "#333333"
        font.family: AppTheme.fontFamily
        font.pixelSize: 14
    }
}
