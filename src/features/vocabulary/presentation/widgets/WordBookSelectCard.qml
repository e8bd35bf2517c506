import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// A word book in the selection and search grids: the cover (1.2 : 1) over the
// title and the word count; a joined book has a brand border, a check and
// "词 · 已加入".
Item {
    id: card
    property var book: ({})
    signal tapped()

    readonly property bool joined: book.hasJoinedPlan === true

    DropShadow {
        anchors.fill: face
        source: face
        verticalOffset: 2
        radius: 8
        samples: 17
        color: Qt.rgba(0, 0, 0, 0.06)
        transparentBorder: true
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: 18
        color: "white"
        border.width: 1
        border.color: card.joined ? AppColors.brandPrimary : "#FFE5E7EB"
    }
    Item {
        id: coverBox
        x: 1
        y: 1
        width: card.width - 2
        height: card.width / 1.2
        RoundedNetworkImage {
            id: picture
            anchors.fill: parent
            url: card.book.coverUrl !== undefined ? card.book.coverUrl : ""
            radius: 17
            topCornersOnly: true
            decodeWidth: width
            decodeHeight: height
            visible: url !== "" && status === Image.Ready
        }
        Rectangle {
            anchors.fill: parent
            visible: !picture.visible
            radius: 17
            color: Qt.tint("white", Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1))
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: parent.radius
                color: parent.color
            }
            MaterialIcon {
                anchors.centerIn: parent
                name: "menu_book"
                size: 48
                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.4)
            }
        }
    }
    Column {
        x: 12
        width: card.width - 24
        anchors.top: coverBox.bottom
        anchors.bottom: parent.bottom
        topPadding: 8
        bottomPadding: 8
        spacing: 4
        Row {
            width: parent.width
            height: Math.max(16, title.implicitHeight)
            spacing: 4
            Text {
                id: title
                textFormat: Text.PlainText
                objectName: "word-book-card-title"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, parent.width - (check.visible ? 20 : 0))
                text: card.book.name !== undefined ? card.book.name : ""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                font.bold: true
                lineHeight: 1.2
            }
            MaterialIcon {
                id: check
                anchors.verticalCenter: parent.verticalCenter
                visible: card.joined
                name: "check_circle"
                size: 16
                color: AppColors.brandPrimary
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: (card.book.totalWords !== undefined ? card.book.totalWords : 0) + (card.joined ? "词 · 已加入" : "词")
            elide: Text.ElideRight
            maximumLineCount: 1
            color: card.joined ? AppColors.brandPrimary : "#FF999999"
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
        }
    }
    MouseArea { anchors.fill: parent; onClicked: card.tapped() }
}
