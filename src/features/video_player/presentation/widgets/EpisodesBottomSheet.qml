import QtQuick
import Tavikora

// All episodes of the album, two to a row; closes with the chosen index (the
// page then switches), or with nothing from the close icon.
Item {
    id: sheet
    objectName: "episodesBottomSheet"

    property var episodes: []
    property int currentEpisodeIndex: 0
    readonly property real maxHeight: ScreenMetrics.screenHeight * 0.6
    implicitHeight: Math.min(maxHeight, column.implicitHeight + 24)

    Rectangle {
        anchors.fill: parent
        color: "white"
        radius: 16
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
    }
    Column {
        id: column
        x: 16
        y: 8
        width: parent.width - 32
        spacing: 12
        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 36; height: 4; radius: 2; color: "#D1D5DB" }
        Item {
            width: parent.width
            height: 28
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "选集 (" + sheet.episodes.length + "集)"
                font.pixelSize: 16
                font.weight: Font.DemiBold
                color: AppColors.textPrimary
            }
            MaterialIcon {
                objectName: "episodesSheetClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                name: "close"
                size: 22
                color: AppColors.textSecondary
                MouseArea { anchors.fill: parent; anchors.margins: -8; onClicked: ModalScope.close(sheet) }
            }
        }
        Flickable {
            id: list
            objectName: "episodesSheetList"
            width: parent.width
            height: Math.min(grid.implicitHeight, sheet.maxHeight - 80)
            contentHeight: grid.implicitHeight
            clip: true
            Grid {
                id: grid
                width: parent.width
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                readonly property real cellWidth: (width - 12) / 2
                readonly property real cellHeight: cellWidth / 3.5
                // Only the rows within a view's height of the view have cells
                // with content; the others keep just their place.
                readonly property real rowPitch: Math.max(1, cellHeight + rowSpacing)
                readonly property int firstLiveRow: Math.floor((list.contentY - list.height) / rowPitch)
                readonly property int lastLiveRow: Math.floor((list.contentY + 2 * list.height) / rowPitch)
                Repeater {
                    model: sheet.episodes
                    onItemRemoved: (index, item) => item.released = true
                    delegate: Item {
                        id: slot
                        required property var modelData
                        required property int index
                        readonly property int row: Math.floor(index / 2)
                        // Set when the repeater lets the cell go: its content goes at once.
                        property bool released: false
                        width: grid.cellWidth
                        height: grid.cellHeight
                        Loader {
                            anchors.fill: parent
                            active: !slot.released && slot.row >= grid.firstLiveRow && slot.row <= grid.lastLiveRow
                            sourceComponent: Rectangle {
                                readonly property bool current: slot.index === sheet.currentEpisodeIndex
                                objectName: "episodeSheetCell-" + slot.index
                                radius: 8
                                color: "#F3F4F6"
                                border.width: current ? 1.5 : 0
                                border.color: AppColors.brandPrimary
                                Text {
                                    textFormat: Text.PlainText
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    text: slot.modelData.title
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    color: parent.current ? AppColors.brandPrimary : AppColors.textPrimary
                                    font.pixelSize: 14
                                    font.weight: parent.current ? 600 : Font.Normal
                                }
                                MouseArea { anchors.fill: parent; onClicked: ModalScope.close(sheet, slot.index) }
                            }
                        }
                    }
                }
            }
        }
        Item { width: 1; height: 8 }
    }
}
