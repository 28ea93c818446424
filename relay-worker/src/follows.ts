import { ntfyTopic, type Env } from "./env";
import { error, json } from "./http";

const FOLLOWS_KEY = "follows";
const MAX_PLAYERS = 500;
const MAX_NAME_LENGTH = 200;
// The largest list allowed, written with \u escapes throughout, still fits.
const MAX_BODY_BYTES = 2 * 1024 * 1024;

export interface Follows {
  players: string[];
  updatedAt: number; // seconds; grows with every change
  phoneAlerts: boolean;
}

export async function loadFollows(env: Env): Promise<Follows> {
  const stored = await env.RELAY_KV.get<Follows>(FOLLOWS_KEY, "json");
  return stored ?? { players: [], updatedAt: 0, phoneAlerts: false };
}

// What the app decodes: the record, plus the topic its phone has to subscribe to.
function answer(follows: Follows, env: Env): Response {
  const topic = ntfyTopic(env);
  return json(200, { ...follows, ...(topic ? { ntfyTopic: topic } : {}) });
}

type Change = { players?: string[]; phoneAlerts?: boolean };

// The change a PUT body asks for, or the reason it is refused.
function parseChange(text: string): Change | string {
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    return "The body is not JSON";
  }
  if (typeof body !== "object" || body === null || Array.isArray(body))
    return "The body must be a JSON object";
  const { players, phoneAlerts } = body as Record<string, unknown>;
  const change: Change = {};
  if (players !== undefined) {
    if (!Array.isArray(players) || !players.every((p) => typeof p === "string"))
      return '"players" must be a list of names';
    if (players.length > MAX_PLAYERS) return `At most ${MAX_PLAYERS} players can be followed`;
    if (players.some((p) => [...p].length > MAX_NAME_LENGTH))
      return `A name has at most ${MAX_NAME_LENGTH} characters`;
    change.players = players;
  }
  if (phoneAlerts !== undefined) {
    if (typeof phoneAlerts !== "boolean") return '"phoneAlerts" must be true or false';
    change.phoneAlerts = phoneAlerts;
  }
  return change;
}

const sameList = (a: string[], b: string[]) =>
  a.length === b.length && a.every((name, i) => name === b[i]);

async function putFollows(request: Request, env: Env): Promise<Response> {
  const text = await request.text();
  if (new TextEncoder().encode(text).length > MAX_BODY_BYTES)
    return error(413, "The body is too large");
  const change = parseChange(text);
  if (typeof change === "string") return error(400, change);

  const current = await loadFollows(env);
  const next: Follows = {
    players: change.players ?? current.players,
    phoneAlerts: change.phoneAlerts ?? current.phoneAlerts,
    updatedAt: current.updatedAt,
  };
  // A PUT that changes nothing writes nothing: the free plan allows 1,000 KV writes a day.
  if (sameList(next.players, current.players) && next.phoneAlerts === current.phoneAlerts)
    return answer(current, env);
  // Strictly later than the last stamp even when two changes fall in one second.
  next.updatedAt = Math.max(Math.floor(Date.now() / 1000), current.updatedAt + 1);
  await env.RELAY_KV.put(FOLLOWS_KEY, JSON.stringify(next));
  return answer(next, env);
}

export async function handleFollows(request: Request, env: Env): Promise<Response> {
  if (request.method === "GET") return answer(await loadFollows(env), env);
  if (request.method === "PUT") return putFollows(request, env);
  return error(405, "Method not allowed", { Allow: "GET, PUT" });
}
