// The alert work inside the Workers runtime, for bench/workerd.mjs: each /run request is exactly
// one invocation of a kind bench/alertruns.ts names, against the scoreboards and the ntfy that
// the driver serves on the loopback.
import type { Storage } from "../src/cron";
import { invoke, INVOCATIONS } from "./alertruns";
import { followsOf, settings } from "./boards";
import { memoryStorage } from "./memorystorage";

const storages = new Map<string, Storage>();

export default {
  async fetch(request: Request): Promise<Response> {
    const url = new URL(request.url);
    const kind = url.searchParams.get("kind") ?? "";
    const followed = Number(url.searchParams.get("followed"));
    const minute = Number(url.searchParams.get("minute"));
    const base = url.searchParams.get("base") ?? "";
    if (url.pathname === "/idle") return new Response("idle");
    if (!INVOCATIONS[kind]) return new Response(`no invocation ${kind}`, { status: 404 });
    const key = `${kind}/${followed}`;
    if (!storages.has(key)) storages.set(key, memoryStorage(followsOf(followed)).storage);
    const served = { ...settings, ESPN_BASE: `${base}/espn`, NTFY_BASE: `${base}/ntfy` };
    await invoke(kind, served, storages.get(key)!, minute);
    return new Response(`ran minute ${minute}`);
  },
};
