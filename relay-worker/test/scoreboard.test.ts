import { describe, expect, it } from "vitest";
import { outlineOf } from "../src/jsonscan";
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

  it("agrees with the whole reading on varied documents, without parsing them whole", () => {
    for (let seed = 1; seed <= 400; seed++) {
      const { doc, followed } = document(seed);
      const text = JSON.stringify(doc, null, [undefined, 1, 2, "\t"][seed % 4]);
      expect(scanFollowed(text, followed), `seed ${seed}`).toEqual(wholeReading(doc, followed));
    }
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
      "a competition-like object after a comma, after the draws",
      `"groupings":[],"featured":[{},{"id":"9","competitors":[${sinner}]}]`,
      [],
    ],
    [
      "a competition-like object after a comma inside a competition",
      `"groupings":[{"competitions":[{"id":"1","notes":[{},` +
        `{"id":"9","competitors":[${sinner}]}]}]}]`,
      [],
    ],
    [
      "an event-like object after a comma inside an event",
      `"groupings":[],"x":[0,{"name":"B","groupings":[{"competitions":` +
        `[{"id":"9","competitors":[${sinner}]}]}]}]`,
      [],
    ],
    [
      "a member name written with escapes",
      `"groupings":[{"competitions":[{"id":"1","competitors":` +
        `[{"athlete":{"display\\u004eame":"Jannik Sinner"}}]}]}]`,
      ["1"],
    ],
    [
      "the draws' member name written with escapes",
      `"\\u0067roupings":[{"competitions":[{"id":"1","competitors":[${sinner}]}]}]`,
      ["1"],
    ],
    [
      "an event's draws given twice, the last holding the match",
      `"groupings":[{"competitions":[{"id":"1","competitors":[${sinner}]}]}],` +
        `"groupings":[{"competitions":[{"id":"2","competitors":[${sinner}]}]}]`,
      ["2"],
    ],
    [
      "a competition too large to walk back over",
      `"groupings":[{"competitions":[` +
        `{"id":"1","notes":"${"x".repeat(20_000)}","competitors":[${sinner}]}]}]`,
      ["1"],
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
    expect(scanFollowed(text, followed)?.map((m) => m.id)).toEqual(ids);
    expect(followedMatchesOf(text, followed)).toEqual(wholeReading(JSON.parse(text), followed));
  });

  const competition = `{"id":"1","competitors":[${sinner}]}`;
  const event = `{"name":"US Open","groupings":[{"competitions":[${competition}]}]}`;
  const grouping = `{"grouping":{"displayName":"Jannik Sinner"},"competitions":[]}`;
  it.each([
    ["the events given twice", `{"events":[${event}],"events":[]}`],
    ["draws before the events", `{"leagues":[0,${event}],"events":[${event}]}`],
    ["an event's draws given twice", `{"events":[{"name":"A","groupings":[],"groupings":[]}]}`],
    ["an event's name given twice", `{"events":[{"name":"A",${event.slice(1, -1)},"name":7}]}`],
    ["an event's name after its draws", `{"events":[{${event.slice(18, -1)},"name":"B"}]}`],
    [
      "the followed name outside competitions, over and over",
      `{"events":[{"name":"US Open","groupings":[${Array(40).fill(grouping).join(",")},` +
        `{"competitions":[${competition}]}]}]}`,
    ],
    ["a document that is a list", `[${event}]`],
    [
      "member names holding a colon",
      `{"events":[{${event.slice(1, -1)},"namex:y":"A","groupingsx:":[]}]}`,
    ],
  ])("reads exactly, without parsing it whole, a document with %s", (_, text) => {
    const followed = new Set(["Jannik Sinner"]);
    expect(scanFollowed(text, followed)).toEqual(wholeReading(JSON.parse(text), followed));
  });

  it("refuses a document cut short, as the whole reading does", () => {
    const text = JSON.stringify(atp);
    const followed = new Set(playersOf(atp));
    const inName = text.indexOf("Gorzny") + 3;
    for (const cut of [text.length - 1, inName, 10])
      expect(() => followedMatchesOf(text.slice(0, cut), followed)).toThrow(SyntaxError);
  });

  it("refuses the US Open document cut after any of its closing braces", () => {
    const text = JSON.stringify(atpFull, null, 1);
    const followed = new Set(playersOf(atpFull));
    let cuts = 0;
    for (let at = text.indexOf("}"); at < text.length - 1; at = text.indexOf("}", at + 1)) {
      expect(scanFollowed(text.slice(0, at + 1), followed), `cut at ${at}`).toBeUndefined();
      cuts++;
    }
    expect(cuts).toBeGreaterThan(200);
  });

  it("reads nothing for nobody", () => {
    expect(followedMatchesOf("not even JSON", new Set())).toEqual([]);
  });
});

