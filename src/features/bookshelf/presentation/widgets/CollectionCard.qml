import QtQuick
import Tavikora

// A collection in catalog lists: a header (cover, title with the 全集 tag,
// description or author) and a strip of its members. A tap on the header runs
// tapAction; a tap on a member runs childTapAction with its index.
Rectangle {
    id: card
    // A book of a BookListModel row, with `children` [{bookId, title, cover}].
    property var book: ({})
    property var tapAction: null
    property var childTapAction: null

    readonly property var children_: book.children || []
    readonly property string subtitle: book.description ? book.description : (book.author || "")

    implicitHeight: header.height + 24 + (children_.length > 0 ? 92 + 12 : 0)
    height: implicitHeight
    radius: 16
    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.06)

    MouseArea {
        anchors.fill: parent
        onClicked: if (typeof card.tapAction === "function") card.tapAction()
    }

    Item {
        id: header
        x: 12
        y: 12
        width: parent.width - 24
        height: 84
        Rectangle {
            id: cover
            width: 64
            height: 84
            radius: 8
            color: "#E9ECEF"
            clip: true
            MaterialIcon {
                anchors.centerIn: parent
                visible: coverImage.status === Image.Error
                name: "menu_book"
                size: 28
                color: AppColors.textHint
            }
            NetworkImage {
                id: coverImage
                objectName: "collectionCardCover"
                anchors.fill: parent
                url: card.book.cover || ""
                decodeWidth: 128
                decodeHeight: 168
            }
        }
        Row {
            id: titleRow
            anchors.left: cover.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            spacing: 6
            Text {
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, titleRow.width - tag.width - 6)
                text: card.book.title || ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                font.bold: true
            }
            Rectangle {
                id: tag
                width: tagText.implicitWidth + 10
                height: 18
                radius: 6
                anchors.verticalCenter: parent.verticalCenter
                color: Qt.rgba(1, 0.76, 0.03, 0.9)
                Text {
                    id: tagText
                    anchors.centerIn: parent
                    text: "全集"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 11
                    font.bold: true
                    color: "black"
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: titleRow.left
            anchors.right: parent.right
            anchors.top: titleRow.bottom
            anchors.topMargin: 6
            text: card.subtitle
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 12
        }
    }

    ListView {
        id: strip
        objectName: "collectionCardStrip"
        visible: card.children_.length > 0
        x: 12
        y: header.y + header.height + 12
        width: parent.width - 24
        height: 92
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: card.children_
        delegate: Item {
            width: 54
            height: 92
            Rectangle {
                width: 54
                height: 72
                radius: 6
                color: "white"
                clip: true
                MaterialIcon {
                    anchors.centerIn: parent
                    visible: child.status === Image.Error
                    name: "menu_book"
                    size: 18
                    color: AppColors.textHint
                }
                NetworkImage {
                    id: child
                    anchors.fill: parent
                    url: modelData.cover || ""
                    decodeWidth: 108
                    decodeHeight: 144
                }
            }
            Text {
                textFormat: Text.PlainText
                y: 76
                width: 54
                text: modelData.title || ""
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.textSecondary
                font.family: AppTheme.fontFamily
                font.pixelSize: 10
            }
            MouseArea {
                anchors.fill: parent
                onClicked: if (typeof card.childTapAction === "function") card.childTapAction(index)
            }
        }
    }
}
