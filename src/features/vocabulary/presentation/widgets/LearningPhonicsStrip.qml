import QtQuick
import Tavikora

// One tile per phonics segment: letters in their colour over the sound; the
// sounding tile is outlined; a playable tile plays its sound on a tap.
Flickable {
    id: strip
    property var word: ({})
    property int activeIndex: -1
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)
    signal playPhonics(int index, string url)

    objectName: "word-learning-phonics-strip-" + word.id
    visible: (word.segments || []).length > 0
    height: visible ? tiles.height : 0
    contentWidth: Math.max(width, tiles.width)
    contentHeight: tiles.height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: tiles
        x: Math.max(0, (strip.width - width) / 2)
        spacing: 4
        Repeater {
            model: strip.word.segments || []
            delegate: Rectangle {
                id: tile
                required property var modelData
                required property int index
                objectName: "word-learning-phonics-" + index
                width: Math.max(48, content.implicitWidth + 16)
                height: content.implicitHeight + 12
                radius: 8
                color: AppColors.wordPhonicsBackground
                border.width: 1
                border.color: index === strip.activeIndex ? AppColors.brandPrimary : AppColors.wordPhonicsBackground
                Behavior on border.color { ColorAnimation { duration: 200 } }
                Accessible.role: modelData.playable ? Accessible.Button : Accessible.StaticText
                Accessible.name: modelData.playable ? "播放" + modelData.letters + "音素" : modelData.letters

                Column {
                    id: content
                    anchors.centerIn: parent
                    spacing: 2
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.modelData.letters
                        color: tile.modelData.color
                        font.family: AppTheme.fontFamily
                        font.pixelSize: strip.wide ? 22 : 16
                        font.weight: Font.DemiBold
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 48
                        height: 0.5
                        color: "white"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.modelData.sound
                        color: tile.modelData.playable ? "#555555" : "#BBBBBB"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: strip.wide ? 18 : 13
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: tile.modelData.playable
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: strip.playPhonics(tile.index, tile.modelData.audioUrl)
                }
            }
        }
    }
}
