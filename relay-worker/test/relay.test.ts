import { env } from "cloudflare:workers";
import {
  abortAllDurableObjects,
  createExecutionContext,
  waitOnExecutionContext,
} from "cloudflare:test";
import { describe, expect, it, vi } from "vitest";
import worker from "../src/index";
import atp from "./fixtures/atp-2026-08-24.json";
import { call, countWrites, jsonResponse, network, stored, TOKEN } from "./support";

const ESPN = "https://site.api.espn.com/apis/site/v2/sports/tennis";
const LTA = "https://livetennisapi.com/api/public/v1";
const SCOREBOARD = "/espn/atp/scoreboard?dates=20260817-20260831";
const LIVE = "/lta/matches?status=live&limit=200";
const atpText = JSON.stringify(atp);

// Every path of the relay, with the method the app uses on it.
const paths: [string, string][] = [
  ["GET", SCOREBOARD],
  ["GET", LIVE],
  ["GET", "/lta/usage"],
  ["GET", "/follows"],
  ["PUT", "/follows"],
  ["PATCH", "/follows"],
  ["POST", "/alerts/test"],
  ["GET", "/nowhere"],
];
const body = (method: string) =>
  method === "PUT" || method === "PATCH" ? '{"phoneAlerts":true}' : undefined;

describe("token", () => {
  it.each(paths)("%s %s is refused without the right bearer token", async (method, path) => {
    const sent = network(() => jsonResponse({}));
    const attempts = [
      { token: null },
      { token: "wrong" },
      { token: TOKEN.toUpperCase() },
      { token: `${TOKEN}x` },
      { token: TOKEN.slice(0, -1) },
      { authorization: `Basic ${TOKEN}` },
      { authorization: TOKEN },
    ];
    for (const attempt of attempts) {
      const response = await call(path, { method, body: body(method), ...attempt });
      expect(response.status, JSON.stringify(attempt)).toBe(401);
      expect(response.headers.get("Content-Type")).toBe("application/json");
      expect(await response.json()).toEqual({ error: expect.any(String) });
    }
    expect(sent).toEqual([]);
    expect(await stored("follows")).toBeNull();
  });

  it("lets the right token through", async () => {
    expect((await call("/follows")).status).toBe(200);
  });

  it.each([undefined, ""])(
    "with RELAY_TOKEN %j every path answers 500, token or not",
    async (secret) => {
      const sent = network(() => jsonResponse({}));
      for (const [method, path] of paths)
        for (const token of [TOKEN, "", null]) {
          const response = await call(path, {
            method,
            body: body(method),
            token,
            env: { RELAY_TOKEN: secret },
          });
          expect(response.status).toBe(500);
          expect(await response.json()).toEqual({ error: "RELAY_TOKEN is not set" });
        }
      expect(sent).toEqual([]);
    },
  );
});