// Where each value of a JSON text starts and ends, with its member name's span when it has one.
interface Span {
  start: number;
  end: number; // past the value
  key?: [number, number];
  inList: boolean;
}
function spansOf(text: string): Span[] {
  const spans: Span[] = [];
  let i = 0;
  const space = () => {
    while (/\s/.test(text[i] ?? "")) i++;
  };
  const string = () => {
    const start = i++;
    while (text[i] !== '"') i += text[i] === "\\" ? 2 : 1;
    return [start, ++i] as [number, number];
  };
  const value = (key: [number, number] | undefined, inList: boolean): void => {
    space();
    const start = i;
    const open = text[i];
    if (open === "{" || open === "[") {
      i++;
      space();
      while (text[i] !== "}" && text[i] !== "]") {
        if (open === "{") {
          const name = string();
          space();
          i++; // the colon
          value(name, false);
        } else value(undefined, true);
        space();
        if (text[i] === ",") i++;
        space();
      }
      i++;
    } else if (open === '"') string();
    else while (i < text.length && !/[\s,\]}]/.test(text[i])) i++;
    spans.push({ start, end: i, key, inList });
  };
  value(undefined, false);
  return spans;
}

// The names ESPN's reading looks for, and some others, to spell with escapes.
const MEMBER_NAMES = [
  "displayName",
  "events",
  "groupings",
  "competitions",
  "competitors",
  "athlete",
  "roster",
  "athletes",
  "name",
  "id",
  "order",
  "winner",
  "linescores",
];

function mutate(text: string, r: ReturnType<typeof random>): string {
  const kind = r.int(5);
  if (kind === 0) {
    // Cut, often right after a closing brace.
    let at = r.int(text.length);
    if (r.chance(0.5)) at = text.indexOf("}", at) + 1 || at;
    return text.slice(0, at);
  }
  if (kind === 1) {
    // A character replaced or put in, by one that means something in JSON or by any.
    const at = r.int(text.length);
    const by = r.chance(0.7)
      ? r.pick([..."{}[]:,\"\\ \t\n\u0000\u001f0123456789+-.eEtfnux"])
      : String.fromCharCode(text.charCodeAt(at) ^ (1 << r.int(7)));
    return text.slice(0, at) + by + text.slice(at + (r.chance(0.5) ? 1 : 0));
  }
  if (kind === 2) {
    // A member name spelled with an escape.
    const name = r.pick(MEMBER_NAMES);
    const quoted = `"${name}"`;
    const places: number[] = [];
    for (let at = text.indexOf(quoted); at >= 0; at = text.indexOf(quoted, at + 1)) places.push(at);
    if (places.length === 0) return text;
    const at = r.pick(places) + 1;
    const k = r.int(name.length);
    const code = name.charCodeAt(k).toString(16).padStart(4, "0");
    const escape = `\\u${r.chance(0.5) ? code : code.toUpperCase()}`;
    return text.slice(0, at + k) + escape + text.slice(at + k + 1);
  }
  // An object given twice, or moved: a list's element or an object's member (a member given
  // twice is JSON too: the last one counts).
  if (!isJson(text)) return text;
  const objects = spansOf(text).filter((s) => text[s.start] === "{" && (s.inList || s.key));
  if (objects.length === 0) return text;
  const { start, end, key } = r.pick(objects);
  const value = text.slice(start, end);
  const whole = key ? text.slice(key[0], end) : value;
  if (kind === 3) return text.slice(0, end) + "," + whole + text.slice(end);
  const left = removed(text, key ? key[0] : start, end);
  const target = r.pick(spansOf(left).filter((s) => "[{".includes(left[s.start])));
  const item = left[target.start] === "[" ? value : key ? whole : `"moved":${value}`;
  const rest = left.slice(target.start + 1);
  return left.slice(0, target.start + 1) + item + (/^\s*[\]}]/.test(rest) ? "" : ",") + rest;
}

