// The few facts of ESPN's scoreboard document that phone alerts need, read the way the app
// reads them.
import { members, outlineOf, quoteAfter, stringAt, type Outline } from "./jsonscan";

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

// ESPN's tennis feeds, one per tour.
export const TOURS = ["atp", "wta"] as const;
export type Tour = (typeof TOURS)[number];

export interface Match {
  id: string; // ESPN's competition id: the same in both tours' feeds for a cross-listed match
  // The tour ESPN files the competition under, the same in both feeds of a combined event (the
  // US Open's women's matches are the ATP's), so that one feed's reader can tell which are its.
  tour?: Tour;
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

// A competitor's own athlete, or else its roster's (a doubles team).
function athletesOf(competitor: Json): Json[] {
  if (competitor.athlete) return [object(competitor.athlete)];
  return list(object(competitor.roster).athletes).map(object);
}

function sideOf(competitor: Json): Side {
  const athlete = competitor.athlete ? object(competitor.athlete) : undefined;
  const roster = object(competitor.roster);
  const players = athletesOf(competitor)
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

// The league in a competition's uid ("s:850~l:851~e:189-2026~c:184716").
const LEAGUES = new Map<string, Tour>([
  ["851", "atp"],
  ["900", "wta"],
]);

function tourOf(uid: string | undefined): Tour | undefined {
  const league = /(?:^|~)l:([^~]*)/.exec(uid ?? "")?.[1];
  return league === undefined ? undefined : LEAGUES.get(league);
}

function matchOf(competition: Json, tournament: string): Match | null {
  const id = text(competition.id);
  if (id === undefined) return null;
  const tour = tourOf(text(competition.uid));
  // Stable sort: competitors without an order count as 0 and keep their document order.
  const competitors = list(competition.competitors)
    .map(object)
    .sort((a, b) => (Number(a.order) || 0) - (Number(b.order) || 0));
  const round = text(object(competition.round).displayName);
  const sides = competitors.map(sideOf);
  return {
    id,
    ...(tour ? { tour } : {}),
    ...stateOf(object(object(competition.status).type), sides),
    tournament,
    ...(round !== undefined ? { round } : {}),
    sides,
  };
}

// Whether a competition holds a followed player, asked before building its match: with many
// players followed, most of a document's competitions are still someone else's.
function holdsFollowed(competition: Json, followed: ReadonlySet<string>): boolean {
  for (const competitor of list(competition.competitors))
    for (const athlete of athletesOf(object(competitor))) {
      const name = athlete.displayName;
      if (typeof name === "string" && followed.has(name)) return true;
    }
  return false;
}

// The document's matches; only those of followed players when `followed` is given.
export function matchesOf(document: unknown, followed?: ReadonlySet<string>): Match[] {
  const matches: Match[] = [];
  for (const event of list(object(document).events).map(object)) {
    const tournament = text(event.name) ?? "";
    for (const grouping of list(event.groupings).map(object))
      for (const competition of list(grouping.competitions).map(object)) {
        if (followed && !holdsFollowed(competition, followed)) continue;
        const match = matchOf(competition, tournament);
        if (match) matches.push(match);
      }
  }
  return matches;
}

export const isFollowed = (match: Match, followed: ReadonlySet<string>) =>
  match.sides.some((side) => side.players.some((p) => followed.has(p)));

// Where a followed player's name stands as a `displayName`.
function namesAt(document: string, followed: ReadonlySet<string>): number[] {
  const found = [];
  for (const [at, value] of members(document, "displayName")) {
    if (document.charCodeAt(value) !== 0x22) continue;
    if (followed.has(stringAt(document, value, quoteAfter(document, value)))) found.push(at);
  }
  return found;
}

// The competitions of the outline that may hold a followed player: one with a followed name at
// `names`, or one with an escape in a string, where any name may be written otherwise. Parsing
// them and checking is what the whole reading does, competition by competition.
function followedIn(
  document: string,
  outline: Outline,
  names: number[],
  followed: ReadonlySet<string>,
): Match[] {
  const marks = [...outline.escaped, ...names].sort((a, b) => a - b);
  const matches: Match[] = [];
  let next = 0;
  for (const event of outline.events)
    for (const { competitions } of event.groupings)
      for (let k = 0; k < competitions.length; k += 2) {
        const [start, end] = [competitions[k], competitions[k + 1]];
        while (next < marks.length && marks[next] < start) next++;
        if (next === marks.length || marks[next] > end) continue;
        const competition = object(JSON.parse(document.slice(start, end + 1)));
        const match = holdsFollowed(competition, followed) && matchOf(competition, event.name);
        if (match) matches.push(match);
      }
  return matches;
}

// The followed players' matches as `matchesOf` lists them, read without building the document;
// undefined where the text is not JSON.
export function scanFollowed(document: string, followed: ReadonlySet<string>): Match[] | undefined {
  const outline = outlineOf(document);
  return outline && followedIn(document, outline, namesAt(document, followed), followed);
}

const wholeReading = (document: string, followed: ReadonlySet<string>) =>
  matchesOf(JSON.parse(document), followed);

// With followed names closer together than this, in characters, parsing their competitions one
// by one costs as much as parsing the whole document.
const SPARSE = 6000;

// The followed players' matches, as `matchesOf` would list them, without parsing the whole
// document: a Grand-Slam day's scoreboard is half a megabyte, of which a few players' matches are
// a small part, and an alert run has a few milliseconds of CPU. Text that is not JSON is handed
// to JSON.parse, which says what is wrong with it.
export function followedMatchesOf(document: string, followed: ReadonlySet<string>): Match[] {
  if (followed.size === 0) return [];
  let names: number[];
  try {
    names = namesAt(document, followed);
  } catch {
    return wholeReading(document, followed);
  }
  const outline = names.length * SPARSE <= document.length ? outlineOf(document) : undefined;
  if (!outline) return wholeReading(document, followed);
  return followedIn(document, outline, names, followed);
}