describe("ESPN forwarding", () => {
  it("relays the scoreboard unchanged and keeps the relay token to itself", async () => {
    const sent = network(
      () =>
        new Response(atpText, { headers: { "Content-Type": "application/json;charset=UTF-8" } }),
    );
    const response = await call(SCOREBOARD);
    expect(response.status).toBe(200);
    expect(response.headers.get("Content-Type")).toBe("application/json;charset=UTF-8");
    expect(await response.text()).toBe(atpText);
    expect(sent.map((r) => r.url)).toEqual([`${ESPN}/atp/scoreboard?dates=20260817-20260831`]);
    expect(sent[0].headers.get("Authorization")).toBeNull();
  });

  it("goes to ESPN_BASE when set", async () => {
    const sent = network(() => jsonResponse({}));
    await call("/espn/wta/scoreboard?dates=20260824", {
      env: { ESPN_BASE: "http://127.0.0.1:9/espn/" },
    });
    expect(sent.map((r) => r.url)).toEqual([
      "http://127.0.0.1:9/espn/wta/scoreboard?dates=20260824",
    ]);
  });

  it.each([
    [404, "text/html", "<h1>gone</h1>"],
    [500, "application/json", '{"code":500}'],
    [503, "text/plain", "busy"],
  ])(
    "relays status %i with its body and type, and shares none of it",
    async (status, type, text) => {
      const sent = network(() => new Response(text, { status, headers: { "Content-Type": type } }));
      for (let i = 0; i < 2; i++) {
        const response = await call(SCOREBOARD);
        expect(response.status).toBe(status);
        expect(response.headers.get("Content-Type")).toBe(type);
        expect(await response.text()).toBe(text);
      }
      expect(sent).toHaveLength(2);
    },
  );

  it("answers identical requests from the cache for 20 seconds", async () => {
    let served = 0;
    const sent = network(() => jsonResponse({ served: ++served }));
    const first = await call(SCOREBOARD);
    const again = await call(SCOREBOARD);
    // The same request as the app's, with parameters the relay does not pass on.
    const padded = await call("/espn/atp/scoreboard?limit=1&dates=20260817-20260831");
    expect(await first.json()).toEqual({ served: 1 });
    expect(await again.json()).toEqual({ served: 1 });
    expect(await padded.json()).toEqual({ served: 1 });
    expect(again.headers.get("Cache-Control")).toBe("private, no-store");
    expect(sent).toHaveLength(1);

    // Another tour or another window is another document.
    expect(await (await call("/espn/wta/scoreboard?dates=20260817-20260831")).json()).toEqual({
      served: 2,
    });
    expect(await (await call("/espn/atp/scoreboard?dates=20260818-20260901")).json()).toEqual({
      served: 3,
    });
  });

  // The answer to a request, as soon as the Worker gives it, before what it left running ends.
  const started = (path: string) => {
    const ctx = createExecutionContext();
    const request = new Request(`https://relay.test${path}`, {
      headers: { Authorization: `Bearer ${TOKEN}` },
    });
    const answer = worker.fetch(request as any, env, ctx);
    return { answer, done: () => waitOnExecutionContext(ctx) };
  };
  const encoded = new TextEncoder().encode(atpText);
  // ESPN's answer of stated length: its first kilobyte at once, the rest once `rest` resolves,
  // or a failure instead.
  const held = (rest: Promise<"rest" | "fail">) =>
    new ReadableStream<Uint8Array>({
      async start(controller) {
        controller.enqueue(encoded.slice(0, 1024));
        if ((await rest) === "fail") return controller.error(new Error("connection reset"));
        controller.enqueue(encoded.slice(1024));
        controller.close();
      },
    });

  it("passes a scoreboard of stated length on as it comes, and keeps it once whole", async () => {
    let release!: (how: "rest") => void;
    const sent = network(
      () =>
        new Response(held(new Promise((resolve) => (release = resolve))), {
          headers: { "Content-Type": "application/json", "Content-Length": `${encoded.length}` },
        }),
    );
    const { answer, done } = started(SCOREBOARD);
    const early = await Promise.race([answer, new Promise((r) => setTimeout(r, 1000, "held"))]);
    expect(early).toBeInstanceOf(Response);
    const reader = (early as Response).body!.getReader();
    const chunks = [(await reader.read()).value!];
    expect(chunks[0]).toEqual(encoded.slice(0, 1024));
    release("rest");
    for (let read = await reader.read(); !read.done; read = await reader.read())
      chunks.push(read.value);
    expect(await new Blob(chunks).text()).toBe(atpText);
    await done();

    expect(await (await call(SCOREBOARD)).text()).toBe(atpText);
    expect(sent).toHaveLength(1);
  });

  it("keeps no copy of a scoreboard cut short", async () => {
    const sent = network(
      () =>
        new Response(held(Promise.resolve("fail")), {
          headers: { "Content-Type": "application/json", "Content-Length": `${encoded.length}` },
        }),
    );
    const { answer, done } = started(SCOREBOARD);
    await expect((await answer).text()).rejects.toThrow();
    await done();
    network(() => jsonResponse(atp));
    expect(await (await call(SCOREBOARD)).text()).toBe(atpText);
    expect(sent).toHaveLength(1);
  });

  it("answers 502 when ESPN cannot be reached", async () => {
    network(() => {
      throw new Error("connection refused");
    });
    const response = await call(SCOREBOARD);
    expect(response.status).toBe(502);
    expect(await response.json()).toEqual({ error: expect.stringContaining("connection refused") });
  });
});

