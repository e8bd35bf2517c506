import QtQuick
import Tavikora

// The classic bookshelf's banner strip, 144 high: nothing without banners.
// A tap runs tapAction with the banner's index.
Item {
    id: strip
    property var banners: []
    property var tapAction: null

    implicitHeight: banners.length > 0 ? 144 : 0
    height: implicitHeight
    visible: banners.length > 0

    ListView {
        id: list
        objectName: "bookshelfBanners"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        spacing: 12
        model: strip.banners
        delegate: Rectangle {
            width: list.width
            height: list.height
            radius: 16
            color: "#E9ECEF"
            clip: true
            Image {
                anchors.fill: parent
                source: modelData.imageUrl
                sourceSize.width: list.width * 2
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Column {
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 14
                spacing: 4
                Rectangle {
                    visible: modelData.tag !== ""
                    width: tagText.implicitWidth + 12
                    height: 20
                    radius: 10
                    color: "white"
                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: modelData.tag
                        color: modelData.tagColor === "green" ? "#388E3C" : "#1976D2"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 11
                        font.bold: true
                    }
                }
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (typeof strip.tapAction === "function") strip.tapAction(index)
            }
        }
    }
}
