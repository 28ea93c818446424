import { advanced, alertText, detect, seen, type Alert, type Seen } from "./alerttexts";
import { espnBase, ntfyTopic, type Settings } from "./env";
import { FOLLOWS_KEY, NO_FOLLOWS, type Follows } from "./follows";
import { readCapped } from "./http";
import { publish, PublishError } from "./ntfy";
import { followedMatchesOf, type Match } from "./scoreboard";
import { UPSTREAM_LIMIT } from "./upstream";

// A followed match as told so far, and the ESPN day whose document listed it.
export interface Tracked extends Seen {
  day: string;
}

// An alert on its way to ntfy. It is stored with the snapshot that found it, so that no restart
// between the two loses it, and cleared once ntfy took it.
export interface Outgoing {
  alert: Alert;
  tries: number;
  retryAt: number; // ms
}

export interface Snapshot {
  savedAt: number; // seconds, when the state last changed
  matches: Record<string, Tracked>;
}

// By match: a newer alert replaces one still waiting.
export type Outbox = Record<string, Outgoing>;

// The object's storage as a run uses it. Every call is one step: when the runtime restarts the
// object it fails the calls still to come, and what the earlier ones stored stays.
export interface Storage {
  get<T>(key: string): T | undefined;
  put(values: Record<string, unknown>): void; // all of them or none; undefined deletes
}

const SNAPSHOT_KEY = "snapshot";
const OUTBOX_KEY = "outbox";
export const LEASE_KEY = "alertRun";

// The run holding the alerts, until when. A run's requests time out well within it, so a lease
// outlives its run only when a restart cut the run off, and then holds off one run at most.
interface Lease {
  run: string;
  until: number; // ms
}
export const LEASE_MS = 50_000;
const ESPN_TIMEOUT_MS = 20_000;

// ESPN's `dates` is a US Eastern day (its events start at T04:00Z or T05:00Z).
const eastern = new Intl.DateTimeFormat("en-CA", {
  timeZone: "America/New_York",
  year: "numeric",
  month: "2-digit",
  day: "2-digit",
  hour: "2-digit",
  hourCycle: "h23",
});

function easternDay(ms: number): { day: string; hour: number } {
  const parts = Object.fromEntries(eastern.formatToParts(ms).map((p) => [p.type, p.value]));
  return { day: `${parts.year}${parts.month}${parts.day}`, hour: Number(parts.hour) };
}

const HOUR = 3_600_000;
const DAY = 24 * HOUR;

// Until this Eastern hour a night match of the day before may still be running.
const LATE_FINISH_HOUR = 6;

// Today's document, yesterday's in the small hours, and every day on which a followed match was
// live when last seen or has an alert still waiting: the days that can hold a live or
// just-finished match.
export function daysToRead(now: number, old: Snapshot | undefined, outbox: Outbox): string[] {
  const today = easternDay(now);
  const days = new Set([today.day]);
  if (today.hour < LATE_FINISH_HOUR) days.add(easternDay(now - DAY).day);
  for (const [id, match] of Object.entries(old?.matches ?? {}))
    if (match.state === "live" || Object.hasOwn(outbox, id)) days.add(match.day);
  return [...days];
}

// How a run reads one scoreboard answer: the followed players' matches in it.
export type ScoreboardReader = (
  response: Response,
  followed: ReadonlySet<string>,
) => Promise<Match[]>;

// A stated length over the limit is refused unread, a longer answer once the limit is passed.
export const readFollowed: ScoreboardReader = async (response, followed) => {
  const bytes = await readCapped(response.headers, response.body, UPSTREAM_LIMIT);
  return followedMatchesOf(new TextDecoder().decode(bytes), followed);
};

async function fetchMatches(
  env: Settings,
  days: string[],
  followed: ReadonlySet<string>,
  read: ScoreboardReader,
): Promise<{ match: Match; day: string }[]> {
  const requests = ["atp", "wta"].flatMap((tour) => days.map((day) => ({ tour, day })));
  const documents = await Promise.all(
    requests.map(async ({ tour, day }) => {
      const path = `/${tour}/scoreboard?dates=${day}`;
      const response = await fetch(espnBase(env) + path, {
        redirect: "manual",
        signal: AbortSignal.timeout(ESPN_TIMEOUT_MS),
      });
      if (!response.ok) {
        await response.body?.cancel().catch(() => {});
        throw new Error(`ESPN answered ${response.status} for ${path}`);
      }
      return { day, matches: await read(response, followed) };
    }),
  );
  // Combined events list a competition in both tours' feeds, and a match may sit on two days.
  const byId = new Map<string, { match: Match; day: string }>();
  for (const { day, matches } of documents)
    for (const match of matches) if (!byId.has(match.id)) byId.set(match.id, { match, day });
  return [...byId.values()];
}

