import { alertText, detect, seen, type Alert, type Seen } from "./alerttexts";
import { espnBase, ntfyTopic, type Env } from "./env";
import { loadFollows } from "./follows";
import { publish } from "./ntfy";
import { matchesOf, type Match } from "./scoreboard";

const SNAPSHOT_KEY = "snapshot";

// The followed players' matches as the last successful run saw them, by competition id.
export interface Snapshot {
  savedAt: number; // seconds, when the state last changed
  matches: Record<string, Seen>;
}

const day = (ms: number) => new Date(ms).toISOString().slice(0, 10).replaceAll("-", "");

// Single days: ESPN has begun refusing date ranges on other sports' scoreboards.
async function fetchMatches(env: Env, now: number): Promise<Match[]> {
  const days = [day(now - 86_400_000), day(now)];
  const paths = ["atp", "wta"].flatMap((tour) => days.map((d) => `/${tour}/scoreboard?dates=${d}`));
  const documents = await Promise.all(
    paths.map(async (path) => {
      const response = await fetch(espnBase(env) + path);
      if (!response.ok) throw new Error(`ESPN answered ${response.status} for ${path}`);
      return response.json();
    }),
  );
  // Combined events list a competition in both tours' feeds, and a match may sit on both days.
  const byId = new Map<string, Match>();
  for (const match of documents.flatMap(matchesOf))
    if (!byId.has(match.id)) byId.set(match.id, match);
  return [...byId.values()];
}

// Order-blind, so that ESPN listing matches in another order costs no KV write.
function sameMatches(a: Snapshot["matches"], b: Snapshot["matches"]): boolean {
  const ids = Object.keys(a);
  return (
    ids.length === Object.keys(b).length &&
    ids.every(
      (id) => b[id] !== undefined && b[id].state === a[id].state && b[id].sets === a[id].sets,
    )
  );
}

export async function runAlerts(env: Env, now: number): Promise<void> {
  const follows = await loadFollows(env);
  const topic = ntfyTopic(env);
  const old = await env.RELAY_KV.get<Snapshot>(SNAPSHOT_KEY, "json");
  if (!follows.phoneAlerts || !topic || follows.players.length === 0) {
    // Forgetting the snapshot makes the first run after alerts resume a silent one.
    if (old) await env.RELAY_KV.delete(SNAPSHOT_KEY);
    return;
  }

  let matches: Match[];
  try {
    matches = await fetchMatches(env, now);
  } catch (e) {
    console.error(`alerts skipped: ${e instanceof Error ? e.message : String(e)}`);
    return;
  }

  const followed = new Set(follows.players);
  const mine = matches.filter((m) => m.sides.some((s) => s.players.some((p) => followed.has(p))));
  const next: Snapshot = { savedAt: Math.floor(now / 1000), matches: {} };
  const due: { match: Match; before: Seen; alert: Alert }[] = [];
  for (const match of mine) {
    next.matches[match.id] = seen(match);
    const before = old?.matches[match.id];
    const event = before && detect(before, match);
    if (before && event) due.push({ match, before, alert: alertText(event, match) });
  }
  if (old && sameMatches(old.matches, next.matches)) return;

  // Written before sending: a retried or overlapping run compares with the new state and finds
  // nothing left to send.
  await env.RELAY_KV.put(SNAPSHOT_KEY, JSON.stringify(next));

  const failed: { match: Match; before: Seen }[] = [];
  for (const { match, before, alert } of due) {
    try {
      await publish(env, topic, alert);
    } catch (e) {
      console.error(`alert not sent: ${e instanceof Error ? e.message : String(e)}`);
      failed.push({ match, before });
    }
  }
  // An alert ntfy refused is detected again on the next run.
  if (failed.length > 0) {
    for (const { match, before } of failed) next.matches[match.id] = before;
    await env.RELAY_KV.put(SNAPSHOT_KEY, JSON.stringify(next));
  }
}
