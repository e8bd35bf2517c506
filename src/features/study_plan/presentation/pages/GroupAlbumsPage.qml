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
                    Repeater {
                        model: content.state.albums
                        delegate: Item {
                            objectName: "group-album-" + modelData.id
                            width: content.cellWidth
                            height: content.cellHeight
                            Accessible.role: Accessible.Button
                            Accessible.name: content.state.accessibleCards ? "选择 " + modelData.name : modelData.name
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
                                    url: modelData.coverUrl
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
                                text: modelData.name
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
                                onClicked: content.state.albumTapped(index)
                            }
                        }
                    }
                }
            }
        }
    }
}
