import { ntfyTopic, relayOf, type Env } from "./env";
import { error, json, readCapped, TooLarge } from "./http";

const MAX_PLAYERS = 500;
const MAX_NAME_LENGTH = 200;
// The largest list allowed, written with \u escapes throughout, still fits.
const MAX_BODY_BYTES = 2 * 1024 * 1024;

export interface Follows {
  players: string[];
  updatedAt: number; // seconds; grows with every change
  phoneAlerts: boolean;
}

export const NO_FOLLOWS: Follows = { players: [], updatedAt: 0, phoneAlerts: false };

export type Change = { players?: string[]; phoneAlerts?: boolean };

const sameList = (a: string[], b: string[]) =>
  a.length === b.length && a.every((name, i) => name === b[i]);

// The record after `change`, or null when it changes nothing (and so costs no write). The stamp
// is strictly later than the last one even when two changes fall in one second.
export function applyChange(current: Follows, change: Change, nowMs: number): Follows | null {
  const players = change.players ?? current.players;
  const phoneAlerts = change.phoneAlerts ?? current.phoneAlerts;
  if (sameList(players, current.players) && phoneAlerts === current.phoneAlerts) return null;
  return {
    players,
    phoneAlerts,
    updatedAt: Math.max(Math.floor(nowMs / 1000), current.updatedAt + 1),
  };
}

// What the app decodes: the record, plus the topic its phone has to subscribe to.
function answer(follows: Follows, env: Env): Response {
  const topic = ntfyTopic(env);
  return json(200, { ...follows, ...(topic ? { ntfyTopic: topic } : {}) });
}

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

async function putFollows(request: Request, env: Env): Promise<Response> {
  let text: string;
  try {
    text = new TextDecoder().decode(
      await readCapped(request.headers, request.body, MAX_BODY_BYTES),
    );
  } catch (e) {
    if (e instanceof TooLarge) return error(413, "The body is too large");
    throw e;
  }
  const change = parseChange(text);
  if (typeof change === "string") return error(400, change);
  return answer(await relayOf(env).changeFollows(change), env);
}

export async function handleFollows(request: Request, env: Env): Promise<Response> {
  if (request.method === "GET") return answer(await relayOf(env).follows(), env);
  if (request.method === "PUT") return putFollows(request, env);
  return error(405, "Method not allowed", { Allow: "GET, PUT" });
}
