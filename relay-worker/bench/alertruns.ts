// The alert work the benchmarks time, each kind one invocation: one tour's run, as the cron now
// asks the object for each tour, against both tours' runs in one invocation, as the cron asked
// for them before; and a tour's run in the night hours, which reads the day before's document
// as well.
import { runAlerts, type Storage } from "../src/cron";
import type { Settings } from "../src/env";
import type { Tour } from "../src/scoreboard";
import { DAY, NIGHT } from "./boards";

export { board, DAY_BEFORE, FIRST_MINUTE, MATCHES_PER_TOUR } from "./boards";

export const INVOCATIONS: Record<string, { tours: Tour[]; start: number }> = {
  "ATP run": { tours: ["atp"], start: DAY },
  "WTA run": { tours: ["wta"], start: DAY },
  "both tours in one (as before)": { tours: ["atp", "wta"], start: DAY },
  "ATP run at night (two days)": { tours: ["atp"], start: NIGHT },
};

// The invocation `kind` at its `minute`th minute.
export async function invoke(
  kind: string,
  settings: Settings,
  storage: Storage,
  minute: number,
): Promise<void> {
  const { tours, start } = INVOCATIONS[kind];
  const now = start + minute * 60_000;
  await Promise.all(tours.map((tour) => runAlerts(settings, storage, tour, now)));
}
