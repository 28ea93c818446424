// CPU of one alert run in the Workers runtime (workerd, as `wrangler dev` runs it), the
// followed-only read against the whole-document baseline; `npm run bench` runs it after the
// Node benchmark.
//
// The scoreboards and ntfy are served from this process on the loopback, so the bodies reach the
// Worker over a socket as ESPN's do. workerd gives a Worker no CPU clock: the CPU the workerd
// process spent on all its threads (/proc/<pid>/task/*/schedstat, nanoseconds) is read before
// and after each request and the median of an empty request taken off. That counts what the
// runtime does for the run as well: receiving and reading the bodies, garbage collection.
import { build } from "esbuild";
import { Miniflare } from "miniflare";
import { readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";

const RUNS = 60;
const WARM_UP = 5;
const FIRST_MINUTE = 300; // mid-afternoon: most of the 600 matches live or over
const FOLLOWED = [10, 50, 200];
const READERS = ["whole document", "followed only"];

const bundle = async (entry, platform) =>
  (
    await build({
      entryPoints: [new URL(entry, import.meta.url).pathname],
      bundle: true,
      format: "esm",
      platform,
      write: false,
      logLevel: "warning",
    })
  ).outputFiles[0].text;

const boards = Buffer.from(await bundle("./boards.ts", "node")).toString("base64");
const { board, MATCHES_PER_TOUR } = await import(`data:text/javascript;base64,${boards}`);

let documents = new Map();
const server = createServer((request, response) => {
  const tour = /\/espn\/(atp|wta)\/scoreboard/.exec(request.url)?.[1];
  if (request.url.startsWith("/ntfy")) {
    request.resume();
    response.end("{}");
  } else if (tour && documents.has(tour)) {
    response.setHeader("Content-Type", "application/json");
    response.end(documents.get(tour));
  } else {
    response.statusCode = 404;
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;

const mf = new Miniflare({
  modules: true,
  script: await bundle("./alertworker.ts", "neutral"),
  compatibilityDate: "2026-04-20",
});
await mf.ready;

const workerd = readdirSync("/proc").find((pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
    return stat.includes("(workerd)") && parent === process.pid;
  } catch {
    return false;
  }
});
if (!workerd) throw new Error("workerd not found among this process's children");

const cpuNs = () =>
  readdirSync(`/proc/${workerd}/task`).reduce((sum, task) => {
    try {
      const stat = readFileSync(`/proc/${workerd}/task/${task}/schedstat`, "utf8");
      return sum + Number(stat.split(" ")[0]);
    } catch {
      return sum; // a thread that ended meanwhile
    }
  }, 0);

async function measured(path) {
  const before = cpuNs();
  const response = await mf.dispatchFetch(`http://bench${path}`);
  const body = await response.text();
  const after = cpuNs();
  if (!response.ok) throw new Error(`${path}: ${response.status} ${body}`);
  return (after - before) / 1e6;
}

const median = (times) => [...times].sort((a, b) => a - b)[times.length >> 1];

const idle = [];
for (let i = 0; i < 50; i++) idle.push(await measured("/idle"));
const overhead = median(idle);

console.log(
  `CPU of one alert run in workerd, two ${MATCHES_PER_TOUR}-match scoreboards, median of ${RUNS}:`,
);
for (const followed of FOLLOWED) {
  const times = READERS.map(() => []);
  for (let run = -WARM_UP; run < RUNS; run++) {
    const minute = FIRST_MINUTE + run;
    documents = new Map(["atp", "wta"].map((tour) => [tour, Buffer.from(board(tour, minute))]));
    // The readers take turns on the same documents.
    for (const [i, reader] of READERS.entries()) {
      const query = `?reader=${encodeURIComponent(reader)}&followed=${followed}`;
      const used = await measured(`/run${query}&minute=${minute}&base=${base}`);
      if (run >= 0) times[i].push(used - overhead);
    }
  }
  const figures = READERS.map(
    (reader, i) =>
      `${reader} ${median(times[i]).toFixed(2)} ms (slowest ${Math.max(...times[i]).toFixed(2)})`,
  );
  console.log(`  ${followed} players followed: ${figures.join(", ")}`);
}
console.log(`  (an empty request, taken off each figure: ${overhead.toFixed(2)} ms)`);
await mf.dispose();
server.close();
