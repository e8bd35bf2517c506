import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The "今日学习" sheet's content: one tile per daily list, new words on the
// left and review words on the right, each with its count, or its error and
// a retry button. A tap on an enabled tile closes the sheet with its params.
AdaptiveModalSurface {
    id: sheet
    objectName: "word-study-entry-sheet"
    title: "今日学习"

    property WordStudyEntryBloc bloc: null
    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width)

    Row {
        id: tiles
        width: parent.width
        spacing: 12
        height: sheet.wide ? 200 : 172

        Repeater {
            model: [
                { type: 1, name: "newWords", label: "新单词", icon: "menu_book" },
                { type: 2, name: "reviewWords", label: "复习单词", icon: "history" }
            ]
            delegate: Rectangle {
                id: tile
                required property var modelData
                readonly property bool isNew: modelData.type === 1
                readonly property bool loading: sheet.bloc ? (isNew ? sheet.bloc.isLoadingNewWords
                                                                   : sheet.bloc.isLoadingReviewWords) : true
                readonly property string error: sheet.bloc ? (isNew ? sheet.bloc.newWordsError
                                                                    : sheet.bloc.reviewWordsError) : ""
                readonly property int count: sheet.bloc ? (isNew ? sheet.bloc.newWordsCount
                                                                 : sheet.bloc.reviewWordsCount) : 0
                readonly property bool enabledTile: !loading && error === "" && count > 0

                objectName: "word-study-tile-" + modelData.name
                width: (tiles.width - tiles.spacing) / 2
                height: tiles.height
                radius: 16
                color: "white"
                border.width: 1.5
                border.color: enabledTile ? Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g,
                                                    AppColors.brandPrimary.b, 0.35)
                                          : "#E0E0E0"
                Accessible.role: enabledTile ? Accessible.Button : Accessible.StaticText
                Accessible.name: modelData.label + count + "个"

                MouseArea {
                    anchors.fill: parent
                    enabled: tile.enabledTile
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: {
                        const params = sheet.bloc.learningParams(tile.modelData.type)
                        if (params !== undefined)
                            sheet.closeModal(params)
                    }
                }

                BusyIndicator {
                    anchors.centerIn: parent
                    visible: tile.loading
                    running: visible
                    width: 32
                    height: 32
                }

                Column {
                    objectName: "word-study-error-" + tile.modelData.name
                    visible: !tile.loading && tile.error !== ""
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 6
                    MaterialIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "cloud_off"
                        size: 32
                        color: "#BDBDBD"
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: tile.error
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 13
                    }
                    RoundButton {
                        objectName: "word-study-retry-" + tile.modelData.name
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 36
                        height: 36
                        flat: true
                        ToolTip.text: "重试"
                        ToolTip.visible: hovered
                        contentItem: MaterialIcon {
                            name: "refresh"
                            color: AppColors.brandPrimary
                        }
                        onClicked: sheet.bloc.retry(tile.modelData.type)
                    }
                }

                Column {
                    visible: !tile.loading && tile.error === ""
                    anchors.centerIn: parent
                    spacing: 6
                    MaterialIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tile.modelData.icon
                        size: sheet.wide ? 36 : 28
                        color: tile.count > 0 ? AppColors.brandPrimary : "#BDBDBD"
                    }
                    Text {
                        textFormat: Text.PlainText
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: tile.modelData.label
                        color: AppColors.textPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                    }
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        Text {
                            id: countText
                            textFormat: Text.PlainText
                            objectName: "word-study-count-" + tile.modelData.name
                            text: tile.count
                            color: tile.count > 0 ? AppColors.brandPrimary : "#9E9E9E"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 32
                            font.weight: Font.Bold
                        }
                        Text {
                            anchors.baseline: countText.baseline
                            text: "个"
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 14
                        }
                    }
                    Rectangle {
                        objectName: "word-study-start-" + tile.modelData.name
                        visible: tile.count > 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: startLabel.implicitWidth + 24
                        height: 26
                        radius: 13
                        color: AppColors.brandPrimary
                        Text {
                            id: startLabel
                            anchors.centerIn: parent
                            text: "立即开始"
                            color: "white"
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                        }
                    }
                }
            }
        }
    }
}
