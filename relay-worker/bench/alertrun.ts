// CPU of one alert run and storage writes over a simulated Grand-Slam day, in V8 (Node).
// `npm run bench`; every request is answered here, nothing leaves the machine.
import { runAlerts, type AlertStore, type Snapshot } from "../src/cron";
import type { Follows } from "../src/follows";
import atp from "../test/fixtures/atp-2026-08-24.json";

// Node's, without pulling in Node's type definitions next to the Workers ones.
declare const process: {
  cpuUsage(since?: { user: number; system: number }): { user: number; system: number };
};

const MATCHES_PER_TOUR = 300;
const FOLLOWED = 200;
const DAY = Date.parse("2026-08-24T14:00:00Z"); // 10:00 in New York: one document per tour

type Json = Record<string, any>;
const template: Json = (atp as Json).events[0].groupings[0].competitions[0];

// Match i of a tour starts at minute 2i, changes every 40 minutes (a set) and ends after three.
function board(tour: string, minute: number): string {
  const competitions = [];
  for (let i = 0; i < MATCHES_PER_TOUR; i++) {
    const c = structuredClone(template);
    c.id = `${tour}${i}`;
    const elapsed = minute - 2 * i;
    const sets = Math.max(0, Math.min(3, Math.floor(elapsed / 40)));
    c.status.type.state = elapsed < 0 ? "pre" : sets === 3 ? "post" : "in";
    c.competitors.forEach((p: Json, side: number) => {
      p.athlete.displayName = `${tour} Player ${i}-${side}`;
      p.winner = sets === 3 && side === 0;
      p.linescores = Array.from({ length: sets }, () => ({
        value: side === 0 ? 6 : 3,
        winner: side === 0,
      }));
    });
    competitions.push(c);
  }
  const events = [{ ...(atp as Json).events[1], groupings: [{ competitions }] }];
  return JSON.stringify({ ...(atp as Json), events });
}

const follows: Follows = {
  players: Array.from({ length: FOLLOWED }, (_, i) => `${i % 2 ? "wta" : "atp"} Player ${i}-0`),
  updatedAt: 1,
  phoneAlerts: true,
};

function world(ntfyUp: boolean) {
  let minute = 0;
  const boards = new Map<string, string>();
  let published = 0;
  globalThis.fetch = (async (input: RequestInfo | URL) => {
    const url = new URL(String(input));
    if (url.hostname === "ntfy.sh") {
      published++;
      return new Response("{}", { status: ntfyUp ? 200 : 503 });
    }
    const tour = url.pathname.includes("/atp/") ? "atp" : "wta";
    const key = `${tour}${minute}`;
    if (!boards.has(key)) boards.set(key, board(tour, minute));
    return new Response(boards.get(key)!);
  }) as typeof fetch;
  let snapshot: Snapshot | undefined;
  let writes = 0;
  const store: AlertStore = {
    follows: () => follows,
    snapshot: () => snapshot,
    saveSnapshot: (next) => {
      writes++;
      snapshot = next;
    },
  };
  return {
    store,
    at: (m: number) => {
      minute = m;
      boards.clear();
    },
    writes: () => writes,
    published: () => published,
  };
}

const settings = { NTFY_TOPIC: "court-7" };

async function cpu(): Promise<void> {
  const w = world(true);
  const times: number[] = [];
  for (let run = 0; run < 60; run++) {
    w.at(300 + run); // mid-afternoon: most of the 600 matches live or over
    await runAlerts(settings, w.store, DAY + run * 60_000); // documents made before timing
    w.at(300 + run);
    const documents = await Promise.all(
      ["atp", "wta"].map((t) => fetch(`https://x/${t}/scoreboard?dates=20260824`)),
    );
    void documents;
    // CPU time of this process, not wall time: the machine may be busy with other work.
    const start = process.cpuUsage();
    await runAlerts(settings, w.store, DAY + run * 60_000 + 30_000);
    const used = process.cpuUsage(start);
    times.push((used.user + used.system) / 1000);
  }
  times.sort((a, b) => a - b);
  const median = times[times.length >> 1];
  console.log(
    `one alert run, two ${MATCHES_PER_TOUR}-match scoreboards: median ${median.toFixed(2)} ms, ` +
      `slowest ${times.at(-1)!.toFixed(2)} ms of CPU`,
  );
}

async function day(ntfyUp: boolean): Promise<void> {
  const w = world(ntfyUp);
  for (let minute = 0; minute < 24 * 60; minute++) {
    w.at(minute);
    await runAlerts(settings, w.store, DAY - 14 * 3_600_000 + minute * 60_000);
  }
  console.log(
    `a day of ${FOLLOWED} followed matches, ntfy ${ntfyUp ? "up" : "down"}: ` +
      `${w.writes()} storage writes, ${w.published()} publish attempts`,
  );
}

console.error = () => {}; // the run logs every refused alert
await cpu();
await day(true);
await day(false);
