import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// A card of the album page: the shared BookCard, and in ear-training mode a
// round mark 8 from its top left corner. Cards that cannot be chosen (not a
// picture book) are dimmed and their mark takes no tap.
Item {
    id: card
    property var book: ({})
    property bool isEarTrainingMode: false
    property bool isSelectable: false
    property bool isSelected: false
    property var tapAction: null

    opacity: isEarTrainingMode && !isSelectable ? 0.55 : 1

    BookCard {
        anchors.fill: parent
        book: card.book
        tapAction: card.tapAction
    }

    Item {
        id: mark
        objectName: "earTrainingMark"
        visible: card.isEarTrainingMode
        x: 4
        y: 4
        width: 32
        height: 32
        DropShadow {
            anchors.fill: circle
            source: circle
            verticalOffset: 2
            radius: 6
            samples: 13
            color: Qt.rgba(0, 0, 0, 0.16)
            transparentBorder: true
        }
        Rectangle {
            id: circle
            x: 4
            y: 4
            width: 24
            height: 24
            radius: 12
            color: card.isSelected ? AppColors.brandPrimary : (card.isSelectable ? "white" : "#E0E0E0")
            border.width: 2
            border.color: card.isSelected ? AppColors.brandPrimary : (card.isSelectable ? "white" : "#999999")
            MaterialIcon {
                anchors.centerIn: parent
                visible: card.isSelected
                name: "check"
                size: 16
                color: "white"
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: if (card.isSelectable && card.tapAction) card.tapAction()
        }
    }
}