describe("Live Tennis API forwarding", () => {
  it.each([LIVE, "/lta/usage"])(
    "sends %s with the relay's key and not the relay token",
    async (path) => {
      const sent = network(() => jsonResponse({ data: [] }));
      const response = await call(path);
      expect(response.status).toBe(200);
      expect(await response.json()).toEqual({ data: [] });
      expect(sent.map((r) => r.url)).toEqual([LTA + path.slice("/lta".length)]);
      expect(sent[0].headers.get("X-API-Key")).toBe("lta-key");
      expect(sent[0].headers.get("Authorization")).toBeNull();
    },
  );

  it.each([
    [401, {}],
    [403, {}],
    [429, { "Retry-After": "120" }],
  ])("relays status %i unchanged", async (status, headers: Record<string, string>) => {
    network(
      () =>
        new Response('{"error":"no"}', {
          status,
          headers: { "Content-Type": "application/json", ...headers },
        }),
    );
    for (const path of [LIVE, "/lta/usage"]) {
      const response = await call(path);
      expect(response.status).toBe(status);
      expect(await response.json()).toEqual({ error: "no" });
      expect(response.headers.get("Retry-After")).toBe(headers["Retry-After"] ?? null);
    }
  });

  it.each([
    [undefined, 1],
    ["5", 1],
    ["0", 3],
  ])("with LTA_SHARE_SECONDS %j three calls for live matches cost %i", async (share, fetches) => {
    const sent = network(() => jsonResponse({ data: [] }));
    for (let i = 0; i < 3; i++) {
      const response = await call(LIVE, { env: { LTA_SHARE_SECONDS: share } });
      expect(await response.json()).toEqual({ data: [] });
    }
    expect(sent).toHaveLength(fetches);
  });

  it("shares the live-scores answer also after the object was restarted", async () => {
    const sent = network(() => jsonResponse({ data: ["m"] }));
    expect(await (await call(LIVE)).json()).toEqual({ data: ["m"] });
    await abortAllDurableObjects();
    expect(await (await call(LIVE)).json()).toEqual({ data: ["m"] });
    expect(sent).toHaveLength(1);
  });

  it("reads the usage afresh every time", async () => {
    const sent = network(() => jsonResponse({ tier: "free" }));
    await call("/lta/usage");
    await call("/lta/usage");
    expect(sent).toHaveLength(2);
  });

  // Its own status, so that the app tells it from a key the service rejected (401, 403).
  it.each([undefined, " "])("without a key (%j) answers 501 and calls nobody", async (key) => {
    const sent = network(() => jsonResponse({}));
    for (const path of [LIVE, "/lta/usage"]) {
      const response = await call(path, { env: { LIVE_TENNIS_API_KEY: key } });
      expect(response.status).toBe(501);
      expect(await response.json()).toEqual({
        error: "This relay has no Live Tennis API key (LIVE_TENNIS_API_KEY)",
      });
    }
    expect(sent).toEqual([]);
  });
});

