import { readFollowed, type ScoreboardReader } from "../src/cron";
import { isFollowed, matchesOf } from "../src/scoreboard";

// The baseline: the whole document parsed, then the followed players' matches picked out.
const wholeDocument: ScoreboardReader = async (response, followed) =>
  matchesOf(await response.json()).filter((m) => isFollowed(m, followed));

export const readers: Record<string, ScoreboardReader> = {
  "whole document": wholeDocument,
  "followed only": readFollowed,
};
