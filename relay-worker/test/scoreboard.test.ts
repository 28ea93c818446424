import { describe, expect, it } from "vitest";
import { NotScanned } from "../src/jsonscan";
import { followedMatchesOf, matchesOf, scanFollowed, type Match } from "../src/scoreboard";
import wimbledon from "./fixtures/atp-2026-07-wimbledon-month.json";
import atpFull from "./fixtures/atp-2026-08-24-us-open-qualifying.json";
import stockholm from "./fixtures/atp-2026-11-10-stockholm.json";
import wtaFull from "./fixtures/wta-2026-08-24-us-open-qualifying.json";
import atp from "./fixtures/atp-2026-08-24.json";
import wta from "./fixtures/wta-2026-08-24.json";

type Json = Record<string, any>;

// What the followed-only reading must agree with: the whole document parsed, then filtered.
const wholeReading = (document: unknown, followed: ReadonlySet<string>): Match[] =>
  matchesOf(document).filter((m) => m.sides.some((s) => s.players.some((p) => followed.has(p))));

const playersOf = (document: unknown) =>
  matchesOf(document).flatMap((m) => m.sides.flatMap((s) => s.players));

// A small seeded generator, so that a failure can be replayed.
function random(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const int = (n: number) => Math.floor(next() * n);
  const pick = <T>(items: readonly T[]): T => items[int(items.length)];
  const chance = (p: number) => next() < p;
  return { int, pick, chance };
}

// Names that are hard to find in JSON text: escapes, quotes, braces, the member name itself,
// text that looks like a member, characters beyond ASCII and beyond the BMP.
const NAMES = [
  "Jannik Sinner",
  "Iga Świątek",
  'Quote "Q" Name',
  "Back\\slash Name\\",
  "Brace {x} [y] Name",
  "displayName",
  '","displayName":"Jannik Sinner',
  "Zoë 🎾 Line\u2028Sep",
  "Tab\tNew\nLine",
  "Jannik Sinner ",
];

function document(seed: number): { doc: Json; followed: Set<string> } {
  const r = random(seed);
  const junk = (depth: number): unknown => {
    switch (r.int(depth > 2 ? 4 : 6)) {
      case 0:
        return r.int(1000) - 500;
      case 1:
        return r.pick(NAMES);
      case 2:
        return r.pick([true, false, null]);
      case 3:
        return `{"displayName":"${r.pick(NAMES)}"}`;
      case 4:
        return Array.from({ length: r.int(3) }, () => junk(depth + 1));
      default:
        return Object.fromEntries(
          Array.from({ length: r.int(3) }, () => [
            r.pick(["displayName", "name", "text", "href", "id"]),
            junk(depth + 1),
          ]),
        );
    }
  };
  // Members in a random order, with some of ESPN's other members (and stray names) mixed in.
  const shuffled = (members: [string, unknown][]): Json => {
    const all = [...members];
    for (let i = r.int(3); i > 0; i--)
      all.push([r.pick(["venue", "notes", "uid", "flag", "statistics"]), junk(1)]);
    for (let i = all.length - 1; i > 0; i--) {
      const j = r.int(i + 1);
      [all[i], all[j]] = [all[j], all[i]];
    }
    return Object.fromEntries(all);
  };
  const athlete = () => shuffled([["displayName", r.pick(NAMES)]]);
  const competitor = (order: number) => {
    const members: [string, unknown][] = [
      ["order", order],
      ["winner", r.chance(0.3)],
      [
        "linescores",
        Array.from({ length: r.int(4) }, () =>
          shuffled([
            ["value", r.int(8)],
            ["winner", r.chance(0.5)],
          ]),
        ),
      ],
    ];
    if (r.chance(0.7)) members.push(["athlete", athlete()]);
    else
      members.push([
        "roster",
        shuffled([
          ["displayName", r.pick(NAMES)],
          ["athletes", [athlete(), athlete()]],
        ]),
      ]);
    return shuffled(members);
  };
  let nextId = 1;
  const competition = () =>
    shuffled([
      ["id", r.chance(0.95) ? String(nextId++) : nextId++],
      ["status", { type: { state: r.pick(["pre", "in", "post"]) } }],
      ["round", { displayName: r.pick(["Round 1", "Final", ...NAMES]) }],
      ["competitors", r.chance(0.9) ? [competitor(r.int(3)), competitor(r.int(3))] : []],
    ]);
  const event = () => {
    const head = shuffled([
      ["id", String(r.int(1000))],
      ["name", r.pick(["US Open", "Roland-Garros", 'Łódź "Open"'])],
    ]);
    const groupings = Array.from({ length: r.int(3) }, () =>
      shuffled([
        ["grouping", { displayName: r.pick(["Men's Singles", ...NAMES]) }],
        ["competitions", Array.from({ length: r.int(5) }, competition)],
      ]),
    );
    // After the draws, as in ESPN's documents: a venue and the previous winners, by name.
    const tail = shuffled([
      ["venue", { displayName: r.pick(["London", ...NAMES]) }],
      ["previousWinners", [{ displayName: r.pick(NAMES) }]],
    ]);
    // ESPN writes an event's name before its draws; now and then it comes after them here.
    return r.chance(0.9) ? { ...head, groupings, ...tail } : { groupings, ...head, ...tail };
  };
  const doc = shuffled([
    ["leagues", [{ name: "ATP" }]],
    ["events", Array.from({ length: r.int(4) }, event)],
  ]);
  const followed = new Set(NAMES.filter(() => r.chance(0.3)));
  return { doc, followed };
}

