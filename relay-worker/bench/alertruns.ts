// The alert work the benchmarks time, each kind one invocation: one tour's run, as the cron now
// asks the object for each tour, against both tours' runs in one invocation, as the cron asked
// for them before; and in the night hours a tour's run of today's scoreboard and its run of the
// day before's, each an invocation now, against both in one, as a night run was before.
import { readFollowed, RUN_PARTS, runAlerts, type RunPart, type Storage } from "../src/cron";
import type { Settings } from "../src/env";
import type { Tour } from "../src/scoreboard";
import { DAY, NIGHT } from "./boards";

export { board, DAY_BEFORE, FIRST_MINUTE, MATCHES_PER_TOUR } from "./boards";

const TODAY: RunPart[] = ["today"];

export const INVOCATIONS: Record<string, { tours: Tour[]; start: number; parts: RunPart[] }> = {
  "ATP run": { tours: ["atp"], start: DAY, parts: TODAY },
  "WTA run": { tours: ["wta"], start: DAY, parts: TODAY },
  "both tours in one (as before)": { tours: ["atp", "wta"], start: DAY, parts: TODAY },
  "ATP night, today's": { tours: ["atp"], start: NIGHT, parts: TODAY },
  "ATP night, the day before's": { tours: ["atp"], start: NIGHT, parts: ["otherDays"] },
  "ATP night, both in one (as before)": { tours: ["atp"], start: NIGHT, parts: [...RUN_PARTS] },
};

// The invocation `kind` at its `minute`th minute.
export async function invoke(
  kind: string,
  settings: Settings,
  storage: Storage,
  minute: number,
): Promise<void> {
  const { tours, start, parts } = INVOCATIONS[kind];
  const now = start + minute * 60_000;
  await Promise.all(
    tours.map(async (tour) => {
      for (const part of parts)
        await runAlerts(settings, storage, tour, now, readFollowed, Date.now, part);
    }),
  );
}
