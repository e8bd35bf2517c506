import QtQuick
import Tavikora

// Keyword pills that wrap onto as many lines as they need, light green with
// dark green text; a tap reports the keyword.
Flow {
    id: flow
    property var keywords: []
    property string pillPrefix: "keywordPill"
    signal tapped(string keyword)

    spacing: 10

    Repeater {
        model: flow.keywords
        delegate: GenericPillButton {
            required property var modelData
            required property int index
            objectName: flow.pillPrefix + "-" + index
            label: modelData
            backgroundColor: "#E3F8EC"
            textColor: "#1B7A47"
            tapAction: function() { flow.tapped(modelData) }
        }
    }
}
