import QtQuick
import QtQuick.Controls.impl

// One of the list's monochrome icons, tinted.
IconImage {
    property string symbol
    property real size: 12
    source: symbol ? "icons/" + symbol + ".svg" : ""
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: Theme.secondary
}
