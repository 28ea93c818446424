import QtQuick
import QtTest
import Rallyline

Item {
    id: stage
    width: 400
    height: 300

    Component { id: matchRow; MatchRow { width: 370 } }
    Component { id: finishedRow; FinishedMatchRow { width: 370 } }
    Component { id: countdown; Countdown { ticking: false; remaining: (from, to) => rules.remaining(from, to) } }
    Component { id: header; TournamentHeader { width: 370 } }

    function side(name, sets, extra) {
        const s = { name: name, shortName: name.split(" ").pop(), flags: "", rank: null, winner: false,
                    serving: false, followed: false, players: [name], sets: sets, points: null, bigPoint: false }
        return Object.assign(s, extra || {})
    }
    function set(games, extra) { return Object.assign({ games: games, tiebreak: null, won: false, current: false }, extra || {}) }
    function liveRow(extra) {
        return Object.assign({
            id: "atp-1", state: "live", view: "full", compact: false, showsTournament: false,
            context: "Final · Centre Court", status: "LIVE · Set 2", bigPoint: "", time: "", stale: false,
            pinned: false, highlighted: false, accessible: "", surfaceColor: "", surfaceLabel: "",
            serveInfo: true, hasRank: false, round: "Final", tooltip: "",
            sides: [side("Carlos Alcaraz", [set(6, { won: true }), set(2, { current: true })], { serving: true, points: "30" }),
                    side("Jannik Sinner", [set(4), set(3, { current: true })], { points: "40" })]
        }, extra || {})
    }

    // Every item under `item` named `name`, in tree order.
    function named(item, name, found) {
        found = found || []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name)
                found.push(child)
            named(child, name, found)
        }
        return found
    }
    function textOf(item) {
        return item.text !== undefined ? item.text : ""
    }

    TestCase {
        name: "MatchRow"
        when: windowShown

        function test_breakPointShowsBadgeAndOrangeTile() {
            const row = liveRow({ bigPoint: "Break point Sinner" })
            row.sides[1].bigPoint = true
            const view = createTemporaryObject(matchRow, stage, { row: row })
            const badge = named(view, "bigPointBadge")[0]
            verify(badge.visible)
            compare(badge.text, "Break point Sinner")
            compare(named(view, "statusText")[0].text, "LIVE · Set 2")
            const tiles = named(view, "pointsTile")
            compare(tiles.length, 2)
            verify(Qt.colorEqual(tiles[1].color, Theme.orange), "the big point's side is orange")
            verify(!Qt.colorEqual(tiles[0].color, Theme.orange), "the other side is not")
            compare(tiles[0].points, "30")
        }

        function test_noBadgeWithoutBigPoint() {
            const view = createTemporaryObject(matchRow, stage, { row: liveRow() })
            verify(!named(view, "bigPointBadge")[0].visible)
        }

        function test_stalePointsAreFaded() {
            const fresh = createTemporaryObject(matchRow, stage, { row: liveRow() })
            compare(named(fresh, "pointsTile")[0].opacity, 1)
            const stale = createTemporaryObject(matchRow, stage, { row: liveRow({ stale: true }) })
            for (const tile of named(stale, "pointsTile"))
                compare(tile.opacity, 0.4)
        }

        function test_rankColumnForBothSidesOnceOneHasARank() {
            const ranked = liveRow({ hasRank: true })
            ranked.sides[1].rank = 4
            const view = createTemporaryObject(matchRow, stage, { row: ranked })
            const ranks = named(view, "rankColumn")
            compare(ranks.length, 2)
            verify(ranks[0].visible && ranks[1].visible)
            compare(textOf(ranks[0]), "")
            compare(textOf(ranks[1]), "4")
            // Both rows keep the column's width, so the names line up.
            compare(ranks[0].width, ranks[1].width)

            const unranked = createTemporaryObject(matchRow, stage, { row: liveRow() })
            for (const rank of named(unranked, "rankColumn"))
                verify(!rank.visible)
        }

        function test_serveColumnOnlyWithServeInfo() {
            const view = createTemporaryObject(matchRow, stage, { row: liveRow({ serveInfo: false }) })
            for (const column of named(view, "serveColumn"))
                verify(!column.visible)
        }

        function test_scoreChangesKeepTheCellsSoTheyRoll() {
            const view = createTemporaryObject(matchRow, stage, { row: liveRow() })
            const before = named(view, "rollingCurrent")
            const next = liveRow()
            next.sides[1].sets[1].games = 4
            next.sides[1].points = "0"
            next.sides[0].points = "0"
            view.row = next
            const after = named(view, "rollingCurrent")
            compare(after.length, before.length)
            for (let i = 0; i < after.length; ++i)
                verify(after[i] === before[i], "cell " + i + " was made again")
            tryCompare(after[4], "text", "4")  // side 1, second set
        }

        function test_noPointsTileWithoutPoints() {
            const row = liveRow()
            row.sides[0].points = null
            row.sides[1].points = null
            const view = createTemporaryObject(matchRow, stage, { row: row })
            for (const tile of named(view, "pointsTile"))
                verify(!tile.visible)
        }
    }

    TestCase {
        name: "FinishedMatchRow"
        when: windowShown

        function test_scoreFromTheWinnersSide() {
            const row = liveRow({ state: "finished", view: "finished", finished: { winner: 1, text: "6-4 7-6(5)" },
                                  score: "Alcaraz v Sinner 4-6 6-7" })
            row.sides[1].winner = true
            const view = createTemporaryObject(finishedRow, stage, { row: row })
            compare(named(view, "finishedScore")[0].text, "6-4 7-6(5)")
        }

        function test_withoutAWinnerTheCompactScore() {
            const row = liveRow({ state: "finished", view: "finished", finished: null, score: "Alcaraz v Sinner 6-4" })
            const view = createTemporaryObject(finishedRow, stage, { row: row })
            compare(named(view, "finishedScore")[0].text, "Alcaraz v Sinner 6-4")
        }
    }

    TestCase {
        name: "Countdown"
        when: windowShown

        function test_texts_data() {
            const start = new Date(Date.UTC(2026, 2, 11, 15, 0, 0))
            const before = s => new Date(start.getTime() - s * 1000)
            return [
                { tag: "45m at 45:59", now: before(45 * 60 + 59), title: "STARTS IN", text: "45m" },
                { tag: "exactly an hour", now: before(3600), title: "STARTS IN", text: "1h 0m" },
                { tag: "exactly a day", now: before(86400), title: "STARTS IN", text: "1d 0h" },
                { tag: "last minute", now: before(59), title: "STARTS IN", text: "soon" },
                { tag: "after the start", now: before(-300), title: "STARTING", text: "soon" },
            ].map(row => Object.assign(row, { start: start }))
        }
        function test_texts(data) {
            const view = createTemporaryObject(countdown, stage, { start: data.start, now: data.now })
            compare(named(view, "countdownTitle")[0].text, data.title)
            compare(named(view, "countdownText")[0].text, data.text)
        }
    }

    TestCase {
        name: "TournamentHeader"
        when: windowShown

        function info(extra) {
            return Object.assign({ id: "atp|x", title: "Miami Open", tour: "ATP", badge: "1000", countText: "2 today",
                                   live: 0, surface: "", venue: "", stripe: "", collapsed: false }, extra || {})
        }
        function test_chevronPointsDownWhenOpen() {
            compare(named(createTemporaryObject(header, stage, { info: info() }), "chevron")[0].rotation, 90)
            compare(named(createTemporaryObject(header, stage, { info: info({ collapsed: true }) }), "chevron")[0].rotation, 0)
        }
        function test_locationLine() {
            const none = createTemporaryObject(header, stage, { info: info() })
            verify(!named(none, "locationLine")[0].visible)
            const venueOnly = createTemporaryObject(header, stage, { info: info({ venue: "Hard Rock <Stadium>" }) })
            const line = named(venueOnly, "locationLine")[0]
            verify(line.visible)
            compare(line.text, "Hard Rock &lt;Stadium&gt;")
            const both = createTemporaryObject(header, stage, { info: info({ venue: "Miami", surface: "Hard", stripe: "#4080d9" }) })
            verify(named(both, "locationLine")[0].text.indexOf("·") > 0)
        }
        function test_clickToggles() {
            const view = createTemporaryObject(header, stage, { info: info() })
            const spy = createTemporaryObject(spyComponent, stage, { target: view, signalName: "toggled" })
            mouseClick(view)
            compare(spy.count, 1)
        }
    }

    Component { id: spyComponent; SignalSpy {} }
}
