import { beforeEach, describe, expect, it, vi } from "vitest";
import { alertText } from "../src/alerttexts";
import { matchesOf, type Match } from "../src/scoreboard";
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
  ): Match => ({
    id: "1",
    state: "finished",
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
      "a start without tournament or round",
      { kind: "started" } as const,
      match(side("Ann One", [], []), side("Bea Two", [], []), undefined, ""),
      { title: "Underway: Ann One v Bea Two", body: "" },
    ],
  ])("words %s as the app does", (_, event, m, expected) => {
    expect(alertText(event, m)).toEqual(expected);
  });
});

// The Winston-Salem match 184503 (Sebastian Gorzny on side 0, Cruz Hewitt on side 1) at the
// given phase; sets are [Gorzny, Hewitt, winner of the set, tiebreak points of each].
type SetLine = [number, number, (0 | 1)?, [number, number]?];
function atpWith(id: string, state: "pre" | "in" | "post", sets: SetLine[], winner?: 0 | 1) {
  const document = structuredClone(atp) as any;
  for (const event of document.events)
    for (const grouping of event.groupings)
      for (const competition of grouping.competitions) {
        if (competition.id !== id) continue;
        competition.status.type.state = state;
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

const follow = async (players: string[], phoneAlerts = true) =>
  call("/follows", { method: "PUT", body: JSON.stringify({ players, phoneAlerts }) });
const snapshot = () => stored("snapshot");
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
  // still be running.
  it.each([
    ["2026-08-24T20:00:00Z", ["20260824"]],
    ["2026-08-24T00:30:00Z", ["20260823"]],
    ["2026-08-24T08:30:00Z", ["20260823", "20260824"]],
    ["2026-08-24T10:00:00Z", ["20260824"]],
    ["2026-01-20T04:30:00Z", ["20260119"]],
    ["2026-01-20T05:30:00Z", ["20260119", "20260120"]],
  ])("at %s reads the scoreboards of %j, one day per request", async (at, days) => {
    const { espn } = world({ atp });
    await runCron(at);
    expect(espn.map((r) => r.url).sort()).toEqual(
      ["atp", "wta"].flatMap((tour) => days.map((d) => `${ESPN}/${tour}/scoreboard?dates=${d}`)),
    );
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
      (url: URL) => url.pathname.startsWith("/apis/") && url.pathname.includes("/wta/"),
    ],
    [
      "ESPN cannot be reached",
      (url: URL) => {
        if (url.pathname.includes("/wta/")) throw new Error("connection reset");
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

  it("with ntfy down, retries after growing pauses and writes at most once a run", async () => {
    world({ atp: atpWith("184503", "pre", []) });
    await runCron("2026-08-24T20:00:00Z");
    const writes = countWrites();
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
    expect(perRun.every((n) => n <= 1)).toBe(true);
    expect(writes.count()).toBe(4);

    // Back up: the alert still holds, and goes out at its next turn.
    const { texts } = world({ atp: atpWith("184503", "in", [[3, 2]]) });
    for (run = 11; run <= 16; run++) await runCron(`2026-08-24T20:${run}:00Z`);
    expect(texts()).toEqual([[`Underway: Sebastian Gorzny v Cruz Hewitt`, TOURNAMENT]]);
  });

  it("keeps within the free plan's 50 requests a run, sending the rest next run", async () => {
    const players = Array.from({ length: 50 }, (_, i) => `Player ${i}`);
    await follow(players);
    const many = (state: "pre" | "in") => {
      const document = structuredClone(atp) as any;
      const template = document.events[0].groupings[0].competitions[0];
      document.events[0].groupings[0].competitions = players.map((name, i) => {
        const c = structuredClone(template);
        c.id = `m${i}`;
        c.status.type.state = state;
        c.competitors[0].athlete.displayName = name;
        c.competitors[1].athlete.displayName = `Opponent ${i}`;
        for (const competitor of c.competitors) competitor.linescores = [];
        return c;
      });
      document.events = [document.events[0]];
      return document;
    };
    world({ atp: many("pre") });
    await runCron("2026-08-24T20:00:00Z");
    const first = world({ atp: many("in") });
    await runCron("2026-08-24T20:01:00Z");
    // Two scoreboards and 43 alerts.
    expect(first.espn.length + first.messages.length).toBe(45);
    const second = world({ atp: many("in") });
    await runCron("2026-08-24T20:02:00Z");
    expect(second.messages).toHaveLength(7);
    const told = [...first.messages, ...second.messages].map((m) => m.title).sort();
    expect(new Set(told).size).toBe(50);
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
            competition.status.type.state = "post";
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
