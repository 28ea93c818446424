import QtQuick
import QtQuick.Controls.impl

// One of the list's monochrome icons, tinted.
IconImage {
    property string symbol
    property real size: 12
    // Loaded only while shown; uncached, as Qt 6.4 leaves cached images' textures behind.
    source: symbol && visible ? Qt.resolvedUrl("icons/" + symbol + ".svg") : ""
    cache: false
    sourceSize: Qt.size(size, size)
    width: size
    height: size
    color: Theme.secondary
}
