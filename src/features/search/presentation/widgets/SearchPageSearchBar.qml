import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The search row of the search pages: a back arrow, the text field and the
// 搜索 button. Submitting the field or the button hands the trimmed text to
// searched(keyword) unless it is blank; the field keeps its text. backAction
// (a function) runs on the arrow, else backRequested() asks the page to close.
Item {
    id: bar
    property string hintText: ""
    property var backAction: null
    property bool autofocus: true
    property real topInset: 0
    readonly property alias text: field.text
    signal searched(string keyword)
    signal backRequested()

    implicitHeight: topInset + 60
    height: implicitHeight

    function submit() {
        const keyword = field.text.trim()
        if (keyword.length > 0) bar.searched(keyword)
    }
    function setText(value) { field.text = value }
    // Puts the typing into the field (when the bar takes focus at all).
    function focusField() { if (bar.autofocus) field.forceActiveFocus() }

    Row {
        x: 12
        y: bar.topInset + 10
        width: bar.width - 28
        height: 40
        spacing: 8

        Item {
            objectName: "searchBarBack"
            width: 32
            height: 40
            Accessible.role: Accessible.Button
            Accessible.name: "返回"
            MaterialIcon {
                anchors.centerIn: parent
                name: "arrow_back_ios"
                size: 20
                color: AppColors.textPrimary
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (typeof bar.backAction === "function") bar.backAction()
                    else bar.backRequested()
                }
            }
        }

        Rectangle {
            id: box
            width: parent.width - 40 - button.width - 8
            height: 40
            radius: 20
            color: "white"

            MaterialIcon {
                id: glyph
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: 20
                color: "#9E9E9E"
            }
            TextField {
                id: field
                objectName: "searchField"
                anchors.left: glyph.right
                anchors.leftMargin: 4
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                placeholderText: bar.hintText
                placeholderTextColor: "#A0A0A0"
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 15
                background: null
                focus: bar.autofocus
                inputMethodHints: Qt.ImhNone
                onAccepted: bar.submit()
                Component.onCompleted: if (bar.autofocus) forceActiveFocus()
            }
        }

        Rectangle {
            id: button
            objectName: "searchBarButton"
            width: label.implicitWidth + 32
            height: 36
            anchors.verticalCenter: parent.verticalCenter
            radius: 18
            color: AppColors.brandPrimary
            Accessible.role: Accessible.Button
            Accessible.name: "搜索"
            Text {
                id: label
                anchors.centerIn: parent
                text: "搜索"
                color: "white"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            MouseArea {
                anchors.fill: parent
                onClicked: bar.submit()
            }
        }
    }
}
