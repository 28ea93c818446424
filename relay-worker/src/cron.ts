import { advanced, alertText, detect, seen, type Alert, type Seen } from "./alerttexts";
import { espnBase, ntfyTopic, type Settings } from "./env";
import { FOLLOWS_KEY, NO_FOLLOWS, type Follows } from "./follows";
import { readCapped } from "./http";
import { publish, PublishError } from "./ntfy";
import { followedMatchesOf, TOURS, type Match, type Tour } from "./scoreboard";
import { UPSTREAM_LIMIT } from "./upstream";

// A followed match as told so far, and the ESPN day whose document listed it. `copied`: taken
// over from the snapshot of both tours that runs kept before they ran per tour, and not yet
// found in this tour's answers, so perhaps the other tour's.
export interface Tracked extends Seen {
  day: string;
  copied?: true;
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
  // The day before, read in the small hours for these followed players (a digest of their
  // names): its followed matches are in `matches` from then on, and `players` had one there
  // still to finish when it was last read.
  night?: { day: string; followed: string; players: string[] };
}

// By match: a newer alert replaces one still waiting.
export type Outbox = Record<string, Outgoing>;

// The object's storage as a run uses it. Every call is one step: when the runtime restarts the
// object it fails the calls still to come, and what the earlier ones stored stays.
export interface Storage {
  get<T>(key: string): T | undefined;
  put(values: Record<string, unknown>): void; // all of them or none; undefined deletes
}

// Each tour's run keeps its own snapshot, outbox and lease, so that the two runs, which may
// overlap, never write each other's keys.
const snapshotKey = (tour: Tour) => `snapshot:${tour}`;
const outboxKey = (tour: Tour) => `outbox:${tour}`;
export const leaseKey = (tour: Tour) => `alertRun:${tour}`;

// What one run for both tours kept, before runs went per tour.
const OLD_KEYS = { snapshot: "snapshot", outbox: "outbox", lease: "alertRun" };

// The run holding a tour's alerts, until when. A run's requests time out well within it, so a
// lease outlives its run only when a restart cut the run off, and then holds off one run at most.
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

// What one invocation of a tour's alert work reads: today's scoreboard, or the others a night or
// a late finish calls for (the day before). Each document costs several milliseconds of CPU
// time; apart, each invocation stays within the free plan's 10 ms where one reading both did not.
export type RunPart = "today" | "otherDays";
export const RUN_PARTS: readonly RunPart[] = ["today", "otherDays"];

// The scoreboards of `part`: today's, or all the others.
function partOf(reads: Reading[], now: number, part: RunPart): Reading[] {
  const today = easternDay(now).day;
  return reads.filter((r) => (r.day === today) === (part === "today"));
}

// What a run of `part` starts from, read from storage, and the scoreboards it reads.
function plan(storage: Storage, tour: Tour, now: number, part: RunPart) {
  const followed = new Set(followsIn(storage).players);
  const digest = followedDigest(followed);
  const old = storage.get<Snapshot>(snapshotKey(tour));
  const waiting = storage.get<Outbox>(outboxKey(tour)) ?? {};
  const reads = partOf(readings(now, old, waiting, followed, digest), now, part);
  return { followed, digest, old, waiting, reads };
}

// A scoreboard a run reads, and whose followed players' matches in it it parses.
export interface Reading {
  day: string;
  players: ReadonlySet<string>;
}

// Today's document; yesterday's in the small hours, once for the followed players and then only
// for those with a match there still to finish, while there are any; and every day on which a
// followed match was live when last seen or has an alert still waiting: the days that can hold a
// live or just-finished match. Each document, and each competition parsed in it, costs the run
// CPU time, which the free plan keeps short.
export function readings(
  now: number,
  old: Snapshot | undefined,
  outbox: Outbox,
  followed: ReadonlySet<string>,
  digest: string,
): Reading[] {
  const days = new Map<string, ReadonlySet<string>>([[easternDay(now).day, followed]]);
  const yesterday = nightDay(now);
  if (yesterday) {
    const night = old?.night?.day === yesterday && old.night.followed === digest ? old.night : null;
    const unfinished = Object.values(old?.matches ?? {}).some(
      (m) => m.day === yesterday && (m.state === "scheduled" || m.state === "live"),
    );
    const players = new Set(night?.players?.filter((p) => followed.has(p)));
    if (!night || (unfinished && players.size === 0)) days.set(yesterday, followed);
    else if (unfinished) days.set(yesterday, players);
  }
  for (const [id, match] of Object.entries(old?.matches ?? {}))
    if ((match.state === "live" || Object.hasOwn(outbox, id)) && !days.has(match.day))
      days.set(match.day, followed);
  return [...days].map(([day, players]) => ({ day, players }));
}

