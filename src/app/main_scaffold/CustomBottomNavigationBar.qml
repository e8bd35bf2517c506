import QtQuick
import Tavikora

// The bar of main tabs. Docked (phone widths): full width at the bottom,
// icons above labels. Floating (from 768): a translucent pill, as narrow as
// its items, over a blur of what lies behind it. A tap on the shown tab does
// nothing; a tap on another reports it through tabSelected. Only the form in
// use is built; the shadow and blur follow once the start-up screen has
// settled (FirstFrame.settled).
Item {
    id: bar

    property string currentTab: "bookshelf"
    property string layout: "modern"
    property bool floating: false
    // What the floating bar blurs (the content behind it).
    property Item blurSource: null
    // The window's text scale factor; the app lays text out at 1.
    property real textScale: 1
    readonly property var items: BottomNavigationBarLayout.items(layout)
    readonly property color selectedColor: AppColors.brandPrimary
    // Shader effects need a GPU scene graph; the software one draws the pill without them.
    readonly property bool effectsAvailable: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown

    signal tabSelected(string tab)

    function tap(tab) {
        if (tab !== currentTab)
            tabSelected(tab)
    }

    implicitHeight: form.item ? form.item.height : 0

    Loader {
        id: form
        // The pill is as narrow as its items, centred; the docked bar spans the width.
        x: bar.floating ? (bar.width - width) / 2 : 0
        sourceComponent: bar.floating ? floatingForm : dockedForm
    }

    // ---- docked ----
    Component {
        id: dockedForm
        Rectangle {
            id: docked
            width: bar.width
            height: dockedContent.height + ResponsiveHelper.getBottomPadding()
            color: "white"

            Rectangle {
                width: parent.width
                height: 1
                color: "#F3F4F6"
            }

            Item {
                id: dockedContent
                width: parent.width
                height: BottomNavigationBarLayout.mobileContentHeight(width, bar.items.length, bar.textScale)

                Row {
                    id: dockedRow
                    readonly property real available: dockedContent.width - 40
                    readonly property bool share: BottomNavigationBarLayout.mobileItemsShareWidth(bar.layout, bar.textScale)
                    readonly property real ownWidths: {
                        let sum = 0
                        for (let i = 0; i < dockedRepeater.count; ++i) {
                            const item = dockedRepeater.itemAt(i)
                            if (item)
                                sum += item.naturalWidth
                        }
                        return sum
                    }
                    x: 20
                    y: 8
                    height: parent.height - 16
                    spacing: share || dockedRepeater.count < 2 ? 0
                                                                : Math.max(0, (available - ownWidths) / (dockedRepeater.count - 1))

                    Repeater {
                        id: dockedRepeater
                        model: bar.items
                        delegate: Item {
                            id: dockedItem
                            required property var modelData
                            readonly property bool selected: modelData.tab === bar.currentTab
                            readonly property real naturalWidth: Math.max(26, dockedLabel.implicitWidth) + 16
                            objectName: "tab-" + modelData.tab
                            width: dockedRow.share ? dockedRow.available / bar.items.length : naturalWidth
                            height: dockedRow.height

                            Column {
                                anchors.centerIn: parent
                                width: parent.width - 16
                                spacing: 2

                                Text {
                                    textFormat: Text.PlainText
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: dockedItem.selected ? dockedItem.modelData.selectedIcon : dockedItem.modelData.icon
                                    font.family: "Material Icons"
                                    font.pixelSize: 26
                                    color: dockedItem.selected ? bar.selectedColor : "#999999"
                                }
                                Text {
                                    id: dockedLabel
                                    textFormat: Text.PlainText
                                    width: parent.width
                                    text: dockedItem.modelData.label
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    elide: Text.ElideRight
                                    maximumLineCount: BottomNavigationBarLayout.mobileLabelMaxLines(bar.textScale)
                                    font.family: AppTheme.fontFamily
                                    font.pixelSize: 10
                                    font.weight: dockedItem.selected ? Font.Bold : Font.Medium
                                    color: dockedItem.selected ? bar.selectedColor : "#999999"
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: bar.tap(dockedItem.modelData.tab)
                            }
                        }
                    }
                }
            }
        }
    }

    // ---- floating ----
    Component {
        id: floatingForm
        Item {
            id: pill
            width: Math.min(BottomNavigationBarLayout.floatingMaxWidth, floatingRow.implicitWidth + 40, bar.width)
            height: floatingRow.implicitHeight + 16

            Rectangle {
                id: pillShape
                anchors.fill: parent
                radius: height / 2
                color: "white"
                visible: false
            }
            Loader {
                anchors.fill: parent
                active: bar.effectsAvailable && FirstFrame.settled
                onActiveChanged: load()
                Component.onCompleted: load()
                function load() {
                    if (active && !item)
                        setSource(Qt.resolvedUrl("FloatingBarEffects.qml"), { shape: pillShape, blurSource: bar.blurSource })
                }
            }
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.8)
                border.width: 1
                border.color: bar.effectsAvailable ? Qt.rgba(1, 1, 1, 0.2) : Qt.rgba(0, 0, 0, 0.06)
            }

            Row {
                id: floatingRow
                anchors.centerIn: parent

                Repeater {
                    model: bar.items
                    delegate: Item {
                        id: floatingItem
                        required property var modelData
                        readonly property bool selected: modelData.tab === bar.currentTab
                        objectName: "floating-tab-" + modelData.tab
                        implicitWidth: floatingContent.implicitWidth + 24
                        implicitHeight: floatingContent.implicitHeight + 16

                        Row {
                            id: floatingContent
                            anchors.centerIn: parent
                            spacing: 8

                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: floatingItem.selected ? floatingItem.modelData.selectedIcon : floatingItem.modelData.icon
                                font.family: "Material Icons"
                                font.pixelSize: 24
                                color: floatingItem.selected ? bar.selectedColor : "#666666"
                            }
                            Text {
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                text: floatingItem.modelData.label
                                font.family: AppTheme.fontFamily
                                font.pixelSize: 14
                                font.weight: floatingItem.selected ? Font.Bold : Font.Medium
                                color: floatingItem.selected ? "#333333" : "#666666"
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: bar.tap(floatingItem.modelData.tab)
                        }
                    }
                }
            }
        }
    }
}
