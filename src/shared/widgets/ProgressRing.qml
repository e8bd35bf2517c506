import QtQuick
import Tavikora

// A ring with an arc from the top, clockwise over `fraction` of the turn.
// It paints again only when the fraction or the colour changes.
Canvas {
    id: ring
    property real fraction: 0
    property color color: AppColors.brandPrimary
    property color trackColor: "#FFE5E7EB"
    property real lineWidth: 6
    // From the edge to the middle of the stroke.
    property real inset: lineWidth / 2

    onFractionChanged: requestPaint()
    onColorChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const r = Math.min(width, height) / 2 - inset
        ctx.lineWidth = lineWidth
        ctx.strokeStyle = trackColor
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
        ctx.stroke()
        const f = Math.max(0, Math.min(1, fraction))
        if (f <= 0)
            return
        ctx.strokeStyle = color
        ctx.lineCap = "round"
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * f)
        ctx.stroke()
    }
}
