import { env } from "cloudflare:workers";
import { abortAllDurableObjects, runInDurableObject } from "cloudflare:test";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { alertText } from "../src/alerttexts";
import {
  LEASE_MS,
  readFollowed,
  RUN_PARTS,
  runAlerts,
  type ScoreboardReader,
  type Storage,
} from "../src/cron";
import { settingsOf } from "../src/env";
import { publish } from "../src/ntfy";
import { Relay, relayOf } from "../src/relay";
import { matchesOf, TOURS, type Match, type Tour } from "../src/scoreboard";
import atpFull from "./fixtures/atp-2026-08-24-us-open-qualifying.json";
import atp from "./fixtures/atp-2026-08-24.json";
import wta from "./fixtures/wta-2026-08-24.json";
import { call, countWrites, jsonResponse, network, runCron, stored, type Sent } from "./support";

const ESPN = "https://site.api.espn.com/apis/site/v2/sports/tennis";

describe("reading the scoreboard", () => {
  it("takes names, sets and state from a real document", () => {
    const matches = matchesOf(atp);
    expect(matches.map((m) => m.id)).toEqual(["184503", "182075", "184716"]);
    const [singles, doubles] = matches;
    // ESPN lists the second competitor first; order puts Gorzny on side 0.
    expect(singles).toEqual({
      id: "184503",
      tour: "atp",
      state: "live",
      tournament: "Winston-Salem Open",
      round: "Round 1",
      sides: [
        {
          name: "Sebastian Gorzny",
          players: ["Sebastian Gorzny"],
          sets: [
            { games: 6, won: true },
            { games: 6, tiebreak: 3, won: false },
            { games: 2, won: false },
          ],
          isWinner: false,
        },
        {
          name: "Cruz Hewitt",
          players: ["Cruz Hewitt"],
          sets: [
            { games: 1, won: false },
            { games: 7, tiebreak: 7, won: true },
            { games: 2, won: false },
          ],
          isWinner: false,
        },
      ],
    });
    expect(doubles.state).toBe("scheduled");
    expect(doubles.sides.map((s) => [s.name, s.players])).toEqual([
      ["Yuki Bhambri / Michael Venus", ["Yuki Bhambri", "Michael Venus"]],
      ["Petr Nouza / Neil Oberleitner", ["Petr Nouza", "Neil Oberleitner"]],
    ]);
  });
});

describe("alert texts", () => {
  const side = (name: string, sets: [number, number?][], won: number[], isWinner = false) => ({
    name,
    players: [name],
    sets: sets.map(([games, tiebreak], i) => ({
      games,
      ...(tiebreak !== undefined ? { tiebreak } : {}),
      won: won.includes(i),
    })),
    isWinner,
  });
  const match = (
    a: ReturnType<typeof side>,
    b: ReturnType<typeof side>,
    round?: string,
    tournament = "Paris",
    ending?: Match["ending"],
  ): Match => ({
    id: "1",
    state: "finished",
    ...(ending ? { ending } : {}),
    tournament,
    ...(round ? { round } : {}),
    sides: [a, b],
  });

  it.each([
    [
      "an end told from the winner's side",
      { kind: "ended" } as const,
      match(
        side("Ann One", [[6], [3], [4]], [0]),
        side("Bea Two", [[4], [6], [6]], [1, 2], true),
        "Final",
      ),
      { title: "Bea Two def. Ann One", body: "4-6 6-3 6-4 · Paris · Final" },
    ],
    [
      "the winner's tiebreak count before the loser's",
      { kind: "ended" } as const,
      match(
        side(
          "Ann One",
          [
            [7, 7],
            [6, 5],
          ],
          [0, 1],
          true,
        ),
        side("Bea Two", [[6, 4], [7]], []),
      ),
      { title: "Ann One def. Bea Two", body: "7-6(7) 6-7(5) · Paris" },
    ],
    [
      "a set won with the score from side 0",
      { kind: "setWon", set: 2, winner: 1 } as const,
      match(
        side("Ann One", [[6], [6, 3], [0]], [0]),
        side("Bea Two", [[1], [7, 7], [0]], [1]),
        "Round 1",
      ),
      { title: "Bea Two takes set 2", body: "6-1 6-7(3) 0-0 · Paris · Round 1" },
    ],
    [
      "a retirement with the score where it stopped",
      { kind: "ended" } as const,
      match(
        side("Ann One", [[6], [2]], [0], true),
        side("Bea Two", [[4], [1]], []),
        undefined,
        "Paris",
        "retired",
      ),
      { title: "Ann One def. Bea Two", body: "6-4 2-1 ret. · Paris" },
    ],
    [
      "a walkover",
      { kind: "ended" } as const,
      match(side("Ann One", [], []), side("Bea Two", [], [], true), "R2", "Paris", "walkover"),
      { title: "Bea Two def. Ann One", body: "w/o · Paris · R2" },
    ],
    [
      "a retirement before the first game",
      { kind: "ended" } as const,
      match(side("Ann One", [], []), side("Bea Two", [], [], true), "R2", "Paris", "retired"),
      { title: "Bea Two def. Ann One", body: "ret. · Paris · R2" },
    ],
    [
      "a cancellation, with no winner",
      { kind: "cancelled" } as const,
      match(side("Ann One", [], []), side("Bea Two", [], []), "R2"),
      { title: "Ann One v Bea Two cancelled", body: "Paris · R2" },
    ],
    [
      "an end without winner flags, told from the sets won",
      { kind: "ended" } as const,
      match(side("Ann One", [[2], [3]], []), side("Bea Two", [[6], [6]], [0, 1])),
      { title: "Bea Two def. Ann One", body: "6-2 6-3 · Paris" },
    ],
    [
      "an end that names no winner at all",
      { kind: "ended" } as const,
      match(side("Ann One", [[6], [2]], [0]), side("Bea Two", [[4], [6]], [1])),
      { title: "Ann One v Bea Two finished", body: "6-4 2-6 · Paris" },
    ],
    [
      "a start without tournament or round",
      { kind: "started" } as const,
      match(side("Ann One", [], []), side("Bea Two", [], []), undefined, ""),
      { title: "Underway: Ann One v Bea Two", body: "" },
    ],
  ])("words %s as the app does", (_, event, m, expected) => {
    expect(alertText(event, m)).toEqual(expected);
  });
});

