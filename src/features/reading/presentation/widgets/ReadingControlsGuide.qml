import QtQuick
import QtQuick.Controls.Basic
import Tavikora

// The first-run coach marks over the reader: the page darkened except for
// two holes around the display-mode and auto page-turn buttons (which stay
// tappable through them), numbered badges under the holes and a card that
// explains both. Measured again every frame-ish while it is shown.
Item {
    id: guide
    objectName: "reading-controls-guide"

    property Item displayModeTarget: null
    property Item autoPlayTarget: null
    signal confirmed()

    property bool measured: false
    property rect rectA: Qt.rect(0, 0, 0, 0)
    property rect rectB: Qt.rect(0, 0, 0, 0)
    property size measuredSize: Qt.size(0, 0)
    readonly property bool valid: measured && measuredSize.width === width && measuredSize.height === height
    readonly property rect union: Qt.rect(Math.min(rectA.x, rectB.x), Math.min(rectA.y, rectB.y),
                                          Math.max(rectA.x + rectA.width, rectB.x + rectB.width) - Math.min(rectA.x, rectB.x),
                                          Math.max(rectA.y + rectA.height, rectB.y + rectB.height) - Math.min(rectA.y, rectB.y))
    readonly property var card: ReadingLayoutMetrics.guideCardPlacement(width, height, 0, 0, union, valid)

    function cut(target) {
        if (!target || !target.visible || target.width <= 0)
            return null
        const r = target.mapToItem(guide, 0, 0, target.width, target.height)
        // The row of mode buttons scrolls: only its visible part counts.
        const viewport = target.parent && target.parent.parent ? target.parent.parent : null
        let left = 0, top = 0, right = width, bottom = height
        if (viewport && viewport.objectName === "reading-mode-row") {
            const v = viewport.mapToItem(guide, 0, 0, viewport.width, viewport.height)
            left = Math.max(left, v.x); top = Math.max(top, v.y)
            right = Math.min(right, v.x + v.width); bottom = Math.min(bottom, v.y + v.height)
        }
        const x1 = Math.max(left, r.x), y1 = Math.max(top, r.y)
        const x2 = Math.min(right, r.x + r.width), y2 = Math.min(bottom, r.y + r.height)
        if (x2 <= x1 || y2 <= y1)
            return null
        return Qt.rect(x1, y1, x2 - x1, y2 - y1)
    }
    function measure() {
        const a = cut(displayModeTarget)
        const b = cut(autoPlayTarget)
        if (!a || !b) {
            if (measured) measured = false
            return
        }
        if (!measured || !same(a, rectA) || !same(b, rectB) || measuredSize.width !== width || measuredSize.height !== height) {
            rectA = a
            rectB = b
            measuredSize = Qt.size(width, height)
            measured = true
            mask.requestPaint()
        }
    }
    function same(p, q) { return p.x === q.x && p.y === q.y && p.width === q.width && p.height === q.height }
    function inside(r, x, y) { return x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height }

    Timer {
        interval: 16
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: guide.measure()
    }
    onWidthChanged: mask.requestPaint()
    onHeightChanged: mask.requestPaint()

    // Every point but the two holes is taken by the guide.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onPressed: function(mouse) {
            mouse.accepted = !(guide.valid && (guide.inside(guide.rectA, mouse.x, mouse.y)
                                               || guide.inside(guide.rectB, mouse.x, mouse.y)))
        }
        onWheel: function(wheel) { wheel.accepted = true }
    }

    Canvas {
        id: mask
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!guide.valid) {
                ctx.fillStyle = Qt.rgba(0, 0, 0, 0.72)
                ctx.fillRect(0, 0, width, height)
                return
            }
            const holes = [guide.rectA, guide.rectB]
            ctx.fillStyle = Qt.rgba(0, 0, 0, 0.72)
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
            for (const r of holes)
                ctx.roundedRect(r.x - 2, r.y - 2, r.width + 4, r.height + 4, 10, 10)
            ctx.fillRule = Qt.OddEvenFill
            ctx.fill()
            ctx.strokeStyle = AppColors.brandPrimary
            ctx.lineWidth = 2
            const lineEnd = Math.max(guide.rectA.y + guide.rectA.height, guide.rectB.y + guide.rectB.height) + 8
            for (const r of holes) {
                ctx.beginPath()
                ctx.roundedRect(r.x - 2, r.y - 2, r.width + 4, r.height + 4, 10, 10)
                ctx.stroke()
                ctx.beginPath()
                ctx.moveTo(r.x + r.width / 2, r.y + r.height + 2)
                ctx.lineTo(r.x + r.width / 2, lineEnd)
                ctx.stroke()
            }
        }
    }

    component Badge: Rectangle {
        property string number: ""
        width: 24
        height: 24
        radius: 12
        color: "white"
        border.color: AppColors.brandPrimary
        border.width: 2
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: parent.number
            color: AppColors.brandPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 13
            font.weight: Font.Bold
            fontSizeMode: Text.Fit
        }
    }

    Badge {
        number: "1"
        visible: guide.valid && guide.card.showBadges
        x: guide.rectA.x + guide.rectA.width / 2 - 12
        y: guide.card.badgeTop
    }
    Badge {
        number: "2"
        visible: guide.valid && guide.card.showBadges
        x: guide.rectB.x + guide.rectB.width / 2 - 12
        y: guide.card.badgeTop
    }

    component GuideLine: Row {
        property string number: ""
        property string title: ""
        property string body: ""
        spacing: 8
        Badge { number: parent.number }
        Text {
            width: parent.width - 32
            wrapMode: Text.Wrap
            textFormat: Text.StyledText
            text: "<b>" + parent.title + "</b>\u3000<font color=\"#666666\">" + parent.body + "</font>"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
            lineHeight: 1.2
        }
    }

    Rectangle {
        objectName: "reading-controls-guide-card"
        visible: guide.card.visible && (guide.measured || !guide.valid)
        x: guide.card.x
        y: guide.card.y
        width: guide.card.width
        height: Math.min(guide.card.maxHeight, cardColumn.implicitHeight + 32)
        radius: 16
        color: "white"
        clip: true
        Flickable {
            anchors.fill: parent
            anchors.margins: 16
            contentHeight: cardColumn.implicitHeight
            interactive: contentHeight > height
            Column {
                id: cardColumn
                width: parent.width
                spacing: 12
                Text {
                    text: "绘本可以这样读"
                    color: AppColors.textPrimary
                    font.family: AppTheme.fontFamily
                    font.pixelSize: 17
                    font.weight: Font.Bold
                }
                GuideLine { width: parent.width; number: "1"; title: "图文／图片模式"; body: "点一下，可以显示或收起绘本的文字。" }
                GuideLine { width: parent.width; number: "2"; title: "自动翻页"; body: "开启后，读完这一页会自动翻到下一页。点一下可以开关。" }
                Rectangle {
                    objectName: "reading-controls-guide-confirm"
                    width: parent.width
                    height: 40
                    radius: 20
                    color: AppColors.brandPrimary
                    Text {
                        anchors.centerIn: parent
                        text: "我知道了"
                        color: "white"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: guide.confirmed()
                    }
                }
            }
        }
    }
}