describe("reading only the followed players' matches", () => {
  // The app's real ESPN documents: doubles rosters, five-set draws, walkovers, non-ASCII names.
  it("finds what the whole reading finds, in its order, in ESPN's documents", () => {
    for (const fixture of [atp, wta, atpFull, wtaFull, stockholm, wimbledon]) {
      const players = [...new Set(playersOf(fixture))];
      for (const followed of [
        new Set(players),
        new Set(players.filter((_, i) => i % 3 === 0)),
        new Set(["Nobody Here"]),
      ])
        for (const indent of [undefined, 1, "\t"]) {
          const text = JSON.stringify(fixture, null, indent);
          // Without falling back to parsing the whole document.
          expect(scanFollowed(text, followed)).toEqual(wholeReading(fixture, followed));
        }
    }
  });

  it("agrees with the whole reading on varied documents", () => {
    let scanned = 0;
    for (let seed = 1; seed <= 400; seed++) {
      const { doc, followed } = document(seed);
      const text = JSON.stringify(doc, null, [undefined, 1, 2, "\t"][seed % 4]);
      const want = wholeReading(doc, followed);
      expect(followedMatchesOf(text, followed), `seed ${seed}`).toEqual(want);
      try {
        scanFollowed(text, followed);
        scanned++;
      } catch {
        // The documents with an event's name after its draws are read whole.
      }
    }
    // Most go the fast way; the comparison above covers both.
    expect(scanned).toBeGreaterThan(300);
  });

  const sinner = `{"athlete":{"displayName":"Jannik Sinner"}}`;
  const escaped = sinner.replace(" ", "\\u0020");
  it.each([
    ["a name only in the notes", `"groupings":[{"notes":[{"text":"Jannik Sinner leads"}]}]`, []],
    [
      "the name as another member's value",
      `"groupings":[{"a":"displayName","b":"Jannik Sinner"}]`,
      [],
    ],
    [
      "a competitors list outside the competitions",
      `"groupings":[{"featured":[{"id":"9","competitors":[${sinner}]}]}]`,
      [],
    ],
    [
      "competitions in a grouping's member",
      `"groupings":[{"x":{"competitions":[{"id":"9","competitors":[${sinner}]}]}}]`,
      [],
    ],
    [
      "a list of lists of groupings",
      `"groupings":[[{"competitions":[{"id":"9","competitors":[${sinner}]}]}]]`,
      [],
    ],
    [
      "a competitor with an athlete and a roster, where the athlete counts",
      `"groupings":[{"competitions":[{"id":"9","competitors":[{"athlete":{"displayName":"X"},` +
        `"roster":{"athletes":[{"displayName":"Jannik Sinner"}]}}]}]}]`,
      [],
    ],
    [
      "an event's previous winners",
      `"groupings":[],"previousWinners":[{"displayName":"Jannik Sinner"}]`,
      [],
    ],
    [
      "a competition-like object before the draws",
      `"featured":[{},{"id":"9","competitors":[${sinner}]}],"groupings":[]`,
      [],
    ],
    [
      "escapes in the name",
      `"groupings":[{"competitions":[{"id":"1","competitors":[${escaped}]}]}]`,
      ["1"],
    ],
    [
      "a later competition after a comma",
      `"groupings":[{"competitions":[{"id":"1","competitors":[]} ,` +
        `{"id":"2","competitors":[${sinner}]}]}]`,
      ["2"],
    ],
  ])("%s", (_, members, ids) => {
    const text = `{"events":[{"name":"US Open",${members}}]}`;
    const followed = new Set(["Jannik Sinner"]);
    expect(scanFollowed(text, followed).map((m) => m.id)).toEqual(ids);
    expect(followedMatchesOf(text, followed)).toEqual(wholeReading(JSON.parse(text), followed));
  });

  const competition = `{"id":"1","competitors":[${sinner}]}`;
  const event = `{"name":"US Open","groupings":[{"competitions":[${competition}]}]}`;
  it.each([
    ["the events given twice", `{"events":[${event}],"events":[]}`],
    ["draws before the events", `{"leagues":[0,${event}],"events":[${event}]}`],
    ["an event's draws given twice", `{"events":[{"name":"A","groupings":[],"groupings":[]}]}`],
    [
      "a competition too large to walk back over",
      `{"events":[{"name":"A","groupings":[{"competitions":[` +
        `{"id":"1","notes":"${"x".repeat(20_000)}","competitors":[${sinner}]}]}]}]}`,
    ],
  ])("reads a document whole with %s", (_, text) => {
    const followed = new Set(["Jannik Sinner"]);
    expect(() => scanFollowed(text, followed)).toThrow(NotScanned);
    expect(followedMatchesOf(text, followed)).toEqual(wholeReading(JSON.parse(text), followed));
  });

  it("reads a document whole when the names keep turning up outside competitions", () => {
    const grouping = `{"grouping":{"displayName":"Jannik Sinner"},"competitions":[]}`;
    const competition = `{"id":"1","competitors":[{"athlete":{"displayName":"Jannik Sinner"}}]}`;
    const text =
      `{"events":[{"name":"US Open","groupings":[${Array(40).fill(grouping).join(",")},` +
      `{"competitions":[${competition}]}]}]}`;
    const followed = new Set(["Jannik Sinner"]);
    expect(() => scanFollowed(text, followed)).toThrow(NotScanned);
    expect(followedMatchesOf(text, followed).map((m) => m.id)).toEqual(["1"]);
  });

  it("refuses a document cut short, as the whole reading does", () => {
    const text = JSON.stringify(atp);
    const followed = new Set(playersOf(atp));
    const inName = text.indexOf("Gorzny") + 3;
    for (const cut of [text.length - 1, inName, 10])
      expect(() => followedMatchesOf(text.slice(0, cut), followed)).toThrow(SyntaxError);
  });

  it("reads nothing for nobody", () => {
    expect(followedMatchesOf("not even JSON", new Set())).toEqual([]);
  });
});