const sameSeen = (a: Tracked, b: Tracked) =>
  a.state === b.state && a.sets === b.sets && a.day === b.day;
const sameOutgoing = (a: Outgoing, b: Outgoing) =>
  a.tries === b.tries &&
  a.retryAt === b.retryAt &&
  a.alert.title === b.alert.title &&
  a.alert.body === b.alert.body;

// Order-blind, so that ESPN listing matches in another order costs no write.
const same = <T>(x: Record<string, T>, y: Record<string, T>, eq: (p: T, q: T) => boolean) =>
  Object.keys(x).length === Object.keys(y).length &&
  Object.keys(x).every((id) => Object.hasOwn(y, id) && eq(x[id], y[id]));

// The snapshot after this run's answers, and the outbox with the alerts they call for; the old
// ones themselves where nothing changed. A match the answers leave out stays known until its day
// is over (a live one a day longer), so that one answer missing it loses none of its alerts.
function nextState(
  old: Snapshot | undefined,
  waiting: Outbox,
  found: { match: Match; day: string }[],
  now: number,
): { snapshot: Snapshot; outbox: Outbox } {
  const next: Snapshot = { savedAt: Math.floor(now / 1000), matches: {} };
  const outbox: Outbox = {};
  for (const { match, day } of found) {
    const state = seen(match);
    const before = old && Object.hasOwn(old.matches, match.id) ? old.matches[match.id] : undefined;
    next.matches[match.id] = { ...(before ? advanced(before, state) : state), day };
    const event = before && detect(before, match);
    if (event) outbox[match.id] = { alert: alertText(event, match), tries: 0, retryAt: now };
  }
  const over = easternDay(now - LATE_FINISH_HOUR * HOUR).day;
  const liveOver = easternDay(now - LATE_FINISH_HOUR * HOUR - DAY).day;
  for (const [id, tracked] of Object.entries(old?.matches ?? {})) {
    const kept = tracked.day >= (tracked.state === "live" ? liveOver : over);
    if (kept && !Object.hasOwn(next.matches, id)) next.matches[id] = tracked;
  }
  // A waiting alert stays while its match is known and nothing newer was found about it.
  for (const [id, outgoing] of Object.entries(waiting))
    if (Object.hasOwn(next.matches, id) && !Object.hasOwn(outbox, id)) outbox[id] = outgoing;
  return {
    snapshot: old && same(old.matches, next.matches, sameSeen) ? old : next,
    outbox: same(waiting, outbox, sameOutgoing) ? waiting : outbox,
  };
}

// The free plan allows 50 outbound requests per invocation, scoreboards included; alerts beyond
// this wait for the next run, in the order they came.
const REQUESTS_PER_RUN = 45;

const MINUTE = 60_000;
const MAX_PAUSE_DOUBLINGS = 6; // an hour between tries at most

// The next try after `tries` failed ones: the next run, then 2, 4, 8 … minutes later. A second
// less, so that a run a little early still counts.
const retryAt = (now: number, tries: number) =>
  now + MINUTE * 2 ** Math.min(tries - 1, MAX_PAUSE_DOUBLINGS) - 1000;

// Applies what became of sent alerts to the stored outbox, in one write; an entry replaced
// meanwhile is left alone.
function settle(storage: Storage, outcomes: [string, Outgoing, Outgoing | undefined][]): void {
  const outbox = storage.get<Outbox>(OUTBOX_KEY);
  if (!outbox) return;
  let changed = false;
  for (const [id, sent, after] of outcomes) {
    const current = Object.hasOwn(outbox, id) ? outbox[id] : undefined;
    if (!current || !sameOutgoing(current, sent)) continue;
    if (after) outbox[id] = after;
    else delete outbox[id];
    changed = true;
  }
  if (changed) storage.put({ [OUTBOX_KEY]: outbox });
}

