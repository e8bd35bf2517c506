import QtQuick
import Tavikora

// One learning record: cover, title with its type badge, the record line and
// the time, and a chevron; the whole card and the chevron report the tap.
PlanItemCard {
    id: row
    property string recordText: ""
    property string timeText: ""
    signal tapped()

    actionIcon: "chevron_right"
    actionIconColor: AppColors.textHint
    actionBackgroundColor: "#F3F4F6"
    tapAction: function() { row.tapped() }
    actionTapAction: function() { row.tapped() }
    subtitleView: Component {
        Row {
            spacing: 8
            Text {
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, parent.width - (time.visible ? time.implicitWidth + 8 : 0))
                text: row.recordText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: "#999999"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
            Text {
                id: time
                textFormat: Text.PlainText
                visible: row.timeText !== ""
                text: row.timeText
                color: "#999999"
                font.family: AppTheme.fontFamily
                font.pixelSize: 13
            }
        }
    }
}