describe("confinement", () => {
  it.each([
    "/espn",
    "/espn/",
    "/espn/atp",
    "/espn/atp/news",
    "/espn/nba/scoreboard",
    "/espn/atp/scoreboard/",
    "/espn/atp/scoreboard/extra",
    "/espn/atp/scoreboard%2F..%2F..%2Fnews",
    "/espn//site.example/atp/scoreboard",
    "/lta",
    "/lta/",
    "/lta/matches/1",
    "/lta/players",
    "/lta/usage/history",
    "/",
    "/follows/x",
    "/alerts",
  ])("%s is not forwarded", async (path) => {
    const sent = network(() => jsonResponse({}));
    const response = await call(path);
    expect(response.status).toBe(404);
    expect(await response.json()).toEqual({ error: "Not found" });
    expect(sent).toEqual([]);
  });

  it.each([
    [
      "/espn/atp/scoreboard?dates=20260824&limit=1000&apikey=x",
      `${ESPN}/atp/scoreboard?dates=20260824`,
    ],
    ["/espn/atp/scoreboard?groups=9", `${ESPN}/atp/scoreboard`],
    [`${LIVE}&api_key=other&include=all`, `${LTA}/matches?status=live&limit=200`],
    ["/lta/matches?limit=200&status=live", `${LTA}/matches?status=live&limit=200`],
    ["/lta/usage?status=live", `${LTA}/usage`],
  ])("%s passes on only the listed parameters", async (path, upstream) => {
    const sent = network(() => jsonResponse({}));
    await call(path);
    expect(sent.map((r) => r.url)).toEqual([upstream]);
  });

  it.each(["POST", "PUT", "DELETE"])("%s on a forwarded path is refused", async (method) => {
    const sent = network(() => jsonResponse({}));
    for (const path of [SCOREBOARD, LIVE, "/lta/usage"]) {
      const response = await call(path, { method });
      expect(response.status).toBe(405);
    }
    expect(sent).toEqual([]);
  });
});

