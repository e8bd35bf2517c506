import QtQuick
import Tavikora

// The one-time coach mark over the result layout: dims everything but the
// category bar, rings the target pill (scrolled into view once when hidden)
// and points a card "点一下分类，看看其他搜索结果" with "我知道了" at it. It
// shows while its controller can show and the card fits beside the bar.
Item {
    id: guide
    objectName: "searchCategoryGuide"
    default property alias content: holder.data
    property SearchCategoryGuideController controller: null
    property Item bar: null
    property string targetId: ""

    // {anchorX, bar, highlight (or null), width, height} in this item's coordinates.
    property var measurement: null
    property bool autoScrolled: false
    property bool shown: false
    property bool measureScheduled: false

    readonly property bool canShow: controller !== null && controller.canShow
    readonly property var placement: measurement && measurement.width === width && measurement.height === height
                                     ? SearchLayout.guidePlacementMap(width, height, 0, 0, 0, 0, measurement.bar,
                                                                      measurement.anchorX)
                                     : ({})
    readonly property bool overlayVisible: canShow && placement.cardWidth !== undefined

    onOverlayVisibleChanged: if (overlayVisible) shown = true
    onCanShowChanged: if (canShow) scheduleMeasure(); else { measurement = null; autoScrolled = false }
    onWidthChanged: scheduleMeasure()
    onHeightChanged: scheduleMeasure()
    onBarChanged: scheduleMeasure()
    onTargetIdChanged: scheduleMeasure()

    function scheduleMeasure() {
        if (measureScheduled || !canShow) return
        measureScheduled = true
        Qt.callLater(function() {
            if (!guide)
                return  // gone with its page before the deferred step
            guide.measureScheduled = false
            if (guide.canShow) guide.measure()
        })
    }
    function findNamed(item, name) {
        if (!item) return null
        if (item.objectName === name && item.visible) return item
        const kids = item.children
        for (let i = 0; i < kids.length; ++i) {
            const found = findNamed(kids[i], name)
            if (found) return found
        }
        if (item.contentItem && item.contentItem !== item) return findNamed(item.contentItem, name)
        return null
    }
    function intersect(a, b) {
        const x = Math.max(a.x, b.x), y = Math.max(a.y, b.y)
        const r = Math.min(a.x + a.width, b.x + b.width), bt = Math.min(a.y + a.height, b.y + b.height)
        return Qt.rect(x, y, Math.max(0, r - x), Math.max(0, bt - y))
    }
    function measure() {
        const target = bar ? findNamed(bar, "pill-" + targetId) : null
        if (!bar || !target || width <= 0 || height <= 0) { measurement = null; return }
        const barRect = intersect(bar.mapToItem(guide, 0, 0, bar.width, bar.height), Qt.rect(0, 0, width, height))
        const strip = bar.strip
        const visibleRect = strip ? intersect(barRect, strip.mapToItem(guide, 0, 0, strip.width, strip.height)) : barRect
        if (barRect.width <= 0 || barRect.height <= 0 || visibleRect.width <= 0 || visibleRect.height <= 0) {
            measurement = null
            return
        }
        const t = target.mapToItem(guide, 0, 0, target.width, target.height)
        if (SearchLayout.guideNeedsScroll(t, visibleRect) && !shown && !autoScrolled && strip && strip.contentWidth > strip.width) {
            autoScrolled = true
            const centre = target.mapToItem(strip.contentItem, target.width / 2, 0).x
            strip.contentX = Math.max(0, Math.min(centre - strip.width / 2, strip.contentWidth - strip.width))
            scheduleMeasure()
            measurement = null
            return
        }
        const shownPart = intersect(t, visibleRect)
        const next = {
            anchorX: SearchLayout.guideAnchorX(t, visibleRect),
            bar: barRect,
            highlight: shownPart.width > 0 && shownPart.height > 0 ? shownPart : null,
            width: width,
            height: height
        }
        if (JSON.stringify(next) !== JSON.stringify(measurement)) measurement = next
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    Connections {
        target: guide.bar ? guide.bar.strip : null
        ignoreUnknownSignals: true
        function onContentXChanged() { guide.scheduleMeasure() }
    }

    Item {
        id: overlay
        objectName: "search-category-guide"
        anchors.fill: parent
        visible: guide.overlayVisible
        z: 10

        readonly property var barRect: guide.measurement ? guide.measurement.bar : Qt.rect(0, 0, 0, 0)
        readonly property color dim: Qt.rgba(0, 0, 0, 0.72)

        // The dimmed area is everything but the bar.
        Rectangle { color: overlay.dim; width: parent.width; height: overlay.barRect.y }
        Rectangle {
            color: overlay.dim
            y: overlay.barRect.y + overlay.barRect.height
            width: parent.width
            height: parent.height - y
        }
        Rectangle { color: overlay.dim; y: overlay.barRect.y; width: overlay.barRect.x; height: overlay.barRect.height }
        Rectangle {
            color: overlay.dim
            x: overlay.barRect.x + overlay.barRect.width
            y: overlay.barRect.y
            width: parent.width - x
            height: overlay.barRect.height
        }
        Rectangle {
            objectName: "search-category-guide-ring"
            readonly property var h: guide.measurement && guide.measurement.highlight
                                     ? guide.intersect(Qt.rect(guide.measurement.highlight.x - 2, guide.measurement.highlight.y - 2,
                                                               guide.measurement.highlight.width + 4, guide.measurement.highlight.height + 4),
                                                       overlay.barRect)
                                     : null
            visible: h !== null
            x: h ? h.x : 0
            y: h ? h.y : 0
            width: h ? h.width : 0
            height: h ? h.height : 0
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: AppColors.brandPrimary
        }
        // The dimming takes every tap; only the button ends the guide.
        MouseArea {
            anchors.fill: parent
            z: -1
        }

        Flickable {
            id: cardArea
            readonly property bool below: guide.placement.below === true
            x: guide.placement.cardLeft || 0
            width: guide.placement.cardWidth || 0
            height: Math.min(column.height, guide.placement.maxHeight || 0)
            y: below ? (guide.placement.top || 0) : guide.height - (guide.placement.bottom || 0) - height
            contentHeight: column.height
            interactive: contentHeight > height
            clip: true

            Column {
                id: column
                width: cardArea.width

                MaterialIcon {
                    objectName: "search-category-guide-arrow"
                    visible: cardArea.below
                    x: guide.placement.arrowOffset || 0
                    name: "arrow_drop_up"
                    size: 32
                    color: "white"
                }
                Rectangle {
                    width: column.width
                    height: cardBody.height + 32
                    radius: 16
                    color: "white"
                    Column {
                        id: cardBody
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 14
                        Text {
                            width: parent.width
                            text: "点一下分类，看看其他搜索结果"
                            wrapMode: Text.Wrap
                            color: AppColors.textPrimary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 15
                            font.weight: Font.Medium
                        }
                        Rectangle {
                            objectName: "search-category-guide-ok"
                            width: parent.width
                            height: 40
                            radius: 20
                            color: AppColors.brandPrimary
                            Accessible.role: Accessible.Button
                            Accessible.name: "我知道了"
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
                                onClicked: if (guide.controller) guide.controller.complete()
                            }
                        }
                    }
                }
                MaterialIcon {
                    visible: !cardArea.below
                    x: guide.placement.arrowOffset || 0
                    name: "arrow_drop_down"
                    size: 32
                    color: "white"
                }
            }
        }
    }
}
