import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// A grid card of one resource of a plan day's tasks: cover (width / height
// 1.2) with the type tag, a completion veil, and in ear-training selection
// mode a round selection mark; then the title. A tap anywhere calls tapAction.
Item {
    id: card
    property string resourceType: ""
    property string title: ""
    property string coverUrl: ""
    property bool isCompleted: false
    property var tapAction: null
    property bool selectionMode: false
    property bool isSelected: false
    property bool isSelectable: true

    readonly property var tag: PlanCardStyle.taskTag(resourceType)
    readonly property color brand: AppColors.brandPrimary

    implicitWidth: 160
    implicitHeight: coverArea.height + 32
    opacity: selectionMode && !isSelectable ? 0.55 : 1

    DropShadow {
        anchors.fill: frame
        source: frame
        verticalOffset: 2
        radius: 4
        samples: 9
        color: Qt.rgba(0, 0, 0, 0.06)
        transparentBorder: true
    }
    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 18
        color: "white"
        border.width: 1
        border.color: Qt.rgba(0, 0, 0, 0.05)
    }

    Item {
        id: coverArea
        width: parent.width
        height: width / 1.2
        clip: true
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "#FAFAFA"
            Rectangle {
                width: parent.width
                height: parent.radius
                anchors.bottom: parent.bottom
                color: parent.color
            }
        }
        MaterialIcon {
            anchors.centerIn: parent
            visible: image.status !== Image.Ready
            name: PlanCardStyle.taskPlaceholderIcon(card.resourceType)
            size: 48
            color: Qt.rgba(card.brand.r, card.brand.g, card.brand.b, 0.3)
        }
        NetworkImage {
            id: image
            anchors.fill: parent
            visible: PlanCardStyle.taskCoverUsable(card.coverUrl)
            url: visible ? card.coverUrl : ""
            decodeWidth: Math.floor(coverArea.width * 2)
        }
        Rectangle {
            objectName: "taskCompletedVeil"
            anchors.fill: parent
            visible: card.isCompleted && !card.selectionMode
            color: Qt.rgba(0, 0, 0, 0.2)
            MaterialIcon {
                anchors.centerIn: parent
                name: "check_circle"
                size: 64
                color: card.brand
            }
        }
        Rectangle {
            objectName: "taskTypeTag"
            visible: card.tag.label !== ""
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.margins: 8
            width: tagText.implicitWidth + 16
            height: tagText.implicitHeight + 8
            radius: 8
            color: card.tag.color
            Text {
                id: tagText
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: card.tag.label
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 10
                font.bold: true
            }
        }
        Rectangle {
            objectName: "taskSelectionMark"
            visible: card.selectionMode
            x: 8
            y: 8
            width: 24
            height: 24
            radius: 12
            color: card.isSelected ? card.brand : (card.isSelectable ? "white" : "#E0E0E0")
            border.width: 2
            border.color: card.isSelected ? card.brand : (card.isSelectable ? "white" : "#999999")
            MaterialIcon {
                anchors.centerIn: parent
                visible: card.isSelected
                name: "check"
                size: 16
                color: "white"
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.top: coverArea.bottom
        x: 12
        width: parent.width - 24
        topPadding: 6
        bottomPadding: 6
        text: card.title
        elide: Text.ElideRight
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 13
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: if (card.tapAction) card.tapAction()
    }
}
