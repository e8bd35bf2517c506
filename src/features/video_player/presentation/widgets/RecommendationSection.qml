import QtQuick
import Tavikora

// "精选推荐": the recommended albums as book cards; nothing at all when there are none.
Column {
    id: section
    objectName: "recommendationSection"

    property var recommendations: []
    signal recommendationSelected(int index)

    visible: recommendations.length > 0
    height: visible ? implicitHeight : 0
    spacing: 12
    leftPadding: 16
    rightPadding: 16
    bottomPadding: 16

    Text { text: "精选推荐"; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppColors.textPrimary }
    Grid {
        id: grid
        width: section.width - 32
        columns: VideoViewFormat.gridColumns(width)
        columnSpacing: 12
        rowSpacing: 20
        Repeater {
            model: section.recommendations
            BookCard {
                required property var modelData
                required property int index
                objectName: "recommendationCard-" + index
                width: (grid.width - (grid.columns - 1) * 12) / grid.columns
                height: width / 0.9
                book: ({ id: Number(modelData.id), title: modelData.title, cover: modelData.coverUrl,
                         description: modelData.description, author: modelData.tag, resourceType: "video_album",
                         resourceTypeDesc: "视频专辑", isNew: false, jumpType: "native", children: [] })
                tapAction: function() { section.recommendationSelected(index) }
            }
        }
    }
}
