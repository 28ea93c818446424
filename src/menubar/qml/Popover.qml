import QtQuick
import QtQuick.Controls.Fusion
import QtQuick.Layouts

// The popover: header, the featured headline match, tabs, filters, the list and the footer.
Rectangle {
    id: root
    width: 400
    implicitHeight: content.implicitHeight
    color: system.window
    border.color: Qt.rgba(0, 0, 0, 0.2)
    radius: 8

    SystemPalette { id: system; colorGroup: SystemPalette.Active }
    palette.window: system.window
    palette.windowText: system.windowText
    palette.base: system.base
    palette.text: system.text
    palette.button: system.button
    palette.buttonText: system.buttonText
    palette.highlight: system.highlight
    palette.highlightedText: system.highlightedText

    readonly property color primary: system.windowText
    readonly property color secondary: Qt.rgba(primary.r, primary.g, primary.b, 0.6)
    readonly property color tertiary: Qt.rgba(primary.r, primary.g, primary.b, 0.4)
    readonly property color orange: "#ff9500"
    readonly property color serveColor: appearance.isDark ? Qt.rgba(0.85, 0.95, 0.2, 1) : Qt.rgba(0.45, 0.6, 0, 1)

    component LiveDot: Rectangle {
        width: 6; height: 6; radius: 3
        color: "#e62d2d"
        opacity: 0.35 + 0.65 * pulse.phaseAt(pulse.seconds, 1.8)
    }

    component ServeDot: Item {
        property real size: 7
        width: size; height: size
        Rectangle {
            anchors.centerIn: parent
            readonly property real phase: pulse.phaseAt(pulse.seconds, 1.6)
            width: parent.size * (0.75 + 0.25 * phase); height: width; radius: width / 2
            color: root.serveColor
            opacity: 0.3 + 0.7 * phase
        }
        ToolTip.text: "Serving"
    }

    // One match: two side lines with sets and points, the status line under them.
    component MatchView: ColumnLayout {
        id: matchView
        property var match
        spacing: 2
        Repeater {
            model: matchView.match ? matchView.match.sides : []
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Item {
                    width: 7; height: 7
                    ServeDot { visible: modelData.serving; anchors.centerIn: parent }
                }
                Label {
                    text: (modelData.followed ? "★ " : "") + modelData.name + (modelData.flags ? " " + modelData.flags : "")
                    font.pixelSize: 13
                    font.weight: modelData.winner ? Font.DemiBold : Font.Normal
                    color: root.primary
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                }
                Label {
                    visible: modelData.rank !== undefined && modelData.rank !== null
                    text: modelData.rank !== undefined && modelData.rank !== null ? modelData.rank : ""
                    font.pixelSize: 10
                    color: root.tertiary
                }
                Repeater {
                    model: modelData.sets
                    Label {
                        readonly property bool current: matchView.match.state === "live" && index === modelData.length - 1
                        text: modelData.games + (modelData.tiebreak !== undefined && modelData.tiebreak !== null ? "⁽" + modelData.tiebreak + "⁾" : "")
                        font.pixelSize: 13
                        font.weight: modelData.won ? Font.DemiBold : Font.Normal
                        color: root.primary
                        opacity: modelData.won || matchView.match.state !== "finished" ? 1 : 0.45
                        horizontalAlignment: Text.AlignRight
                        Layout.preferredWidth: 18
                    }
                }
                Rectangle {
                    visible: modelData.points !== undefined && modelData.points !== null
                    Layout.preferredWidth: 26; Layout.preferredHeight: 18; radius: 4
                    color: modelData.bigPoint ? root.orange : Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.1)
                    opacity: matchView.match.stale ? 0.4 : 1
                    Label {
                        anchors.centerIn: parent
                        text: modelData.points !== undefined && modelData.points !== null ? modelData.points : ""
                        font.pixelSize: 12; font.weight: Font.DemiBold
                        color: modelData.bigPoint ? "white" : root.primary
                    }
                }
            }
        }
        RowLayout {
            spacing: 6
            LiveDot { visible: matchView.match && matchView.match.state === "live" }
            Label {
                text: matchView.match ? [matchView.match.state === "scheduled" ? matchView.match.start : matchView.match.detail,
                                         matchView.match.round].filter(t => t).join(" · ") : ""
                font.pixelSize: 11
                color: root.secondary
            }
        }
    }

    // The match's right-click menu, rebuilt with every change of the list.
    component MatchMenu: Menu {
        id: menu
        property string matchID
        Instantiator {
            model: { list.tabLabels; list.featured; return list.menu(menu.matchID) }
            delegate: MenuItem {
                readonly property bool separator: modelData.action === "separator"
                text: separator ? "" : modelData.text
                enabled: !separator
                height: separator ? 7 : implicitHeight
                onTriggered: list.trigger(menu.matchID, modelData.action, modelData.player)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
    }

    ColumnLayout {
        id: content
        width: parent.width
        spacing: 0

        // Header
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 6
            Label { text: "Tennis"; font.pixelSize: 16; font.weight: Font.Bold; color: root.primary }
            Label {
                visible: tray.isDemo
                text: "DEMO"
                font.pixelSize: 9; font.weight: Font.Bold; color: "white"
                leftPadding: 5; rightPadding: 5; topPadding: 1; bottomPadding: 1
                background: Rectangle { radius: height / 2; color: "#8e44ad" }
                ToolTip.visible: demoHover.hovered
                ToolTip.text: "Simulated matches. Nothing here is real."
                HoverHandler { id: demoHover }
            }
            Item { Layout.fillWidth: true }
            Label {
                visible: tray.errorMessage !== ""
                text: "⚠"; color: root.orange
                ToolTip.visible: errorHover.hovered
                ToolTip.text: tray.errorMessage
                HoverHandler { id: errorHover }
            }
            ToolButton { text: "↻"; ToolTip.text: "Refresh"; ToolTip.visible: hovered; onClicked: tray.refresh() }
            ToolButton { text: "⚙"; ToolTip.text: "Settings"; ToolTip.visible: hovered; onClicked: tray.showSettings() }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8

            // Featured card
            Rectangle {
                visible: list.featured.id !== undefined
                Layout.fillWidth: true
                implicitHeight: featuredContent.implicitHeight + 16
                radius: 8
                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.05)
                ColumnLayout {
                    id: featuredContent
                    anchors.fill: parent
                    anchors.margins: 8
                    Label {
                        text: list.featured.id === undefined ? ""
                              : [list.featured.tour, list.featured.tournament, list.featured.round].filter(t => t).join(" · ")
                        font.pixelSize: 11; color: root.secondary
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        MatchView { match: list.featured.id !== undefined ? list.featured : null; Layout.fillWidth: true }
                        // How long until a scheduled headline starts, redrawn every 30 s.
                        ColumnLayout {
                            id: countdown
                            visible: list.featured.state === "scheduled" && list.featured.startDate !== undefined
                            property string text: ""
                            function update() { if (visible) text = list.remaining(list.featured.startDate) }
                            onVisibleChanged: update()
                            Timer { interval: 30000; repeat: true; running: countdown.visible; onTriggered: countdown.update() }
                            spacing: 1
                            Label {
                                Layout.alignment: Qt.AlignRight
                                text: countdown.text === "soon" && new Date(list.featured.startDate) <= new Date() ? "STARTING" : "STARTS IN"
                                font.pixelSize: 9; font.weight: Font.DemiBold; color: root.secondary
                            }
                            Label { Layout.alignment: Qt.AlignRight; text: countdown.text; font.pixelSize: 20; font.weight: Font.DemiBold; color: root.primary }
                        }
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: { featuredMenu.matchID = list.featured.id; featuredMenu.popup() }
                }
                MatchMenu { id: featuredMenu }
            }

            // Tabs
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: tabs.implicitHeight + 4
                radius: 8
                color: Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.06)
                RowLayout {
                    id: tabs
                    anchors.fill: parent
                    anchors.margins: 2
                    spacing: 2
                    Repeater {
                        model: list.tabLabels
                        Rectangle {
                            objectName: "tab" + index
                            Layout.fillWidth: true
                            implicitHeight: tabText.implicitHeight + 10
                            radius: 6
                            color: list.tab === index ? Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.14) : "transparent"
                            Label {
                                id: tabText
                                anchors.centerIn: parent
                                text: modelData
                                font.pixelSize: 13
                                font.weight: list.tab === index ? Font.DemiBold : Font.Normal
                                color: list.tab === index ? root.primary : root.secondary
                            }
                            MouseArea { anchors.fill: parent; onClicked: list.tab = index }
                        }
                    }
                }
            }

            // Filter bar
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: [["all", "All"], ["following", "Following"], ["atp", "ATP"], ["wta", "WTA"]]
                    Rectangle {
                        implicitWidth: chip.implicitWidth + 16
                        implicitHeight: chip.implicitHeight + 6
                        radius: height / 2
                        color: list.filter === modelData[0] ? system.highlight : Qt.rgba(root.primary.r, root.primary.g, root.primary.b, 0.08)
                        Label {
                            id: chip
                            anchors.centerIn: parent
                            text: modelData[1]
                            font.pixelSize: 11
                            color: list.filter === modelData[0] ? system.highlightedText : root.primary
                        }
                        MouseArea { anchors.fill: parent; onClicked: list.filter = modelData[0] }
                    }
                }
                TextField {
                    Layout.fillWidth: true
                    placeholderText: "Search players"
                    text: list.search
                    onTextEdited: list.search = text
                    font.pixelSize: 12
                }
            }
        }
        Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }

        // Next up (Live tab)
        Rectangle {
            visible: list.tab === 0 && list.nextUp.length > 0
            Layout.fillWidth: true
            Layout.margins: 8
            implicitHeight: nextUpColumn.implicitHeight + 16
            radius: 6
            color: Qt.rgba(system.highlight.r, system.highlight.g, system.highlight.b, 0.08)
            ColumnLayout {
                id: nextUpColumn
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                Label { text: "NEXT UP"; font.pixelSize: 10; font.weight: Font.DemiBold; color: root.secondary }
                Repeater {
                    model: list.nextUp
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Label { text: modelData.day; font.pixelSize: 11; font.weight: Font.DemiBold; Layout.preferredWidth: 56; color: root.primary }
                        Label { text: modelData.time; font.pixelSize: 11; Layout.preferredWidth: 58; color: root.primary }
                        Label { text: modelData.score; font.pixelSize: 11; font.weight: Font.Medium; color: root.primary }
                        Label { text: modelData.tournament; font.pixelSize: 11; color: root.tertiary; elide: Text.ElideRight; Layout.fillWidth: true }
                        ToolTip.text: "Click to show in tray"
                        ToolTip.visible: nextHover.hovered
                        HoverHandler { id: nextHover }
                        TapHandler {
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onTapped: (point, button) => {
                                if (button === Qt.RightButton) { rowMenu.matchID = modelData.id; rowMenu.popup() }
                                else list.click(modelData.id)
                            }
                        }
                    }
                }
            }
        }

        // The list
        ListView {
            id: listView
            objectName: "matchList"
            Layout.fillWidth: true
            Layout.preferredHeight: list.isEmpty ? 0 : Math.min(contentHeight, list.maxListHeight)
            clip: true
            model: list.rows
            spacing: list.compact ? 4 : 8
            ScrollBar.vertical: ScrollBar {}
            section.property: "section"
            section.labelPositioning: ViewSection.InlineLabels | ViewSection.CurrentLabelAtStart
            section.delegate: Rectangle {
                required property string section
                readonly property var info: list.sectionInfo(section)
                width: listView.width
                implicitHeight: header.implicitHeight + 12
                color: system.window
                RowLayout {
                    id: header
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    spacing: 8
                    Rectangle { width: 3; Layout.fillHeight: true; radius: 1.5; color: info.stripe ? info.stripe : root.tertiary; visible: info.kind !== "day" }
                    Label { text: info.title !== undefined ? info.title : ""; font.pixelSize: 13; font.weight: Font.DemiBold; color: root.primary }
                    Label { text: info.kind === "day" ? info.date : (info.tour !== undefined ? info.tour : ""); font.pixelSize: 11; color: root.secondary }
                    LiveDot { visible: info.live > 0 }
                    Item { Layout.fillWidth: true }
                    Label {
                        text: info.kind === "day" ? info.countText : (info.collapsed ? "▸" : "▾")
                        font.pixelSize: 11; color: root.secondary
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: info.kind !== "day"
                    onClicked: list.toggleSection(info.id)
                }
            }
            delegate: Item {
                required property string key
                required property var row
                width: listView.width
                implicitHeight: row.placeholder ? 0 : (oneLine.visible ? oneLine.implicitHeight + 10 : view.implicitHeight + 8)
                visible: !row.placeholder
                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: 6; anchors.rightMargin: 6
                    radius: 6
                    color: row.highlighted ? Qt.rgba(system.highlight.r, system.highlight.g, system.highlight.b, 0.10)
                                           : Qt.rgba(root.primary.r, root.primary.g, root.primary.b, hover.hovered ? 0.06 : 0.03)
                }
                HoverHandler { id: hover }
                ToolTip.delay: 800
                ToolTip.visible: hover.hovered && !row.placeholder
                ToolTip.text: row.state === "finished" ? "Click to show in tray. Right-click to follow."
                                                       : "Click to show in tray. Right-click for more."
                // Finished: one line, the winner first; compact density: upcoming on one line.
                RowLayout {
                    id: oneLine
                    visible: !row.placeholder && (row.state === "finished" && row.finished
                                                  || row.state === "scheduled" && list.compact)
                    anchors.left: parent.left; anchors.right: parent.right
                    anchors.leftMargin: 17; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 5
                    Label {
                        visible: row.state === "finished"
                        text: "✓"; color: "#28a745"; font.pixelSize: 10; font.weight: Font.Bold
                    }
                    Label {
                        text: row.placeholder ? ""
                              : row.state === "finished" && row.finished
                              ? row.sides[row.finished.winner].name
                              : (list.tab === 1 ? row.time : row.start) || "TBD"
                        font.pixelSize: 11
                        font.weight: row.state === "finished" ? Font.DemiBold : Font.Normal
                        color: row.state === "finished" ? root.primary : root.secondary
                        Layout.preferredWidth: row.state === "finished" ? implicitWidth : (list.tab === 1 ? 56 : 108)
                    }
                    Label {
                        text: row.placeholder ? ""
                              : row.state === "finished" && row.finished
                              ? row.finished.text + "  " + row.sides[1 - row.finished.winner].name
                              : row.score
                        font.pixelSize: 11
                        color: row.state === "finished" ? root.secondary : root.primary
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                    Label {
                        text: row.placeholder ? ""
                              : row.state === "finished" ? row.round
                              : (list.tab === 1 ? row.trailingWithTournament : row.trailing)
                        font.pixelSize: 10
                        color: root.tertiary
                        elide: Text.ElideRight
                        Layout.maximumWidth: 140
                    }
                }
                MatchView {
                    id: view
                    visible: !row.placeholder && !oneLine.visible
                    match: row.placeholder ? null : row
                    anchors.left: parent.left; anchors.right: parent.right
                    anchors.leftMargin: 17; anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: mouse => {
                        if (mouse.button === Qt.RightButton) { rowMenu.matchID = key; rowMenu.popup() }
                        else list.click(key)
                    }
                }
            }
        }
        MatchMenu { id: rowMenu }

        // Empty state
        ColumnLayout {
            visible: list.isEmpty
            Layout.fillWidth: true
            Layout.topMargin: 28
            Layout.bottomMargin: 28
            spacing: 8
            Label { Layout.alignment: Qt.AlignHCenter; text: "🎾"; font.pixelSize: 28; opacity: 0.5 }
            Label { Layout.alignment: Qt.AlignHCenter; text: list.emptyTitle; font.pixelSize: 13; font.weight: Font.Medium; color: root.secondary }
            Label {
                visible: list.emptyDetail !== ""
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: 340
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: list.emptyDetail
                font.pixelSize: 11
                color: root.tertiary
            }
        }

        Rectangle { Layout.fillWidth: true; height: 1; color: Qt.rgba(0, 0, 0, 0.12) }

        // Footer
        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 8
            Label { visible: list.followsNobody; text: "Right-click a player to follow them."; font.pixelSize: 11; color: root.secondary }
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    spacing: 2
                    Label {
                        visible: list.usageText !== ""
                        text: "⚡ " + list.usageText
                        font.pixelSize: 10
                        color: list.usageLow ? root.orange : root.secondary
                    }
                    Label { visible: list.footerStatus !== ""; text: list.footerStatus; font.pixelSize: 10; color: root.tertiary }
                }
                Item { Layout.fillWidth: true }
                Button { text: "Quit"; onClicked: tray.quit() }
            }
        }
    }
}
