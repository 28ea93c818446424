// The alert run inside the Workers runtime, for bench/workerd.mjs: each /run request is exactly
// one run, against the scoreboards and the ntfy that the driver serves on the loopback.
import { runAlerts, type Storage } from "../src/cron";
import { DAY, followsOf, settings } from "./boards";
import { memoryStorage } from "./memorystorage";
import { readers } from "./readers";

const storages = new Map<string, Storage>();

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
    if (!storages.has(key)) storages.set(key, memoryStorage(followsOf(followed)).storage);
    const served = { ...settings, ESPN_BASE: `${base}/espn`, NTFY_BASE: `${base}/ntfy` };
    await runAlerts(served, storages.get(key)!, DAY + minute * 60_000, readers[reader]);
    return new Response(`ran minute ${minute}`);
  },
};
