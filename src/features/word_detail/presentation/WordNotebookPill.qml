import QtQuick
import Tavikora

// The notebook pill of the word sheet: its form follows the favourite state
// (querying, retry, added, add); a press queries again while the status is
// unknown and toggles otherwise; nothing while busy.
Rectangle {
    id: pill
    objectName: "word-detail-notebook-button"

    property WordFavoriteBloc favorite: null
    // Horizontal inner space of the add form (the title bar's fit rule).
    property real addPadding: 12

    // The control's state; all false until the controller is set.
    readonly property bool loading: favorite !== null && favorite.isLoading
    readonly property bool loaded: favorite !== null && favorite.statusLoaded
    readonly property bool busy: favorite !== null && (favorite.isLoading || favorite.isUpdating)
    readonly property bool added: loaded && favorite.isFavorite
    readonly property bool addForm: loaded && !favorite.isFavorite && !loading
    readonly property string label: loading ? "查询中" : !loaded ? "重试查询" : added ? "已添加" : "添加单词本"
    readonly property string iconName: !loaded ? "refresh" : added ? "check" : "add"
    readonly property color foreground: addForm ? AppColors.brandPrimary : AppColors.textPrimary
    readonly property real padding: addForm ? addPadding : 8

    implicitWidth: row.implicitWidth + 2 * padding
    implicitHeight: Math.max(32, row.implicitHeight + 8)
    radius: height / 2
    color: addForm ? AppColors.notebookPillBackground : added ? AppColors.brandPrimary : "white"
    border.width: 1
    border.color: addForm ? AppColors.notebookPillBorder : AppColors.brandPrimary

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checkable: loaded
    Accessible.checked: added
    Accessible.description: added ? "点击移出单词本" : ""

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        PillSpinner {
            visible: pill.busy
            size: 16
            strokeWidth: 1
            color: pill.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        MaterialIcon {
            visible: !pill.busy
            name: pill.iconName
            size: 16
            color: pill.foreground
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            textFormat: Text.PlainText
            text: pill.label
            color: pill.foreground
            font.pixelSize: 13
            font.weight: pill.addForm ? Font.Medium : Font.DemiBold
            lineHeight: 1.0
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    TapHandler {
        onTapped: {
            if (pill.busy || !pill.favorite)
                return
            if (!pill.loaded)
                pill.favorite.started()
            else
                pill.favorite.toggled()
        }
    }
}
