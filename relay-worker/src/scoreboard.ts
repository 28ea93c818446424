// The few facts of ESPN's scoreboard document that phone alerts need, read the way the app
// reads them.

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
