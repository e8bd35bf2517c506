import QtQuick
import Tavikora

// The selected plan's word book on the vocabulary tab: cover (64, or 88 in
// the large form), name with "修改", progress, and the "切换词书" pill.
Rectangle {
    id: card
    objectName: "vocabulary-word-book-card"
    property var book: ({})
    property bool large: false
    property var editAction: null
    signal switchRequested()

    readonly property real coverSize: large ? 88 : 64

    radius: 16
    color: "white"
    height: Math.max(coverSize + 32, infoColumn.implicitHeight + 32)

    WordBookCover {
        id: cover
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: card.coverSize
        height: card.coverSize
        url: card.book.coverUrl !== undefined ? card.book.coverUrl : ""
    }
    WordBookProgressInfo {
        id: infoColumn
        anchors.left: cover.right
        anchors.leftMargin: 12
        anchors.right: switchPill.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        book: card.book
        editAction: card.editAction
        namePrefix: "vocabulary-word-book"
    }
    Rectangle {
        id: switchPill
        objectName: "vocabulary-switch-word-book"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: switchRow.implicitWidth + 20
        height: 30
        radius: 15
        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
        Accessible.role: Accessible.Button
        Accessible.name: "切换词书"
        Accessible.onPressAction: card.switchRequested()
        Row {
            id: switchRow
            anchors.centerIn: parent
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "切换词书"
                color: AppColors.brandPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "chevron_right"; size: 16; color: AppColors.brandPrimary }
        }
        MouseArea { anchors.fill: parent; onClicked: card.switchRequested() }
    }
}
