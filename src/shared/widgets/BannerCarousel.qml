import QtQuick
import Tavikora

// Promotional banners: on tablet and desktop windows a strip of 700-wide
// cards, below 768 one full-width card per page. Advances every 5 s while
// there is more than one banner; on the strip every movement pauses it for
// 3 s. `items` are objects { id, title, subtitle, imageUrl, tag, tagColor,
// onTap (a function) }.
Item {
    id: carousel

    property var items: []
    property real bannerHeight: 144

    readonly property bool wide: ResponsiveHelper.isTabletOrDesktop(Window.width > 0 ? Window.width : width)
    readonly property alias controller: timing

    implicitHeight: items.length > 0 ? bannerHeight : 0
    visible: items.length > 0
    clip: true

    BannerCarouselController {
        id: timing
        count: carousel.items.length
        pagedAttached: carousel.visible && !carousel.wide && pagedView.visible
        stripAttached: carousel.visible && carousel.wide && strip.visible
        onAnimateToPage: function(page) { pagedView.currentIndex = page }
        onAnimateStripTo: function(offset) {
            stripAnimation.stop()
            stripAnimation.to = Math.max(0, Math.min(offset, strip.contentWidth - strip.width))
            stripAnimation.start()
        }
    }
    Component.onCompleted: timing.start()
    Component.onDestruction: timing.stop()

    // Phone: one page per banner.
    ListView {
        id: pagedView
        objectName: "bannerPages"
        anchors.fill: parent
        visible: !carousel.wide
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        model: carousel.items
        delegate: Item {
            required property var modelData
            width: pagedView.width
            height: pagedView.height
            BannerCard {
                anchors.centerIn: parent
                width: parent.width
                height: carousel.bannerHeight - 8
                item: modelData
                decodeHeight: carousel.bannerHeight - 8
            }
        }
        highlightMoveDuration: 300
        onCurrentIndexChanged: if (currentIndex >= 0) timing.pageChanged(currentIndex)
    }

    // Tablet and desktop: a strip of wide cards.
    Flickable {
        id: strip
        objectName: "bannerStrip"
        anchors.fill: parent
        visible: carousel.wide
        contentWidth: row.width + 32
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        onContentXChanged: timing.stripScrolled(true)
        Row {
            id: row
            x: 16
            spacing: 16
            Repeater {
                model: carousel.items
                BannerCard {
                    required property var modelData
                    width: 700
                    height: carousel.bannerHeight
                    item: modelData
                    decodeHeight: carousel.bannerHeight
                }
            }
        }
        NumberAnimation {
            id: stripAnimation
            target: strip
            property: "contentX"
            duration: 300
            easing.type: Easing.InOutQuad
        }
    }
}
