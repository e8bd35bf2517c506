import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tavikora

// List review: a header with the display menu button, the word count, one
// card per word with covers over words or meanings and a play button, and
// 完成本轮. Everything goes through its ListReviewPageState.
Rectangle {
    id: page
    objectName: "list-review-page"
    color: AppColors.pageBackground

    property ListReviewPageState pageState: null
    readonly property color brand: AppColors.brandPrimary
    readonly property color brandTint: Qt.rgba(brand.r, brand.g, brand.b, 0.08)
    property Item displayMenu: null

    function toggleMenu() {
        if (displayMenu) {
            closeMenu()
            return
        }
        displayMenu = menuComponent.createObject(T.Overlay.overlay, { modes: pageState.displayModes })
    }
    function closeMenu() {
        if (displayMenu)
            displayMenu.destroy()
        displayMenu = null
    }
    Component.onDestruction: closeMenu()
    // Another route covering the page closes the menu too.
    onVisibleChanged: if (!visible) closeMenu()

    Component {
        id: menuComponent
        Item {
            id: menuLayer
            property var modes: []
            anchors.fill: parent
            // A tap anywhere outside the card closes the menu.
            MouseArea {
                anchors.fill: parent
                onClicked: page.closeMenu()
            }
            Rectangle {
                id: card
                objectName: "list-review-display-menu"
                readonly property point anchorPoint: menuButton.mapToItem(menuLayer, menuButton.width, menuButton.height)
                visible: menuButton.visible
                width: 184
                height: entries.height + 16
                x: anchorPoint.x - width
                y: anchorPoint.y + 8
                radius: 12
                color: "white"
                border.width: 1
                border.color: "#E5E7EB"
                MouseArea { anchors.fill: parent }
                Column {
                    id: entries
                    y: 8
                    width: parent.width
                    Repeater {
                        model: [{ mode: "all", label: "全部显示" }, { mode: "hideMeaning", label: "遮挡释义" },
                                { mode: "hideWord", label: "遮挡单词" }]
                        delegate: Rectangle {
                            id: entry
                            required property var modelData
                            readonly property bool marked: menuLayer.modes.indexOf(modelData.mode) >= 0
                            objectName: "list-review-display-mode-" + modelData.mode
                            width: entries.width
                            height: 44
                            color: marked ? page.brandTint : "transparent"
                            Text {
                                textFormat: Text.PlainText
                                anchors.left: parent.left
                                anchors.leftMargin: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: entry.modelData.label
                                color: entry.marked ? page.brand : AppColors.textPrimary
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 15
                            }
                            MaterialIcon {
                                visible: entry.marked
                                anchors.right: parent.right
                                anchors.rightMargin: 14
                                anchors.verticalCenter: parent.verticalCenter
                                name: "check"
                                size: 20
                                color: page.brand
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    page.pageState.chooseDisplayMode(entry.modelData.mode)
                                    page.closeMenu()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Item {
        id: header
        objectName: "list-review-page-header"
        width: parent.width
        height: 44
        ToolButton {
            objectName: "list-review-back-button"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            ToolTip.text: "返回"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "arrow_back"; size: 24; color: AppColors.textPrimary }
            onClicked: page.pageState.back()
        }
        Text {
            anchors.centerIn: parent
            text: "列表刷词"
            color: AppColors.textPrimary
            font.family: AppTheme.fontFamily
            font.pixelSize: 17
            font.weight: Font.DemiBold
        }
        ToolButton {
            id: menuButton
            objectName: "list-review-display-menu-button"
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            ToolTip.text: "显示方式"
            ToolTip.visible: hovered
            contentItem: MaterialIcon { name: "visibility"; size: 24; color: AppColors.textPrimary }
            onClicked: page.toggleMenu()
        }
    }

    Rectangle {
        id: countBar
        anchors.top: header.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)
        height: 36
        color: page.brandTint
        Text {
            textFormat: Text.PlainText
            objectName: "list-review-count"
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.pageState ? page.pageState.countText : ""
            color: page.brand
            font.family: AppTheme.fontFamily
            font.pixelSize: 14
        }
    }

    ListView {
        id: list
        objectName: "list-review-list"
        anchors.top: countBar.bottom
        anchors.bottom: bottomBar.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width, 760)
        clip: true
        spacing: 8
        topMargin: 16
        bottomMargin: 16
        model: page.pageState ? page.pageState.rows : null
        delegate: Rectangle {
            id: row
            required property int index
            required property string word
            required property string phonetic
            required property string meaning
            required property bool wordCovered
            required property bool meaningCovered
            required property bool playing
            required property bool hasAudio
            required property bool tappable
            objectName: "list-review-row-" + index
            x: 16
            width: list.width - 32
            height: lines.height + 28
            radius: 12
            color: "white"
            Component.onCompleted: page.pageState.rowBuilt(index)

            Column {
                id: lines
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 32 - 44 - 12
                spacing: 8
                Item {
                    width: parent.width
                    height: 28
                    Rectangle {
                        objectName: "list-review-word-cover-" + row.index
                        visible: row.wordCovered
                        anchors.fill: parent
                        radius: 6
                        color: "#E5E7EB"
                        Text {
                            anchors.centerIn: parent
                            text: "点击显示单词"
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                        MouseArea { anchors.fill: parent; onClicked: page.pageState.revealWord(row.index) }
                    }
                    Text {
                        objectName: "list-review-word-" + row.index
                        visible: !row.wordCovered
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.StyledText
                        text: "<b>" + row.word.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</b>"
                              + (row.phonetic !== "" ? "  <font color='#9CA3AF'>"
                                 + row.phonetic.replace(/&/g, "&amp;").replace(/</g, "&lt;") + "</font>" : "")
                        color: AppColors.textPrimary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 18
                        MouseArea {
                            anchors.fill: parent
                            enabled: row.tappable
                            onClicked: page.pageState.openDetail(row.index)
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: 28
                    Rectangle {
                        objectName: "list-review-meaning-cover-" + row.index
                        visible: row.meaningCovered
                        anchors.fill: parent
                        radius: 6
                        color: "#E5E7EB"
                        Text {
                            anchors.centerIn: parent
                            text: "点击显示释义"
                            color: AppColors.textSecondary
                            font.family: AppTheme.fontFamily
                            font.pixelSize: 13
                        }
                        MouseArea { anchors.fill: parent; onClicked: page.pageState.revealMeaning(row.index) }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "list-review-meaning-" + row.index
                        visible: !row.meaningCovered
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        text: row.meaning
                        color: AppColors.textSecondary
                        font.family: AppTheme.fontFamily
                        font.pixelSize: 15
                        MouseArea {
                            anchors.fill: parent
                            enabled: row.tappable
                            onClicked: page.pageState.openDetail(row.index)
                        }
                    }
                }
            }
            ToolButton {
                objectName: "list-review-audio-button-" + row.index
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                // Its own tip: the shared one would read the word as markup.
                ToolTip {
                    id: audioTip
                    visible: parent.hovered
                    text: "播放" + row.word
                    contentItem: Text { text: audioTip.text; textFormat: Text.PlainText; font: audioTip.font; color: audioTip.palette.toolTipText; wrapMode: Text.Wrap }
                }
                background: Rectangle { radius: 22; color: row.hasAudio ? page.brandTint : "#F3F4F6" }
                contentItem: MaterialIcon {
                    name: row.playing ? "equalizer" : "volume_up"
                    size: 24
                    color: row.hasAudio ? page.brand : AppColors.textHint
                }
                onClicked: page.pageState.playAudio(row.index)
            }
        }
    }

    Rectangle {
        id: bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 80
        color: "white"
        FreePracticePrimaryButton {
            objectName: "list-review-complete-button"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            label: "完成本轮"
            isLoading: page.pageState !== null && page.pageState.completing
            pressedAction: function() { page.pageState.complete() }
        }
    }
}
