// The relay's configuration: plain text, so the Worker can hand it to the object with each call.
export interface Settings {
  RELAY_TOKEN?: string;
  LIVE_TENNIS_API_KEY?: string;
  NTFY_TOPIC?: string;
  NTFY_BASE?: string;
  NTFY_TOKEN?: string;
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

export function settingsOf(env: Settings): Settings {
  const { RELAY_TOKEN, LIVE_TENNIS_API_KEY, NTFY_TOPIC, NTFY_BASE, NTFY_TOKEN, ESPN_BASE } = env;
  const { LTA_BASE, LTA_SHARE_SECONDS } = env;
  return {
    RELAY_TOKEN,
    LIVE_TENNIS_API_KEY,
    NTFY_TOPIC,
    NTFY_BASE,
    NTFY_TOKEN,
    ESPN_BASE,
    LTA_BASE,
    LTA_SHARE_SECONDS,
  };
}

export const espnBase = (env: Settings) => base(env.ESPN_BASE, defaults.ESPN_BASE);
export const ltaBase = (env: Settings) => base(env.LTA_BASE, defaults.LTA_BASE);
export const ntfyBase = (env: Settings) => base(env.NTFY_BASE, defaults.NTFY_BASE);
export const ltaKey = (env: Settings) => setting(env.LIVE_TENNIS_API_KEY);
export const ntfyToken = (env: Settings) => setting(env.NTFY_TOKEN);

// ntfy's own rule for a topic name; a longer name or another character is refused by ntfy.
export const TOPIC_RULE = "1 to 64 characters of A-Z, a-z, 0-9, _ and -";
const TOPIC_PATTERN = /^[A-Za-z0-9_-]{1,64}$/;

export type Topic = { valid: string } | { invalid: "unset" | "malformed" };

export function topicOf(env: Settings): Topic {
  const topic = setting(env.NTFY_TOPIC);
  if (topic === undefined) return { invalid: "unset" };
  return TOPIC_PATTERN.test(topic) ? { valid: topic } : { invalid: "malformed" };
}

// The topic alerts go to, or none while it is unset or one ntfy would refuse.
export const ntfyTopic = (env: Settings): string | undefined => {
  const topic = topicOf(env);
  return "valid" in topic ? topic.valid : undefined;
};

export function ltaShareSeconds(env: Settings): number {
  const seconds = Number(setting(env.LTA_SHARE_SECONDS) ?? 30);
  return Number.isFinite(seconds) && seconds >= 0 ? Math.floor(seconds) : 30;
}