describe("follows", () => {
  const put = (body: string, env = {}) => call("/follows", { method: "PUT", body, env });
  const patch = (body: unknown) =>
    call("/follows", { method: "PATCH", body: JSON.stringify(body) });
  const record = () => stored("follows");
  const current = async () => (await call("/follows")).json<any>();

  it("starts empty and names the topic only when one is set", async () => {
    expect(await (await call("/follows")).json()).toStrictEqual({
      players: [],
      updatedAt: 0,
      phoneAlerts: false,
      ntfyTopic: "court-7",
    });
    for (const topic of [undefined, ""]) {
      const record = await (await call("/follows", { env: { NTFY_TOPIC: topic } })).json();
      expect(record).toStrictEqual({ players: [], updatedAt: 0, phoneAlerts: false });
    }
  });

  it("replaces what a PUT names and leaves the rest alone", async () => {
    const players = await (await put('{"players":["Claire Liu","Sebastian Gorzny"]}')).json<any>();
    expect(players).toMatchObject({
      players: ["Claire Liu", "Sebastian Gorzny"],
      phoneAlerts: false,
    });

    const alerts = await (await put('{"phoneAlerts":true}')).json<any>();
    expect(alerts).toMatchObject({
      players: ["Claire Liu", "Sebastian Gorzny"],
      phoneAlerts: true,
    });

    const both = await (await put('{"players":[],"phoneAlerts":false,"other":1}')).json<any>();
    expect(both).toMatchObject({ players: [], phoneAlerts: false, ntfyTopic: "court-7" });

    expect(await (await call("/follows")).json()).toStrictEqual(both);
    // The topic comes from the configuration, never from storage.
    expect(await record()).toStrictEqual({
      players: [],
      updatedAt: both.updatedAt,
      phoneAlerts: false,
    });
  });

  it("stamps every change later than the one before, and only changes", async () => {
    const stamps = [];
    for (const change of [
      '{"players":["A"]}',
      '{"players":["A","B"]}',
      '{"phoneAlerts":true}',
      '{"players":["B","A"]}',
    ])
      stamps.push((await (await put(change)).json<any>()).updatedAt);
    for (let i = 1; i < stamps.length; i++) expect(stamps[i]).toBeGreaterThan(stamps[i - 1]);
    expect(stamps[0]).toBeGreaterThanOrEqual(Math.floor(Date.now() / 1000) - 5);

    for (const same of ["{}", '{"players":["B","A"]}', '{"phoneAlerts":true}'])
      expect((await (await put(same)).json<any>()).updatedAt).toBe(stamps[3]);
  });

  const names = (count: number) => Array.from({ length: count }, (_, i) => `P${i}`);
  it.each([
    ["PUT", "not JSON", "players: A"],
    ["PUT", "empty", ""],
    ["PUT", "a list", '["A"]'],
    ["PUT", "null", "null"],
    ["PUT", "a text", '"A"'],
    ["PUT", "players as text", '{"players":"A"}'],
    ["PUT", "a number as name", '{"players":["A",1]}'],
    ["PUT", "null as name", '{"players":[null]}'],
    ["PUT", "phoneAlerts as text", '{"phoneAlerts":"true"}'],
    ["PUT", "phoneAlerts as number", '{"phoneAlerts":1}'],
    ["PUT", "a good list with a bad switch", '{"players":["A"],"phoneAlerts":null}'],
    ["PUT", "501 names", JSON.stringify({ players: names(501) })],
    ["PUT", "a 201-character name", JSON.stringify({ players: ["x".repeat(201)] })],
    ["PATCH", "not JSON", "add: A"],
    ["PATCH", "a list", '["A"]'],
    ["PATCH", "add as text", '{"add":"A"}'],
    ["PATCH", "a number to remove", '{"remove":["A",1]}'],
    ["PATCH", "a good add with a bad remove", '{"add":["A"],"remove":"Kept"}'],
    ["PATCH", "a good add with a bad switch", '{"add":["A"],"phoneAlerts":"false"}'],
    ["PATCH", "a whole list, which only PUT replaces", '{"players":["A"]}'],
    ["PATCH", "501 names to add", JSON.stringify({ add: names(501) })],
    ["PATCH", "501 names to remove", JSON.stringify({ remove: names(501) })],
    ["PATCH", "a 201-character name", JSON.stringify({ remove: ["x".repeat(201)] })],
    // The list holds one already: 500 more make 501.
    ["PATCH", "names beyond 500 in all", JSON.stringify({ add: names(500) })],
  ])("%s refuses %s with 400 and writes nothing", async (method, _, text) => {
    await put('{"players":["Kept"],"phoneAlerts":true}');
    const before = await record();
    const response = await call("/follows", { method, body: text });
    expect(response.status).toBe(400);
    expect(await response.json()).toEqual({ error: expect.any(String) });
    expect(await record()).toStrictEqual(before);
  });

  it("takes 500 names of 200 characters each", async () => {
    // Characters, not UTF-16 units: a name of 200 rackets is 400 units long.
    const players = Array.from(
      { length: 500 },
      (_, i) => `${i}` + (i % 2 ? "é" : "🎾").repeat(200 - `${i}`.length),
    );
    const response = await put(JSON.stringify({ players }));
    expect(response.status).toBe(200);
    expect((await response.json<any>()).players).toEqual(players);
  });

  it("answers other methods with 405 and the ones it takes", async () => {
    for (const method of ["DELETE", "POST"]) {
      const body = method === "POST" ? "{}" : undefined;
      const response = await call("/follows", { method, body });
      expect(response.status).toBe(405);
      expect(response.headers.get("Allow")).toBe("GET, PUT, PATCH");
    }
  });

  it("answers a PATCH as GET does, and one that changes nothing costs no write", async () => {
    await put('{"players":["A","B"],"phoneAlerts":true}');
    const changed = await patch({ add: ["C", "A", "C"], remove: ["B"] });
    expect(changed.status).toBe(200);
    const answer = await changed.json<any>();
    expect(answer).toStrictEqual(await current());
    expect(answer).toStrictEqual({
      players: ["A", "C"],
      updatedAt: expect.any(Number),
      phoneAlerts: true,
      ntfyTopic: "court-7",
    });

    const writes = countWrites();
    for (const same of [{}, { add: ["C"] }, { remove: ["Z"] }, { add: [], phoneAlerts: true }])
      expect(await (await patch(same)).json()).toStrictEqual(answer);
    expect(writes.count()).toBe(0);
  });

  // Each computer sends only what it changed: "+B -C" adds B and removes C, "alerts" switches
  // phone alerts on. The edits of one step go at once, the steps one after the other; the last
  // step of the last case is a computer's batch from a day offline.
  const edit = (text: string) => {
    const words = text.split(" ");
    const names = (sign: string) => words.filter((w) => w[0] === sign).map((w) => w.slice(1));
    const alerts = words.includes("alerts") ? { phoneAlerts: true } : {};
    return { add: names("+"), remove: names("-"), ...alerts };
  };
  it.each([
    ["adds at once", "A", [["+B", "+C"]], "A B C"],
    ["removes at once", "A B C", [["-A", "-C"]], "B"],
    ["the same remove at once", "A B", [["-B", "-B"]], "A"],
    ["the same add at once", "A", [["+B", "+B"]], "A B"],
    ["a switch and an add at once", "A", [["alerts", "+B"]], "A B alerts"],
    ["adds and removes at once", "A B", [["+X -A", "+Y -B"]], "X Y"],
    ["an add, then a remove of that player", "A", [["+B"], ["-B"]], "A"],
    ["a remove, then an add of that player", "A B", [["-B"], ["+B"]], "A B"],
    ["a player added and removed in one change", "A", [["+B +A -A -B"]], ""],
    ["a batch a day late", "A B", [["+C"], ["-A"], ["+D alerts"], ["+E -B"]], "C D E alerts"],
  ])("keeps every change of two computers: %s", async (_, start, steps, end) => {
    await put(JSON.stringify({ players: start.split(" "), phoneAlerts: false }));
    let stamp = (await current()).updatedAt;
    for (const step of steps) {
      const answers = await Promise.all(step.map(async (e) => (await patch(edit(e))).json<any>()));
      for (const answer of answers) {
        expect(answer.updatedAt).toBeGreaterThan(stamp);
        expect(new Set(answer.players).size).toBe(answer.players.length);
      }
      stamp = Math.max(...answers.map((a) => a.updatedAt));
    }
    const last = await current();
    const words = end ? end.split(" ") : [];
    expect([...last.players].sort()).toEqual(words.filter((w) => w !== "alerts"));
    expect(last.phoneAlerts).toBe(words.includes("alerts"));
    expect(last.updatedAt).toBe(stamp);
  });
});

