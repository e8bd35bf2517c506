import QtQuick
import Tavikora

// The amber membership card: title, the membership line and the feature tiles
// (the first left out in restricted mode). It has no button and ignores taps.
Rectangle {
    id: card
    objectName: "vipMembershipCard"
    property string description: ""
    property bool restricted: false
    property bool wide: false

    readonly property var tiles: {
        const all = [{ label: "20000+绘本", icon: "menu_book" }, { label: "智能纠音", icon: "smart_toy" },
                     { label: "阅读营", icon: "school" }, { label: "海量磨耳朵", icon: "headphones" }]
        return restricted ? all.slice(1) : all
    }
    readonly property real badgeSize: wide ? 56 : 44

    implicitHeight: Math.max(wide ? 180 : 160, content.implicitHeight + 40)
    radius: 16
    clip: true
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: "#FFC857" }
        GradientStop { position: 1; color: "#FF9F2E" }
    }

    Rectangle {
        width: card.height * 0.9
        height: width
        radius: width / 2
        x: card.width - width * 0.6
        y: -height * 0.4
        color: Qt.rgba(1, 1, 1, 0.12)
    }
    Rectangle {
        width: card.height * 0.6
        height: width
        radius: width / 2
        x: card.width * 0.55
        y: card.height - height * 0.45
        color: Qt.rgba(1, 1, 1, 0.1)
    }

    Column {
        id: content
        x: 20
        y: 20
        width: card.width - 40
        spacing: 12

        Row {
            spacing: 8
            Rectangle {
                width: 32
                height: 32
                radius: 16
                color: Qt.rgba(1, 1, 1, 0.25)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "workspace_premium"
                    size: 20
                    color: "white"
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "VIP会员"
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 20
                font.bold: true
            }
        }

        Text {
            textFormat: Text.PlainText
            objectName: "vipDescription"
            width: parent.width
            text: card.description
            elide: Text.ElideRight
            color: "white"
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }

        Row {
            width: parent.width
            Repeater {
                model: card.tiles
                Column {
                    objectName: "vipTile_" + modelData.label
                    width: content.width / card.tiles.length
                    spacing: 6
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: card.badgeSize
                        height: width
                        radius: width / 2
                        color: Qt.rgba(1, 1, 1, 0.25)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: modelData.icon
                            size: card.badgeSize * 0.5
                            color: "white"
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: modelData.label
                        elide: Text.ElideRight
                        color: "white"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 12
                    }
                }
            }
        }
    }
}
