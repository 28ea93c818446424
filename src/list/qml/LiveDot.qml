import QtQuick

// The red dot of a live match, breathing with the popover's pulse clock.
Rectangle {
    readonly property real phase: typeof pulse !== "undefined" ? pulse.phaseAt(pulse.seconds, 1.8) : 1
    width: 6; height: 6; radius: 3
    color: Theme.red
    opacity: 0.35 + 0.65 * phase
}
