// The few facts of ESPN's scoreboard document that phone alerts need, read the way the app
// reads them.
import {
  closing,
  enclosing,
  isArrayAt,
  isObjectAt,
  keyOf,
  members,
  NotScanned,
  quoteAfter,
  spaceAfter,
  spaceBefore,
  stringAt,
} from "./jsonscan";

export type MatchState = "scheduled" | "live" | "finished";

export interface SetScore {
  games: number;
  tiebreak?: number;
  won: boolean;
}

export interface Side {
  name: string;
  players: string[];
  sets: SetScore[];
  isWinner: boolean;
}

export interface Match {
  id: string; // ESPN's competition id: the same in both tours' feeds for a cross-listed match
  state: MatchState;
  tournament: string;
  round?: string;
  sides: Side[];
}

type Json = Record<string, any>;

const text = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;
const object = (value: unknown): Json => (typeof value === "object" && value !== null ? value : {});
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function stateOf(competition: Json): MatchState {
  const state = object(object(competition.status).type).state;
  return state === "in" ? "live" : state === "post" ? "finished" : "scheduled";
}

function sideOf(competitor: Json): Side {
  const athlete = competitor.athlete ? object(competitor.athlete) : undefined;
  const roster = object(competitor.roster);
  const athletes = athlete ? [athlete] : list(roster.athletes).map(object);
  const players = athletes
    .map((a) => text(a.displayName))
    .filter((n): n is string => n !== undefined);
  return {
    name: text(athlete?.displayName) ?? text(roster.displayName) ?? "TBD",
    players,
    sets: list(competitor.linescores).map((line) => {
      const { value, tiebreak, winner } = object(line);
      const games = typeof value === "number" && Number.isFinite(value) ? Math.trunc(value) : 0;
      return { games, ...(typeof tiebreak === "number" ? { tiebreak } : {}), won: winner === true };
    }),
    isWinner: competitor.winner === true,
  };
}

function matchOf(competition: Json, tournament: string): Match | null {
  const id = text(competition.id);
  if (id === undefined) return null;
  // Stable sort: competitors without an order count as 0 and keep their document order.
  const competitors = list(competition.competitors)
    .map(object)
    .sort((a, b) => (Number(a.order) || 0) - (Number(b.order) || 0));
  const round = text(object(competition.round).displayName);
  return {
    id,
    state: stateOf(competition),
    tournament,
    ...(round !== undefined ? { round } : {}),
    sides: competitors.map(sideOf),
  };
}

export function matchesOf(document: unknown): Match[] {
  const matches: Match[] = [];
  for (const event of list(object(document).events).map(object)) {
    const tournament = text(event.name) ?? "";
    for (const grouping of list(event.groupings).map(object))
      for (const competition of list(grouping.competitions).map(object)) {
        const match = matchOf(competition, tournament);
        if (match) matches.push(match);
      }
  }
  return matches;
}

const isFollowed = (match: Match, followed: ReadonlySet<string>) =>
  match.sides.some((side) => side.players.some((p) => followed.has(p)));

// Where each event starts and the name it goes by, found from its `groupings` member.
interface EventAt {
  start: number;
  groupings: number;
  name: string;
}

const isEventList = (document: string, open: number) =>
  keyOf(document, open) === "events" &&
  enclosing(document, open) === spaceAfter(document, 0);

function eventsIn(document: string): EventAt[] {
  const events: EventAt[] = [];
  for (const [at, value] of members(document, "groupings")) {
    if (!isArrayAt(document, value)) throw new NotScanned("groupings is not a list");
    const start = enclosing(document, at);
    if (!isObjectAt(document, start)) throw new NotScanned("groupings outside an object");
    // An element of the document's `events`: the first one shows the list, later ones a comma.
    const before = spaceBefore(document, start - 1);
    const listed = isArrayAt(document, before)
      ? isEventList(document, before)
      : document.charCodeAt(before) === 0x2c;
    if (!listed) throw new NotScanned("groupings outside the events");
    // The event's members before its groupings hold its name, as ESPN writes them.
    const last = spaceBefore(document, at - 1);
    const head: Json = last === start ? {} : JSON.parse(document.slice(start, last) + "}");
    if (!("name" in head)) throw new NotScanned("event name after its groupings");
    events.push({ start, groupings: at, name: text(head.name) ?? "" });
  }
  return events;
}

