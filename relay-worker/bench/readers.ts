import { readFollowed, type ScoreboardReader } from "../src/cron";
import { matchesOf } from "../src/scoreboard";

// The baseline: the whole document parsed, then the followed players' matches picked out.
const wholeDocument: ScoreboardReader = async (response, followed) =>
  matchesOf(await response.json()).filter((m) =>
    m.sides.some((s) => s.players.some((p) => followed.has(p))),
  );

export const readers: Record<string, ScoreboardReader> = {
  "whole document": wholeDocument,
  "followed only": readFollowed,
};
