import QtQuick
import QtQuick.Controls
import Tavikora

// The row over the top of the picture: back, the episode title, the cast
// button (only with a cast action, never given in this app) and settings
// (not in fullscreen).
Item {
    id: bar
    objectName: "videoPlayerTopBar"

    property string title: ""
    property var castAction: null
    // The cast guide around the cast button: its controller (none in this app),
    // whether the player may show it, and how the player hears of it.
    property VideoCastGuideBloc castGuideBloc: null
    property bool playerReady: false
    property var setCastGuideVisible: null
    property bool isCasting: false
    property bool isFullscreen: false
    readonly property real buttonSize: ResponsiveHelper.isTabletOrDesktop(Window.width) ? 56 : 48

    signal backTapped()
    signal settingsTapped()

    implicitHeight: buttonSize

    Row {
        anchors.fill: parent
        Item {
            objectName: "video_back_button"
            width: bar.buttonSize
            height: bar.buttonSize
            MaterialIcon { anchors.centerIn: parent; name: "arrow_back"; size: 24; color: "white" }
            VideoHoverTip {
                objectName: "videoBackTip"
                area: backArea
                text: "返回"
                above: false
            }
            MouseArea {
                id: backArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: bar.backTapped()
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "videoTopBarTitle"
            width: bar.width - bar.buttonSize - (settingsButton.visible ? settingsButton.width : 0)
                   - (castButton.visible ? castButton.width : 0)
            height: bar.buttonSize
            verticalAlignment: Text.AlignVCenter
            text: bar.title
            color: "white"
            font.family: AppTheme.fontFamily
            font.pixelSize: 16
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        VideoCastGuideAnchor {
            id: castButton
            visible: typeof bar.castAction === "function" && !bar.isCasting
            width: visible ? castLabel.implicitWidth + 40 : 0
            height: bar.buttonSize
            onCast: bar.castAction
            guideBloc: bar.castGuideBloc
            playerReady: bar.playerReady
            setGuideVisible: bar.setCastGuideVisible
            Item {
                objectName: "video_cast_button"
                width: castButton.width
                height: castButton.height
                Row {
                    anchors.centerIn: parent
                    spacing: 4
                    MaterialIcon { name: "cast"; size: 20; color: "white" }
                    Text { id: castLabel; text: "点击投屏"; color: "white"; font.pixelSize: 14 }
                }
                MouseArea { anchors.fill: parent; onClicked: castButton.cast() }
            }
        }
        Item {
            id: settingsButton
            objectName: "videoSettingsButton"
            visible: !bar.isFullscreen
            width: visible ? 48 : 0
            height: bar.buttonSize
            MaterialIcon { anchors.centerIn: parent; name: "settings"; size: 24; color: "white" }
            MouseArea { anchors.fill: parent; onClicked: bar.settingsTapped() }
        }
    }
}