describe("test alert", () => {
  it("sends one message to the topic", async () => {
    const sent = network(() => jsonResponse({ id: "m1" }));
    const response = await call("/alerts/test", { method: "POST" });
    expect(response.status).toBe(200);
    expect(await response.json()).toBeTypeOf("object");
    expect(sent).toHaveLength(1);
    expect(sent[0].url).toBe("https://ntfy.sh/");
    expect(sent[0].method).toBe("POST");
    expect(JSON.parse(sent[0].body)).toMatchObject({ topic: "court-7", title: "Rallyline" });
  });

  it("goes to NTFY_BASE when set", async () => {
    const sent = network(() => jsonResponse({}));
    await call("/alerts/test", { method: "POST", env: { NTFY_BASE: "http://127.0.0.1:9/ntfy/" } });
    expect(sent.map((r) => r.url)).toEqual(["http://127.0.0.1:9/ntfy/"]);
  });

  it.each([undefined, "", "  "])(
    "without a topic (%j) answers 409 and sends nothing",
    async (topic) => {
      const sent = network(() => jsonResponse({}));
      const response = await call("/alerts/test", { method: "POST", env: { NTFY_TOPIC: topic } });
      expect(response.status).toBe(409);
      expect(await response.json()).toEqual({ error: "NTFY_TOPIC is not set on the relay" });
      expect(sent).toEqual([]);
    },
  );

  it.each([
    ["answers 500", () => jsonResponse({ error: "down" }, 500)],
    ["answers 429", () => jsonResponse({ error: "limit" }, 429)],
    [
      "cannot be reached",
      () => {
        throw new Error("connection refused");
      },
    ],
  ])("answers 502 when ntfy %s", async (_, ntfy) => {
    network(ntfy);
    const response = await call("/alerts/test", { method: "POST" });
    expect(response.status).toBe(502);
    expect(await response.json()).toEqual({ error: expect.any(String) });
  });

  it("is sent with POST only", async () => {
    const sent = network(() => jsonResponse({}));
    expect((await call("/alerts/test")).status).toBe(405);
    expect(sent).toEqual([]);
  });
});

