import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The settings form: every control writes its preference at once.
DesktopSurface {
    id: root

    component SectionHeader: Label {
        Layout.topMargin: 14
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: Theme.primary
    }
    component Footer: Label {
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 11
        color: Theme.secondary
    }
    component Toggle: Switch {
        id: toggle
        Layout.fillWidth: true
        font.pixelSize: 13
        // Longer languages wrap rather than cut the text off.
        contentItem: Label {
            leftPadding: toggle.indicator && !toggle.mirrored ? toggle.indicator.width + toggle.spacing : 0
            rightPadding: toggle.indicator && toggle.mirrored ? toggle.indicator.width + toggle.spacing : 0
            text: toggle.text
            font: toggle.font
            color: Theme.primary
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
        }
    }
    component Choice: RowLayout {
        property alias label: caption.text
        property alias model: box.model
        readonly property alias displayText: box.displayText
        property var value
        signal picked(var value)
        Layout.fillWidth: true
        Label { id: caption; Layout.fillWidth: true; font.pixelSize: 13; color: Theme.primary }
        ComboBox {
            id: box
            Layout.preferredWidth: 230
            textRole: "text"
            valueRole: "value"
            Accessible.name: caption.text
            // Also once the model has arrived: indexOfValue alone would leave -1 behind.
            currentIndex: count, indexOfValue(parent.value)
            onActivated: parent.picked(currentValue)
        }
    }
    component TimeField: RowLayout {
        property alias label: caption.text
        property int minutes
        signal picked(int minutes)
        Label { id: caption; Layout.preferredWidth: 50; font.pixelSize: 13; color: Theme.primary }
        SpinBox {
            from: 0; to: 23; value: Math.floor(parent.minutes / 60)
            Accessible.name: qsTr("%1, hour", "quiet hours from or until, the hour").arg(caption.text)
            onValueModified: parent.picked(value * 60 + parent.minutes % 60)
        }
        Label { text: ":"; color: Theme.primary }
        SpinBox {
            from: 0; to: 59; value: parent.minutes % 60
            Accessible.name: qsTr("%1, minutes", "quiet hours from or until, the minutes").arg(caption.text)
            textFromValue: function(v) { return (v < 10 ? "0" : "") + v }
            onValueModified: parent.picked(Math.floor(parent.minutes / 60) * 60 + value)
        }
    }

    ScrollView {
        id: scroll
        objectName: "settingsScroll"
        anchors.fill: parent
        contentWidth: availableWidth
        clip: true
        // A bar whenever there is more below, not only while scrolling: without hover events
        // (Xwayland on sway) it would never show.
        ScrollBar.vertical.policy: contentHeight > availableHeight ? ScrollBar.AlwaysOn
                                                                   : ScrollBar.AlwaysOff

        // The control Tab reaches is scrolled into view.
        Connections {
            target: root.Window.window
            function onActiveFocusItemChanged() {
                const flick = scroll.contentItem
                const item = root.Window.activeFocusItem
                let inside = item
                while (inside && inside !== flick.contentItem)
                    inside = inside.parent
                if (!inside || flick.contentHeight <= flick.height)
                    return
                const top = item.mapToItem(flick.contentItem, 0, 0).y
                if (top < flick.contentY)
                    flick.contentY = Math.max(0, top - 8)
                else if (top + item.height > flick.contentY + flick.height)
                    flick.contentY = Math.min(flick.contentHeight - flick.height, top + item.height - flick.height + 8)
            }
        }

        ColumnLayout {
            width: scroll.availableWidth - 40
            x: 20
            spacing: 6

            Label {
                objectName: "preferencesError"
                visible: settings.preferencesError !== ""
                Layout.fillWidth: true
                Layout.topMargin: 14
                wrapMode: Text.Wrap
                font.pixelSize: 11
                text: settings.preferencesError
                color: Theme.orange
            }

            // Live points
            SectionHeader { text: qsTr("Live points") }
            TextField {
                id: keyField
                objectName: "keyField"
                visible: !settings.hasLiveAPIKey
                Layout.fillWidth: true
                echoMode: TextInput.Password
                placeholderText: qsTr("Live Tennis API key (for 15-30 points)")
                Accessible.name: qsTr("Live Tennis API key")
                onAccepted: { settings.submitKey(text); text = "" }
            }
            ColumnLayout {
                visible: settings.hasLiveAPIKey
                Layout.fillWidth: true
                spacing: 4
                objectName: "keyStatus"
                // Fresh usage each time the key's status shows.
                onVisibleChanged: if (visible) settings.refreshUsage()
                Component.onCompleted: if (visible) settings.refreshUsage()
                RowLayout {
                    Layout.fillWidth: true
                    Icon {
                        symbol: settings.keyWarning ? "warning" : "bolt-fill"
                        size: 13
                        color: settings.keyWarning ? Theme.orange : Theme.accent
                    }
                    Label {
                        Layout.fillWidth: true
                        text: settings.keyText
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: Theme.secondary
                    }
                    Button {
                        visible: settings.keyButton !== ""
                        text: settings.keyButton
                        ToolTip.visible: hovered && settings.keyHelp !== ""
                        ToolTip.text: settings.keyHelp
                        onClicked: settings.removeKey()
                    }
                }
                ColumnLayout {
                    visible: settings.hasUsage
                    Layout.fillWidth: true
                    spacing: 2
                    ProgressBar {
                        id: meter
                        Layout.fillWidth: true
                        from: 0
                        to: settings.usageTotal
                        value: settings.usageValue
                        Accessible.name: settings.usageLeft
                        contentItem: Item {
                            implicitHeight: 4
                            Rectangle {
                                width: meter.visualPosition * parent.width
                                height: parent.height
                                radius: 2
                                color: settings.usageLow ? Theme.orange : Theme.accent
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            text: settings.usageLeft
                            font.pixelSize: 10
                            color: settings.usageLow ? Theme.orange : Theme.secondary
                        }
                        Item { Layout.fillWidth: true }
                        Label {
                            text: settings.usageRight
                            font.pixelSize: 10
                            color: Theme.tertiary
                        }
                    }
                }
            }
            Label {
                objectName: "keyNote"
                visible: settings.keyNote !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 11
                text: settings.keyNote
                color: Theme.orange
            }
            Choice {
                label: qsTr("Update points every")
                model: [30, 60, 90, 120, 180].map(s => ({ text: qsTr("%n second(s)", "", s), value: s }))
                value: settings.livePointsInterval
                onPicked: v => settings.livePointsInterval = v
            }
            Footer { text: settings.coverageText }

            // Alerts
            SectionHeader { text: qsTr("Alerts for pinned and followed matches") }
            Toggle { text: qsTr("Match starts"); checked: settings.alertMatchStart; onToggled: settings.alertMatchStart = checked }
            Toggle { text: qsTr("Set won"); checked: settings.alertSetWon; onToggled: settings.alertSetWon = checked }
            Toggle { text: qsTr("Break of serve"); checked: settings.alertBreakOfServe; onToggled: settings.alertBreakOfServe = checked }
            Toggle { text: qsTr("Match point (tray match, live points on)"); checked: settings.alertMatchPoint; onToggled: settings.alertMatchPoint = checked }
            Toggle { text: qsTr("Match ends"); checked: settings.alertMatchEnd; onToggled: settings.alertMatchEnd = checked }
            Toggle { text: qsTr("Play sound"); checked: settings.alertSound; onToggled: settings.alertSound = checked }
            Toggle {
                objectName: "quietHours"
                text: qsTr("Quiet hours")
                checked: settings.quietHours
                onToggled: settings.quietHours = checked
            }
            TimeField {
                objectName: "quietFrom"
                visible: settings.quietHours
                label: qsTr("From")
                minutes: settings.quietStart
                onPicked: m => settings.quietStart = m
            }
            TimeField {
                objectName: "quietUntil"
                visible: settings.quietHours
                label: qsTr("Until")
                minutes: settings.quietEnd
                onPicked: m => settings.quietEnd = m
            }
            Button { text: qsTr("Send Test Notification"); onClicked: settings.sendTestNotification() }

            // Layout
            SectionHeader { text: qsTr("Layout") }
            Choice {
                objectName: "density"
                label: qsTr("Density")
                model: [{ text: qsTr("Comfortable"), value: "comfortable" },
                        { text: qsTr("Compact: one line per upcoming match"), value: "compact" }]
                value: settings.density
                onPicked: v => settings.density = v
            }
            Choice {
                label: qsTr("List height")
                model: [{ text: qsTr("Short"), value: 320 }, { text: qsTr("Standard"), value: 440 },
                        { text: qsTr("Tall"), value: 600 }, { text: qsTr("Extra tall"), value: 760 }]
                value: settings.listMaxHeight
                onPicked: v => settings.listMaxHeight = v
            }
            Toggle { text: qsTr("Show doubles"); checked: settings.showDoubles; onToggled: settings.showDoubles = checked }

            // Tray
            SectionHeader { text: qsTr("Tray") }
            Choice {
                label: qsTr("Score")
                model: [{ text: qsTr("All sets (6 3 4)"), value: "allSets" },
                        { text: qsTr("Sets won (1 │ 4), narrower"), value: "setsWon" }]
                value: settings.scoreStyle
                onPicked: v => settings.scoreStyle = v
            }
            Toggle { text: qsTr("Show flags"); checked: settings.menubarFlags; onToggled: settings.menubarFlags = checked }
            Toggle { text: qsTr("Open with Ctrl+Alt+T from anywhere"); checked: settings.globalShortcut; onToggled: settings.globalShortcut = checked }
            Label {
                objectName: "shortcutNote"
                visible: settings.shortcutNote !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 11
                text: settings.shortcutNote
                color: Theme.secondary
            }

            // Relay
            SectionHeader { text: qsTr("Relay") }
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                columnSpacing: 8
                rowSpacing: 6
                Label { text: qsTr("URL"); font.pixelSize: 13; color: Theme.primary }
                TextField {
                    id: relayURL
                    objectName: "relayURL"
                    Layout.fillWidth: true
                    placeholderText: qsTr("Paste your Worker URL")
                    Accessible.name: qsTr("Relay URL")
                    Component.onCompleted: text = settings.relayURL
                }
                Label { text: qsTr("Token"); font.pixelSize: 13; color: Theme.primary }
                TextField {
                    id: relayToken
                    objectName: "relayToken"
                    Layout.fillWidth: true
                    echoMode: TextInput.Password
                    placeholderText: settings.tokenPlaceholder
                    Accessible.name: qsTr("Relay token")
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Icon {
                    visible: settings.relayStatusTone === "warning" || settings.relayStatusTone === "success"
                    symbol: settings.relayStatusTone === "warning" ? "warning" : "checkmark"
                    size: 11
                    color: settings.relayStatusTone === "warning" ? Theme.orange : Theme.green
                }
                Label {
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    text: settings.relayStatusText
                    color: settings.relayStatusTone === "warning" ? Theme.orange
                         : settings.relayStatusTone === "success" ? Theme.green : Theme.secondary
                }
                Button {
                    visible: settings.relayURL !== ""
                    text: qsTr("Turn Off")
                    onClicked: { settings.turnOffRelay(); relayURL.text = ""; relayToken.text = "" }
                }
                Button {
                    text: qsTr("Save")
                    // Read through the placeholder so a token saved meanwhile counts at once.
                    enabled: { settings.tokenPlaceholder; return settings.canSaveRelay(relayURL.text, relayToken.text) }
                    onClicked: { settings.saveRelay(relayURL.text, relayToken.text); relayToken.text = "" }
                }
            }
            Label {
                objectName: "relayNote"
                visible: settings.relayNote !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                font.pixelSize: 11
                text: settings.relayNote
                color: Theme.orange
            }
            Footer {
                text: qsTr("Optional. Point this computer at your Rallyline relay (a Cloudflare Worker) so all your computers share one Live Tennis API key and quota. If the relay is unreachable, Rallyline fetches directly.")
            }

            // Phone alerts, while the relay answers
            ColumnLayout {
                objectName: "phoneAlerts"
                visible: settings.relayConnected
                Layout.fillWidth: true
                spacing: 6
                // A fresh follow download each time the section shows.
                onVisibleChanged: if (visible) settings.loadFollows()
                Component.onCompleted: if (visible) settings.loadFollows()
                SectionHeader { text: qsTr("Phone alerts") }
                Label {
                    visible: settings.followsState !== "ready"
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    font.pixelSize: 11
                    color: Theme.secondary
                    text: settings.followsState === "loading" ? qsTr("Loading…")
                        : qsTr("The relay has no ntfy topic yet. Set NTFY_TOPIC on the Worker (see relay-worker/README.md).")
                }
                ColumnLayout {
                    visible: settings.followsState === "ready"
                    Layout.fillWidth: true
                    Switch {
                        text: qsTr("Send alerts to phone")
                        checked: settings.phoneAlerts
                        // The switch shows the relay's answer, not the click.
                        onToggled: { const wanted = checked; checked = Qt.binding(() => settings.phoneAlerts); settings.switchPhoneAlerts(wanted) }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            Label { text: qsTr("In the ntfy app, subscribe to"); font.pixelSize: 11; color: Theme.secondary }
                            TextEdit {
                                id: topic
                                text: settings.ntfyTopic
                                readOnly: true
                                selectByMouse: true
                                activeFocusOnTab: true
                                Accessible.role: Accessible.EditableText
                                Accessible.name: qsTr("ntfy topic")
                                font.family: "monospace"
                                font.pixelSize: 12
                                color: Theme.primary
                            }
                        }
                        Button { text: qsTr("Copy"); onClicked: { topic.selectAll(); topic.copy(); topic.deselect() } }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: settings.phoneTestResult
                            font.pixelSize: 11
                            color: settings.phoneTestSent ? Theme.green : Theme.orange
                        }
                        Button { text: qsTr("Send Test to Phone"); onClicked: settings.sendTestPhoneAlert() }
                    }
                }
                Footer {
                    text: qsTr("The relay checks followed players' matches every minute and sends match start, set won and match end to the free ntfy app, even with every computer asleep. Followed players are shared by all your computers.")
                }
            }

            // General
            SectionHeader { text: qsTr("General") }
            Toggle {
                text: qsTr("Launch at login")
                checked: settings.launchAtLogin
                onToggled: { settings.launchAtLogin = checked; checked = Qt.binding(() => settings.launchAtLogin) }
            }
            Item { Layout.preferredHeight: 16 }
        }
    }
}
