import QtQuick
import Tavikora

// The recent-listening queue (最近听单) inside the playlist panel and sheet:
// its tracks, adding albums, playing a track, selecting and deleting tracks,
// and the paging status of albums still loading. Only view state lives here
// (RecentListeningQueueSelection); the queue belongs to the controller.
Item {
    id: root

    property PlaylistTrackModel tracks: null
    property int currentIndex: -1
    property bool isPlaying: false
    // In the sheet: only as tall as needed (up to maxHeight), the list sized to its rows.
    property bool compact: false
    property real maxHeight: 100000
    property bool isLoadingRecentAlbums: false
    // Empty: no error.
    property string recentLoadingError: ""

    signal addRecentRequested()
    signal trackTapped(int index)
    signal removeRecentRequested(var trackKeys)
    signal retryRequested()

    readonly property int trackCount: tracks ? tracks.count : 0
    readonly property bool showsLoadStatus: isLoadingRecentAlbums || recentLoadingError !== ""
    readonly property real chromeHeight: header.height + (selectionBar.visible ? selectionBar.height : 0)

    implicitHeight: compact ? chromeHeight + (trackCount === 0 ? emptyContent.implicitHeight + 32
                                                                : Math.min(list.contentHeight, Math.max(0, maxHeight - chromeHeight)))
                            : chromeHeight + (trackCount === 0 ? emptyContent.implicitHeight + 32 : 0)

    RecentListeningQueueSelection {
        id: selection
        trackKeys: root.tracks ? root.tracks.keys : []
        onRemoveRequested: keys => root.removeRecentRequested(keys)
    }

    component LoadStatus: Column {
        spacing: 8
        Text {
            textFormat: Text.PlainText
            objectName: "recentLoadStatusText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.recentLoadingError !== "" ? root.recentLoadingError : "正在加载更多曲目…"
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: AppColors.textHint
        }
        ActionPillButton {
            objectName: "recentRetry"
            visible: root.recentLoadingError !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            label: "重试"
            compact: true
            variant: PillActionVariant.secondary
            pressedAction: function() { root.retryRequested() }
        }
    }

    component SelectBox: Rectangle {
        id: box
        // Qt.Unchecked, Qt.PartiallyChecked or Qt.Checked.
        property int checkState: Qt.Unchecked
        signal toggled()
        width: 20
        height: 20
        radius: 4
        color: checkState === Qt.Unchecked ? "white" : AppColors.brandPrimary
        border.width: 1.5
        border.color: checkState === Qt.Unchecked ? AppColors.textHint : AppColors.brandPrimary
        Accessible.role: Accessible.CheckBox
        Accessible.checkable: true
        Accessible.checked: checkState === Qt.Checked
        MaterialIcon {
            anchors.centerIn: parent
            visible: box.checkState !== Qt.Unchecked
            name: box.checkState === Qt.Checked ? "check" : "remove"
            size: 16
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -6
            onClicked: box.toggled()
        }
    }

    Item {
        id: header
        width: parent.width
        height: 52
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "最近听单"
                font.family: AppTheme.fontFamily
                font.pixelSize: 17
                font.bold: true
                color: AppColors.textPrimary
            }
            Text {
                textFormat: Text.PlainText
                objectName: "recentTrackCount"
                anchors.verticalCenter: parent.verticalCenter
                text: root.trackCount + " 首"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppColors.textHint
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            ActionPillButton {
                objectName: "recent-listening-add"
                label: "添加资源"
                leadingIcon: "add"
                compact: true
                variant: PillActionVariant.primary
                pressedAction: selection.editing ? null : function() { root.addRecentRequested() }
            }
            ActionPillButton {
                objectName: "recent-listening-edit"
                label: selection.editing ? "完成" : "编辑"
                compact: true
                variant: PillActionVariant.secondary
                pressedAction: root.trackCount === 0 ? null : function() { selection.toggleEditing() }
            }
        }
    }

    Item {
        id: selectionBar
        visible: selection.editing
        y: header.height
        width: parent.width
        height: 44
        Row {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            SelectBox {
                objectName: "recent-listening-select-all"
                anchors.verticalCenter: parent.verticalCenter
                checkState: selection.selectAllState
                Accessible.name: "全选听单"
                onToggled: selection.selectAll()
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "全选"
                font.family: AppTheme.fontFamily
                font.pixelSize: 14
                color: AppColors.textPrimary
                MouseArea {
                    anchors.fill: parent
                    onClicked: selection.selectAll()
                }
            }
        }
        Row {
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10
            Text {
                textFormat: Text.PlainText
                objectName: "recentSelectedCount"
                anchors.verticalCenter: parent.verticalCenter
                text: "已选 " + selection.selectedCount + " 首"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
                color: AppColors.textHint
            }
            ActionPillButton {
                objectName: "recent-listening-delete"
                anchors.verticalCenter: parent.verticalCenter
                label: "删除（" + selection.selectedCount + "）"
                leadingIcon: "delete"
                compact: true
                variant: PillActionVariant.secondary
                foregroundColor: AppColors.error
                pressedAction: selection.selectedCount === 0 ? null : function() { selection.deleteSelected() }
            }
        }
    }

    Column {
        id: emptyContent
        visible: root.trackCount === 0
        y: root.chromeHeight + 16
        width: parent.width
        spacing: 8
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "queue_music"
            size: 48
            color: AppColors.textHint
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "听单还是空的"
            font.family: AppTheme.fontFamily
            font.pixelSize: 15
            color: AppColors.textPrimary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, parent.width - 32)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "点击「添加资源」，选一本喜欢的绘本集"
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: AppColors.textHint
        }
        LoadStatus {
            visible: root.showsLoadStatus
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: 8
        }
    }

    ListView {
        id: list
        objectName: "recentListeningTracks"
        visible: root.trackCount > 0
        y: root.chromeHeight
        width: parent.width
        height: Math.max(0, root.height - root.chromeHeight)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.tracks
        // Kept for the process under "recent-listening-tracks".
        onMovementEnded: selection.saveScrollOffset("recent-listening-tracks", contentY)
        Component.onCompleted: {
            const saved = selection.savedScrollOffset("recent-listening-tracks")
            if (saved > 0)
                Qt.callLater(function() {
                    if (list)  // the queue may close before the deferred step
                        list.contentY = Math.min(saved, Math.max(0, list.contentHeight - list.height))
                })
        }
        delegate: PlaylistItem {
            id: row
            required property int index
            required property string trackKey
            required title
            required artist
            required coverUrl
            objectName: "recent-track-" + trackKey
            width: list.width
            isCurrent: index === root.currentIndex
            isPlaying: root.isPlaying
            leading: selection.editing ? rowBox : null
            onTapped: {
                if (selection.editing)
                    selection.toggle(trackKey)
                else
                    root.trackTapped(index)
            }
            Component {
                id: rowBox
                SelectBox {
                    objectName: "recent-select-" + row.trackKey
                    checkState: selection.revision >= 0 && selection.isSelected(row.trackKey) ? Qt.Checked : Qt.Unchecked
                    Accessible.name: "选择 " + row.title
                    onToggled: selection.toggle(row.trackKey)
                }
            }
        }
        footer: Item {
            width: list.width
            height: root.showsLoadStatus ? status.implicitHeight + 24 : 0
            visible: root.showsLoadStatus
            LoadStatus {
                id: status
                anchors.centerIn: parent
            }
        }
    }

    Rectangle {
        objectName: "recentQueueToast"
        visible: selection.toastText !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: toastLabel.implicitWidth + 32
        height: toastLabel.implicitHeight + 16
        radius: height / 2
        color: Qt.rgba(0, 0, 0, 0.75)
        Text {
            id: toastLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: selection.toastText
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            color: "white"
        }
    }
}