// The followed players with a match on `day` still to finish, as this run found them.
function stillPlaying(
  found: { match: Match; day: string }[],
  day: string,
  snapshot: Snapshot,
  followed: ReadonlySet<string>,
): string[] {
  const players = new Set<string>();
  for (const { match, day: on } of found) {
    const state = snapshot.matches[match.id]?.state;
    if (on !== day || (state !== "scheduled" && state !== "live")) continue;
    for (const side of match.sides)
      for (const player of side.players) if (followed.has(player)) players.add(player);
  }
  return [...players].sort();
}

// The day before, while a night match of it may still be running.
function nightDay(now: number): string | undefined {
  return easternDay(now).hour < LATE_FINISH_HOUR ? easternDay(now - DAY).day : undefined;
}

// A short digest of the followed players (FNV-1a), to tell when they changed.
export function followedDigest(players: Iterable<string>): string {
  let hash = 0x811c9dc5;
  for (const c of [...players].sort().join("\n")) {
    hash ^= c.codePointAt(0)!;
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(16);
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
  tour: Tour,
  reads: Reading[],
  read: ScoreboardReader,
): Promise<{ match: Match; day: string }[]> {
  const documents = await Promise.all(
    reads.map(async ({ day, players }) => {
      const path = `/${tour}/scoreboard?dates=${day}`;
      const response = await fetch(espnBase(env) + path, {
        redirect: "manual",
        signal: AbortSignal.timeout(ESPN_TIMEOUT_MS),
      });
      if (!response.ok) {
        await response.body?.cancel().catch(() => {});
        throw new Error(`ESPN answered ${response.status} for ${path}`);
      }
      return { day, matches: await read(response, players) };
    }),
  );
  // Combined events list a competition in both tours' feeds: the tour ESPN files it under tells
  // it, and the feed listing it one that names neither. A match may also sit on two days.
  const byId = new Map<string, { match: Match; day: string }>();
  for (const { day, matches } of documents)
    for (const match of matches)
      if ((match.tour ?? tour) === tour && !byId.has(match.id)) byId.set(match.id, { match, day });
  return [...byId.values()];
}

const sameSeen = (a: Tracked, b: Tracked) =>
  a.state === b.state && a.sets === b.sets && a.day === b.day && !a.copied === !b.copied;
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
// is over (a live one a day longer), so that one answer missing it loses none of its alerts; a
// copied one also until the other tour has found it, unless an alert of it waits here.
function nextState(
  old: Snapshot | undefined,
  waiting: Outbox,
  found: { match: Match; day: string }[],
  now: number,
  foundByOther: (id: string) => boolean,
  nightOf: (next: Snapshot) => Snapshot["night"],
): { snapshot: Snapshot; outbox: Outbox } {
  const next: Snapshot = { savedAt: Math.floor(now / 1000), matches: {} };
  const outbox: Outbox = {};
  for (const { match, day } of found) {
    const state = seen(match);
    const before = old && Object.hasOwn(old.matches, match.id) ? old.matches[match.id] : undefined;
    const { state: told, sets } = before ? advanced(before, state) : state;
    next.matches[match.id] = { state: told, sets, day };
    const event = before && detect(before, match);
    if (event) outbox[match.id] = { alert: alertText(event, match), tries: 0, retryAt: now };
  }
  const over = easternDay(now - LATE_FINISH_HOUR * HOUR).day;
  const liveOver = easternDay(now - LATE_FINISH_HOUR * HOUR - DAY).day;
  for (const [id, tracked] of Object.entries(old?.matches ?? {})) {
    if (Object.hasOwn(next.matches, id)) continue;
    const kept = tracked.day >= (tracked.state === "live" ? liveOver : over);
    const others = tracked.copied && foundByOther(id) && !Object.hasOwn(waiting, id);
    if (kept && !others) next.matches[id] = tracked;
  }
  const night = nightOf(next);
  if (night) next.night = night;
  // A waiting alert stays while its match is known and nothing newer was found about it.
  for (const [id, outgoing] of Object.entries(waiting))
    if (Object.hasOwn(next.matches, id) && !Object.hasOwn(outbox, id)) outbox[id] = outgoing;
  return {
    snapshot:
      old &&
      same(old.matches, next.matches, sameSeen) &&
      old.night?.day === night?.day &&
      old.night?.followed === night?.followed &&
      old.night?.players?.join("\n") === night?.players.join("\n")
        ? old
        : next,
    outbox: same(waiting, outbox, sameOutgoing) ? waiting : outbox,
  };
}

// The free plan allows 50 outbound requests per invocation, scoreboards included; a tour's run is
// one invocation. Alerts beyond this wait for the next run, in the order they came.
const REQUESTS_PER_RUN = 45;

const MINUTE = 60_000;
const MAX_PAUSE_DOUBLINGS = 6; // an hour between tries at most

// The next try after `tries` failed ones: the next run, then 2, 4, 8 … minutes later. A second
// less, so that a run a little early still counts.
const retryAt = (now: number, tries: number) =>
  now + MINUTE * 2 ** Math.min(tries - 1, MAX_PAUSE_DOUBLINGS) - 1000;

// Applies what became of sent alerts to the stored outbox, in one write; an entry replaced
// meanwhile is left alone.
function settle(
  storage: Storage,
  key: string,
  outcomes: [string, Outgoing, Outgoing | undefined][],
): void {
  const outbox = storage.get<Outbox>(key);
  if (!outbox) return;
  let changed = false;
  for (const [id, sent, after] of outcomes) {
    const current = Object.hasOwn(outbox, id) ? outbox[id] : undefined;
    if (!current || !sameOutgoing(current, sent)) continue;
    if (after) outbox[id] = after;
    else delete outbox[id];
    changed = true;
  }
  if (changed) storage.put({ [key]: outbox });
}

// Sends what is due, all at once; each alert leaves the outbox as soon as ntfy took it.
async function sendDue(
  env: Settings,
  topic: string,
  storage: Storage,
  key: string,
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
      settle(storage, key, [[id, outgoing, undefined]]);
    }),
  );
  for (const send of sends) if (send.status === "rejected") throw send.reason;
  if (failed.length) settle(storage, key, failed);
}

