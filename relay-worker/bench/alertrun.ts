// CPU of one alert run, the followed-only read against the whole-document baseline, and storage
// writes over a simulated Grand-Slam day, in V8 (Node). `npm run bench`; every request is
// answered here, nothing leaves the machine.
import { runAlerts } from "../src/cron";
import { world } from "./alertworld";
import { DAY, followsOf, MATCHES_PER_TOUR, settings } from "./boards";
import { readers } from "./readers";

// Node's, without pulling in Node's type definitions next to the Workers ones.
declare const process: {
  cpuUsage(since?: { user: number; system: number }): { user: number; system: number };
};

const RUNS = 60;
const FIRST_MINUTE = 300; // mid-afternoon: most of the 600 matches live or over

const median = (times: number[]) => [...times].sort((a, b) => a - b)[times.length >> 1];

async function cpu(followed: number): Promise<void> {
  const names = Object.keys(readers);
  const worlds = names.map(() => world(followsOf(followed)));
  const times = names.map((): number[] => []);
  for (const w of worlds) w.prepare([FIRST_MINUTE - 1]);
  for (const [i, w] of worlds.entries()) {
    globalThis.fetch = w.fetch;
    w.at(FIRST_MINUTE - 1);
    await runAlerts(settings, w.storage, DAY - 60_000, readers[names[i]]);
  }
  for (let run = 0; run < RUNS; run++) {
    // The readers take turns, so that a busy moment of the machine falls on both.
    for (const [i, w] of worlds.entries()) {
      w.prepare([FIRST_MINUTE + run]);
      w.at(FIRST_MINUTE + run);
      globalThis.fetch = w.fetch;
      // CPU time of this process, not wall time: the machine may be busy with other work.
      const start = process.cpuUsage();
      await runAlerts(settings, w.storage, DAY + run * 60_000, readers[names[i]]);
      const used = process.cpuUsage(start);
      times[i].push((used.user + used.system) / 1000);
    }
  }
  const figures = names.map(
    (name, i) =>
      `${name} ${median(times[i]).toFixed(2)} ms (slowest ${Math.max(...times[i]).toFixed(2)})`,
  );
  console.log(`  ${followed} players followed: ${figures.join(", ")}`);
}

async function day(ntfyUp: boolean): Promise<void> {
  const w = world(followsOf(200), ntfyUp);
  globalThis.fetch = w.fetch;
  for (let minute = 0; minute < 24 * 60; minute++) {
    w.at(minute);
    await runAlerts(settings, w.storage, DAY - 14 * 3_600_000 + minute * 60_000);
  }
  console.log(
    `a day of 200 followed matches, ntfy ${ntfyUp ? "up" : "down"}: ` +
      `${w.writes()} storage writes and ${w.leaseWrites()} of the runs' lease, ` +
      `${w.published()} publish attempts`,
  );
}

console.error = () => {}; // the run logs every refused alert
console.log(`CPU of one alert run, two ${MATCHES_PER_TOUR}-match scoreboards, median of ${RUNS}:`);
for (const followed of [10, 50, 200]) await cpu(followed);
await day(true);
await day(false);