// ESPN's status of a match in each phase.
const STATUS = {
  pre: { name: "STATUS_SCHEDULED", state: "pre", completed: false },
  in: { name: "STATUS_IN_PROGRESS", state: "in", completed: false },
  post: { name: "STATUS_FINAL", state: "post", completed: true },
  retired: { name: "STATUS_RETIRED", state: "post", completed: true },
  walkover: { name: "STATUS_WALKOVER", state: "post", completed: true },
  cancelled: { name: "STATUS_CANCELED", state: "post", completed: false },
  postponed: { name: "STATUS_POSTPONED", state: "post", completed: false },
  suspended: { name: "STATUS_SUSPENDED", state: "post", completed: false },
};

// The document with its match `id` at the given phase; sets are [side 0, side 1, winner of the
// set, tiebreak points of each]. In the ATP one, 184503 has Sebastian Gorzny on side 0 and Cruz
// Hewitt on side 1; in the WTA one, 182138 has Talia Gibson and Lizette Cabrera.
type SetLine = [number, number, (0 | 1)?, [number, number]?];
type Phase = keyof typeof STATUS;
const atpWith = (id: string, phase: Phase, sets: SetLine[], winner?: 0 | 1) =>
  boardWith(atp, id, phase, sets, winner);
const wtaWith = (id: string, phase: Phase, sets: SetLine[], winner?: 0 | 1) =>
  boardWith(wta, id, phase, sets, winner);
function boardWith(board: unknown, id: string, phase: Phase, sets: SetLine[], winner?: 0 | 1) {
  const document = structuredClone(board) as any;
  for (const event of document.events)
    for (const grouping of event.groupings)
      for (const competition of grouping.competitions) {
        if (competition.id !== id) continue;
        competition.status.type = { ...competition.status.type, ...STATUS[phase] };
        for (const competitor of competition.competitors) {
          const index = competitor.order - 1;
          competitor.winner = winner === index;
          competitor.linescores = sets.map(([a, b, won, tiebreak]) => ({
            value: index === 0 ? a : b,
            ...(tiebreak ? { tiebreak: tiebreak[index] } : {}),
            ...(won !== undefined ? { winner: won === index } : {}),
          }));
        }
      }
  return document;
}

// A tour's scoreboard of one match for each player, all at the same phase, against "Opponent i".
const LEAGUES = { atp: 851, wta: 900 };
function matchesOfPlayers(players: string[], phase: Phase, tour: Tour = "atp") {
  const document = structuredClone(atp) as any;
  const template = document.events[0].groupings[0].competitions[0];
  document.events[0].groupings[0].competitions = players.map((name, i) => {
    const c = structuredClone(template);
    c.id = `${tour === "atp" ? "m" : "w"}${i}`;
    c.uid = `s:850~l:${LEAGUES[tour]}~e:1-2026~c:${c.id}`;
    c.status.type = { ...c.status.type, ...STATUS[phase] };
    c.competitors[0].athlete.displayName = name;
    c.competitors[1].athlete.displayName = `Opponent ${i}`;
    for (const competitor of c.competitors) competitor.linescores = [];
    return c;
  });
  document.events = [document.events[0]];
  return document;
}

// The small ATP document without the competition `id`.
function atpWithout(id: string) {
  const document = structuredClone(atp) as any;
  for (const event of document.events)
    for (const grouping of event.groupings)
      grouping.competitions = grouping.competitions.filter((c: any) => c.id !== id);
  return document;
}

// ESPN serving `boards` for today, nothing for yesterday, and ntfy taking every message.
// `failing` says which requests fail, with a 500 or the answer it gives.
function world(
  boards: { atp: unknown; wta?: unknown },
  failing?: (url: URL) => boolean | Response,
) {
  const espn: Sent[] = [];
  const messages: { topic: string; title: string; message: string }[] = [];
  network((url, request) => {
    const failed = failing?.(url);
    if (failed instanceof Response) return failed;
    if (failed) return jsonResponse({ error: "down" }, 500);
    if (url.hostname === "ntfy.sh") {
      messages.push(JSON.parse(request.body));
      return jsonResponse({ id: "x" });
    }
    espn.push(request);
    const today = url.searchParams.get("dates") === "20260824";
    const tour = url.pathname.endsWith("/atp/scoreboard") ? boards.atp : (boards.wta ?? wta);
    return jsonResponse(today ? tour : { events: [] });
  });
  return { espn, texts: () => messages.map((m) => [m.title, m.message]), messages };
}

// The object's storage as a run uses it, each call seen first by `before`.
function kvStorage(
  kv: SyncKvStorage,
  before: { get?: (key: string) => void; put?: (values: Record<string, unknown>) => void } = {},
): Storage {
  return {
    get: (key) => {
      before.get?.(key);
      return kv.get(key);
    },
    put: (values) => {
      before.put?.(values);
      for (const [key, value] of Object.entries(values))
        if (value === undefined) kv.delete(key);
        else kv.put(key, value);
    },
  };
}

const follow = async (players: string[], phoneAlerts = true) =>
  call("/follows", { method: "PUT", body: JSON.stringify({ players, phoneAlerts }) });
const snapshot = (tour: Tour = "atp") => stored(`snapshot:${tour}`);
const NOW = "2026-08-24T20:00:00Z";
const TOURNAMENT = "Winston-Salem Open · Round 1";

