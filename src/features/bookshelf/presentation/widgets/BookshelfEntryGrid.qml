import QtQuick
import Tavikora

// The entry tiles of the bookshelf home, five to a row: an icon (the
// configured picture, else the built-in one) above the title.
Rectangle {
    id: grid
    // Entry maps of BookshelfHomeBloc.entries.
    property var entries: []
    signal entryTapped(string entryKey)

    objectName: "bookshelf-entry-grid"
    implicitHeight: tiles.implicitHeight + 12
    radius: 16
    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)

    Flow {
        id: tiles
        x: 8
        y: 12
        width: parent.width - 16
        Repeater {
            model: grid.entries
            Item {
                objectName: modelData.entryKey
                width: BookshelfHomeLayout.entryTileWidth(tiles.width)
                // A tile carries the 12 px gap below it.
                height: 40 + 6 + 18 + 12
                Accessible.role: Accessible.Button
                Accessible.name: modelData.title

                Image {
                    id: builtIn
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 40
                    source: modelData.iconAsset
                    sourceSize.width: 80
                    fillMode: Image.PreserveAspectFit
                    visible: remote.status !== Image.Ready
                }
                NetworkImage {
                    id: remote
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 40
                    height: 40
                    url: modelData.iconUrl || ""
                    decodeWidth: 80
                    fillMode: Image.PreserveAspectFit
                    visible: status === Image.Ready
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.top: builtIn.bottom
                    anchors.topMargin: 6
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 12
                }
                MouseArea {
                    objectName: "bookshelf-entry-" + modelData.entryKey
                    anchors.fill: parent
                    onClicked: grid.entryTapped(modelData.entryKey)
                }
            }
        }
    }
}
