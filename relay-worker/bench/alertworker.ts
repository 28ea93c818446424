// The alert run inside the Workers runtime, for bench/workerd.mjs: each /run request is exactly
// one run, against the scoreboards and the ntfy that the driver serves on the loopback.
import { runAlerts, type AlertStore, type Snapshot } from "../src/cron";
import { DAY, followsOf, settings } from "./boards";
import { readers } from "./readers";

const snapshots = new Map<string, Snapshot | undefined>();

export default {
  async fetch(request: Request): Promise<Response> {
    const url = new URL(request.url);
    const reader = url.searchParams.get("reader") ?? "";
    const followed = Number(url.searchParams.get("followed"));
    const minute = Number(url.searchParams.get("minute"));
    const base = url.searchParams.get("base") ?? "";
    if (url.pathname === "/idle") return new Response("idle");
    if (!readers[reader]) return new Response(`no reader ${reader}`, { status: 404 });
    const key = `${reader}/${followed}`;
    const follows = followsOf(followed);
    const store: AlertStore = {
      follows: () => follows,
      snapshot: () => snapshots.get(key),
      saveSnapshot: (next) => void snapshots.set(key, next),
    };
    const served = { ...settings, ESPN_BASE: `${base}/espn`, NTFY_BASE: `${base}/ntfy` };
    await runAlerts(served, store, DAY + minute * 60_000, readers[reader]);
    return new Response(`ran minute ${minute}`);
  },
};