describe("phone alerts", () => {
  beforeEach(async () => {
    await follow(["Sebastian Gorzny"]);
  });

  it("stays silent on the first run, then tells start, set and end once each", async () => {
    const steps: [ReturnType<typeof atpWith>, string[][]][] = [
      [atpWith("184503", "pre", []), []],
      [
        atpWith("184503", "in", [[0, 0]]),
        [[`Underway: Sebastian Gorzny v Cruz Hewitt`, TOURNAMENT]],
      ],
      [atpWith("184503", "in", [[2, 1]]), []],
      [
        atpWith("184503", "in", [
          [6, 1, 0],
          [0, 0],
        ]),
        [["Sebastian Gorzny takes set 1", `6-1 0-0 · ${TOURNAMENT}`]],
      ],
      // Two sets between runs: one alert, for the later set.
      [
        atpWith("184503", "in", [
          [6, 1, 0],
          [6, 7, 1, [3, 7]],
          [6, 4, 0],
          [0, 0],
        ]),
        [["Sebastian Gorzny takes set 3", `6-1 6-7(3) 6-4 0-0 · ${TOURNAMENT}`]],
      ],
      [
        atpWith(
          "184503",
          "post",
          [
            [6, 1, 0],
            [6, 7, 1, [3, 7]],
            [6, 4, 0],
            [2, 6, 1],
            [4, 6, 1],
          ],
          1,
        ),
        [["Cruz Hewitt def. Sebastian Gorzny", `1-6 7-6(7) 4-6 6-2 6-4 · ${TOURNAMENT}`]],
      ],
    ];
    for (const [index, [board, expected]] of steps.entries()) {
      const first = world({ atp: board });
      await runCron(`2026-08-24T20:${10 + index}:00Z`);
      expect(first.texts(), `step ${index}`).toEqual(expected);
      const saved = await snapshot();

      // A retried run, and the next minute's with the same scores: nothing sent, nothing written.
      const again = world({ atp: board });
      await runCron(`2026-08-24T20:${10 + index}:00Z`);
      await runCron(`2026-08-24T20:${10 + index}:30Z`);
      expect(again.texts(), `step ${index} again`).toEqual([]);
      expect(await snapshot()).toStrictEqual(saved);
    }
  });

  // ESPN's days are US Eastern ones; the day before is read only while its night matches may
  // still be running, by a run of its own.
  it.each([
    ["2026-08-24T20:00:00Z", "20260824", []],
    ["2026-08-24T00:30:00Z", "20260823", []],
    ["2026-08-24T08:30:00Z", "20260824", ["20260823"]],
    ["2026-08-24T10:00:00Z", "20260824", []],
    ["2026-01-20T04:30:00Z", "20260119", []],
    ["2026-01-20T05:30:00Z", "20260120", ["20260119"]],
  ])("at %s reads %s, then apart %j, a tour's runs only its own", async (at, today, others) => {
    for (const tour of TOURS) {
      const read: Record<string, string[]> = {};
      for (const part of RUN_PARTS) {
        const { espn } = world({ atp });
        await relayOf(env).runAlerts(settingsOf(env), Date.parse(at), tour, part);
        read[part] = espn.map((r) => r.url);
      }
      const url = (d: string) => `${ESPN}/${tour}/scoreboard?dates=${d}`;
      expect(read, tour).toEqual({ today: [url(today)], otherDays: others.map(url) });
    }
  });

  // Each document costs CPU time: the day before only until a reading of it for the followed
  // players found nothing of theirs there still to finish, and again when they change.
  const daysRead = async (at: string, board: unknown) => {
    const { espn } = world({ atp: board });
    for (const part of RUN_PARTS)
      await relayOf(env).runAlerts(settingsOf(env), Date.parse(at), "atp", part);
    return espn.map((r) => new URL(r.url).searchParams.get("dates")).sort();
  };
  const bothDays = ["20260824", "20260825"];

  it("reads the day before in the small hours once for the followed players, once more when they change", async () => {
    const over = atpWith("184503", "post", [[6, 1, 1], [6, 2, 1]], 0);
    expect(await daysRead("2026-08-25T06:30:00Z", over)).toEqual(bothDays);
    expect(await daysRead("2026-08-25T06:31:00Z", over)).toEqual(["20260825"]);
    expect(await daysRead("2026-08-25T06:32:00Z", over)).toEqual(["20260825"]);
    await follow(["Sebastian Gorzny", "Cruz Hewitt"]);
    expect(await daysRead("2026-08-25T06:33:00Z", over)).toEqual(bothDays);
    expect(await daysRead("2026-08-25T06:34:00Z", over)).toEqual(["20260825"]);
  });

  it("reads the day before on every small-hours run while a followed match of it is to finish", async () => {
    const later = atpWith("184503", "pre", []);
    expect(await daysRead("2026-08-25T06:30:00Z", later)).toEqual(bothDays);
    expect(await daysRead("2026-08-25T06:31:00Z", later)).toEqual(bothDays);
    const { messages } = world({ atp: atpWith("184503", "in", [[0, 0]]) });
    for (const part of RUN_PARTS)
      await relayOf(env).runAlerts(settingsOf(env), Date.parse("2026-08-25T06:32:00Z"), "atp", part);
    expect(messages.map((m) => m.title)).toEqual(["Underway: Sebastian Gorzny v Cruz Hewitt"]);
  });

  it("runs the other days' part without a write when it has nothing to read", async () => {
    world({ atp });
    await runCron(NOW);
    const { espn } = world({ atp });
    const written: string[] = [];
    await runInDurableObject(relayOf(env), async (_, state) => {
      const storage = kvStorage(state.storage.kv, {
        put: (values) => written.push(...Object.keys(values)),
      });
      const later = Date.parse(NOW) + 60_000;
      await runAlerts(settingsOf(env), storage, "atp", later, readFollowed, Date.now, "otherDays");
    });
    expect(written).toEqual([]);
    expect(espn).toEqual([]);
  });

  it("parses the day before, once read, only for those with a match there still to finish", async () => {
    await follow(["Sebastian Gorzny", "Petr Nouza"]);
    world({ atp: atpWith("184503", "post", [[6, 1, 1], [6, 2, 1]], 0) });
    const parsedFor: string[] = [];
    const recording: ScoreboardReader = (response, players) => {
      parsedFor.push([...players].sort().join(", "));
      return readFollowed(response, players);
    };
    for (const at of ["2026-08-25T06:30:00Z", "2026-08-25T06:31:00Z"])
      await runInDurableObject(relayOf(env), async (_, state) => {
        const storage = kvStorage(state.storage.kv);
        for (const part of RUN_PARTS)
          await runAlerts(settingsOf(env), storage, "atp", Date.parse(at), recording, Date.now, part);
      });
    // Gorzny's match of the day before is over, Nouza's doubles still to start.
    const both = "Petr Nouza, Sebastian Gorzny";
    expect(parsedFor.sort()).toEqual(["Petr Nouza", both, both, both]);
  });

  it("asks the object for each tour's runs, each a request of its own, a tour's one by one", async () => {
    const runs = vi.spyOn(Relay.prototype, "runAlerts");
    world({ atp });
    await runCron(NOW);
    const calls = runs.mock.calls.map(([, at, tour, part]) => [at, tour, part]);
    expect([...calls].sort()).toEqual(
      TOURS.flatMap((tour) => RUN_PARTS.map((part) => [Date.parse(NOW), tour, part])).sort(),
    );
    for (const tour of TOURS)
      expect(calls.filter((c) => c[1] === tour).map((c) => c[2])).toEqual(RUN_PARTS);
  });

  it("runs the tours apart: one held up neither holds up nor doubles the other", async () => {
    await follow(["Sebastian Gorzny", "Talia Gibson"]);
    world({ atp: atpWith("184503", "pre", []), wta: wtaWith("182138", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const read: string[] = [];
    const told: string[] = [];
    network(async (url, request) => {
      if (url.hostname === "ntfy.sh") {
        told.push(JSON.parse(request.body).title);
        return jsonResponse({});
      }
      const tour = url.pathname.includes("/atp/") ? "atp" : "wta";
      read.push(tour);
      if (tour === "wta") return jsonResponse(wtaWith("182138", "in", [[0, 0]]));
      await held;
      return jsonResponse(atpWith("184503", "in", [[0, 0]]));
    });
    const first = runCron("2026-08-24T20:01:00Z");
    const WTA_START = "Underway: Talia Gibson v Lizette Cabrera";
    await vi.waitFor(() => expect(told).toEqual([WTA_START]));
    // The next minute: ATP's run finds its lease taken, WTA's goes on and finds nothing new.
    await runCron("2026-08-24T20:02:00Z");
    expect(read.sort()).toEqual(["atp", "wta", "wta"]);
    release();
    await first;
    await runCron("2026-08-24T20:03:00Z");
    expect(told).toEqual([WTA_START, "Underway: Sebastian Gorzny v Cruz Hewitt"]);
  });

  it("keeps reading the day of a match that was live, until it is over", async () => {
    const days: string[][] = [];
    const on = (board: unknown, day: string) =>
      network((url) => {
        if (url.hostname === "ntfy.sh") return jsonResponse({});
        const dates = url.searchParams.get("dates")!;
        if (url.pathname.endsWith("/atp/scoreboard")) days.at(-1)!.push(dates);
        const listed = dates === day && url.pathname.includes("/atp/");
        return jsonResponse(listed ? board : { events: [] });
      });
    const runs: [string, unknown][] = [
      ["2026-08-25T03:00:00Z", atpWith("184503", "in", [[1, 1]])], // 23:00 on the 24th
      ["2026-08-25T11:00:00Z", atpWith("184503", "in", [[5, 5]])], // still live at 07:00
      ["2026-08-25T11:01:00Z", atpWith("184503", "post", [[6, 5, 0]], 0)],
      ["2026-08-25T11:02:00Z", atpWith("184503", "post", [[6, 5, 0]], 0)],
    ];
    for (const [at, board] of runs) {
      days.push([]);
      on(board, "20260824");
      await runCron(at);
    }
    expect(days).toEqual([
      ["20260824"],
      ["20260825", "20260824"],
      ["20260825", "20260824"],
      ["20260825"],
    ]);
  });

  // One answer after another, a minute apart, each with the match at some phase, or without it
  // (null): what is told, in order. ESPN going back, or leaving the match out once, tells nothing
  // twice and loses nothing.
  const GORZNY = "Sebastian Gorzny";
  const won = (winner: 0 | 1, sets: SetLine[]) => atpWith("184503", "post", sets, winner);
  it.each<[string, (object | null)[], string[][]]>([
    [
      "a cancelled match",
      [atpWith("184503", "pre", []), atpWith("184503", "cancelled", [])],
      [[`${GORZNY} v Cruz Hewitt cancelled`, TOURNAMENT]],
    ],
    [
      "a live match cancelled",
      [atpWith("184503", "in", [[2, 1]]), atpWith("184503", "cancelled", [[2, 1]])],
      [[`${GORZNY} v Cruz Hewitt cancelled`, TOURNAMENT]],
    ],
    [
      "a retirement",
      [atpWith("184503", "in", [[5, 4]]), atpWith("184503", "retired", [[6, 4, 0], [2, 1]], 0)],
      [[`${GORZNY} def. Cruz Hewitt`, `6-4 2-1 ret. · ${TOURNAMENT}`]],
    ],
    [
      "a walkover",
      [atpWith("184503", "pre", []), atpWith("184503", "walkover", [], 1)],
      [[`Cruz Hewitt def. ${GORZNY}`, `w/o · ${TOURNAMENT}`]],
    ],
    [
      "a match postponed before it starts, then played",
      [
        atpWith("184503", "pre", []),
        atpWith("184503", "postponed", []),
        atpWith("184503", "in", [[0, 0]]),
      ],
      [[`Underway: ${GORZNY} v Cruz Hewitt`, TOURNAMENT]],
    ],
    [
      "a match suspended, resumed and won",
      [
        atpWith("184503", "in", [[3, 2]]),
        atpWith("184503", "suspended", [[3, 2]]),
        atpWith("184503", "in", [[6, 2, 0], [0, 0]]),
        won(0, [[6, 2, 0], [6, 0, 0]]),
      ],
      [
        [`${GORZNY} takes set 1`, `6-2 0-0 · ${TOURNAMENT}`],
        [`${GORZNY} def. Cruz Hewitt`, `6-2 6-0 · ${TOURNAMENT}`],
      ],
    ],
    [
      "a state going back from in to pre, and on again",
      [
        atpWith("184503", "pre", []),
        atpWith("184503", "in", [[0, 0]]),
        atpWith("184503", "pre", []),
        atpWith("184503", "in", [[1, 0]]),
      ],
      [[`Underway: ${GORZNY} v Cruz Hewitt`, TOURNAMENT]],
    ],
    [
      "a set's winner flag missing from one answer",
      [
        atpWith("184503", "in", [[5, 1]]),
        atpWith("184503", "in", [[6, 1, 0], [0, 0]]),
        atpWith("184503", "in", [[6, 1], [1, 0]]),
        atpWith("184503", "in", [[6, 1, 0], [2, 0]]),
      ],
      [[`${GORZNY} takes set 1`, `6-1 0-0 · ${TOURNAMENT}`]],
    ],
    [
      "a finished match shown live again",
      [
        atpWith("184503", "in", [[6, 1, 0], [5, 0]]),
        won(0, [[6, 1, 0], [6, 0, 0]]),
        atpWith("184503", "in", [[6, 1, 0], [6, 0]]),
        won(0, [[6, 1, 0], [6, 0, 0]]),
      ],
      [[`${GORZNY} def. Cruz Hewitt`, `6-1 6-0 · ${TOURNAMENT}`]],
    ],
    [
      "a live match missing from one answer, then won",
      [atpWith("184503", "in", [[6, 1, 0], [5, 0]]), null, won(0, [[6, 1, 0], [6, 0, 0]])],
      [[`${GORZNY} def. Cruz Hewitt`, `6-1 6-0 · ${TOURNAMENT}`]],
    ],
    [
      "a scheduled match missing from two answers, then live",
      [atpWith("184503", "pre", []), null, null, atpWith("184503", "in", [[0, 0]])],
      [[`Underway: ${GORZNY} v Cruz Hewitt`, TOURNAMENT]],
    ],
  ])("tells %s as it happened, once", async (_, answers, told) => {
    const texts: string[][] = [];
    for (const [minute, answer] of answers.entries()) {
      const { texts: sent } = world({ atp: answer ?? atpWithout("184503") });
      await runCron(`2026-08-24T20:${10 + minute}:00Z`);
      texts.push(...sent());
    }
    expect(texts).toEqual(told);
  });

  // How long a match the answers leave out stays known: until its ESPN day is over (the early
  // hours of the next day count to it), a live one a day longer.
  it.each([
    ["scheduled", "2026-08-25T09:59:00Z", true],
    ["scheduled", "2026-08-25T10:01:00Z", false],
    ["finished", "2026-08-25T09:59:00Z", true],
    ["finished", "2026-08-25T10:01:00Z", false],
    ["live", "2026-08-26T09:59:00Z", true],
    ["live", "2026-08-26T10:01:00Z", false],
  ])("keeps a %s match left out of the answers at %s: %s", async (state, at, kept) => {
    const phase = state === "scheduled" ? "pre" : state === "live" ? "in" : "post";
    world({ atp: atpWith("184503", phase, [[1, 0]], 0) });
    await runCron(NOW);
    world({ atp: atpWithout("184503") });
    await runCron(at);
    const matches = ((await snapshot()) as any).matches;
    expect(Object.hasOwn(matches, "184503")).toBe(kept);
  });

  it("tells a real retirement and cancellation as ESPN wrote them", async () => {
    await follow(["Adolfo Daniel Vallejo", "TBD"]);
    const before = structuredClone(atpFull) as any;
    for (const event of before.events)
      for (const grouping of event.groupings)
        for (const competition of grouping.competitions)
          if (["184481", "184662"].includes(competition.id))
            competition.status.type = { ...competition.status.type, ...STATUS.in };
    world({ atp: before, wta: { events: [] } });
    await runCron(NOW);
    const { texts } = world({ atp: atpFull, wta: { events: [] } });
    await runCron(NOW);
    expect(texts()).toEqual([
      [
        "Adolfo Daniel Vallejo def. Pablo Carreno Busta",
        "6-4 3-0 ret. · Winston-Salem Open · Round 1",
      ],
      ["TBD v TBD cancelled", "US Open · Qualifying 2nd Round"],
    ]);
  });

  it("sends to the configured ntfy server and topic", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron(NOW);
    const { messages } = world({ atp: atpWith("184503", "in", [[0, 0]]) });
    await runCron(NOW);
    expect(messages).toEqual([
      {
        topic: "court-7",
        title: "Underway: Sebastian Gorzny v Cruz Hewitt",
        message: TOURNAMENT,
        tags: ["tennis"],
      },
    ]);
  });

  it.each([
    [
      "ESPN answers 500",
      (url: URL) => url.pathname.startsWith("/apis/") && url.pathname.includes("/atp/"),
    ],
    [
      "ESPN cannot be reached",
      (url: URL) => {
        if (url.pathname.includes("/atp/")) throw new Error("connection reset");
        return false;
      },
    ],
    [
      "ESPN's answer is cut short",
      (url: URL) =>
        url.pathname.includes("/atp/") &&
        jsonResponse(JSON.stringify(atpWith("184503", "in", [[6, 3, 0], [0, 0]])).slice(0, 900)),
    ],
    [
      "ESPN states an answer over 16 MB",
      (url: URL) =>
        url.pathname.includes("/atp/") &&
        new Response(new TextEncoder().encode("{}"), {
          headers: { "Content-Length": String(17 * 1024 * 1024) },
        }),
    ],
  ])("when %s, sends nothing and keeps the snapshot for the next run", async (_, failing) => {
    world({ atp: atpWith("184503", "in", [[3, 3]]) });
    await runCron(NOW);
    const before = await snapshot();

    const down = world(
      {
        atp: atpWith("184503", "in", [
          [6, 3, 0],
          [0, 0],
        ]),
      },
      failing,
    );
    await runCron(NOW);
    expect(down.texts()).toEqual([]);
    expect(await snapshot()).toStrictEqual(before);

    const back = world({
      atp: atpWith("184503", "in", [
        [6, 3, 0],
        [1, 0],
      ]),
    });
    await runCron(NOW);
    expect(back.texts()).toEqual([["Sebastian Gorzny takes set 1", `6-3 1-0 · ${TOURNAMENT}`]]);
  });

  it("stops reading a scoreboard of no stated length once it passes 16 MB", async () => {
    const pulled: number[] = [];
    vi.spyOn(console, "error").mockImplementation(() => {});
    network(() => {
      const index = pulled.push(0) - 1;
      const megabyte = new Uint8Array(1024 * 1024).fill(0x20);
      const body = new ReadableStream<Uint8Array>({
        pull(controller) {
          if (++pulled[index] > 64) controller.close();
          else controller.enqueue(megabyte);
        },
      });
      return new Response(body, { headers: { "Content-Type": "application/json" } });
    });
    await runCron(NOW);
    expect(pulled).toHaveLength(2);
    for (const count of pulled) expect(count).toBeLessThan(24);
  });

  it("tries an alert ntfy refused again on the next run", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    const refused = world(
      { atp: atpWith("184503", "in", [[0, 0]]) },
      (url) => url.hostname === "ntfy.sh",
    );
    await runCron("2026-08-24T20:01:00Z");
    expect(refused.texts()).toEqual([]);
    const { texts } = world({ atp: atpWith("184503", "in", [[1, 0]]) });
    await runCron("2026-08-24T20:02:00Z");
    await runCron("2026-08-24T20:03:00Z");
    expect(texts()).toEqual([[`Underway: Sebastian Gorzny v Cruz Hewitt`, TOURNAMENT]]);
  });

  it("sends an alert still waiting also when ESPN cannot be read", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    world({ atp: atpWith("184503", "in", [[0, 0]]) }, (url) => url.hostname === "ntfy.sh");
    await runCron("2026-08-24T20:01:00Z");
    // Kept off the test's output, where a line a run logs as it ends can hold up the test runner.
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    const { texts } = world({ atp }, (url) => url.hostname !== "ntfy.sh");
    await runCron("2026-08-24T20:02:00Z");
    expect(texts()).toEqual([[`Underway: Sebastian Gorzny v Cruz Hewitt`, TOURNAMENT]]);
    expect(log).toHaveBeenCalledWith(expect.stringContaining("scoreboards not read"));
  });

  it("with ntfy down, retries after growing pauses and writes only when it tried", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    const writes = countWrites(TOURS.flatMap((tour) => [`snapshot:${tour}`, `outbox:${tour}`]));
    const tries: number[] = [];
    let run = 0;
    network((url) => {
      if (url.hostname === "ntfy.sh") {
        tries.push(run);
        return jsonResponse({ error: "down" }, 503);
      }
      return jsonResponse(
        url.pathname.includes("/atp/") ? atpWith("184503", "in", [[2, 2]]) : { events: [] },
      );
    });
    const perRun: number[] = [];
    for (run = 1; run <= 10; run++) {
      const before = writes.count();
      await runCron(`2026-08-24T20:${String(run).padStart(2, "0")}:00Z`);
      perRun.push(writes.count() - before);
    }
    expect(tries).toEqual([1, 2, 4, 8]);
    // The start and its alert, then the failed try; after that one write per try.
    expect(perRun).toEqual([3, 1, 0, 1, 0, 0, 0, 1, 0, 0]);

    // Back up: the alert still holds, and goes out at its next turn.
    const { texts } = world({ atp: atpWith("184503", "in", [[3, 2]]) });
    for (run = 11; run <= 16; run++) await runCron(`2026-08-24T20:${run}:00Z`);
    expect(texts()).toEqual([[`Underway: Sebastian Gorzny v Cruz Hewitt`, TOURNAMENT]]);
  });

  it("keeps each run within the free plan's 50 requests, sending the rest next run", async () => {
    const players = (tour: Tour) => Array.from({ length: 50 }, (_, i) => `${tour} Player ${i}`);
    await follow(TOURS.flatMap(players));
    const many = (phase: "pre" | "in") => ({
      atp: matchesOfPlayers(players("atp"), phase, "atp"),
      wta: matchesOfPlayers(players("wta"), phase, "wta"),
    });
    // A run's requests: its tour's scoreboard and its players' alerts.
    const perRun = ({ espn, messages }: ReturnType<typeof world>) =>
      TOURS.map(
        (tour) =>
          espn.filter((r) => r.url.includes(`/${tour}/`)).length +
          messages.filter((m) => m.title.includes(`${tour} Player`)).length,
      );
    world(many("pre"));
    await runCron("2026-08-24T20:00:00Z");
    const first = world(many("in"));
    await runCron("2026-08-24T20:01:00Z");
    // One scoreboard and 44 alerts each.
    expect(perRun(first)).toEqual([45, 45]);
    const second = world(many("in"));
    await runCron("2026-08-24T20:02:00Z");
    expect(perRun(second)).toEqual([7, 7]);
    const told = [...first.messages, ...second.messages].map((m) => m.title);
    expect(new Set(told).size).toBe(told.length);
    expect(told).toHaveLength(100);
  });

  it("drops an alert ntfy refused for good, and says so in the log", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    let attempts = 0;
    network((url) => {
      if (url.hostname === "ntfy.sh") {
        attempts++;
        return jsonResponse({ error: "forbidden" }, 403);
      }
      return jsonResponse(
        url.pathname.includes("/atp/") ? atpWith("184503", "in", [[0, 0]]) : { events: [] },
      );
    });
    for (let minute = 1; minute <= 5; minute++) await runCron(`2026-08-24T20:0${minute}:00Z`);
    expect(attempts).toBe(1);
    expect(log).toHaveBeenCalledWith(expect.stringContaining("403"));
  });

  it("drops a waiting alert once its match has moved on, and tells the new state", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    world({ atp: atpWith("184503", "in", [[0, 0]]) }, (url) => url.hostname === "ntfy.sh");
    await runCron("2026-08-24T20:01:00Z");
    const { texts } = world({
      atp: atpWith("184503", "in", [
        [6, 0, 0],
        [0, 0],
      ]),
    });
    await runCron("2026-08-24T20:02:00Z");
    await runCron("2026-08-24T20:03:00Z");
    expect(texts()).toEqual([["Sebastian Gorzny takes set 1", `6-0 0-0 · ${TOURNAMENT}`]]);
  });

  it("tells a match listed in both tours' feeds once, and no match of others", async () => {
    await follow(["Claire Liu"]);
    world({ atp });
    await runCron(NOW);
    const over = (document: unknown) => {
      const copy = structuredClone(document) as any;
      for (const event of copy.events)
        for (const grouping of event.groupings)
          for (const competition of grouping.competitions) {
            // Every live match ends, followed or not.
            if (competition.status.type.state !== "in") continue;
            competition.status.type = { ...competition.status.type, ...STATUS.post };
            for (const c of competition.competitors) c.winner = c.order === 2;
          }
      return copy;
    };
    const { texts } = world({ atp: over(atp), wta: over(wta) });
    await runCron(NOW);
    expect(texts()).toEqual([
      ["Heather Watson def. Claire Liu", "4-6 6-2 4-4 · US Open · Qualifying 1st Round"],
    ]);
  });

  it.each([
    ["phone alerts are off", { players: ["Sebastian Gorzny"], phoneAlerts: false }, {}],
    ["nobody is followed", { players: [], phoneAlerts: true }, {}],
    ["no topic is set", { players: ["Sebastian Gorzny"], phoneAlerts: true }, { NTFY_TOPIC: "" }],
  ])("does nothing when %s", async (_, follows, overrides) => {
    await call("/follows", { method: "PUT", body: JSON.stringify(follows) });
    const { espn, texts } = world({ atp: atpWith("184503", "pre", []) });
    await runCron(NOW, overrides);
    world({ atp: atpWith("184503", "in", [[0, 0]]) });
    await runCron(NOW, overrides);
    expect(espn).toEqual([]);
    expect(texts()).toEqual([]);
  });

  // Before runs went per tour, one run kept a snapshot and an outbox for both tours, which do not
  // tell which tour a match is of: here Gorzny's and Gibson's matches under way, Gibson's first
  // set told but not yet taken by ntfy, and the lease of a run the update cut off.
  it.each<[string, Tour[][]]>([
    ["ATP's run first", [["atp"], ["wta"]]],
    ["WTA's run first", [["wta"], ["atp"]]],
    ["both at once", [["atp", "wta"]]],
  ])("takes over what one run for both tours kept, %s", async (_, order) => {
    await follow(["Sebastian Gorzny", "Talia Gibson"]);
    const oneRun = {
      snapshot: {
        savedAt: Date.parse(NOW) / 1000,
        matches: {
          "184503": { state: "live", sets: 0, day: "20260824" },
          "182138": { state: "live", sets: 1, day: "20260824" },
        },
      },
      outbox: {
        "182138": {
          alert: { title: "Talia Gibson takes set 1", body: "" },
          tries: 1,
          retryAt: Date.parse(NOW),
        },
      },
      alertRun: { run: "cut off", until: Date.now() + 30_000 },
    };
    await runInDurableObject(relayOf(env), (_, state) => {
      for (const [key, value] of Object.entries(oneRun)) state.storage.kv.put(key, value);
    });
    const { texts } = world({
      atp: atpWith("184503", "in", [
        [6, 1, 0],
        [0, 0],
      ]),
      wta: wtaWith("182138", "in", [
        [6, 2, 0],
        [1, 1],
      ]),
    });
    const at = Date.parse("2026-08-24T20:01:00Z");
    for (const tours of order)
      await Promise.all(tours.map((tour) => relayOf(env).runAlerts(settingsOf(env), at, tour)));
    await runCron("2026-08-24T20:02:00Z");
    expect(texts().map(([title]) => title)).toEqual(
      expect.arrayContaining(["Sebastian Gorzny takes set 1", "Talia Gibson takes set 1"]),
    );
    expect(texts()).toHaveLength(2);
    for (const key of Object.keys(oneRun)) expect(await stored(key), key).toBeNull();
    // Each tour keeps only its own match, once the other tour has found the other one.
    const day = "20260824";
    expect((await snapshot("atp")) as any).toEqual({
      savedAt: expect.any(Number),
      matches: { "184503": { state: "live", sets: 1, day } },
    });
    expect((await snapshot("wta")) as any).toEqual({
      savedAt: expect.any(Number),
      matches: { "182138": { state: "live", sets: 1, day } },
    });
  });

  it("starts silent again when alerts are switched back on", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron(NOW);
    await follow(["Sebastian Gorzny"], false);
    await runCron(NOW);
    await follow(["Sebastian Gorzny"], true);

    // What happened while alerts were off is not told afterwards.
    const resumed = world({
      atp: atpWith("184503", "in", [
        [6, 1, 0],
        [0, 0],
      ]),
    });
    await runCron(NOW);
    expect(resumed.texts()).toEqual([]);
    const next = world({
      atp: atpWith(
        "184503",
        "post",
        [
          [6, 1, 0],
          [6, 0, 0],
        ],
        0,
      ),
    });
    await runCron(NOW);
    expect(next.texts()).toEqual([
      ["Sebastian Gorzny def. Cruz Hewitt", `6-1 6-0 · ${TOURNAMENT}`],
    ]);
  });
});

