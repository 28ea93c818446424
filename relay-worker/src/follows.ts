export const FOLLOWS_KEY = "follows";
const MAX_PLAYERS = 500;
const MAX_NAME_LENGTH = 200;

export interface Follows {
  players: string[];
  updatedAt: number; // seconds; grows with every change
  phoneAlerts: boolean;
}

export const NO_FOLLOWS: Follows = { players: [], updatedAt: 0, phoneAlerts: false };

// A PUT names the whole list; a PATCH names only what one computer changed, so that changes made
// elsewhere in the meantime are kept. Either may set the switch.
export type Change =
  | { players?: string[]; phoneAlerts?: boolean }
  | { add?: string[]; remove?: string[]; phoneAlerts?: boolean };

export interface Refusal {
  refused: string;
}

const sameList = (a: string[], b: string[]) =>
  a.length === b.length && a.every((name, i) => name === b[i]);

// Added names go to the end, then removed ones leave: a name both added and removed in one change
// is not followed afterwards, whether it was before or not.
function playersAfter(current: string[], change: Change): string[] {
  if ("players" in change && change.players) return change.players;
  if (!("add" in change || "remove" in change)) return current;
  const players = [...current];
  const listed = new Set(current);
  for (const name of change.add ?? [])
    if (!listed.has(name)) {
      listed.add(name);
      players.push(name);
    }
  const removed = new Set(change.remove);
  return removed.size ? players.filter((name) => !removed.has(name)) : players;
}

// The record after `change`; `current` itself when nothing changes (which costs no write). The
// stamp is strictly later than the last one even when two changes fall in one second.
export function applyChange(current: Follows, change: Change, nowMs: number): Follows | Refusal {
  const players = playersAfter(current.players, change);
  if (players.length > MAX_PLAYERS)
    return { refused: `At most ${MAX_PLAYERS} players can be followed` };
  const phoneAlerts = change.phoneAlerts ?? current.phoneAlerts;
  if (sameList(players, current.players) && phoneAlerts === current.phoneAlerts) return current;
  return {
    players,
    phoneAlerts,
    updatedAt: Math.max(Math.floor(nowMs / 1000), current.updatedAt + 1),
  };
}

function names(value: unknown, key: string): string[] | string {
  if (!Array.isArray(value) || !value.every((p) => typeof p === "string"))
    return `"${key}" must be a list of names`;
  if (value.length > MAX_PLAYERS) return `At most ${MAX_PLAYERS} players can be followed`;
  if (value.some((p) => [...p].length > MAX_NAME_LENGTH))
    return `A name has at most ${MAX_NAME_LENGTH} characters`;
  return value;
}

// The change a PUT or PATCH body asks for, or the reason it is refused. Members of neither kind
// are ignored, but a PATCH naming "players" is refused: it would replace nothing.
export function parseChange(text: string, patch: boolean): Change | string {
  let body: unknown;
  try {
    body = JSON.parse(text);
  } catch {
    return "The body is not JSON";
  }
  if (typeof body !== "object" || body === null || Array.isArray(body))
    return "The body must be a JSON object";
  const fields = body as Record<string, unknown>;
  if (patch && fields.players !== undefined)
    return 'A PATCH names "add" and "remove"; "players" replaces the list with PUT';
  const change: Record<string, string[] | boolean> = {};
  for (const key of patch ? ["add", "remove"] : ["players"]) {
    if (fields[key] === undefined) continue;
    const list = names(fields[key], key);
    if (typeof list === "string") return list;
    change[key] = list;
  }
  if (fields.phoneAlerts !== undefined) {
    if (typeof fields.phoneAlerts !== "boolean") return '"phoneAlerts" must be true or false';
    change.phoneAlerts = fields.phoneAlerts;
  }
  return change as Change;
}