describe("one relay object", () => {
  it("keeps both of two overlapping changes, each with its own later stamp", async () => {
    for (let round = 0; round < 5; round++) {
      const [players, alerts] = await Promise.all([
        call("/follows", { method: "PUT", body: JSON.stringify({ players: [`P${round}`] }) }),
        call("/follows", { method: "PUT", body: JSON.stringify({ phoneAlerts: round % 2 === 0 }) }),
      ]);
      const [a, b] = [await players.json<any>(), await alerts.json<any>()];
      expect(a.updatedAt).not.toBe(b.updatedAt);
      const last = await (await call("/follows")).json<any>();
      expect(last).toMatchObject({ players: [`P${round}`], phoneAlerts: round % 2 === 0 });
      expect(last.updatedAt).toBe(Math.max(a.updatedAt, b.updatedAt));
    }
  });

  it("makes one upstream call for live matches however many computers ask at once", async () => {
    let release!: () => void;
    const held = new Promise<void>((resolve) => (release = resolve));
    const sent = network(async () => {
      await held;
      return jsonResponse({ data: ["m"] });
    });
    const answers = Promise.all(Array.from({ length: 4 }, () => call(LIVE)));
    // Give every request time to reach the object before the upstream answers.
    await new Promise((resolve) => setTimeout(resolve, 50));
    release();
    for (const response of await answers) {
      expect(response.status).toBe(200);
      expect(await response.json()).toEqual({ data: ["m"] });
    }
    expect(sent).toHaveLength(1);
  });

  it.each([
    [401, "{}"],
    [429, '{"error":"limit"}'],
    [500, "oops"],
    [502, "bad gateway"],
  ])("never keeps an upstream %i for the next computer", async (status, text) => {
    let calls = 0;
    const sent = network(() =>
      ++calls === 1 ? new Response(text, { status }) : jsonResponse({ data: [] }),
    );
    expect((await call(LIVE)).status).toBe(status);
    const next = await call(LIVE);
    expect(next.status).toBe(200);
    expect(await next.json()).toEqual({ data: [] });
    expect(sent).toHaveLength(2);
  });
});