// A competition is a few kilobytes; a name further from its start is not a player's.
const COMPETITION_REACH = 64 * 1024;

// The competition a player's name belongs to: up through athlete, roster and competitor to the
// `competitors` list (five levels at most), then the object holding it.
function competitionAround(text: string, at: number): number {
  const floor = Math.max(0, at - COMPETITION_REACH);
  let inner = at;
  for (let level = 0; level < 5; level++) {
    const open = enclosing(text, inner, floor);
    if (open < 0) return -1;
    if (isArrayAt(text, open) && keyOf(text, open) === "competitors") {
      const competition = enclosing(text, open, floor);
      if (!isObjectAt(text, competition)) return -1;
      // An element of `competitions`: the first one shows the list's name, later ones a comma.
      const before = spaceBefore(text, competition - 1);
      if (isArrayAt(text, before)) return keyOf(text, before) === "competitions" ? competition : -1;
      return text.charCodeAt(before) === 0x2c ? competition : -1;
    }
    inner = open;
  }
  return -1;
}

const lastAtOrBefore = (events: EventAt[], at: number): EventAt | undefined => {
  let low = 0;
  let high = events.length;
  while (low < high) {
    const mid = (low + high) >> 1;
    if (events[mid].start <= at) low = mid + 1;
    else high = mid;
  }
  return events[low - 1];
};

const MAX_STRAY_NAMES = 32;

export function scanFollowed(document: string, followed: ReadonlySet<string>): Match[] {
  // A document cut short would otherwise lose its later matches without a word.
  const last = spaceBefore(document, document.length - 1);
  if (document.charCodeAt(last) !== 0x7d) throw new NotScanned("not a whole object");
  const events = eventsIn(document);
  const matches: Match[] = [];
  let end = -1;
  let strays = 0;
  for (const [at, value] of members(document, "displayName")) {
    // Names inside a competition already read belong to it.
    if (at < end || document.charCodeAt(value) !== 0x22) continue;
    if (!followed.has(stringAt(document, value, quoteAfter(document, value)))) continue;
    const start = competitionAround(document, at);
    if (start < 0) {
      // Followed names that are no player's, over and over: not the layout this reading knows.
      if (++strays > MAX_STRAY_NAMES) throw new NotScanned("names outside competitions");
      continue;
    }
    const event = lastAtOrBefore(events, start);
    // Inside an event's groupings, which is where the whole reading looks.
    if (!event || start < event.groupings) continue;
    end = closing(document, start);
    const match = matchOf(JSON.parse(document.slice(start, end + 1)), event.name);
    if (match && isFollowed(match, followed)) matches.push(match);
  }
  return matches;
}

// The followed players' matches, as `matchesOf` would list them, without parsing the whole
// document: a Grand-Slam day's scoreboard is half a megabyte, of which a few players' matches are
// a small part, and an alert run has a few milliseconds of CPU. The names are found first, then
// only their competitions are parsed. A document this reading cannot follow (an event's name
// written after its draws, text that is not JSON) is parsed whole.
export function followedMatchesOf(document: string, followed: ReadonlySet<string>): Match[] {
  if (followed.size === 0) return [];
  try {
    return scanFollowed(document, followed);
  } catch (e) {
    if (!(e instanceof NotScanned) && !(e instanceof SyntaxError)) throw e;
    return matchesOf(JSON.parse(document)).filter((m) => isFollowed(m, followed));
  }
}