describe("phone alerts across restarts", () => {
  const PLAYERS = ["Ann One", "Bea Two", "Cat Three"];
  const START = Date.parse("2026-08-24T20:00:00Z");
  beforeEach(async () => {
    await follow(PLAYERS);
    // The silent first run.
    world({ atp: matchesOfPlayers(PLAYERS, "pre") });
    await runCron(new Date(START).toISOString());
  });

  // ESPN serving the three players' matches under way, ntfy taking every message. Every storage
  // call and outbound request of a run is a step; after step `stop` the object is gone: its
  // storage calls fail and its requests never leave, and the answer to a request made at that
  // step never comes back, though ntfy took the message.
  function stoppable(stop = Infinity) {
    let step = 0;
    const gone = () => new Error("the object was restarted");
    const told: string[] = [];
    network((url, request) => {
      if (++step > stop) throw gone();
      let answer = jsonResponse(matchesOfPlayers(PLAYERS, "in"));
      if (url.hostname === "ntfy.sh") {
        told.push(JSON.parse(request.body).title);
        answer = jsonResponse({ id: "x" });
      }
      if (step === stop) throw gone();
      return answer;
    });
    // One run inside the object, with `clock` as its wall clock.
    const run = (minute: number, clock: number) =>
      runInDurableObject(relayOf(env), async (_, state) => {
        const stopping = () => {
          if (++step > stop) throw gone();
        };
        const storage = kvStorage(state.storage.kv, { get: stopping, put: stopping });
        const now = START + minute * 60_000;
        const run = runAlerts(settingsOf(env), storage, "atp", now, readFollowed, () => clock);
        await run.catch((e) => {
          if (step <= stop) throw e;
        });
      });
    return { run, told, steps: () => step };
  }

  // ESPN lists each player second.
  const STARTS = PLAYERS.map((p, i) => `Underway: Opponent ${i} v ${p}`);

  // What one run for both tours kept before runs went per tour, as it stored it: Ann One's
  // match under way with its alert waiting (ntfy had refused it), the others not yet started,
  // and the lease of a run the update cut off.
  const ONE_RUN = {
    snapshot: {
      savedAt: START / 1000,
      matches: {
        m0: { state: "live", sets: 0, day: "20260824" },
        m1: { state: "scheduled", sets: 0, day: "20260824" },
        m2: { state: "scheduled", sets: 0, day: "20260824" },
      },
    },
    outbox: { m0: { alert: { title: STARTS[0], body: "" }, tries: 1, retryAt: START } },
    alertRun: { run: "cut off", until: START + 90_000 },
  };
  const asBeforeTheUpgrade = () =>
    runInDurableObject(relayOf(env), (_, state) => {
      const { kv } = state.storage;
      for (const tour of TOURS) for (const key of ["snapshot:", "outbox:"]) kv.delete(key + tour);
      for (const [key, value] of Object.entries(ONE_RUN)) kv.put(key, value);
    });
  const waitingTitles = async () =>
    [await stored("outbox"), await stored("outbox:atp")].flatMap((outbox) =>
      Object.values((outbox as Record<string, any>) ?? {}).map((o) => o.alert.title),
    );

  const STOPS = 27;
  it.each(
    ["", " of the first run after the upgrade"].flatMap((upgrade) =>
      Array.from({ length: STOPS }, (_, i) => [i, upgrade] as const),
    ),
  )(
    "stopped after step %i%s, then run again: every alert is sent, only one under way twice",
    async (stop, upgrade) => {
      if (upgrade) await asBeforeTheUpgrade();
      const stopped = stoppable(stop);
      await stopped.run(1, START + 60_000);
      // The table reaches past the last step of a whole run.
      if (stop === STOPS - 1) expect(stopped.steps()).toBeLessThan(stop);
      const waiting = await waitingTitles();
      const underWay = stopped.told.filter((t) => waiting.includes(t));

      // The next run, once a lease the stopped one left has run out.
      const next = stoppable();
      await next.run(2, START + 60_000 + LEASE_MS + 1000);
      const told = [...stopped.told, ...next.told];
      expect([...new Set(told)].sort()).toEqual(STARTS);
      const twice = told.filter((title, i) => told.indexOf(title) !== i);
      for (const title of twice) expect(underWay).toContain(title);
      expect(new Set(twice).size).toBe(twice.length);
      expect(await waitingTitles()).toEqual([]);
      expect(await stored("snapshot")).toBeNull();
    },
  );

  it("lets no other run in while one holds the lease, also after a restart", async () => {
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const espn: string[] = [];
    network(async (url) => {
      if (url.hostname === "ntfy.sh") return jsonResponse({});
      espn.push(url.href);
      if (espn.length <= 2) await held;
      return jsonResponse(matchesOfPlayers(PLAYERS, "in"));
    });
    const first = runCron(NOW).catch(() => "stopped");
    await vi.waitFor(() => expect(espn).toHaveLength(2));
    await runCron(NOW);
    expect(espn).toHaveLength(2);
    await abortAllDurableObjects();
    await runCron(NOW);
    expect(espn).toHaveLength(2);
    release();
    await first;

    // A lease left behind runs out.
    const later = stoppable();
    await later.run(3, Date.now() + LEASE_MS + 1000);
    expect(later.told).toHaveLength(3);
  });

  it("sends nothing when alerts are switched off while the scoreboards are read", async () => {
    const told: string[] = [];
    let asked = 0;
    let switched!: () => void;
    const off = new Promise<void>((resolve) => (switched = resolve));
    network(async (url, request) => {
      if (url.hostname === "ntfy.sh") {
        told.push(JSON.parse(request.body).title);
        return jsonResponse({});
      }
      // Once each tour's run is reading its scoreboard.
      if (++asked === TOURS.length) {
        await call("/follows", { method: "PATCH", body: '{"phoneAlerts":false}' });
        switched();
      }
      await off;
      return jsonResponse(matchesOfPlayers(PLAYERS, "in"));
    });
    await runCron(NOW);
    expect(asked).toBe(TOURS.length);
    expect(told).toEqual([]);
    for (const tour of TOURS) {
      expect(await snapshot(tour)).toBeNull();
      expect(await stored(`outbox:${tour}`)).toBeNull();
    }
  });

  it("sends a run's alerts at once, and keeps only the one ntfy did not take", async () => {
    let open = 0;
    let most = 0;
    vi.spyOn(console, "error").mockImplementation(() => {});
    network(async (url, request) => {
      if (url.hostname !== "ntfy.sh") return jsonResponse(matchesOfPlayers(PLAYERS, "in"));
      most = Math.max(most, ++open);
      await new Promise((resolve) => setTimeout(resolve, 20));
      open--;
      const refused = JSON.parse(request.body).title.includes("Bea Two");
      return jsonResponse({}, refused ? 503 : 200);
    });
    await runCron(NOW);
    expect(most).toBe(3);
    const outbox = (await stored("outbox:atp")) as any;
    expect(Object.values(outbox).map((o: any) => [o.alert.title, o.tries])).toEqual([
      ["Underway: Opponent 1 v Bea Two", 1],
    ]);
  });
});

