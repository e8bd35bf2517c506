import QtQuick
import Tavikora

// "我的词书": the plans of the app-wide vocabulary controller as cards. A tap
// selects a plan and closes; "修改" closes with the edit action; the delete
// button asks first and keeps the sheet open while the deletion runs; "添加词书"
// closes with the add action. Closing values: { action: "add" } or
// { action: "edit", book }.
AdaptiveModalSurface {
    id: sheet
    objectName: "word-book-bottom-sheet"
    title: "我的词书"

    property VocabularyBloc bloc: null
    readonly property var plans: bloc && bloc.status === "loaded" ? bloc.wordBooks : []
    readonly property int selectedPlanId: bloc && bloc.status === "loaded" ? bloc.selectedPlanId : -1
    readonly property int deletingPlanId: bloc && bloc.status === "loaded" ? bloc.deletingPlanId : -1

    headerTrailing: GenericPillButton {
        objectName: "word-book-sheet-add"
        label: "添加词书"
        isSelected: true
        accessibleCheckable: false
        leading: Component { MaterialIcon { name: "add"; size: 16; color: "white" } }
        tapAction: function() { sheet.closeModal({ action: "add" }) }
    }

    Column {
        id: emptyState
        objectName: "word-book-sheet-empty"
        visible: sheet.plans.length === 0
        width: parent.width
        topPadding: 24
        bottomPadding: 32
        spacing: 12
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "menu_book"
            size: 48
            color: "#FFBDBDBD"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "还没有添加词书"
            color: AppColors.textHint
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
        GenericPillButton {
            objectName: "word-book-sheet-empty-add"
            anchors.horizontalCenter: parent.horizontalCenter
            label: "去添加词书"
            isSelected: true
            accessibleCheckable: false
            tapAction: function() { sheet.closeModal({ action: "add" }) }
        }
    }

    Column {
        visible: sheet.plans.length > 0
        x: 16
        width: parent.width - 32
        spacing: 12
        bottomPadding: 16
        Repeater {
            model: sheet.plans
            delegate: Rectangle {
                id: planCard
                required property var modelData
                required property int index
                readonly property bool selected: modelData.planId === sheet.selectedPlanId
                readonly property bool deleting: modelData.planId >= 0 && modelData.planId === sheet.deletingPlanId
                objectName: "word-book-sheet-card-" + index
                width: parent.width
                height: Math.max(96, info.implicitHeight + 32)
                radius: 14
                color: "white"
                border.width: selected ? 2 : 1
                border.color: selected ? AppColors.brandPrimary : "#FFE5E7EB"

                MouseArea {
                    anchors.fill: parent
                    enabled: !planCard.deleting
                    onClicked: {
                        if (planCard.modelData.planId >= 0)
                            sheet.bloc.selectPlan(planCard.modelData.planId)
                        sheet.closeModal(undefined)
                    }
                }
                WordBookCover {
                    id: cover
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 64
                    height: 64
                    url: planCard.modelData.coverUrl
                }
                WordBookProgressInfo {
                    id: info
                    anchors.left: cover.right
                    anchors.leftMargin: 12
                    anchors.right: parent.right
                    anchors.rightMargin: 48
                    anchors.verticalCenter: parent.verticalCenter
                    book: planCard.modelData
                    namePrefix: "word-book-sheet-" + planCard.index
                    editAction: function(book) { sheet.closeModal({ action: "edit", book: book }) }
                }
                MaterialIcon {
                    id: check
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 12
                    width: planCard.selected ? 24 : 0
                    visible: planCard.selected
                    name: "check_circle"
                    size: 24
                    color: AppColors.brandPrimary
                }
                Rectangle {
                    objectName: "word-book-sheet-delete-" + planCard.index
                    anchors.top: parent.top
                    anchors.right: parent.right
                    anchors.margins: 6
                    width: 36
                    height: 36
                    radius: 18
                    color: Qt.rgba(0.93, 0.26, 0.21, 0.08)
                    Accessible.role: Accessible.Button
                    Accessible.name: "删除学习计划"
                    MaterialIcon {
                        anchors.centerIn: parent
                        visible: !planCard.deleting
                        name: "delete_outline"
                        size: 20
                        color: "#FFE53935"
                    }
                    PillSpinner {
                        anchors.centerIn: parent
                        visible: planCard.deleting
                        size: 18
                        color: "#FFE53935"
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: !planCard.deleting
                        onClicked: if (planCard.modelData.planId >= 0)
                                      WordBookBottomSheet.confirmDelete(sheet.bloc, planCard.modelData.planId)
                    }
                }
            }
        }
    }
}
