// CPU of the alert work, one tour's run against both tours' in one invocation, and storage
// writes over a simulated Grand-Slam day, in V8 (Node). `npm run bench`; every request is
// answered here, nothing leaves the machine.
import { readFollowed, RUN_PARTS, runAlerts } from "../src/cron";
import { TOURS } from "../src/scoreboard";
import { invoke, INVOCATIONS } from "./alertruns";
import { world } from "./alertworld";
import { DAY, FIRST_MINUTE, followsOf, MATCHES_PER_TOUR, settings } from "./boards";

// Node's, without pulling in Node's type definitions next to the Workers ones.
declare const process: {
  cpuUsage(since?: { user: number; system: number }): { user: number; system: number };
};

const RUNS = 60;

const median = (times: number[]) => [...times].sort((a, b) => a - b)[times.length >> 1];

async function cpu(followed: number): Promise<void> {
  const kinds = Object.keys(INVOCATIONS);
  const worlds = kinds.map(() => world(followsOf(followed)));
  const times = kinds.map((): number[] => []);
  for (const w of worlds) w.prepare([FIRST_MINUTE - 1]);
  for (const [i, w] of worlds.entries()) {
    globalThis.fetch = w.fetch;
    w.at(FIRST_MINUTE - 1);
    await invoke(kinds[i], settings, w.storage, FIRST_MINUTE - 1);
  }
  for (let run = 0; run < RUNS; run++) {
    const minute = FIRST_MINUTE + run;
    // The kinds take turns, so that a busy moment of the machine falls on all of them.
    for (const [i, w] of worlds.entries()) {
      w.prepare([minute]);
      w.at(minute);
      globalThis.fetch = w.fetch;
      // CPU time of this process, not wall time: the machine may be busy with other work.
      const start = process.cpuUsage();
      await invoke(kinds[i], settings, w.storage, minute);
      const used = process.cpuUsage(start);
      times[i].push((used.user + used.system) / 1000);
    }
  }
  const figures = kinds.map(
    (kind, i) =>
      `${kind} ${median(times[i]).toFixed(2)} ms (slowest ${Math.max(...times[i]).toFixed(2)})`,
  );
  console.log(`  ${followed} players followed: ${figures.join(", ")}`);
}

// The cron's runs each minute as the Worker asks for them: the tours at once, a tour's parts one
// after the other.
async function day(ntfyUp: boolean): Promise<void> {
  const w = world(followsOf(200), ntfyUp);
  globalThis.fetch = w.fetch;
  for (let minute = 0; minute < 24 * 60; minute++) {
    w.at(minute);
    const now = DAY - 14 * 3_600_000 + minute * 60_000;
    await Promise.all(
      TOURS.map(async (tour) => {
        for (const part of RUN_PARTS)
          await runAlerts(settings, w.storage, tour, now, readFollowed, Date.now, part);
      }),
    );
  }
  console.log(
    `a day of 200 followed matches, ntfy ${ntfyUp ? "up" : "down"}: ` +
      `${w.writes()} storage writes and ${w.leaseWrites()} of the runs' leases, ` +
      `${w.published()} publish attempts`,
  );
}

console.error = () => {}; // the run logs every refused alert
console.log(
  `CPU of the alert work per invocation, ${MATCHES_PER_TOUR}-match scoreboards, median of ${RUNS}:`,
);
for (const followed of [10, 50, 200]) await cpu(followed);
await day(true);
await day(false);
