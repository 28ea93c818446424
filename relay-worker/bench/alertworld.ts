// An alert run's world, answered in memory: ESPN's scoreboards as bytes, as they come off the
// network, ntfy up or down, and a store that counts its writes.
import type { Follows } from "../src/follows";
import { board, DAY_BEFORE } from "./boards";

// The days the benchmarks' runs read: the day before is read at night.
const DAYS = [DAY_BEFORE, "20260824"];
import { memoryStorage } from "./memorystorage";

const encoder = new TextEncoder();

export function world(follows: Follows, ntfyUp = true) {
  let minute = 0;
  const boards = new Map<string, Uint8Array>();
  let published = 0;
  const { storage, writes, leaseWrites } = memoryStorage(follows);
  const fetch = (async (input: RequestInfo | URL) => {
    const url = new URL(String(input));
    if (url.hostname === "ntfy.sh") {
      published++;
      return new Response("{}", { status: ntfyUp ? 200 : 503 });
    }
    const tour = url.pathname.includes("/atp/") ? "atp" : "wta";
    return new Response(documentOf(tour, url.searchParams.get("dates") ?? "", minute));
  }) as typeof globalThis.fetch;
  const documentOf = (tour: string, day: string, m: number) => {
    const key = `${tour}/${day}/${m}`;
    if (!boards.has(key)) boards.set(key, encoder.encode(board(tour, m, day)));
    return boards.get(key)!;
  };
  return {
    fetch,
    storage,
    // Makes the documents of these minutes now, so that a timed run only reads them.
    prepare: (minutes: number[]) => {
      for (const m of minutes)
        for (const tour of ["atp", "wta"]) for (const day of DAYS) documentOf(tour, day, m);
    },
    at: (m: number) => {
      minute = m;
      for (const key of boards.keys())
        if (Number(key.split("/")[2]) < m - 1) boards.delete(key);
    },
    writes,
    leaseWrites,
    published: () => published,
  };
}