const followsIn = (storage: Storage) => storage.get<Follows>(FOLLOWS_KEY) ?? NO_FOLLOWS;
const alertsOn = (follows: Follows) => follows.phoneAlerts && follows.players.length > 0;

const holds = (storage: Storage, tour: Tour, run: string) =>
  storage.get<Lease>(leaseKey(tour))?.run === run;

function takeLease(storage: Storage, tour: Tour, run: string, at: number): boolean {
  const held = storage.get<Lease>(leaseKey(tour));
  if (held && held.until > at) return false;
  storage.put({ [leaseKey(tour)]: { run, until: at + LEASE_MS } });
  return true;
}

// Forgetting what was told makes the first run after alerts resume a silent one.
function forget(storage: Storage, tour: Tour): void {
  const keys = [snapshotKey(tour), outboxKey(tour), ...Object.values(OLD_KEYS)];
  const held = keys.filter((key) => storage.get(key) !== undefined);
  if (held.length) storage.put(Object.fromEntries(held.map((key) => [key, undefined])));
}

// What one run for both tours stored, taken over by the first run after the upgrade for both
// tours in one step, so that whichever tour's run comes first, the other finds it done. The
// snapshot does not tell which tour a match is of: both tours take it, each match marked copied
// (see `nextState`). The alerts waiting go to one tour's outbox, which sends them whatever tour
// their match is of. The old lease goes too: a deployment restarts the object, so the run that
// held it is gone.
function upgrade(storage: Storage): void {
  const snapshot = storage.get<Snapshot>(OLD_KEYS.snapshot);
  const outbox = storage.get<Outbox>(OLD_KEYS.outbox);
  if (!snapshot && !outbox && storage.get(OLD_KEYS.lease) === undefined) return;
  const copy = snapshot && {
    savedAt: snapshot.savedAt,
    matches: Object.fromEntries(
      Object.entries(snapshot.matches).map(([id, m]) => [id, { ...m, copied: true }]),
    ),
  };
  const changes: Record<string, unknown> = {
    [OLD_KEYS.snapshot]: undefined,
    [OLD_KEYS.outbox]: undefined,
    [OLD_KEYS.lease]: undefined,
  };
  for (const tour of TOURS) {
    changes[snapshotKey(tour)] = copy;
    changes[outboxKey(tour)] = tour === TOURS[0] ? outbox : undefined;
  }
  storage.put(changes);
}

