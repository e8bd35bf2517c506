import QtQuick
import Tavikora

// The icon above a result dialog: a check in the brand colour, or a red error mark.
Item {
    property bool succeeded: true
    implicitWidth: 48
    implicitHeight: 48
    MaterialIcon {
        objectName: parent.succeeded ? "successIcon" : "errorIcon"
        anchors.centerIn: parent
        name: parent.succeeded ? "check_circle" : "error"
        size: 48
        color: parent.succeeded ? AppColors.brandPrimary : AppColors.error
    }
}
