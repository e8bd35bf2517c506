import QtQuick
import Tavikora

// The bookshelf layout settings, in an adaptive modal: the two layouts to
// choose from, the one in force marked "当前使用", and the note that a new
// choice applies after a full restart.
AdaptiveModalSurface {
    id: page
    objectName: "settings-page"

    // Attached by the route.
    property SettingsBloc bloc: null
    readonly property string activeLayout: bloc ? bloc.activeLayout : "modern"
    readonly property string selectedLayout: bloc ? bloc.selectedLayout : "modern"
    readonly property bool saving: bloc ? bloc.isSaving : false
    readonly property string errorMessage: bloc ? bloc.errorMessage : ""

    title: "书架布局"
    showCloseButton: true

    Column {
        width: parent.width
        spacing: 12

        Repeater {
            model: [
                { layout: "modern", title: "新版布局", description: "资源与书架合并" },
                { layout: "classic", title: "经典布局", description: "资源与书架分开" }
            ]
            delegate: Rectangle {
                id: option
                required property var modelData
                readonly property bool checked: page.selectedLayout === modelData.layout
                objectName: "bookshelf-layout-" + modelData.layout
                width: parent.width
                height: optionContent.height + 32
                radius: 12
                color: checked ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.08)
                               : "white"
                border.width: 1
                border.color: checked ? AppColors.brandPrimary : AppColors.inputBorder

                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.title
                Accessible.description: modelData.description
                Accessible.checkable: true
                Accessible.checked: checked

                Row {
                    id: optionContent
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12

                    MaterialIcon {
                        name: option.checked ? "radio_button_checked" : "radio_button_unchecked"
                        size: 24
                        color: option.checked ? AppColors.brandPrimary : AppColors.textHint
                    }
                    Column {
                        width: parent.width - 36
                        spacing: 4

                        Row {
                            spacing: 8
                            Text {
                                textFormat: Text.PlainText
                                text: option.modelData.title
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 16
                                font.weight: Font.Bold
                            }
                            Rectangle {
                                visible: page.activeLayout === option.modelData.layout
                                objectName: "bookshelf-layout-active-" + option.modelData.layout
                                anchors.verticalCenter: parent.verticalCenter
                                width: activeText.implicitWidth + 12
                                height: activeText.implicitHeight + 4
                                radius: height / 2
                                color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.16)
                                Text {
                                    id: activeText
                                    anchors.centerIn: parent
                                    text: "当前使用"
                                    color: AppColors.textPrimary
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 11
                                    font.weight: Font.Medium
                                }
                            }
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: option.modelData.description
                            wrapMode: Text.Wrap
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: !page.saving && page.bloc !== null
                    onClicked: page.bloc.layoutSelected(option.modelData.layout)
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            objectName: "bookshelf-layout-error"
            visible: page.errorMessage !== ""
            width: parent.width
            text: page.errorMessage
            wrapMode: Text.Wrap
            color: AppColors.error
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
    }

    actions: Text {
        objectName: page.selectedLayout !== page.activeLayout ? "bookshelf-layout-restart-notice" : "bookshelf-layout-note"
        text: "完全关闭并重新打开 App 后生效。"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        color: AppColors.textHint
        font.family: AppTheme.fontFamily
        font.pixelSize: 12
    }

    Connections {
        target: page.bloc
        function onSaveCountChanged() {
            const route = ModalScope.routeOf(page)
            if (!route || !route.isCurrent())
                return
            AdaptiveModals.showAdaptiveNotice("布局已保存",
                                             page.selectedLayout === page.activeLayout
                                             ? "已恢复当前布局，无需重新打开 App。" : "完全关闭并重新打开 App 后生效。")
        }
    }
}
