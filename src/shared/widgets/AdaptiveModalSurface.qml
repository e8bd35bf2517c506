import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The card modal content is drawn in: a header with the centred title and a
// close button, a scrolling body (the children) and an optional footer of
// actions. In a tall enough space (240 and more) header and footer stay in
// place while the body scrolls; below that everything scrolls together.
Item {
    id: surface
    objectName: "adaptive-modal-surface"

    property string title: ""
    default property alias child: bodyColumn.data
    // Footer, usually a row of ActionPillButtons; optional.
    property Item actions: null
    // Shown at the right end of the header; optional.
    property Item headerTrailing: null
    // What the close button does (a function); without it, the modal closes.
    property var closeAction: null
    // Whether the close button is enabled (it is shown either way).
    property bool showCloseButton: true
    // The card's greatest height; 0: none.
    property real maxHeight: 0
    property string closeButtonName: "modal-close"

    property ModalRouteItem route: null
    readonly property bool sheetForm: route ? route.isSheet : ResponsiveHelper.isMobile(Window.width)
    readonly property real availableHeight: ModalLayout.surfaceAvailableHeight(route ? route.availableHeight : -1,
                                                                                Window.height, maxHeight)
    readonly property bool wholeScroll: ModalLayout.scrollsAsWhole(availableHeight)
    readonly property real naturalHeight: header.height + bodyBox.implicitHeight + footerBox.height

    // Closes the modal around this surface with a value.
    function closeModal(result) {
        if (route)
            route.close(result)
    }

    function adopt() {
        route = ModalScope.routeOf(surface)
        if (actions) {
            actions.parent = footerBox
            actions.x = 16
            actions.width = Qt.binding(function() { return footerBox.width - 32 })
        }
        if (headerTrailing) {
            headerTrailing.parent = trailingBox
            headerTrailing.anchors.verticalCenter = trailingBox.verticalCenter
        }
    }
    onParentChanged: adopt()
    onActionsChanged: adopt()
    onHeaderTrailingChanged: adopt()
    Component.onCompleted: adopt()

    implicitWidth: 560
    implicitHeight: Math.min(naturalHeight, availableHeight)

    // The white card: all corners rounded in dialog form, the top two in sheet form.
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: "white"
    }
    Rectangle {
        visible: surface.sheetForm
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(18, parent.height)
        color: "white"
    }

    FontMetrics {
        id: titleMetrics
        font: titleText.font
    }

    Flickable {
        id: whole
        objectName: surface.wholeScroll ? "adaptive-modal-whole-scroll" : ""
        anchors.fill: parent
        clip: true
        interactive: surface.wholeScroll
        contentWidth: width
        contentHeight: surface.wholeScroll ? column.height : height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: whole.width

            Item {
                id: header
                objectName: "adaptive-modal-header"
                width: parent.width
                height: ModalLayout.headerHeight(titleMetrics.height)
                readonly property real innerWidth: Math.max(0, width - 32)
                readonly property var geometry: ModalLayout.headerLayout(innerWidth, 44,
                        surface.headerTrailing ? surface.headerTrailing.implicitWidth : 0)

                Item {
                    id: leadingBox
                    objectName: "leading"
                    x: 16
                    width: header.geometry.leadingWidth
                    height: Math.min(44, header.height)
                    anchors.verticalCenter: parent.verticalCenter
                    clip: true

                    AbstractButton {
                        id: closeButton
                        objectName: surface.closeButtonName
                        width: 44
                        height: 44
                        padding: 0
                        enabled: surface.showCloseButton
                        focusPolicy: Qt.TabFocus
                        Accessible.name: "关闭"
                        ToolTip.visible: hovered
                        ToolTip.text: "关闭"
                        ToolTip.delay: 500
                        background: null
                        contentItem: MaterialIcon {
                            name: "close"
                            size: 24
                            color: "#666666"
                            opacity: closeButton.enabled ? 1 : 0.38
                        }
                        onClicked: {
                            if (typeof surface.closeAction === "function")
                                surface.closeAction()
                            else
                                surface.closeModal(undefined)
                        }
                    }
                }
                Text {
                    id: titleText
                    textFormat: Text.PlainText
                    objectName: "title"
                    x: 16 + header.geometry.titleX
                    width: header.geometry.titleWidth
                    height: header.height
                    text: surface.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "#333333"
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    font.letterSpacing: -0.015
                }
                Item {
                    id: trailingBox
                    objectName: "trailing"
                    x: 16 + header.geometry.trailingX
                    width: header.geometry.trailingWidth
                    height: header.height
                    clip: true
                }
            }

            Flickable {
                id: bodyScroll
                objectName: surface.wholeScroll ? "" : "adaptive-modal-body-scroll"
                width: parent.width
                height: surface.wholeScroll ? bodyBox.implicitHeight
                                            : Math.max(0, Math.min(bodyBox.implicitHeight,
                                                                   surface.height - header.height - footerBox.height))
                interactive: !surface.wholeScroll
                clip: true
                contentWidth: width
                contentHeight: bodyBox.implicitHeight
                boundsBehavior: Flickable.StopAtBounds

                Item {
                    id: bodyBox
                    width: bodyScroll.width
                    implicitHeight: bodyColumn.implicitHeight + 32
                    height: implicitHeight
                    Column {
                        id: bodyColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                    }
                }
            }

            Item {
                id: footerBox
                width: parent.width
                height: surface.actions ? surface.actions.implicitHeight + 16 : 0
            }
        }
    }
}
