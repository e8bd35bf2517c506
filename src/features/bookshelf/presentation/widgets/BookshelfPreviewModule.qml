import QtQuick
import Tavikora

// A section of the bookshelf home showing resources of a category or of the
// user's shelf: the title with its header buttons, then a body by the
// section's status (loading row, cards, empty text, or a failure with 重试).
Rectangle {
    id: module
    // A section map of BookshelfHomeBloc.sections and its state map.
    property var section: ({})
    property var sectionState: ({ status: "loading", items: [] })
    // Where the card row's scroll position is remembered.
    property string scrollKey: ""
    property var scrollPositions: null

    signal moreTapped()
    signal addTapped()
    signal manageTapped()
    signal retryTapped()
    signal bookTapped(var book)

    readonly property bool isShelf: section.dataSourceType === "my_bookshelf"
    readonly property string status: sectionState ? sectionState.status : "loading"
    readonly property var items: sectionState && sectionState.items ? sectionState.items : []

    objectName: "bookshelf-section-" + (section.sectionKey || "")
    implicitHeight: content.implicitHeight + 24
    radius: 16
    color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.18)

    Column {
        id: content
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12

        Item {
            id: header
            width: parent.width
            // The buttons move below the title when the line is too narrow.
            readonly property bool wraps: title.implicitWidth + 8 + buttons.implicitWidth > width
            height: wraps ? 72 : 32
            Text {
                id: title
                textFormat: Text.PlainText
                width: header.wraps ? parent.width : parent.width - buttons.implicitWidth - 8
                height: 32
                verticalAlignment: Text.AlignVCenter
                text: module.section.title || ""
                elide: Text.ElideRight
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
            }
            Row {
                id: buttons
                anchors.right: parent.right
                y: header.wraps ? 40 : 0
                spacing: 8
                BookshelfHeaderAction {
                    objectName: "bookshelf-section-add"
                    visible: module.isShelf
                    label: "添加"
                    onTapped: module.addTapped()
                }
                BookshelfHeaderAction {
                    objectName: "bookshelf-section-manage"
                    visible: module.isShelf
                    label: "管理"
                    onTapped: module.manageTapped()
                }
                BookshelfHeaderAction {
                    objectName: "bookshelf-section-more"
                    visible: !module.isShelf
                    label: "查看更多"
                    onTapped: module.moreTapped()
                }
            }
        }

        BookshelfPreviewLoadingRow {
            visible: module.status === "loading"
            width: parent.width
            height: visible ? implicitHeight : 0
            label: "加载" + (module.section.title || "")
        }

        Item {
            visible: module.status === "ready" && module.items.length === 0 && !module.isShelf
                     || module.status === "error" || module.status === "unavailable"
            width: parent.width
            height: visible ? 44 : 0
            Row {
                anchors.centerIn: parent
                spacing: 8
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: module.status === "error" ? "加载失败，请重试"
                        : module.status === "unavailable" ? "该分类暂不可用" : "暂无内容"
                    color: AppColors.textSecondary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                }
                Text {
                    objectName: "bookshelf-section-retry"
                    visible: module.status === "error" || module.status === "unavailable"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "重试"
                    color: AppColors.brandPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 14
                    font.bold: true
                    Accessible.role: Accessible.Button
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -8
                        onClicked: module.retryTapped()
                    }
                }
            }
        }

        ListView {
            id: cards
            objectName: "bookshelf-preview-row"
            visible: module.status === "ready" && module.items.length > 0
            width: parent.width
            height: visible ? BookshelfHomeLayout.previewRowHeight(1.0) : 0
            orientation: ListView.Horizontal
            spacing: BookshelfHomeLayout.previewSpacing
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            model: module.items
            delegate: BookshelfPreviewCard {
                objectName: "bookshelf-resource-" + modelData.resourceType + ":" + modelData.id
                height: cards.height
                book: modelData
                onTapped: module.bookTapped(modelData)
            }
            footer: Item {
                width: 52 + BookshelfHomeLayout.previewSpacing
                height: cards.height
                Rectangle {
                    objectName: "bookshelf-preview-more"
                    x: BookshelfHomeLayout.previewSpacing
                    width: 52
                    height: parent.height
                    radius: 12
                    color: "white"
                    Accessible.role: Accessible.Button
                    Accessible.name: (module.section.title || "") + "查看更多"
                    Text {
                        anchors.centerIn: parent
                        horizontalAlignment: Text.AlignHCenter
                        text: "查看\n更多"
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: module.moreTapped()
                    }
                }
            }
            onContentXChanged: {
                if (module.scrollPositions && module.scrollKey !== "" && (moving || flicking))
                    module.scrollPositions[module.scrollKey] = contentX
            }
            onCountChanged: restore()
            Component.onCompleted: restore()
            function restore() {
                if (!module.scrollPositions || module.scrollKey === "" || count === 0) return
                const x = module.scrollPositions[module.scrollKey]
                if (x !== undefined) contentX = Math.min(x, Math.max(0, contentWidth - width))
            }
        }
    }
}
