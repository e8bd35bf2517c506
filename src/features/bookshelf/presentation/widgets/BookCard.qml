import QtQuick
import Tavikora

// The shared resource card: cover (width / height 1.2) with the read-count
// badge and the type tag, then the title and a line of author or description.
// It fills the cell its grid gives it; a tap anywhere runs tapAction.
Item {
    id: card
    // A book of a BookListModel row: bookId, title, cover, description,
    // author, resourceType, resourceTypeDesc, readCount (-1: none).
    property var book: ({})
    property var tapAction: null

    readonly property string cover: book.cover || ""
    readonly property bool hasCover: /^[a-z][a-z0-9+.-]*:\/\/[^/]*\/.+/i.test(cover) || cover.startsWith("file:/")
    readonly property string author: book.author || ""
    readonly property string description: book.description || ""
    readonly property bool hasBottomLine: author !== "" || description !== ""
    readonly property var tagColors: BookCardStyle.tagColors(book.resourceType || "")

    implicitWidth: 160
    implicitHeight: coverArea.height + 62

    CardShadow {
        anchors.fill: frame
        radius: frame.radius
        blur: 6
        verticalOffset: 2
        color: Qt.rgba(0, 0, 0, 0.05)
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 18
        color: "white"
    }

    Item {
        id: body
        anchors.fill: parent

        Rectangle {
            id: coverArea
            x: 6
            y: 6
            width: parent.width - 12
            height: width / 1.2
            radius: 12
            clip: true
            color: "#F1F3F5"
            MaterialIcon {
                anchors.centerIn: parent
                visible: image.status !== Image.Ready
                name: "menu_book"
                size: Math.min(parent.width, parent.height) * 0.4
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.3)
            }
            NetworkImage {
                id: image
                objectName: "bookCardCover"
                anchors.fill: parent
                url: card.hasCover ? card.cover : ""
                // Decoded at the size it is shown (cropped to fill the box), so a
                // long grid's cached covers stay small.
                decodeWidth: Math.max(1, Math.ceil(coverArea.width * Screen.devicePixelRatio))
                decodeHeight: Math.max(1, Math.ceil(coverArea.height * Screen.devicePixelRatio))
            }
            Rectangle {
                visible: (card.book.readCount || 0) > 0
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 8
                radius: 8
                height: 20
                width: badge.implicitWidth + 12
                color: Qt.rgba(1, 0xBC / 255, 0x44 / 255, 0.9)
                Text {
                    id: badge
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: "已学" + (card.book.readCount || 0) + "次"
                    color: "black"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    font.bold: true
                }
            }
            Rectangle {
                visible: card.book.resourceTypeDesc !== undefined && card.book.resourceTypeDesc !== null
                anchors.bottom: parent.bottom
                anchors.right: parent.right
                anchors.margins: 8
                radius: 8
                height: 20
                width: tag.implicitWidth + 12
                color: card.tagColors.background
                Text {
                    id: tag
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: card.book.resourceTypeDesc || ""
                    color: card.tagColors.text
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    font.bold: true
                }
            }
        }

        Item {
            anchors.top: coverArea.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 10
            clip: true

            Text {
                id: title
                textFormat: Text.PlainText
                width: parent.width
                text: card.book.title || ""
                elide: Text.ElideRight
                wrapMode: card.hasBottomLine ? Text.NoWrap : Text.Wrap
                maximumLineCount: card.hasBottomLine ? 1 : 2
                horizontalAlignment: card.hasBottomLine ? Text.AlignLeft : Text.AlignHCenter
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.bold: true
            }
            Row {
                // Left out, not cut in half, when the grid's cell leaves no room for it.
                visible: card.hasBottomLine && title.height + 4 + height <= parent.height
                anchors.top: title.bottom
                anchors.topMargin: 4
                width: parent.width
                height: 14
                spacing: 4
                Rectangle {
                    visible: card.author !== ""
                    width: 14
                    height: 14
                    radius: 7
                    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.2)
                    MaterialIcon {
                        anchors.centerIn: parent
                        name: "person"
                        size: 10
                        color: AppColors.brandPrimary
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width - (card.author !== "" ? 18 : 0)
                    height: 14
                    text: card.author !== "" ? card.author : card.description
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    verticalAlignment: Text.AlignVCenter
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: if (typeof card.tapAction === "function") card.tapAction()
    }
}
