import QtQuick
import Tavikora

// A cover card of a home section: the cover (width / height 1.2) with the
// type tag, then the title on one line.
Rectangle {
    id: card
    // A BookViewData map.
    property var book: ({})
    signal tapped()

    readonly property string typeDesc: book.resourceTypeDesc || ""
    readonly property var tagColors: BookCardStyle.previewTagColors(book.resourceType || "")

    width: BookshelfHomeLayout.previewCardWidth
    radius: 12
    color: "white"
    Accessible.role: Accessible.Button
    Accessible.name: book.title || ""

    Rectangle {
        id: coverBox
        width: parent.width
        height: width / 1.2
        radius: 12
        color: "#EEF0F2"
        MaterialIcon {
            anchors.centerIn: parent
            visible: cover.status === Image.Error
            name: "menu_book"
            size: 32
            color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.3)
        }
        NetworkImage {
            id: cover
            objectName: "previewCardCover"
            anchors.fill: parent
            url: card.book.cover || ""
            decodeWidth: card.width * 2
            visible: status === Image.Ready
        }
        Rectangle {
            visible: card.typeDesc !== ""
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 6
            width: Math.min(104, tag.implicitWidth + 12)
            height: 18
            radius: 9
            color: card.tagColors.background
            Text {
                id: tag
                textFormat: Text.PlainText
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                text: card.typeDesc
                elide: Text.ElideRight
                maximumLineCount: 1
                color: card.tagColors.text
                font.family: AppTheme.fontFamily
                font.pixelSize: 10
                font.bold: true
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.top: coverBox.bottom
        anchors.topMargin: 6
        x: 8
        width: parent.width - 16
        text: card.book.title || ""
        elide: Text.ElideRight
        maximumLineCount: 1
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        lineHeightMode: Text.FixedHeight
        lineHeight: 18
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: card.tapped()
    }
}
