import QtQuick

// One placeholder shape of the skeletons: grey, corners rounded by 4.
Rectangle {
    color: "#E0E0E0"
    radius: 4
}
