import QtQuick
import Tavikora

// A button that looks like a search field: the box and its 搜索 button run
// tapAction; an optional back arrow runs backAction. With bottomPadding 16 and
// the bottom border it is 68.5 high (plus the top inset with useSafeArea),
// which the pinned search headers rely on.
Rectangle {
    id: bar
    property string hintText: ""
    property var tapAction: null
    property bool showBackButton: false
    property var backAction: null
    property bool useSafeArea: false
    property real topSafeInset: 0
    property real horizontalPadding: 16
    property real bottomPadding: 16
    property bool showBottomBorder: false

    readonly property real contentTop: (useSafeArea ? topSafeInset : 0) + 12

    implicitHeight: contentTop + 40 + bottomPadding + (showBottomBorder ? 0.5 : 0)
    height: implicitHeight
    color: Qt.rgba(0xF8 / 255, 0xF9 / 255, 0xFA / 255, 0.95)

    Row {
        x: bar.horizontalPadding
        y: bar.contentTop
        width: bar.width - 2 * bar.horizontalPadding
        height: 40
        spacing: 8

        Item {
            id: back
            objectName: "bookshelfSearchBack"
            visible: bar.showBackButton
            width: visible ? 20 : 0
            height: 40
            MaterialIcon {
                anchors.centerIn: parent
                name: "arrow_back_ios"
                size: 20
                color: AppColors.textPrimary
            }
            MouseArea {
                anchors.fill: parent
                anchors.margins: -8
                onClicked: if (typeof bar.backAction === "function") bar.backAction()
            }
        }

        Item {
            width: parent.width - (back.visible ? back.width + parent.spacing : 0)
            height: 40

            FirstFrameDropShadow {
                objectName: "bookshelf-search-shadow"
                anchors.fill: box
                shape: box
                verticalOffset: 2
                radius: 8
                samples: 17
                color: Qt.rgba(0, 0, 0, 0.05)
                transparentBorder: true
            }
            Rectangle {
                id: box
                objectName: "bookshelf-search-box"
                anchors.fill: parent
                radius: 18
                color: "white"

                MouseArea {
                    anchors.fill: parent
                    onClicked: if (typeof bar.tapAction === "function") bar.tapAction()
                }
                MaterialIcon {
                    id: glyph
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "search"
                    size: 20
                    color: "#9E9E9E"
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.left: glyph.right
                    anchors.leftMargin: 8
                    anchors.right: button.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: bar.hintText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: Qt.rgba(0.62, 0.62, 0.62, 0.6)
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 15
                }
                Rectangle {
                    id: button
                    objectName: "bookshelf-search-button"
                    anchors.right: parent.right
                    anchors.rightMargin: 4
                    anchors.verticalCenter: parent.verticalCenter
                    height: 32
                    width: label.implicitWidth + 32
                    radius: 16
                    color: AppColors.brandPrimary
                    Accessible.role: Accessible.Button
                    Accessible.name: "搜索"
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: "搜索"
                        color: "white"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (typeof bar.tapAction === "function") bar.tapAction()
                    }
                }
            }
        }
    }

    Rectangle {
        visible: bar.showBottomBorder
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 0.5
        color: AppColors.divider
    }
}