// Sends what is due, all at once; each alert leaves the outbox as soon as ntfy took it.
async function sendDue(
  env: Settings,
  topic: string,
  storage: Storage,
  outbox: Outbox,
  now: number,
  budget: number,
): Promise<void> {
  // Oldest first: an alert waiting longest goes before one found just now.
  const due = Object.entries(outbox)
    .filter(([, outgoing]) => outgoing.retryAt <= now)
    .sort(([, a], [, b]) => a.retryAt - b.retryAt)
    .slice(0, Math.max(0, budget));
  const failed: [string, Outgoing, Outgoing | undefined][] = [];
  const sends = await Promise.allSettled(
    due.map(async ([id, outgoing]) => {
      try {
        await publish(env, topic, outgoing.alert);
      } catch (e) {
        const final = e instanceof PublishError && e.final;
        const reason = e instanceof Error ? e.message : String(e);
        console.error(`alert ${final ? "refused for good" : "not sent"}: ${reason}`);
        const tries = outgoing.tries + 1;
        const again = { ...outgoing, tries, retryAt: retryAt(now, tries) };
        failed.push([id, outgoing, final ? undefined : again]);
        return;
      }
      settle(storage, [[id, outgoing, undefined]]);
    }),
  );
  for (const send of sends) if (send.status === "rejected") throw send.reason;
  if (failed.length) settle(storage, failed);
}

const followsIn = (storage: Storage) => storage.get<Follows>(FOLLOWS_KEY) ?? NO_FOLLOWS;
const alertsOn = (follows: Follows) => follows.phoneAlerts && follows.players.length > 0;

const holds = (storage: Storage, run: string) => storage.get<Lease>(LEASE_KEY)?.run === run;

function takeLease(storage: Storage, run: string, at: number): boolean {
  const held = storage.get<Lease>(LEASE_KEY);
  if (held && held.until > at) return false;
  storage.put({ [LEASE_KEY]: { run, until: at + LEASE_MS } });
  return true;
}

// Forgetting what was told makes the first run after alerts resume a silent one.
function forget(storage: Storage): void {
  if (storage.get(SNAPSHOT_KEY) || storage.get(OUTBOX_KEY))
    storage.put({ [SNAPSHOT_KEY]: undefined, [OUTBOX_KEY]: undefined });
}

async function alertRun(
  env: Settings,
  topic: string,
  storage: Storage,
  run: string,
  now: number,
  read: ScoreboardReader,
): Promise<void> {
  const followed = new Set(followsIn(storage).players);
  const old = storage.get<Snapshot>(SNAPSHOT_KEY);
  const waiting = storage.get<Outbox>(OUTBOX_KEY) ?? {};
  const days = daysToRead(now, old, waiting);
  let found: { match: Match; day: string }[] | undefined;
  try {
    found = await fetchMatches(env, days, followed, read);
  } catch (e) {
    // Alerts already waiting still go.
    console.error(`scoreboards not read: ${e instanceof Error ? e.message : String(e)}`);
  }
  let outbox = waiting;
  if (found) {
    const next = nextState(old, waiting, found, now);
    const changes: Record<string, unknown> = {};
    if (next.snapshot !== old) changes[SNAPSHOT_KEY] = next.snapshot;
    if (next.outbox !== waiting) changes[OUTBOX_KEY] = next.outbox;
    if (Object.keys(changes).length > 0) {
      // A run this late, whose lease another run has taken over, must not undo that one's work.
      if (!holds(storage, run)) return;
      storage.put(changes);
    }
    outbox = next.outbox;
  }
  // The switch may have been turned off while the scoreboards were read.
  if (!alertsOn(followsIn(storage))) return forget(storage);
  await sendDue(env, topic, storage, outbox, now, REQUESTS_PER_RUN - 2 * days.length);
}

// One alert pass: reads the scoreboards, stores what they tell together with the alerts that
// follow from it, then sends those. Overlapping runs are held apart by a lease in storage, which
// a restart leaves in place. `clock` is the wall clock of the lease; `now` the run's own time.
export async function runAlerts(
  env: Settings,
  storage: Storage,
  now: number,
  read: ScoreboardReader = readFollowed,
  clock: () => number = Date.now,
): Promise<void> {
  const topic = ntfyTopic(env);
  if (!topic || !alertsOn(followsIn(storage))) return forget(storage);
  const run = crypto.randomUUID();
  if (!takeLease(storage, run, clock())) {
    console.log("alert run skipped: the one before is still going");
    return;
  }
  try {
    await alertRun(env, topic, storage, run, now, read);
  } finally {
    if (holds(storage, run)) storage.put({ [LEASE_KEY]: undefined });
  }
}
