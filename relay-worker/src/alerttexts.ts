import type { Match, MatchState, Side } from "./scoreboard";

// What the alert pass remembers of a match between two runs: enough to tell a start, a new set
// and an end, and nothing that changes with every game (each change costs a storage write).
export interface Seen {
  state: MatchState;
  sets: number;
}

export type AlertEvent =
  | { kind: "started" }
  | { kind: "setWon"; set: number; winner: number }
  | { kind: "ended" }
  | { kind: "cancelled" };

export interface Alert {
  title: string;
  body: string;
}

const RANK: Record<MatchState, number> = { scheduled: 0, live: 1, finished: 2, cancelled: 2 };
const isOver = (state: MatchState) => RANK[state] === 2;

function completedSets(match: Match): { set: number; winner: number }[] {
  const [first, second] = match.sides;
  const sets = [];
  for (let i = 0; i < Math.min(first.sets.length, second.sets.length); i++) {
    if (first.sets[i].won) sets.push({ set: i + 1, winner: 0 });
    else if (second.sets[i].won) sets.push({ set: i + 1, winner: 1 });
  }
  return sets;
}

export function seen(match: Match): Seen {
  return { state: match.state, sets: match.sides.length === 2 ? completedSets(match).length : 0 };
}

// What has been told of a match only moves forward: ESPN going back for one answer (a state
// from "in" to "pre", a set's winner flag missing) must not tell the same thing again later.
export function advanced(old: Seen, now: Seen): Seen {
  if (isOver(old.state)) return old;
  return {
    state: RANK[now.state] > RANK[old.state] ? now.state : old.state,
    sets: Math.max(old.sets, now.sets),
  };
}

// The app's rules for start, set won and end; break of serve and match point are left to the
// computers, which have the point scores.
export function detect(old: Seen, match: Match): AlertEvent | null {
  if (match.sides.length !== 2 || isOver(old.state)) return null;
  if (match.state === "cancelled") return { kind: "cancelled" };
  if (match.state === "finished") return { kind: "ended" };
  if (old.state === "live" && match.state === "live") {
    const sets = completedSets(match);
    return sets.length > old.sets ? { kind: "setWon", ...sets[sets.length - 1] } : null;
  }
  if (old.state === "scheduled" && match.state === "live") return { kind: "started" };
  return null;
}

// ESPN's winner flag, or else the side that won more sets; none when neither tells.
function winnerOf(match: Match): number | undefined {
  const flagged = match.sides.findIndex((side) => side.isWinner);
  if (flagged >= 0) return flagged;
  const won = [0, 0];
  for (const { winner } of completedSets(match)) won[winner]++;
  return won[0] === won[1] ? undefined : won[0] > won[1] ? 0 : 1;
}

const join = (parts: (string | undefined)[]) => parts.filter((p) => p).join(" · ");

function setsLine(match: Match, first = 0): string {
  const mine = match.sides[first].sets;
  const theirs = match.sides[1 - first].sets;
  const sets = [];
  for (let i = 0; i < Math.min(mine.length, theirs.length); i++) {
    const tiebreak = mine[i].tiebreak ?? theirs[i].tiebreak;
    sets.push(
      `${mine[i].games}-${theirs[i].games}${tiebreak !== undefined ? `(${tiebreak})` : ""}`,
    );
  }
  return sets.join(" ");
}

// The score as tennis writes it: the winner's games first, "ret." after a retirement, "w/o" for
// a walkover.
function resultLine(match: Match, winner: number): string {
  if (match.ending === "walkover") return "w/o";
  const sets = setsLine(match, winner);
  if (match.ending !== "retired") return sets;
  return sets ? `${sets} ret.` : "ret.";
}

export function alertText(event: AlertEvent, match: Match): Alert {
  const [a, b]: Side[] = match.sides;
  const tournament = join([match.tournament, match.round]);
  switch (event.kind) {
    case "started":
      return { title: `Underway: ${a.name} v ${b.name}`, body: tournament };
    case "setWon":
      return {
        title: `${match.sides[event.winner].name} takes set ${event.set}`,
        body: join([setsLine(match), tournament]),
      };
    case "cancelled":
      return { title: `${a.name} v ${b.name} cancelled`, body: tournament };
    case "ended": {
      const winner = winnerOf(match);
      if (winner === undefined) {
        const body = join([setsLine(match), tournament]);
        return { title: `${a.name} v ${b.name} finished`, body };
      }
      return {
        title: `${match.sides[winner].name} def. ${match.sides[1 - winner].name}`,
        body: join([resultLine(match, winner), tournament]),
      };
    }
  }
}
