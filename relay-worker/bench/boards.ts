// A simulated Grand-Slam day for the benchmarks: two 300-match scoreboards that move on every
// minute, made from a real competition of ESPN's.
import type { Follows } from "../src/follows";
import atp from "../test/fixtures/atp-2026-08-24.json";

export const MATCHES_PER_TOUR = 300;
export const DAY = Date.parse("2026-08-24T14:00:00Z"); // 10:00 in New York: one document per tour
export const FIRST_MINUTE = 300; // the first minute timed: mid-afternoon, most matches live or over
// Puts the minutes timed at 02:00 in New York, the night hours, in which a tour's run reads the
// day before's document too while a followed match of it is still to finish. Each day's
// document holds matches of its own (`board`'s `day`); of the day before's, the first
// NIGHT_SESSION are night matches still in their second set, the others over, so that every
// night run reads both documents.
export const NIGHT = Date.parse("2026-08-24T06:00:00Z") - FIRST_MINUTE * 60_000;
export const DAY_BEFORE = "20260823";
export const NIGHT_SESSION = 8;

type Json = Record<string, any>;
const template: Json = (atp as Json).events[0].groupings[0].competitions[0];

const STATUS = {
  pre: { name: "STATUS_SCHEDULED", state: "pre", completed: false },
  in: { name: "STATUS_IN_PROGRESS", state: "in", completed: false },
  post: { name: "STATUS_FINAL", state: "post", completed: true },
};

const LEAGUES: Record<string, number> = { atp: 851, wta: 900 };

// Match i of a tour starts at minute 2i, changes every 40 minutes (a set) and ends after three.
// The followed players play on every `day` (ESPN's `dates`), each day's matches their own ids.
export function board(tour: string, minute: number, day = ""): string {
  const competitions = [];
  for (let i = 0; i < MATCHES_PER_TOUR; i++) {
    const c = structuredClone(template);
    c.id = `${tour}${day}${i}`;
    // Filed under its own tour's league, as ESPN files a match of a tour's own event.
    c.uid = `s:850~l:${LEAGUES[tour]}~e:189-2026~c:${c.id}`;
    const late = i < NIGHT_SESSION ? 40 + (minute % 40) : 120;
    const elapsed = day === DAY_BEFORE ? late : minute - 2 * i;
    const sets = Math.max(0, Math.min(3, Math.floor(elapsed / 40)));
    const state = elapsed < 0 ? "pre" : sets === 3 ? "post" : "in";
    c.status.type = { ...c.status.type, ...STATUS[state] };
    c.competitors.forEach((p: Json, side: number) => {
      p.athlete.displayName = `${tour} Player ${i}-${side}`;
      p.winner = sets === 3 && side === 0;
      p.linescores = Array.from({ length: sets }, () => ({
        value: side === 0 ? 6 : 3,
        winner: side === 0,
      }));
    });
    competitions.push(c);
  }
  const events = [{ ...(atp as Json).events[1], groupings: [{ competitions }] }];
  return JSON.stringify({ ...(atp as Json), events });
}

// `count` players, one per match, alternately of each tour.
export const followsOf = (count: number): Follows => ({
  players: Array.from({ length: count }, (_, i) => `${i % 2 ? "wta" : "atp"} Player ${i}-0`),
  updatedAt: 1,
  phoneAlerts: true,
});

export const settings = { NTFY_TOPIC: "court-7" };
