import QtQuick
import Tavikora

// One page in the reader's pager: the picture (zoomable 1 to 3 times), the
// tap areas with their bubble in pointer reading, and the subtitle panel in
// image-and-text display (beside the picture in a wide window, below it
// otherwise). Its narration and bubble state are its ReadingPageItemState.
Item {
    id: root
    objectName: "reading-page-item-" + (item ? item.pageIndex : -1)

    property ReadingPageState pageState: null
    property ReadingPageItemState item: null
    property var pageData: ({})
    property var view: ({})
    property bool isCurrent: false
    property bool shouldLoadImage: true
    property bool showTextPanel: false
    property real textPanelHeight: 0
    property real subtitleFontSize: 15
    property bool tablet: false
    property real sideFraction: 0

    readonly property int pageIndex: item ? item.pageIndex : -1
    readonly property bool sideLayout: showTextPanel && sideFraction > 0
    // Below the picture the subtitles end above the bottom row of controls (▶, 🎤), which
    // would otherwise cover the last lines; beside it the panel already stops there.
    readonly property real controlsRoom: showTextPanel && !sideLayout ? ReadingLayoutMetrics.contentInsetBottom(0) : 0
    readonly property bool pointerMode: view.readingMode === "pointerRead"
    // In pointer reading the picture is fitted between the top bar and the bottom row of
    // controls, so that no control lies on a tap area or on what is printed at its edges.
    readonly property real pointerTop: pointerMode && !showTextPanel ? ReadingLayoutMetrics.contentInsetTop(tablet, 0, false) : 0
    readonly property real pointerBottom: pointerMode && !showTextPanel ? ReadingLayoutMetrics.contentInsetBottom(0) : 0
    readonly property bool wideScreen: Math.min(Window.width, Window.height) >= 600
    property real zoom: 1

    onZoomChanged: if (item) item.setTransformScale(zoom)
    onShowTextPanelChanged: zoom = 1

    Connections {
        target: root.item
        function onZoomResetRequested() { root.zoom = 1; picture.x = 0; picture.y = 0 }
    }

    Item {
        id: region
        objectName: "reading-image-region"
        x: 0
        y: root.pointerTop
        width: root.sideLayout ? root.width * (1 - root.sideFraction) : root.width
        height: root.showTextPanel && !root.sideLayout
                ? Math.max(0, root.height - Math.min(root.textPanelHeight + root.controlsRoom, root.height))
                : Math.max(0, root.height - root.pointerTop - root.pointerBottom)
        clip: true

        readonly property Image image: picture.localSource !== "" ? localImage : networkImage
        readonly property rect shown: ReadingLayoutMetrics.fittedPicture(width, height, image.implicitWidth,
                                                                         image.implicitHeight)
        readonly property bool ready: shown.width > 0 && image.status === Image.Ready
        onReadyChanged: if (root.pageState && root.pageIndex >= 0) root.pageState.pointerImageReady(root.pageIndex, ready)

        Rectangle {
            anchors.fill: parent
            color: "#FFF8F9FA"
            visible: !root.shouldLoadImage || region.image.status !== Image.Ready
        }

        Item {
            id: picture
            width: region.width
            height: region.height
            scale: root.zoom
            transformOrigin: Item.Center

            // A page's picture is local once the book's files are cached, remote before.
            readonly property string localSource: root.pageData.imageSource !== undefined ? root.pageData.imageSource : ""
            readonly property real decodeWidth: Math.floor(Window.width * Screen.devicePixelRatio)
            Image {
                id: localImage
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                cache: false
                visible: root.shouldLoadImage && picture.localSource !== ""
                source: visible ? picture.localSource : ""
                sourceSize.width: picture.decodeWidth
            }
            NetworkImage {
                id: networkImage
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                visible: root.shouldLoadImage && picture.localSource === ""
                url: visible && root.pageData.imageUrl !== undefined ? root.pageData.imageUrl : ""
                decodeWidth: picture.decodeWidth
            }

            // The tap areas, over the displayed picture.
            Item {
                id: hotspots
                objectName: "reading-pointer-picture-" + root.pageIndex
                x: region.shown.x
                y: region.shown.y
                width: region.shown.width
                height: region.shown.height
                visible: root.pointerMode && root.isCurrent && region.ready

                Repeater {
                    model: hotspots.visible && root.pageData.pointerItems !== undefined ? root.pageData.pointerItems : []
                    Rectangle {
                        id: spot
                        required property var modelData
                        readonly property bool active: root.view.activePointerItemIndex === modelData.index
                        readonly property bool playing: root.view.pointerPlayingItemIndex === modelData.index
                        readonly property rect area: ReadingLayoutMetrics.hotspot(modelData.x, modelData.y,
                                                                                  modelData.width, modelData.height,
                                                                                  hotspots.width, hotspots.height, active)
                        objectName: "reading-hotspot-" + root.pageIndex + "-" + modelData.index
                        visible: area.width > 0
                        x: area.x
                        y: area.y
                        width: area.width
                        height: area.height
                        radius: 8
                        color: active ? Qt.rgba(1, 0.737, 0.267, 0.15) : Qt.rgba(0.204, 0.502, 1, 0.12)
                        border.width: playing ? 2.5 : 2
                        border.color: playing ? "#FFFFBC44" : (active ? Qt.rgba(1, 0.737, 0.267, 0.9) : "#FF3480FF")
                        Behavior on color { ColorAnimation { duration: 200 } }
                        Rectangle {
                            objectName: "pointer-listening-practice-mask-" + root.pageIndex + "-" + spot.modelData.index
                            anchors.fill: parent
                            radius: 8
                            visible: root.view.pointerListeningPracticeEnabled === true
                            color: Qt.rgba(0.96, 0.97, 0.98, 0.92)
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.pageState.pointerItemTapped(root.pageIndex, spot.modelData.index)
                        }
                    }
                }
            }

            DragHandler {
                enabled: root.zoom > 1.01
                target: picture
            }
        }

        PinchHandler {
            target: null
            onActiveScaleChanged: root.zoom = Math.max(1, Math.min(3, root.zoom * (activeScale > 0 ? activeScale : 1)))
        }
        WheelHandler {
            acceptedModifiers: Qt.ControlModifier
            onWheel: function(event) {
                const factor = event.angleDelta.y > 0 ? 1.1 : 1 / 1.1
                root.zoom = Math.max(1, Math.min(3, root.zoom * factor))
                if (root.zoom <= 1.01) { picture.x = 0; picture.y = 0 }
            }
        }
    }

    // A narrow window draws the tap areas too small to hit well: the page's
    // sentences are offered again below the picture as targets of a
    // comfortable height, each playing its tap area like the area itself.
    Flickable {
        id: sentenceList
        objectName: "reading-pointer-sentences-" + root.pageIndex
        readonly property var items: root.pageData.pointerItems !== undefined ? root.pageData.pointerItems : []
        visible: root.pointerMode && root.isCurrent && region.ready && items.length > 0
                 && ReadingLayoutMetrics.pointerTargetsTooSmall(items, region.shown.width, region.shown.height)
        x: 8
        y: region.y + region.shown.y + region.shown.height + 12
        width: Math.max(0, root.width - 16)
        height: Math.max(0, root.height - y - ReadingLayoutMetrics.contentInsetBottom(0))
        contentHeight: sentenceColumn.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: sentenceColumn
            width: sentenceList.width
            spacing: 8
            Repeater {
                model: sentenceList.visible ? sentenceList.items : []
                Rectangle {
                    id: sentence
                    required property var modelData
                    required property int index
                    readonly property bool active: root.view.activePointerItemIndex === modelData.index
                    readonly property bool playing: root.view.pointerPlayingItemIndex === modelData.index
                    objectName: "reading-pointer-sentence-" + root.pageIndex + "-" + modelData.index
                    width: sentenceColumn.width
                    height: Math.max(ReadingLayoutMetrics.minTouchTarget(), label.implicitHeight + 16)
                    radius: 8
                    color: active ? Qt.rgba(1, 0.737, 0.267, 0.15) : Qt.rgba(0.204, 0.502, 1, 0.08)
                    border.width: playing ? 2.5 : 1.5
                    border.color: playing ? "#FFFFBC44" : (active ? Qt.rgba(1, 0.737, 0.267, 0.9) : "#FF3480FF")
                    Text {
                        id: label
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        // Listening practice hides the words; only the sentence's place shows.
                        text: root.view.pointerListeningPracticeEnabled === true || sentence.modelData.text === ""
                              ? "第" + (sentence.index + 1) + "句" : sentence.modelData.text
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        color: "#FF333333"
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.pageState.pointerItemTapped(root.pageIndex, sentence.modelData.index)
                    }
                }
            }
        }
    }

    // The bubble of the tap area whose bubble is open.
    Item {
        id: bubbleLayer
        anchors.fill: region
        readonly property int tipIndex: root.item ? root.item.tooltipItemIndex : -1
        readonly property var tipItem: {
            const items = root.pageData.pointerItems || []
            for (let i = 0; i < items.length; ++i)
                if (items[i].index === tipIndex)
                    return items[i]
            return null
        }
        readonly property bool shown: root.pointerMode && root.isCurrent && tipItem !== null && region.ready
                                      && root.view.pointerListeningPracticeEnabled !== true
        readonly property rect area: tipItem
            ? ReadingLayoutMetrics.hotspot(tipItem.x, tipItem.y, tipItem.width, tipItem.height, region.shown.width,
                                           region.shown.height, root.view.activePointerItemIndex === tipIndex)
            : Qt.rect(0, 0, 0, 0)
        readonly property var placement: ReadingLayoutMetrics.bubble(region.shown.x + area.x, region.shown.y + area.y,
                                                                     area.width, area.height, width, height,
                                                                     root.wideScreen)
        readonly property var content: shown && root.view.revision >= 0
                                       ? root.pageState.bubbleContent(root.pageIndex, tipIndex) : ({})

        Rectangle {
            id: bubble
            objectName: "reading-pointer-bubble"
            visible: bubbleLayer.shown
            readonly property real contentWidth: Math.max(100, Math.min(bubbleLayer.placement.maxWidth,
                                                                        bubbleColumn.implicitWidthHint + 24
                                                                        + (bubbleLayer.content.scoreLabel ? 20 : 0)))
            width: contentWidth
            height: Math.min(bubbleLayer.placement.maxHeight, bubbleColumn.implicitHeight + 16)
            x: bubbleLayer.placement.onRightHalf ? bubbleLayer.placement.anchorX - width : bubbleLayer.placement.anchorX
            y: bubbleLayer.placement.below ? bubbleLayer.placement.edgeY : bubbleLayer.placement.edgeY - height
            radius: 8
            color: "white"
            border.color: "#FFF3F4F6"
            border.width: 1
            clip: true

            Flickable {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: bubbleLayer.content.scoreLabel ? 32 : 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                contentHeight: bubbleColumn.implicitHeight
                interactive: contentHeight > height
                Column {
                    id: bubbleColumn
                    width: Math.min(implicitWidthHint, bubbleLayer.placement.maxWidth - 24)
                    readonly property real implicitWidthHint: Math.max(org.implicitWidth, trans.implicitWidth)
                    spacing: 4
                    ReadingTappableText {
                        id: org
                        width: parent.width
                        spans: bubbleLayer.content.orgSpans || []
                        fontSize: root.wideScreen ? 24 : 16
                        onWordTapped: function(word) { root.pageState.wordTapped(root.pageIndex, word, false) }
                    }
                    ReadingTappableText {
                        id: trans
                        width: parent.width
                        visible: (bubbleLayer.content.transSpans || []).length > 0
                        spans: bubbleLayer.content.transSpans || []
                        fontSize: root.wideScreen ? 21 : 14
                        textColor: "#FF666666"
                        onWordTapped: function(word) { root.pageState.wordTapped(root.pageIndex, word, false) }
                    }
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 6
                visible: text !== ""
                text: bubbleLayer.content.scoreLabel || ""
                color: "#FFFFBC44"
                font.family: AppTheme.fontFamily
                font.pixelSize: 12
                font.weight: Font.DemiBold
            }
        }
    }

    ReadingTextPanel {
        objectName: "reading-text-panel-" + root.textPanelHeight
        visible: root.showTextPanel
        x: root.sideLayout ? region.width : 0
        y: root.sideLayout ? ReadingLayoutMetrics.contentInsetTop(root.tablet, 0, false) : region.height
        width: root.sideLayout ? root.width * root.sideFraction : root.width
        height: root.sideLayout
                ? Math.max(0, root.height - y - ReadingLayoutMetrics.contentInsetBottom(0))
                : root.height - region.height
        item: root.item
        sideLayout: root.sideLayout
        bottomRoom: root.controlsRoom
        showTranslation: root.view.showTranslation === true
        fontSize: root.subtitleFontSize
        tablet: root.tablet
        onWordTapped: function(word) { root.pageState.wordTapped(root.pageIndex, word, true) }
    }
}
