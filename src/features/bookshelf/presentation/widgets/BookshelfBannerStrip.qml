import QtQuick
import Tavikora

// The classic bookshelf's banners in the shared carousel; nothing without
// banners. A tap runs tapAction with the banner's index.
Item {
    id: strip
    property var banners: []
    property var tapAction: null

    implicitHeight: banners.length > 0 ? carousel.bannerHeight + 12 : 0
    height: implicitHeight
    visible: banners.length > 0

    BannerCarousel {
        id: carousel
        objectName: "bookshelfBanners"
        y: 12
        width: parent.width
        height: bannerHeight
        items: strip.banners.map(function(banner, index) {
            return {
                id: banner.id,
                title: banner.title,
                subtitle: banner.subtitle,
                imageUrl: banner.imageUrl,
                tag: banner.tag,
                tagColor: banner.tagColor,
                onTap: function() { if (typeof strip.tapAction === "function") strip.tapAction(index) }
            }
        })
    }
}
