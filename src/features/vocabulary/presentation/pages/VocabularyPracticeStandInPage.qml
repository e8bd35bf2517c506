import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The vocabulary tab until its home page is built: the tab's title above the
// practice mode grid, which the home page will place under its cards.
Rectangle {
    id: page
    objectName: "vocabulary-practice-stand-in-page"
    color: AppColors.pageBackground
    property string title: "背单词"

    // From 768 the home page gives the grid its right-hand column (40 of 100
    // parts); the stand-in keeps that width so the tiles look as they will.
    readonly property bool tabletOrDesktop: ResponsiveHelper.isTabletOrDesktop(Window.width)

    Flickable {
        anchors.fill: parent
        // Room below for the floating navigation bar.
        contentHeight: column.height + 112
        clip: true
        Column {
            id: column
            x: 16
            y: 16
            width: page.tabletOrDesktop ? (page.width - 32) * 0.4 : page.width - 32
            spacing: 12
            Text {
                text: page.title
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
            }
            Text {
                text: "自由练习"
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
            }
            PracticeModeGrid {
                width: parent.width
                onModeTapped: type => PracticeModeLauncher.open(type, page)
            }
        }
    }
}
