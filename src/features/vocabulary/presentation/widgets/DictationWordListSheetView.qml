import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The round's words, one 72-high row each; the current row in the brand
// colour with a sound-wave mark. A tap on a row closes the modal with its
// index. Opens (and, on a new current index, jumps) with the current row centred.
Item {
    id: sheet
    objectName: "dictation-word-list-content"

    property var rows: []
    property int currentIndex: 0
    property string title: "本轮单词"

    property ModalRouteItem route: null
    readonly property bool dialogMode: route ? !route.isSheet : !ResponsiveHelper.isMobile(Window.width)
    readonly property real rowHeight: 72
    readonly property real maxHeight: dialogMode ? Math.min(Window.height * 0.82, 720) : Window.height * 0.82
    readonly property real chromeHeight: (dialogMode ? 0 : handleBox.height) + header.height + 1

    implicitWidth: 560
    implicitHeight: dialogMode ? maxHeight
                               : Math.min(maxHeight, chromeHeight + rows.length * rowHeight)

    function scrollToCurrent() {
        if (!sheet.visible || rows.length === 0 || list.height <= 0)
            return
        list.contentY = DictationWordListSheet.centredOffset(currentIndex, rows.length, list.height)
    }

    onCurrentIndexChanged: scrollToCurrent()
    Component.onCompleted: {
        route = ModalScope.routeOf(sheet)
        Qt.callLater(scrollToCurrent)
    }
    onParentChanged: route = ModalScope.routeOf(sheet)

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 18
        color: "white"
        clip: true
        // The sheet form keeps its bottom corners square.
        Rectangle {
            visible: !sheet.dialogMode
            anchors.bottom: parent.bottom
            width: parent.width
            height: Math.min(18, parent.height)
            color: "white"
        }
    }

    Column {
        anchors.fill: parent

        Item {
            id: handleBox
            visible: !sheet.dialogMode
            width: parent.width
            height: visible ? 20 : 0
            Rectangle {
                objectName: "dictation-word-list-handle"
                anchors.centerIn: parent
                width: 36
                height: 4
                radius: 2
                color: "#D1D5DB"
            }
        }

        Item {
            id: header
            width: parent.width
            height: 52
            Text {
                textFormat: Text.PlainText
                objectName: "dictation-word-list-title"
                anchors.centerIn: parent
                width: parent.width - 2 * 56
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: sheet.title
                color: "#1F2937"
                font.family: AppTheme.fontFamily
                font.pixelSize: 18
                font.weight: Font.Bold
            }
            AbstractButton {
                id: closeButton
                objectName: "dictation-word-list-close"
                visible: sheet.dialogMode
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                Accessible.name: "关闭"
                ToolTip.visible: hovered
                ToolTip.text: "关闭"
                ToolTip.delay: 500
                background: null
                contentItem: MaterialIcon {
                    name: "close"
                    size: 24
                    color: "#666666"
                }
                onClicked: ModalScope.close(sheet)
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: "#E5E7EB"
        }

        Flickable {
            id: list
            objectName: "dictation-word-list"
            width: parent.width
            height: Math.max(0, sheet.height - sheet.chromeHeight)
            clip: true
            contentWidth: width
            contentHeight: sheet.rows.length * sheet.rowHeight
            boundsBehavior: Flickable.StopAtBounds
            onHeightChanged: sheet.scrollToCurrent()

            // Only the rows within a view's height of the view exist; the
            // others keep just their cell.
            readonly property int firstLiveRow: Math.floor((contentY - height) / sheet.rowHeight)
            readonly property int lastLiveRow: Math.floor((contentY + 2 * height) / sheet.rowHeight)

            Column {
                width: list.width
                Repeater {
                    model: sheet.rows
                    onItemRemoved: (index, item) => item.released = true
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        // Set when the repeater lets the cell go: the row goes at once.
                        property bool released: false
                        width: list.width
                        height: sheet.rowHeight
                        Loader {
                            anchors.fill: parent
                            active: !cell.released && cell.index >= list.firstLiveRow && cell.index <= list.lastLiveRow
                            sourceComponent: Item {
                                id: row
                                readonly property var modelData: cell.modelData
                                readonly property int index: cell.index
                                readonly property bool current: index === sheet.currentIndex
                                objectName: "dictation-word-list-item-" + index

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: ModalScope.close(sheet, row.index)
                                }
                                Column {
                                    anchors.left: parent.left
                                    anchors.leftMargin: 20
                                    anchors.right: mark.left
                                    anchors.rightMargin: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 4
                                    Text {
                                        textFormat: Text.PlainText
                                        objectName: "dictation-word-list-word-" + row.index
                                        width: parent.width
                                        text: row.modelData.word
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: row.current ? AppColors.brandPrimary : "#1F2937"
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 17
                                        font.weight: row.current ? Font.DemiBold : Font.Normal
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        width: parent.width
                                        text: row.modelData.meaning
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: row.current ? AppColors.brandPrimary : "#6B7280"
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 13
                                    }
                                }
                                MaterialIcon {
                                    id: mark
                                    objectName: row.current ? "dictation-word-list-current-mark" : ""
                                    visible: row.current
                                    anchors.right: parent.right
                                    anchors.rightMargin: 20
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "graphic_eq"
                                    size: 22
                                    color: AppColors.brandPrimary
                                }
                                Rectangle {
                                    visible: row.index < sheet.rows.length - 1
                                    anchors.bottom: parent.bottom
                                    x: 20
                                    width: parent.width - 40
                                    height: 1
                                    color: "#F0F1F3"
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
