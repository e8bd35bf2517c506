import QtQuick
import Tavikora

// The phone layout's episode strip: "选集", the count, and the cards; the
// current episode is centred without animation at first and with one when
// the player moves to another episode.
Column {
    id: section
    objectName: "episodeListSection"

    property var episodes: []
    property int currentEpisodeIndex: 0

    signal episodeSelected(int index)
    signal allEpisodesTapped()

    width: parent ? parent.width : 0
    spacing: 12
    bottomPadding: 16

    Item {
        width: section.width
        height: 24
        Text { x: 16; text: "选集"; font.pixelSize: 16; font.weight: Font.DemiBold; color: AppColors.textPrimary }
        Row {
            id: allEpisodes
            anchors.right: parent.right
            anchors.rightMargin: 16
            spacing: 2
            Text { textFormat: Text.PlainText; objectName: "episodeCountText"; text: section.episodes.length + "集全"; color: AppColors.textSecondary; font.pixelSize: 13 }
            MaterialIcon { name: "chevron_right"; size: 16; color: AppColors.textSecondary }
        }
        MouseArea {
            anchors.fill: allEpisodes
            anchors.margins: -8
            onClicked: section.allEpisodesTapped()
        }
    }
    ListView {
        id: strip
        objectName: "episodeStrip"
        width: section.width
        height: 120
        orientation: ListView.Horizontal
        spacing: 12
        leftMargin: 16
        rightMargin: 16
        clip: true
        model: section.episodes
        delegate: EpisodeCard {
            required property var modelData
            required property int index
            objectName: "episodeCard-" + index
            episode: modelData
            isCurrent: index === section.currentEpisodeIndex
            onTapped: section.episodeSelected(index)
        }
        function offsetFor(index) {
            const extent = contentWidth + leftMargin + rightMargin - width
            return VideoViewFormat.episodeStripOffset(index, Window.width, extent) - leftMargin
        }
        NumberAnimation { id: centring; target: strip; property: "contentX"; duration: 300; easing.type: Easing.InOutCubic }
        // The page may go before the deferred step runs: it then does nothing.
        Component.onCompleted: Qt.callLater(function() {
            if (strip && section && strip.count > 0)
                strip.contentX = strip.offsetFor(section.currentEpisodeIndex)
        })
    }
    onCurrentEpisodeIndexChanged: {
        if (strip.count === 0) return
        centring.to = strip.offsetFor(currentEpisodeIndex)
        centring.restart()
    }
}
