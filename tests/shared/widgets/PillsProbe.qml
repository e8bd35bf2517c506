import QtQuick
import Tavikora

// Pill lists and banners for the shared-widget UI test.
Item {
    id: probe
    width: 375
    height: 812

    property var chosen: []
    property int expansions: 0
    property var selection: "a"
    property int bannerTaps: 0

    function pills(count, prefix) {
        const list = []
        for (let i = 0; i < count; ++i)
            list.push({ id: prefix + i, label: "分类" + i })
        return list
    }

    PillExpansionController { id: pillController; objectName: "pillController" }

    Column {
        width: parent.width
        GenericPillList {
            id: shortList
            objectName: "shortList"
            width: parent.width
            items: [{ id: "a", label: "绘本" }, { id: "b", label: "儿歌" }, { id: "c", label: "abc" }, { id: "d", label: "动画" }]
            selectedId: probe.selection
            onSelected: function(id) { probe.chosen = probe.chosen.concat([id]) }
        }
        GenericPillList {
            objectName: "sheetList"
            width: parent.width
            items: probe.pills(12, "s")
            selectedId: "s0"
            expandAction: function() { probe.expansions += 1 }
            onSelected: function(id) { probe.chosen = probe.chosen.concat([id]) }
        }
        GenericPillList {
            objectName: "anchoredList"
            width: parent.width
            items: probe.pills(30, "p")
            selectedId: "p25"
            anchoredExpansion: true
            expansionController: pillController
            expandAction: function() { probe.expansions += 1 }
            onSelected: function(id) { probe.chosen = probe.chosen.concat([id]) }
        }
        GenericPillList {
            objectName: "emptyList"
            width: parent.width
            items: []
        }
        BannerCarousel {
            objectName: "banners"
            width: parent.width
            items: [
                { id: "1", title: "夏日绘本节", subtitle: "每天一本", imageUrl: "", tag: "活动", tagColor: "#388E3C",
                  onTap: function() { probe.bannerTaps += 1 } },
                { id: "2", title: "   ", subtitle: "", imageUrl: "", tag: "", tagColor: "#1976D2", onTap: function() {} },
            ]
        }
    }
}
