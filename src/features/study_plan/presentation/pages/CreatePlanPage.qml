import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// "/create-study-plan": the form of a personal plan and the create button
// floating over its end. The name field owns its text; the form follows it.
Rectangle {
    id: page
    objectName: "createPlanPage"
    property CreatePlanPageState pageState: null
    signal closeRequested(var result)

    color: AppColors.pageBackground

    StudyPlanPageHeader {
        id: header
        width: parent.width
        title: "创建计划"
        onBackRequested: page.closeRequested(undefined)
    }

    Loader {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.pageState !== null
        sourceComponent: form
    }

    component SectionLabel: Text {
        textFormat: Text.PlainText
        color: AppColors.textPrimary
        font.family: AppTheme.fontFamily
        font.pixelSize: 15
        font.weight: Font.DemiBold
    }

    component StepButton: Rectangle {
        property string icon: ""
        property bool active: false
        signal tapped()
        width: 28
        height: 28
        radius: 14
        color: active ? AppColors.brandPrimary : "#E5E7EB"
        Accessible.role: Accessible.Button
        Accessible.name: icon === "remove" ? "减少" : "增加"
        MaterialIcon {
            anchors.centerIn: parent
            name: parent.icon
            size: 18
            color: parent.active ? "white" : AppColors.textHint
        }
        MouseArea {
            anchors.fill: parent
            enabled: parent.active
            onClicked: parent.tapped()
        }
    }

    Component {
        id: form
        Item {
            id: view
            readonly property CreatePlanPageState state: page.pageState
            readonly property CreatePlanBloc bloc: state.bloc

            Flickable {
                anchors.fill: parent
                clip: true
                contentHeight: column.height + 76 + 24
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: column
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 24

                    Column {
                        width: parent.width
                        spacing: 10
                        SectionLabel { text: "计划名称" }
                        TextField {
                            id: nameField
                            objectName: "create-plan-name"
                            width: parent.width
                            height: 40
                            placeholderText: "请输入计划名称"
                            maximumLength: 50
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                            background: Rectangle {
                                radius: 8
                                color: "white"
                                border.color: nameField.activeFocus ? AppColors.brandPrimary : "#E5E7EB"
                            }
                            onTextChanged: view.bloc.updatePlanName(text)
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 10
                        SectionLabel { text: "每天学习几本" }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 160
                            height: 40
                            radius: 20
                            color: "white"
                            StepButton {
                                objectName: "create-plan-minus"
                                x: 6
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "remove"
                                active: view.bloc.dailyCount > 1
                                onTapped: view.bloc.updateDailyCount(view.bloc.dailyCount - 1)
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "create-plan-daily-count"
                                anchors.centerIn: parent
                                text: view.bloc.dailyCount
                                color: AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 18
                                font.bold: true
                            }
                            StepButton {
                                objectName: "create-plan-plus"
                                anchors.right: parent.right
                                anchors.rightMargin: 6
                                anchors.verticalCenter: parent.verticalCenter
                                icon: "add"
                                active: view.bloc.dailyCount < 8
                                onTapped: view.bloc.updateDailyCount(view.bloc.dailyCount + 1)
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 10
                        SectionLabel { text: "绘本集" }
                        Rectangle {
                            objectName: "create-plan-album-selector"
                            width: parent.width
                            height: 40
                            radius: 8
                            color: view.state.canAddAlbum ? "white" : "#F3F4F6"
                            border.color: "#E5E7EB"
                            Accessible.role: Accessible.Button
                            Accessible.name: selectorText.text
                            Text {
                                id: selectorText
                                textFormat: Text.PlainText
                                x: 12
                                anchors.verticalCenter: parent.verticalCenter
                                text: view.state.canAddAlbum ? "点击选择" : "已达上限（最多5个）"
                                color: view.state.canAddAlbum ? AppColors.textSecondary : AppColors.textHint
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                            }
                            MaterialIcon {
                                anchors.right: parent.right
                                anchors.rightMargin: 8
                                anchors.verticalCenter: parent.verticalCenter
                                name: "chevron_right"
                                size: 20
                                color: AppColors.textHint
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: view.state.canAddAlbum
                                onClicked: view.state.addAlbum()
                            }
                        }
                        Repeater {
                            model: view.state.albums
                            delegate: Rectangle {
                                objectName: "create-plan-album-" + modelData.albumId
                                width: column.width
                                height: 64
                                radius: 8
                                color: "white"
                                Rectangle {
                                    x: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 48
                                    height: 48
                                    radius: 6
                                    color: "#E5E7EB"
                                    MaterialIcon {
                                        anchors.centerIn: parent
                                        visible: albumCover.status !== Image.Ready
                                        name: "image"
                                        size: 22
                                        color: AppColors.textHint
                                    }
                                    RoundedNetworkImage {
                                        id: albumCover
                                        anchors.fill: parent
                                        visible: modelData.coverUrl !== ""
                                        url: modelData.coverUrl
                                        radius: 6
                                        decodeWidth: 96
                                        decodeHeight: 96
                                    }
                                }
                                Column {
                                    x: 68
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 68 - 44
                                    spacing: 4
                                    Text {
                                        textFormat: Text.PlainText
                                        width: parent.width
                                        text: modelData.albumName
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        color: AppColors.textPrimary
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 14
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        text: modelData.typeLabel
                                        color: AppColors.textHint
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 12
                                    }
                                }
                                ToolButton {
                                    objectName: "create-plan-album-remove-" + modelData.albumId
                                    anchors.right: parent.right
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 40
                                    height: 40
                                    Accessible.name: "移除"
                                    contentItem: MaterialIcon { name: "close"; size: 18; color: AppColors.textHint }
                                    background: Item {}
                                    onClicked: view.bloc.removeAlbum(modelData.albumId)
                                }
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 10
                        Row {
                            spacing: 8
                            SectionLabel { text: "复习次数" }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "create-plan-review-hint"
                                anchors.verticalCenter: parent.verticalCenter
                                text: view.state.reviewHint
                                color: AppColors.textHint
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 12
                            }
                        }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: view.state.reviewOptions
                                delegate: GenericPillButton {
                                    objectName: "create-plan-review-" + modelData.code
                                    label: modelData.label
                                    isSelected: view.bloc.reviewCount === modelData.code
                                    tapAction: function() { view.bloc.updateReviewCount(modelData.code) }
                                }
                            }
                        }
                    }

                    Column {
                        width: parent.width
                        spacing: 10
                        Row {
                            width: parent.width
                            spacing: 8
                            SectionLabel { id: arrangeLabel; text: "排列模式" }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "create-plan-arrange-description"
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - arrangeLabel.width - 8
                                text: view.state.arrangeDescription
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: AppColors.textHint
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 12
                            }
                        }
                        Row {
                            spacing: 8
                            Repeater {
                                model: view.state.arrangeOptions
                                delegate: GenericPillButton {
                                    objectName: "create-plan-arrange-" + modelData.code
                                    label: modelData.label
                                    isSelected: view.bloc.arrangeMode === modelData.code
                                    tapAction: function() { view.bloc.updateArrangeMode(modelData.code) }
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "create-plan-submit"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: 48
                anchors.rightMargin: 48
                anchors.bottomMargin: 16
                height: 44
                radius: 22
                color: AppColors.brandPrimary
                opacity: view.state.canSubmit ? 1 : 0.4
                Accessible.role: Accessible.Button
                Accessible.name: "创建计划"
                Text {
                    visible: !view.bloc.isSubmitting
                    anchors.centerIn: parent
                    text: "创建计划"
                    color: "white"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 16
                    font.bold: true
                }
                PillSpinner {
                    visible: view.bloc.isSubmitting
                    anchors.centerIn: parent
                    size: 20
                    color: "white"
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: view.state.canSubmit
                    onClicked: view.bloc.submit()
                }
            }
        }
    }
}