describe("ntfy", () => {
  const ALERT = { title: "Rallyline", body: "test" };

  it.each([
    ["a token", "tk_secret", "Bearer tk_secret"],
    ["a token with a newline", "tk_secret\n", "Bearer tk_secret"],
    ["no token", undefined, null],
    ["a blank token", " ", null],
  ])("publishes to ntfy with %s", async (_, token, header) => {
    await follow(["Sebastian Gorzny"]);
    let board = atpWith("184503", "pre", []);
    const sent = network((url) => jsonResponse(url.hostname === "ntfy.sh" ? {} : board));
    const env = { NTFY_TOKEN: token };
    await runCron(NOW, env);
    board = atpWith("184503", "in", [[0, 0]]);
    await runCron(NOW, env);
    await call("/alerts/test", { method: "POST", env });
    const published = sent.filter((r) => new URL(r.url).hostname === "ntfy.sh");
    expect(published.map((r) => r.headers.get("Authorization"))).toEqual([header, header]);
  });

  it("never shows the token, whatever ntfy answers", async () => {
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    network(() => jsonResponse({ error: "token tk_secret is not allowed here" }, 403));
    const env = { NTFY_TOKEN: "tk_secret" };
    const answer = await (await call("/alerts/test", { method: "POST", env })).text();
    expect(answer).toContain("not allowed here");
    await follow(["Sebastian Gorzny"]);
    network((url) => jsonResponse(url.hostname === "ntfy.sh" ? { error: "tk_secret" } : atp, 403));
    await runCron(NOW, env);
    const follows = await (await call("/follows", { env })).text();
    for (const text of [answer, follows, JSON.stringify(log.mock.calls)])
      expect(text).not.toContain("tk_secret");
  });

  it("shows ntfy's own words when it limits the test alert", async () => {
    const limit =
      "limit reached: too many requests; " +
      "increase your limits with a paid plan, see https://ntfy.sh";
    network(() => jsonResponse({ code: 42901, http: 429, error: limit }, 429));
    const response = await call("/alerts/test", { method: "POST" });
    expect(response.status).toBe(502);
    expect(await response.json()).toEqual({
      error: `The alert could not be sent: ntfy answered 429: ${limit}`,
    });
  });

  it("gives up on an ntfy that does not answer", async () => {
    network(
      (_, request) =>
        new Promise((_, reject) =>
          request.signal.addEventListener("abort", () => reject(request.signal.reason)),
        ),
    );
    await expect(publish({}, "court-7", ALERT, 50)).rejects.toThrow(
      "ntfy did not answer within 0.05 s",
    );
  });
});
