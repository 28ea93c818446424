// CPU of the alert work per invocation in the Workers runtime (workerd, as `wrangler dev` runs
// it), one tour's run against both tours' in one invocation, and of one scoreboard request
// through the relay's Worker; `npm run bench` runs it after the Node benchmark.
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
const FOLLOWED = [10, 50, 200];

const FORWARDED = 40;

const bundle = async (entry, platform) =>
  (
    await build({
      entryPoints: [new URL(entry, import.meta.url).pathname],
      bundle: true,
      format: "esm",
      platform,
      external: ["cloudflare:*"],
      write: false,
      logLevel: "warning",
    })
  ).outputFiles[0].text;

const shared = await bundle("./alertruns.ts", "node");
const { board, DAY_BEFORE, FIRST_MINUTE, INVOCATIONS, MATCHES_PER_TOUR } = await import(
  `data:text/javascript;base64,${Buffer.from(shared).toString("base64")}`
);
const KINDS = Object.keys(INVOCATIONS);

let documents = new Map();
const server = createServer((request, response) => {
  const tour = /\/espn\/(atp|wta)\/scoreboard/.exec(request.url)?.[1];
  if (request.url.startsWith("/ntfy")) {
    request.resume();
    response.end("{}");
  } else if (tour && documents.has(tour)) {
    response.setHeader("Content-Type", "application/json");
    // Each day's own matches where the run names a day it has, else the tour's one document.
    const day = new URL(request.url, "http://x").searchParams.get("dates");
    const document = documents.get(`${tour}/${day}`) ?? documents.get(tour);
    // The ATP scoreboard comes with its length, the WTA one in chunks without.
    if (tour === "wta") response.write(document);
    response.end(tour === "atp" ? document : undefined);
  } else {
    response.statusCode = 404;
    response.end();
  }
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const base = `http://127.0.0.1:${server.address().port}`;

// The CPU of the workerd process that `mf` runs, in nanoseconds.
function cpuOf() {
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
  return () =>
    readdirSync(`/proc/${workerd}/task`).reduce((sum, task) => {
      try {
        const stat = readFileSync(`/proc/${workerd}/task/${task}/schedstat`, "utf8");
        return sum + Number(stat.split(" ")[0]);
      } catch {
        return sum; // a thread that ended meanwhile
      }
    }, 0);
}

let mf = new Miniflare({
  modules: true,
  script: await bundle("./alertworker.ts", "neutral"),
  compatibilityDate: "2026-04-20",
});
await mf.ready;
let cpuNs = cpuOf();

// A request's CPU, once what it left running (the cache's copy) has had time to end.
async function measured(path, init, expected = 200) {
  const before = cpuNs();
  const response = await mf.dispatchFetch(`http://bench${path}`, init);
  const body = await response.text();
  await new Promise((resolve) => setTimeout(resolve, 20));
  const after = cpuNs();
  if (response.status !== expected) throw new Error(`${path}: ${response.status} ${body}`);
  return (after - before) / 1e6;
}

const median = (times) => [...times].sort((a, b) => a - b)[times.length >> 1];

const idle = [];
for (let i = 0; i < 50; i++) idle.push(await measured("/idle"));
const overhead = median(idle);

console.log(
  `CPU of the alert work per invocation in workerd, ${MATCHES_PER_TOUR}-match scoreboards, ` +
    `median of ${RUNS}:`,
);
for (const followed of FOLLOWED) {
  const times = KINDS.map(() => []);
  for (let run = -WARM_UP; run < RUNS; run++) {
    const minute = FIRST_MINUTE + run;
    documents = new Map(["atp", "wta"].map((tour) => [tour, Buffer.from(board(tour, minute))]));
    for (const tour of ["atp", "wta"])
      for (const day of [DAY_BEFORE, "20260824"])
        documents.set(`${tour}/${day}`, Buffer.from(board(tour, minute, day)));
    // The kinds take turns on the same documents.
    for (const [i, kind] of KINDS.entries()) {
      const query = `?kind=${encodeURIComponent(kind)}&followed=${followed}`;
      const used = await measured(`/run${query}&minute=${minute}&base=${base}`);
      if (run >= 0) times[i].push(used - overhead);
    }
  }
  const figures = KINDS.map(
    (kind, i) =>
      `${kind} ${median(times[i]).toFixed(2)} ms (slowest ${Math.max(...times[i]).toFixed(2)})`,
  );
  console.log(`  ${followed} players followed: ${figures.join(", ")}`);
}
console.log(`  (an empty request, taken off each figure: ${overhead.toFixed(2)} ms)`);
await mf.dispose();

// The relay's own Worker, its object and the Cache API as `wrangler dev` has them; each request
// names another day, so that none is answered from the cache.
mf = new Miniflare({
  modules: true,
  script: await bundle("../src/index.ts", "neutral"),
  compatibilityDate: "2026-04-20",
  durableObjects: { RELAY: { className: "Relay", useSQLite: true } },
  bindings: { RELAY_TOKEN: "bench", ESPN_BASE: `${base}/espn` },
});
await mf.ready;
cpuNs = cpuOf();
const init = { headers: { Authorization: "Bearer bench" } };
const notFound = [];
for (let i = 0; i < 50; i++) notFound.push(await measured("/nowhere", init, 404));
documents = new Map(["atp", "wta"].map((tour) => [tour, Buffer.from(board(tour, FIRST_MINUTE))]));
const forwarded = { atp: [], wta: [] };
for (let run = -WARM_UP; run < FORWARDED; run++)
  for (const tour of ["atp", "wta"]) {
    const used = await measured(`/espn/${tour}/scoreboard?dates=${20260000 + run + 100}`, init);
    if (run >= 0) forwarded[tour].push(used - median(notFound));
  }
const size = Math.round(documents.get("atp").length / 1024);
console.log(
  `CPU of one ${size} KB scoreboard through the relay's Worker, copy to the cache included, ` +
    `median of ${FORWARDED}: of stated length (passed on as it comes) ` +
    `${median(forwarded.atp).toFixed(2)} ms, without (read into one buffer) ` +
    `${median(forwarded.wta).toFixed(2)} ms (a request answered 404 taken off: ` +
    `${median(notFound).toFixed(2)} ms)`,
);
await mf.dispose();
server.close();
