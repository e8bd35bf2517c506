import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Pdf
import Tavikora

// The "/pdf-viewer" page: an app bar with the title and the share button,
// then the downloaded document with its zoom controls, or the loading view
// with the download's progress (which keeps turning after a failure).
Rectangle {
    id: page
    objectName: "pdf-viewer-page"
    color: AppColors.pageBackground

    property PdfViewerPageState pageState: null
    signal closeRequested(var result)

    Rectangle {
        id: appBar
        width: parent.width
        height: 56
        color: "white"
        ToolButton {
            id: backButton
            objectName: "pdf-viewer-back"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            contentItem: MaterialIcon { name: "arrow_back"; size: 24; color: AppColors.textPrimary }
            onClicked: page.closeRequested(undefined)
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: backButton.right
            anchors.right: shareButton.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: page.pageState ? page.pageState.title : ""
            elide: Text.ElideRight
            maximumLineCount: 1
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        ToolButton {
            id: shareButton
            objectName: "pdf-viewer-share"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            enabled: page.pageState !== null && page.pageState.hasFile
            ToolTip.visible: hovered
            ToolTip.text: "分享"
            contentItem: Item {
                implicitWidth: 24
                implicitHeight: 24
                MaterialIcon {
                    anchors.centerIn: parent
                    visible: !(page.pageState && page.pageState.sharing)
                    name: "share"
                    size: 24
                    color: shareButton.enabled ? AppColors.textPrimary : AppColors.textHint
                }
                BusyIndicator {
                    anchors.fill: parent
                    visible: page.pageState !== null && page.pageState.sharing
                    running: visible
                }
            }
            onClicked: {
                const p = shareButton.mapToGlobal(0, 0)
                page.pageState.share(Qt.rect(p.x, p.y, shareButton.width, shareButton.height))
            }
        }
        Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: AppColors.divider }
    }

    Column {
        objectName: "pdf-viewer-loading"
        anchors.centerIn: parent
        visible: !(page.pageState && page.pageState.hasFile)
        spacing: 16
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            running: parent.visible
            palette.dark: AppColors.brandPrimary
        }
        Text {
            textFormat: Text.PlainText
            objectName: "pdf-viewer-status"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.pageState ? page.pageState.statusText : "正在加载 PDF"
            color: AppColors.textSecondary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
    }

    Loader {
        id: viewerLoader
        anchors.fill: parent
        anchors.topMargin: appBar.height
        active: page.pageState !== null && page.pageState.hasFile
        sourceComponent: Item {
            PdfDocument {
                id: document
                Component.onCompleted: page.pageState.showIn(document)
                onStatusChanged: function(status) {
                    if (status === PdfDocument.Error)
                        page.pageState.viewerFailed()
                    else if (status === PdfDocument.Ready)
                        page.pageState.viewerZoomChanged(viewer.renderScale)
                }
            }
            PdfMultiPageView {
                id: viewer
                objectName: "pdf-viewer-view"
                anchors.fill: parent
                document: document
                onRenderScaleChanged: {
                    const clamped = Math.max(0.25, Math.min(3.0, renderScale))
                    if (clamped !== renderScale)
                        renderScale = clamped
                    else
                        page.pageState.viewerZoomChanged(renderScale)
                }
            }
            Row {
                objectName: "pdf-viewer-zoom"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 16
                spacing: 4
                PdfZoomButton {
                    objectName: "pdf-viewer-zoom-out"
                    icon: "remove"
                    action: page.pageState.canZoomOut ? function() { viewer.renderScale = page.pageState.zoomOutTarget() } : null
                }
                Rectangle {
                    width: 64
                    height: 36
                    radius: 8
                    color: "white"
                    border.color: "#FFE5E7EB"
                    Text {
                        textFormat: Text.PlainText
                        objectName: "pdf-viewer-zoom-label"
                        anchors.centerIn: parent
                        text: page.pageState.zoomLabel
                        color: AppColors.textPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 14
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: viewer.renderScale = 1.0
                    }
                }
                PdfZoomButton {
                    objectName: "pdf-viewer-zoom-in"
                    icon: "add"
                    action: page.pageState.canZoomIn ? function() { viewer.renderScale = page.pageState.zoomInTarget() } : null
                }
            }
        }
    }
}
