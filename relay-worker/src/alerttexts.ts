import type { Match, MatchState, Side } from "./scoreboard";

// What the alert pass remembers of a match between two runs: enough to tell a start, a new set
// and an end, and nothing that changes with every game (each change costs a KV write).
export interface Seen {
  state: MatchState;
  sets: number;
}

export type AlertEvent =
  { kind: "started" } | { kind: "setWon"; set: number; winner: number } | { kind: "ended" };

export interface Alert {
  title: string;
  body: string;
}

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

// The app's rules for start, set won and end; break of serve and match point are left to the
// computers, which have the point scores.
export function detect(old: Seen, match: Match): AlertEvent | null {
  if (match.sides.length !== 2 || old.state === "finished") return null;
  if (match.state === "finished") return { kind: "ended" };
  if (old.state === "live" && match.state === "live") {
    const sets = completedSets(match);
    return sets.length > old.sets ? { kind: "setWon", ...sets[sets.length - 1] } : null;
  }
  if (old.state === "scheduled" && match.state === "live") return { kind: "started" };
  return null;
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
    case "ended": {
      const winner = b.isWinner ? 1 : 0;
      return {
        title: `${match.sides[winner].name} def. ${match.sides[1 - winner].name}`,
        body: join([setsLine(match, winner), tournament]),
      };
    }
  }
}
