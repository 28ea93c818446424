// The few facts of ESPN's scoreboard document that phone alerts need, read the way the app
// reads them.
import {
  closing,
  enclosing,
  isElementOf,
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

// A cancelled match is over without a winner; postponed and suspended ones are not over.
export type MatchState = "scheduled" | "live" | "finished" | "cancelled";

// How a finished match ended, when not in play.
export type Ending = "retired" | "walkover";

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
  ending?: Ending;
  tournament: string;
  round?: string;
  sides: Side[];
}

type Json = Record<string, any>;

const text = (value: unknown): string | undefined =>
  typeof value === "string" ? value : undefined;
const object = (value: unknown): Json => (typeof value === "object" && value !== null ? value : {});
const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

const ENDINGS = new Map<unknown, Ending>([
  ["STATUS_RETIRED", "retired"],
  ["STATUS_WALKOVER", "walkover"],
]);

// ESPN marks a match that stopped short of its end "post" with `completed: false`: cancelled
// (STATUS_CANCELED), or postponed or suspended, which count as far as they got.
function stateOf(status: Json, sides: Side[]): { state: MatchState; ending?: Ending } {
  if (status.name === "STATUS_CANCELED") return { state: "cancelled" };
  if (status.state === "in") return { state: "live" };
  if (status.state !== "post") return { state: "scheduled" };
  if (status.completed === false)
    return { state: sides.some((side) => side.sets.length > 0) ? "live" : "scheduled" };
  const ending = ENDINGS.get(status.name);
  return { state: "finished", ...(ending ? { ending } : {}) };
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
  const sides = competitors.map(sideOf);
  return {
    id,
    ...stateOf(object(object(competition.status).type), sides),
    tournament,
    ...(round !== undefined ? { round } : {}),
    sides,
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

export const isFollowed = (match: Match, followed: ReadonlySet<string>) =>
  match.sides.some((side) => side.players.some((p) => followed.has(p)));

// Where each event starts and the name it goes by, found from its `groupings` member.
interface EventAt {
  start: number;
  groupings: number;
  name: string;
}

// The events, found from their `groupings`. Each event's walk back to its start stops at the
// previous event's `groupings`, so that a document of a layout other than ESPN's costs no more
// than one pass before it is parsed whole.
function eventsIn(document: string): EventAt[] {
  const lists = members(document, "events");
  if (lists.length !== 1) throw new NotScanned("not one list of events");
  const [, list] = lists[0];
  if (!isArrayAt(document, list) || enclosing(document, list) !== spaceAfter(document, 0))
    throw new NotScanned("events not a list in the document");
  const events: EventAt[] = [];
  let floor = list;
  for (const [at, value] of members(document, "groupings")) {
    if (at < list) throw new NotScanned("groupings before the events");
    if (!isArrayAt(document, value)) throw new NotScanned("groupings is not a list");
    const start = enclosing(document, at, floor);
    // The first event opens the list; every other one follows a comma.
    const before = spaceBefore(document, start - 1);
    const listed = events.length === 0 ? before === list : document.charCodeAt(before) === 0x2c;
    if (!isObjectAt(document, start) || !listed)
      throw new NotScanned("groupings outside the events");
    // The event's members before its groupings hold its name, as ESPN writes them.
    const last = spaceBefore(document, at - 1);
    const head: Json = last === start ? {} : JSON.parse(document.slice(start, last) + "}");
    if (!("name" in head)) throw new NotScanned("event name after its groupings");
    events.push({ start, groupings: at, name: text(head.name) ?? "" });
    floor = value;
  }
  return events;
}

// A competition is a few kilobytes; a player's name further from its start means a layout
// other than ESPN's.
const COMPETITION_REACH = 16 * 1024;

// The competition a player's name belongs to, where the whole reading takes players from:
// `competitors[i].athlete` or `competitors[i].roster.athletes[j]`, the competition being an
// element of a `competitions` list. Any other `displayName` (a round, a venue, an event's
// previous winners) is no player's, and is told after a short step back. The first element
// of a list also shows that the list is a grouping's; a later one would need a walk back over
// its whole list.
function competitionAround(text: string, at: number): number {
  const floor = Math.max(0, at - COMPETITION_REACH);
  const athlete = enclosing(text, at, floor);
  if (!isObjectAt(text, athlete)) return -1;
  let competitor: number;
  const held = keyOf(text, athlete);
  if (held === "athlete") {
    competitor = enclosing(text, athlete, floor);
  } else if (held === undefined) {
    const athletes = enclosing(text, athlete, floor);
    if (!isArrayAt(text, athletes) || keyOf(text, athletes) !== "athletes") return -1;
    const roster = enclosing(text, athletes, floor);
    if (!isObjectAt(text, roster) || keyOf(text, roster) !== "roster") return -1;
    competitor = enclosing(text, roster, floor);
  } else {
    return -1;
  }
  if (!isObjectAt(text, competitor) || keyOf(text, competitor) !== undefined) return -1;
  const competitors = enclosing(text, competitor, floor);
  if (!isArrayAt(text, competitors) || keyOf(text, competitors) !== "competitors") return -1;
  const competition = enclosing(text, competitors, floor);
  if (!isObjectAt(text, competition) || !isElementOf(text, competition, "competitions")) return -1;
  const list = spaceBefore(text, competition - 1);
  if (!isArrayAt(text, list)) return competition;
  const grouping = enclosing(text, list, floor);
  return isObjectAt(text, grouping) && isElementOf(text, grouping, "groupings") ? competition : -1;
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

// What `followedMatchesOf` reads without parsing the whole document; NotScanned where the text
// is not laid out as ESPN's. What it cannot tell from ESPN's layout without reading everything,
// and so reads differently from the whole parse: a member given twice in one object (`events`
// aside), and `groupings` or `competitions` members where ESPN has none (in a competition, in
// an event without groupings, outside the events).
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
    const event = start < 0 ? undefined : lastAtOrBefore(events, start);
    // Inside an event's groupings, which is where the whole reading looks.
    if (!event || start < event.groupings) {
      // Followed names that are no player's, over and over: not the layout this reading knows.
      if (++strays > MAX_STRAY_NAMES) throw new NotScanned("names outside competitions");
      continue;
    }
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