const isJson = (text: string) => {
  try {
    JSON.parse(text);
    return true;
  } catch {
    return false;
  }
};

// The text without [from, end) and the comma that separated it from its neighbour.
function removed(text: string, from: number, end: number): string {
  const after = /^\s*,/.exec(text.slice(end));
  const before = /,\s*$/.exec(text.slice(0, from));
  if (after) end += after[0].length;
  else if (before) from -= before[0].length;
  return text.slice(0, from) + text.slice(end);
}

describe("the fast reading against the whole parse", () => {
  it.each([
    ...["[0]", "[-0]", "[0.5e-10]", "[1E+2]", "[1e5]", "123", "true", "null", '"x"'],
    ...['["\\u00e9\\"\\\\\\/\\b\\f\\n\\r\\t"]', '["\\ud800"]', '{"a":[{}],"a":{}}'],
    ...[" \t\n\r[ ] ", "[".repeat(2000) + "]".repeat(2000)],
    ...["[01]", "[+1]", "[1.]", "[.5]", "[1e]", "[1e+]", "[-]", "[--1]", "[0x1]", "[NaN]"],
    ...['["a\\x"]', '["\\u12"]', '["\\u12G4"]', '["a\tb"]', '["a\nb"]', '["\u0000"]'],
    ...["[tru]", "[truex]", "[nul]", "[1,]", "[,1]", '{"a":1,}', '{,"a":1}', '{"a" 1}'],
    ...['{"a":}', '{"a"}', "{1:1}", "[1 2]", '{"a":1 "b":2}', '["a"', '{"a":1', "]", ""],
    ...[" ", "[]]", "[][]", '{"a":1}}', "[1]x", "['a']", "[]\u00a0", "\ufeff[]", '{"a":1]'],
  ])("takes %j exactly when JSON.parse does", (text) => {
    expect(outlineOf(text) !== undefined).toBe(isJson(text));
  });


  const sinner = `{"athlete":{"displayName":"Jannik Sinner"}}`;
  const seeds = [
    ...[atp, wta, atpFull, wtaFull, stockholm].map((d) => JSON.stringify(d)),
    JSON.stringify(atpFull, null, 1),
    `{"events":[{"name":"US Open","groupings":[],"featured":[{},` +
      `{"id":"9","competitors":[${sinner}]}]}]}`,
    `{"events":[{"name":"US Open","groupings":[{"competitions":[{"id":"1","competitors":` +
      `[{"athlete":{"display\\u004eame":"Jannik Sinner"}}]}]}]}]}`,
  ];

  it("never differs on mutated documents: cuts, changed characters, escapes, objects moved", () => {
    const r = random(20260824);
    const corpus = [...seeds];
    let valid = 0;
    for (let run = 0; run < 2500; run++) {
      let text = r.pick(corpus);
      for (let k = 1 + r.int(3); k > 0; k--) text = mutate(text, r);
      const players = [...text.matchAll(/"displayName":"([^"\\]+)"/g)].map((m) => m[1]);
      const followed = new Set(["Jannik Sinner", ...players.filter(() => r.chance(0.2))]);
      let want: Match[] | undefined;
      try {
        want = wholeReading(JSON.parse(text), followed);
      } catch {
        // Refused by JSON.parse: refused by the fast reading too, with JSON.parse's error.
        expect(() => followedMatchesOf(text, followed), `run ${run}`).toThrow(SyntaxError);
        expect(scanFollowed(text, followed), `run ${run}`).toBeUndefined();
        continue;
      }
      valid++;
      expect(followedMatchesOf(text, followed), `run ${run}`).toEqual(want);
      // Also when read the fast way, however many followed names the text holds.
      expect(scanFollowed(text, followed), `run ${run}`).toEqual(want);
      // What still reads as JSON is mutated further in later runs.
      if (corpus.length < 64) corpus.push(text);
      else corpus[r.int(corpus.length)] = text;
    }
    expect(valid).toBeGreaterThan(500);
  }, 30_000); // a fixed number of rounds: a busy machine takes longer, not fewer
});
