import QtQuick
import Tavikora

// The cast guide over the whole window: dimmed but for a rounded window
// around the cast button, and a card that explains casting. `targetRect()`
// measures the button now (null when it cannot be measured); the overlay
// measures again once per frame after a window change and withdraws itself
// (onCancel) when the button is gone.
Item {
    id: overlay
    objectName: "video_cast_guide_overlay"

    property var targetRect: null
    property var onDismiss: null
    property var onCast: null
    property var onCancel: null
    property rect target: Qt.rect(0, 0, 0, 0)
    property bool hasTarget: false
    property bool measureScheduled: false
    readonly property var geometry: hasTarget ? VideoCastGuideGeometry.layout(target, width, height) : null

    function call(action) { if (typeof action === "function") action() }
    function measure() {
        const r = typeof targetRect === "function" ? targetRect() : null
        if (!r || !VideoCastGuideGeometry.usableTarget(r, width, height)) {
            hasTarget = false
            Qt.callLater(function() { if (overlay) overlay.call(overlay.onCancel) })
            return
        }
        if (!hasTarget || r.x !== target.x || r.y !== target.y || r.width !== target.width || r.height !== target.height)
            target = r
        hasTarget = true
    }
    function scheduleMeasurement() {
        if (measureScheduled) return
        measureScheduled = true
        // The deferred steps do nothing once the overlay has gone with its page.
        Qt.callLater(function() {
            if (!overlay)
                return
            overlay.measureScheduled = false
            if (overlay.visible)
                overlay.measure()
        })
    }
    Component.onCompleted: measure()
    onWidthChanged: scheduleMeasurement()
    onHeightChanged: scheduleMeasurement()

    // A tap on the dimmed area dismisses.
    MouseArea { anchors.fill: parent; onClicked: overlay.call(overlay.onDismiss) }

    Canvas {
        id: mask
        anchors.fill: parent
        visible: overlay.hasTarget
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!overlay.geometry) return
            const h = overlay.geometry.hole
            ctx.fillStyle = Qt.rgba(0, 0, 0, 0.72)
            ctx.fillRule = Qt.OddEvenFill
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
            ctx.roundedRect(h.x, h.y, h.width, h.height, 18, 18)
            ctx.fill()
            ctx.strokeStyle = AppColors.brandPrimary
            ctx.lineWidth = 2
            ctx.beginPath()
            ctx.roundedRect(h.x, h.y, h.width, h.height, 18, 18)
            ctx.stroke()
        }
        Connections { target: overlay; function onGeometryChanged() { mask.requestPaint() } }
    }
    Item {
        objectName: "video_cast_guide_target"
        visible: overlay.hasTarget
        x: overlay.geometry ? overlay.geometry.hole.x : 0
        y: overlay.geometry ? overlay.geometry.hole.y : 0
        width: overlay.geometry ? overlay.geometry.hole.width : 0
        height: overlay.geometry ? overlay.geometry.hole.height : 0
        Accessible.role: Accessible.Button
        Accessible.name: "点击投屏，搜索电视设备"
        MouseArea { anchors.fill: parent; onClicked: overlay.call(overlay.onCast) }
    }
    Rectangle {
        id: card
        objectName: "video_cast_guide_content"
        visible: overlay.hasTarget
        x: overlay.geometry ? overlay.geometry.cardLeft : 0
        width: overlay.geometry ? overlay.geometry.cardWidth : 0
        height: Math.min(content.implicitHeight + 32, overlay.geometry ? overlay.geometry.cardMaxHeight : 0)
        y: !overlay.geometry ? 0 : overlay.geometry.below ? overlay.geometry.cardTop
                                                          : overlay.geometry.cardTop + overlay.geometry.cardMaxHeight - height
        radius: 16
        color: "white"
        clip: true
        MouseArea { anchors.fill: parent }  // taps on the card do not dismiss
        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: content.implicitHeight
            Column {
                id: content
                width: parent.width
                spacing: 12
                Text { width: parent.width; text: "点击这里，投屏到电视"; font.pixelSize: 17; font.weight: Font.DemiBold; wrapMode: Text.Wrap }
                Text {
                    width: parent.width
                    text: "手机和电视连接同一 Wi-Fi，点击「点击投屏」，选择电视即可播放。请使用 App 内投屏，无需开启手机的「屏幕镜像」。"
                    wrapMode: Text.Wrap
                    color: AppColors.textSecondary
                    font.pixelSize: 14
                }
                Rectangle {
                    objectName: "video_cast_guide_dismiss"
                    width: parent.width
                    height: 44
                    radius: 22
                    color: AppColors.brandPrimary
                    Text { anchors.centerIn: parent; text: "我知道了"; color: "white"; font.pixelSize: 16 }
                    MouseArea { anchors.fill: parent; onClicked: overlay.call(overlay.onDismiss) }
                }
            }
        }
    }
    // The arrow pointing at the button.
    Text {
        textFormat: Text.PlainText
        visible: overlay.hasTarget
        text: overlay.geometry && overlay.geometry.below ? "\u25B2" : "\u25BC"
        color: "white"
        font.pixelSize: 32
        x: overlay.geometry ? card.x + (overlay.geometry.arrowAlignment + 1) / 2 * (card.width - width) : 0
        y: overlay.geometry && overlay.geometry.below ? card.y - height + 10 : card.y + card.height - 10
    }
}
