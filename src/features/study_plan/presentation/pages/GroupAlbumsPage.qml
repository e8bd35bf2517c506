import QtQuick
import Qt5Compat.GraphicalEffects
import Tavikora

// "/group-albums": the albums of one picture-book group; a tap picks one.
Rectangle {
    id: page
    objectName: "groupAlbumsPage"
    property GroupAlbumsPageState pageState: null
    signal closeRequested(var result)
    color: AppColors.pageBackground

    StudyPlanPageHeader {
        id: header
        width: parent.width
        title: page.pageState ? page.pageState.groupName : ""
        onBackRequested: page.closeRequested(undefined)
    }

    Loader {
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: page.pageState !== null
        sourceComponent: groupContent
    }

    Component {
        id: groupContent
        Item {
            id: content
            readonly property GroupAlbumsPageState state: page.pageState
            readonly property int columns: ResponsiveHelper.getGridCrossAxisCount(Window.width)
            readonly property real cellWidth: (width - 32 - 24 * (columns - 1)) / columns
            readonly property real cellHeight: cellWidth / 0.9

            Grid {
                objectName: "group-albums-skeleton"
                visible: content.state.isLoading
                x: 16
                y: 16
                columns: content.columns
                spacing: 24
                Repeater {
                    model: 6
                    BookCardSkeleton { width: content.cellWidth; height: content.cellHeight }
                }
            }

            AppErrorWidget {
                objectName: "group-albums-error"
                anchors.fill: parent
                visible: !content.state.isLoading && content.state.failed
                type: ErrorType.networkError
                retryAction: function() { content.state.retry() }
            }

            AppErrorWidget {
                objectName: "group-albums-empty"
                anchors.fill: parent
                visible: !content.state.isLoading && !content.state.failed && content.state.albums.length === 0
                type: ErrorType.empty
            }

            Flickable {
                id: list
                objectName: "group-albums-list"
                visible: !content.state.isLoading && !content.state.failed && content.state.albums.length > 0
                anchors.fill: parent
                clip: true
                contentHeight: grid.height + 32
                Grid {
                    id: grid
                    x: 16
                    y: 16
                    columns: content.columns
                    spacing: 24
                    // Only the rows within a view's height of the view have cards
                    // (and covers); the others keep just their cell.
                    readonly property real rowPitch: Math.max(1, content.cellHeight + spacing)
                    readonly property int firstLiveRow: Math.floor((list.contentY - list.height - y) / rowPitch)
                    readonly property int lastLiveRow: Math.floor((list.contentY + 2 * list.height - y) / rowPitch)
                    Repeater {
                        model: content.state.albums
                        onItemRemoved: (index, item) => item.released = true
                        delegate: Item {
                            id: albumCell
                            required property var modelData
                            required property int index
                            readonly property int row: Math.floor(index / Math.max(1, content.columns))
                            // Set when the repeater lets the cell go: the card goes at once.
                            property bool released: false
                            width: content.cellWidth
                            height: content.cellHeight
                            Loader {
                                anchors.fill: parent
                                active: !albumCell.released && albumCell.row >= grid.firstLiveRow
                                        && albumCell.row <= grid.lastLiveRow
                                sourceComponent: Item {
                                    objectName: "group-album-" + albumCell.modelData.id
                                    Accessible.role: Accessible.Button
                                    Accessible.name: content.state.accessibleCards ? "选择 " + albumCell.modelData.name
                                                                                   : albumCell.modelData.name
                                    DropShadow {
                                        anchors.fill: frame
                                        source: frame
                                        verticalOffset: 2
                                        radius: 6
                                        samples: 13
                                        color: Qt.rgba(0, 0, 0, 0.06)
                                        transparentBorder: true
                                    }
                                    Rectangle {
                                        id: frame
                                        anchors.fill: parent
                                        radius: 12
                                        color: "white"
                                        border.width: 0.5
                                        border.color: "#E5E7EB"
                                    }
                                    Rectangle {
                                        id: coverBox
                                        width: parent.width
                                        height: width / 1.2
                                        radius: 12
                                        color: Qt.rgba(AppColors.brandPrimary.r, AppColors.brandPrimary.g, AppColors.brandPrimary.b, 0.1)
                                        MaterialIcon {
                                            anchors.centerIn: parent
                                            visible: cover.status !== Image.Ready
                                            name: "menu_book"
                                            size: 32
                                            color: AppColors.brandPrimary
                                        }
                                        RoundedNetworkImage {
                                            id: cover
                                            anchors.fill: parent
                                            url: albumCell.modelData.coverUrl
                                            radius: 12
                                            topCornersOnly: true
                                            decodeWidth: width * 2
                                            decodeHeight: height * 2
                                        }
                                    }
                                    Text {
                                        textFormat: Text.PlainText
                                        anchors.top: coverBox.bottom
                                        anchors.topMargin: 8
                                        x: 8
                                        width: parent.width - 16
                                        horizontalAlignment: Text.AlignHCenter
                                        text: albumCell.modelData.name
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        color: AppColors.textPrimary
                                        font.family: AppTheme.fontFamily
                                        font.pixelSize: 14
                                        font.bold: true
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: content.state.albumTapped(albumCell.index)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
