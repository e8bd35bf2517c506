import QtQuick
import Tavikora

// A word-book section of the bookshelf home: the title with 查看更多, then
// one outlined button per word-book category, wrapped.
Rectangle {
    id: module
    property var section: ({})
    signal categoryTapped(int categoryId)
    signal moreTapped()

    readonly property var buttons: section.buttons || []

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
            width: parent.width
            height: 32
            Text {
                textFormat: Text.PlainText
                width: parent.width - more.width - 8
                height: 32
                verticalAlignment: Text.AlignVCenter
                text: module.section.title || ""
                elide: Text.ElideRight
                color: AppColors.textPrimary
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
            }
            BookshelfHeaderAction {
                id: more
                objectName: "bookshelf-section-more"
                anchors.right: parent.right
                label: "查看更多"
                onTapped: module.moreTapped()
            }
        }
        Flow {
            visible: module.buttons.length > 0
            width: parent.width
            spacing: 12
            Repeater {
                model: module.buttons
                Rectangle {
                    objectName: "bookshelf-word-category-" + (module.section.sectionKey || "") + "-" + modelData.itemKey
                    width: Math.min(content.width, label.implicitWidth + 32)
                    height: Math.max(44, label.implicitHeight + 16)
                    radius: 12
                    color: "white"
                    border.width: 1
                    border.color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.28)
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title
                    Text {
                        id: label
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, content.width - 32)
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: modelData.title
                        color: AppColors.textPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: module.categoryTapped(modelData.categoryId)
                    }
                }
            }
        }
    }
}
