import QtQuick
import Tavikora

// The eight practice mode tiles: 3 columns below 768, 2 from 768 (the
// vocabulary page then gives the grid its narrower right-hand column).
// Spacing 12, tiles 1.25 times as wide as high. A tap reports the mode.
Grid {
    id: grid
    objectName: "practice-mode-grid"
    // [{type, label, icon}] as PracticeModeLauncher.modes gives them.
    property var modes: PracticeModeLauncher.modes
    readonly property bool tabletOrDesktop: ResponsiveHelper.isTabletOrDesktop(Window.width)
    signal modeTapped(int type)

    columns: tabletOrDesktop ? 2 : 3
    spacing: 12
    readonly property real tileWidth: (width - (columns - 1) * spacing) / columns

    Repeater {
        model: grid.modes
        delegate: PracticeModeCard {
            required property var modelData
            width: grid.tileWidth
            height: grid.tileWidth / 1.25
            mode: modelData
            tabletOrDesktop: grid.tabletOrDesktop
            onTapped: grid.modeTapped(modelData.type)
        }
    }
}