// Whether the other tour's snapshot holds a match as found by itself; read only while this
// tour's holds copies.
function otherFound(storage: Storage, tour: Tour, old: Snapshot | undefined) {
  const copies = Object.values(old?.matches ?? {}).some((m) => m.copied);
  const other = TOURS.find((t) => t !== tour)!;
  const matches = copies ? storage.get<Snapshot>(snapshotKey(other))?.matches : undefined;
  return (id: string) => !!matches && Object.hasOwn(matches, id) && !matches[id].copied;
}

async function alertRun(
  env: Settings,
  topic: string,
  storage: Storage,
  tour: Tour,
  run: string,
  now: number,
  read: ScoreboardReader,
  part: RunPart,
): Promise<void> {
  const { followed, digest, old, waiting, reads } = plan(storage, tour, now, part);
  if (reads.length === 0) return;
  const yesterday = nightDay(now);
  const readYesterday = reads.some((r) => r.day === yesterday);
  let found: { match: Match; day: string }[] | undefined;
  try {
    found = await fetchMatches(env, tour, reads, read);
  } catch (e) {
    // Alerts already waiting still go.
    console.error(`scoreboards not read: ${e instanceof Error ? e.message : String(e)}`);
  }
  let outbox = waiting;
  if (found) {
    // Read here, with no wait before the write: the other tour's run may be writing too.
    // Yesterday read for these players: what it holds of theirs is tracked from now on.
    const matches = found;
    const night = (snapshot: Snapshot) =>
      yesterday && readYesterday
        ? {
            day: yesterday,
            followed: digest,
            players: stillPlaying(matches, yesterday, snapshot, followed),
          }
        : old?.night;
    const next = nextState(old, waiting, found, now, otherFound(storage, tour, old), night);
    const changes: Record<string, unknown> = {};
    if (next.snapshot !== old) changes[snapshotKey(tour)] = next.snapshot;
    if (next.outbox !== waiting) changes[outboxKey(tour)] = next.outbox;
    if (Object.keys(changes).length > 0) {
      // A run this late, whose lease another run has taken over, must not undo that one's work.
      if (!holds(storage, tour, run)) return;
      storage.put(changes);
    }
    outbox = next.outbox;
  }
  // The switch may have been turned off while the scoreboards were read.
  if (!alertsOn(followsIn(storage))) return forget(storage, tour);
  const budget = REQUESTS_PER_RUN - reads.length;
  await sendDue(env, topic, storage, outboxKey(tour), outbox, now, budget);
}

// One tour's alert pass: reads its scoreboards, stores what they tell together with the alerts
// that follow from it, then sends those. The Worker asks for each tour's in a request of its
// own, so that each has an invocation's CPU time and requests to itself. Overlapping runs of a
// tour are held apart by a lease in storage, which a restart leaves in place; the other tour's
// run goes on meanwhile. `clock` is the wall clock of the lease; `now` the run's own time.
export async function runAlerts(
  env: Settings,
  storage: Storage,
  tour: Tour,
  now: number,
  read: ScoreboardReader = readFollowed,
  clock: () => number = Date.now,
  part: RunPart = "today",
): Promise<void> {
  const topic = ntfyTopic(env);
  if (!topic || !alertsOn(followsIn(storage))) return forget(storage, tour);
  // The other days' run has nothing to read on most minutes: then it writes nothing, not even
  // its lease.
  if (part === "otherDays" && plan(storage, tour, now, part).reads.length === 0) return;
  const run = crypto.randomUUID();
  if (!takeLease(storage, tour, run, clock())) {
    console.log(`${tour} alert run skipped: the one before is still going`);
    return;
  }
  try {
    upgrade(storage);
    await alertRun(env, topic, storage, tour, run, now, read, part);
  } finally {
    if (holds(storage, tour, run)) storage.put({ [leaseKey(tour)]: undefined });
  }
}
