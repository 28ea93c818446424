import { alertText, detect, seen, type Alert, type Seen } from "./alerttexts";
import { espnBase, ntfyTopic, type Settings } from "./env";
import type { Follows } from "./follows";
import { publish, PublishError } from "./ntfy";
import { followedMatchesOf, type Match } from "./scoreboard";
import { UPSTREAM_LIMIT } from "./upstream";

// A followed match as the last run saw it, and the ESPN day whose document listed it.
export interface Tracked extends Seen {
  day: string;
}

// An alert ntfy did not take yet; sent again while its match is still where `at` says.
export interface Pending {
  alert: Alert;
  at: Seen;
  tries: number;
  retryAt: number; // ms
}

export interface Snapshot {
  savedAt: number; // seconds, when the state last changed
  matches: Record<string, Tracked>;
  pending: Record<string, Pending>;
}

// What a run needs from the object that keeps its state.
export interface AlertStore {
  follows(): Follows;
  snapshot(): Snapshot | undefined;
  saveSnapshot(snapshot: Snapshot | undefined): void;
}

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

// Until this Eastern hour a night match of the day before may still be running.
const LATE_FINISH_HOUR = 6;

// Today's document, yesterday's in the small hours, and every day on which the last run saw a
// followed match live or an alert still waiting: the days that can hold a live or just-finished
// match.
export function daysToRead(now: number, old: Snapshot | undefined): string[] {
  const today = easternDay(now);
  const days = new Set([today.day]);
  if (today.hour < LATE_FINISH_HOUR) days.add(easternDay(now - 86_400_000).day);
  for (const [id, match] of Object.entries(old?.matches ?? {}))
    if (match.state === "live" || old?.pending[id]) days.add(match.day);
  return [...days];
}

// How a run reads one scoreboard answer: the followed players' matches in it.
export type ScoreboardReader = (
  response: Response,
  followed: ReadonlySet<string>,
) => Promise<Match[]>;

// The runtime reads the body in one piece: reading it chunk by chunk in JavaScript costs more CPU
// than everything else a run does. ESPN is the configured upstream, so a stated length over the
// limit is refused unread and a longer answer is refused before it is scanned.
export const readFollowed: ScoreboardReader = async (response, followed) => {
  const tooLarge = `scoreboard larger than ${UPSTREAM_LIMIT} bytes`;
  if (Number(response.headers.get("Content-Length") ?? NaN) > UPSTREAM_LIMIT) {
    await response.body?.cancel().catch(() => {});
    throw new Error(tooLarge);
  }
  const text = await response.text();
  if (text.length > UPSTREAM_LIMIT) throw new Error(tooLarge);
  return followedMatchesOf(text, followed);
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
      const response = await fetch(espnBase(env) + path, { redirect: "manual" });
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

const sameSeen = (a: Seen, b: Seen) => a.state === b.state && a.sets === b.sets;

// Order-blind, so that ESPN listing matches in another order costs no write.
function sameSnapshot(a: Snapshot, b: Snapshot): boolean {
  const same = <T>(x: Record<string, T>, y: Record<string, T>, eq: (p: T, q: T) => boolean) =>
    Object.keys(x).length === Object.keys(y).length &&
    Object.keys(x).every((id) => y[id] !== undefined && eq(x[id], y[id]));
  return (
    same(a.matches, b.matches, (p, q) => sameSeen(p, q) && p.day === q.day) &&
    same(a.pending, b.pending, (p, q) => p.tries === q.tries && p.retryAt === q.retryAt)
  );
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

// One alert pass: reads the state once, publishes, then stores the new state at most once.
export async function runAlerts(
  env: Settings,
  store: AlertStore,
  now: number,
  read: ScoreboardReader = readFollowed,
): Promise<void> {
  const follows = store.follows();
  const topic = ntfyTopic(env);
  const old = store.snapshot();
  if (!follows.phoneAlerts || !topic || follows.players.length === 0) {
    // Forgetting the snapshot makes the first run after alerts resume a silent one.
    if (old) store.saveSnapshot(undefined);
    return;
  }

  const followed = new Set(follows.players);
  const days = daysToRead(now, old);
  let found: { match: Match; day: string }[];
  try {
    found = await fetchMatches(env, days, followed, read);
  } catch (e) {
    console.error(`alerts skipped: ${e instanceof Error ? e.message : String(e)}`);
    return;
  }

  const next: Snapshot = { savedAt: Math.floor(now / 1000), matches: {}, pending: {} };
  const due: [string, Pending][] = [];
  for (const { match, day } of found) {
    const state = seen(match);
    next.matches[match.id] = { ...state, day };
    const before = old?.matches[match.id];
    const event = before && detect(before, match);
    if (event) {
      due.push([match.id, { alert: alertText(event, match), at: state, tries: 0, retryAt: now }]);
      continue;
    }
    // A waiting alert is dropped once its match has moved on: the new state tells its own.
    const waiting = old?.pending[match.id];
    if (waiting && sameSeen(waiting.at, state)) {
      if (waiting.retryAt <= now) due.push([match.id, waiting]);
      else next.pending[match.id] = waiting;
    }
  }

  // Oldest first: an alert waiting longest goes before one found just now.
  due.sort(([, a], [, b]) => a.retryAt - b.retryAt);
  let budget = REQUESTS_PER_RUN - 2 * days.length;
  for (const [id, pending] of due) {
    if (budget-- <= 0) {
      next.pending[id] = pending;
      continue;
    }
    try {
      await publish(env, topic, pending.alert);
    } catch (e) {
      const final = e instanceof PublishError && e.final;
      const reason = e instanceof Error ? e.message : String(e);
      console.error(`alert ${final ? "refused for good" : "not sent"}: ${reason}`);
      if (final) continue;
      const tries = pending.tries + 1;
      next.pending[id] = { ...pending, tries, retryAt: retryAt(now, tries) };
    }
  }

  if (old && sameSnapshot(old, next)) return;
  store.saveSnapshot(next);
}
