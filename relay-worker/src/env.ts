export interface Env {
  RELAY_KV: KVNamespace;
  RELAY_TOKEN?: string;
  LIVE_TENNIS_API_KEY?: string;
  NTFY_TOPIC?: string;
  NTFY_BASE?: string;
  ESPN_BASE?: string;
  LTA_BASE?: string;
  LTA_SHARE_SECONDS?: string;
}

const defaults = {
  ESPN_BASE: "https://site.api.espn.com/apis/site/v2/sports/tennis",
  LTA_BASE: "https://livetennisapi.com/api/public/v1",
  NTFY_BASE: "https://ntfy.sh",
};

// An empty variable counts as unset: a blank line in the dashboard must not become a host.
function setting(value: string | undefined): string | undefined {
  const trimmed = value?.trim();
  return trimmed ? trimmed : undefined;
}

function base(value: string | undefined, fallback: string): string {
  return (setting(value) ?? fallback).replace(/\/+$/, "");
}

export const espnBase = (env: Env) => base(env.ESPN_BASE, defaults.ESPN_BASE);
export const ltaBase = (env: Env) => base(env.LTA_BASE, defaults.LTA_BASE);
export const ntfyBase = (env: Env) => base(env.NTFY_BASE, defaults.NTFY_BASE);
export const ntfyTopic = (env: Env) => setting(env.NTFY_TOPIC);
export const ltaKey = (env: Env) => setting(env.LIVE_TENNIS_API_KEY);

export function ltaShareSeconds(env: Env): number {
  const seconds = Number(setting(env.LTA_SHARE_SECONDS) ?? 30);
  return Number.isFinite(seconds) && seconds >= 0 ? Math.floor(seconds) : 30;
}
