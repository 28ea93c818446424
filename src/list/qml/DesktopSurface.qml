import QtQuick

// A window's background whose controls take the desktop's colours as they are now, light or dark.
Rectangle {
    color: Theme.palette.window
    palette.window: Theme.palette.window
    palette.windowText: Theme.palette.windowText
    palette.base: Theme.palette.base
    palette.text: Theme.palette.text
    palette.button: Theme.palette.button
    palette.buttonText: Theme.palette.buttonText
    palette.highlight: Theme.palette.highlight
    palette.highlightedText: Theme.palette.highlightedText
    palette.mid: Theme.palette.mid
    palette.dark: Theme.palette.dark
    palette.light: Theme.palette.light
    palette.placeholderText: Theme.palette.placeholderText
}