describe("safety", () => {
  it.each([LIVE, "/lta/usage", SCOREBOARD])(
    "%s does not follow a redirect, so the key reaches no other host",
    async (path) => {
      const sent = network((url) =>
        url.hostname === "elsewhere.test"
          ? jsonResponse({ data: [] })
          : new Response(null, { status: 302, headers: { Location: "https://elsewhere.test/x" } }),
      );
      const response = await call(path);
      expect(response.status).toBe(502);
      expect(await response.json()).toEqual({ error: expect.stringContaining("redirect") });
      expect(sent.map((r) => new URL(r.url).hostname)).not.toContain("elsewhere.test");
      expect(sent).toHaveLength(1);
    },
  );

  it.each([LIVE, SCOREBOARD])(
    "%s passes on no upstream header but type and wait, and is never publicly cacheable",
    async (path) => {
      network(
        () =>
          new Response('{"data":[]}', {
            status: 200,
            headers: {
              "Content-Type": "application/json",
              "Set-Cookie": "session=abc; Path=/",
              "Cache-Control": "public, max-age=600",
              "X-Request-Id": "r1",
              Server: "upstream/1.0",
              "Access-Control-Allow-Origin": "*",
            },
          }),
      );
      // The first answer comes from upstream, the second from what the relay shares.
      for (let i = 0; i < 2; i++) {
        const response = await call(path);
        expect(response.status).toBe(200);
        expect([...response.headers.keys()].sort()).toEqual(["cache-control", "content-type"]);
        expect(response.headers.get("Cache-Control")).toBe("private, no-store");
      }
    },
  );

  it("answers its own errors and refusals as private too", async () => {
    for (const response of [
      await call("/follows"),
      await call("/nowhere"),
      await call("/follows", { token: "wrong" }),
    ])
      expect(response.headers.get("Cache-Control")).toBe("private, no-store");
  });

  // A body that records how much of it was read.
  function counted(chunks: number, size: number) {
    let pulled = 0;
    const stream = new ReadableStream<Uint8Array>({
      pull(controller) {
        if (pulled === chunks) return controller.close();
        pulled++;
        controller.enqueue(new Uint8Array(size).fill(0x20));
      },
    });
    return { stream, pulled: () => pulled };
  }

  const sendStream = (method: string, body: ReadableStream, headers = {}) =>
    worker.fetch(
      new Request("https://relay.test/follows", {
        method,
        headers: { Authorization: `Bearer ${TOKEN}`, ...headers },
        body,
      }) as any,
      env,
      createExecutionContext(),
    );

  it.each(["PUT", "PATCH"])("refuses a %s of too large a stated length unread", async (method) => {
    const body = counted(800, 64 * 1024);
    const length = { "Content-Length": String(800 * 64 * 1024) };
    const response = await sendStream(method, body.stream, length);
    expect(response.status).toBe(413);
    expect(body.pulled()).toBeLessThanOrEqual(1);
  });

  it.each(["PUT", "PATCH"])("stops reading a %s of no stated length", async (method) => {
    const body = counted(800, 64 * 1024); // 50 MB
    const response = await sendStream(method, body.stream);
    expect(response.status).toBe(413);
    expect(body.pulled()).toBeLessThan(40);
    expect(await stored("follows")).toBeNull();
  });

  it.each([
    ["of no stated length", {}],
    ["of a stated length", { "Content-Length": String(400 * 64 * 1024) }],
  ])("answers 502, reading little, for an upstream answer far too large, %s", async (_, length) => {
    let body = counted(0, 0);
    network(() => {
      body = counted(400, 64 * 1024); // 25 MB
      const headers = { "Content-Type": "application/json", ...length };
      return new Response(body.stream, { headers });
    });
    for (const path of [LIVE, SCOREBOARD]) {
      const response = await call(path);
      expect(response.status).toBe(502);
      expect(await response.json()).toEqual({ error: expect.stringContaining("too large") });
      expect(body.pulled()).toBeLessThanOrEqual(16 * 16 + 2);
    }
  });

  it("answers a scoreboard even when keeping it in the cache fails", async () => {
    network(() => jsonResponse({ events: [] }));
    vi.spyOn(caches.default, "put").mockRejectedValue(new Error("cache full"));
    const response = await call(SCOREBOARD);
    expect(response.status).toBe(200);
    expect(await response.json()).toEqual({ events: [] });
  });
});

describe("ntfy topic", () => {
  const hex64 = "0123456789abcdef".repeat(4);
  it.each([
    ["court-7", true],
    ["A_z-09", true],
    ["x".repeat(64), true],
    ["x".repeat(65), false],
    [`rallyline-${hex64}`, false],
    ["court.7", false],
    ["court 7", false],
    ["court/7", false],
    ["cöurt", false],
  ])("%j is %s for ntfy", async (topic, valid) => {
    const sent = network(() => jsonResponse({}));
    const record = await (await call("/follows", { env: { NTFY_TOPIC: topic } })).json<any>();
    expect(record.ntfyTopic).toBe(valid ? topic : undefined);
    const test = await call("/alerts/test", { method: "POST", env: { NTFY_TOPIC: topic } });
    if (valid) {
      expect(test.status).toBe(200);
      expect(sent).toHaveLength(1);
    } else {
      expect(test.status).toBe(409);
      expect(await test.json()).toEqual({
        error:
          "NTFY_TOPIC is not a topic ntfy accepts: use 1 to 64 characters of A-Z, a-z, 0-9, _ and -",
      });
      expect(sent).toEqual([]);
    }
  });
});
