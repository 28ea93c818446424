import { DurableObject } from "cloudflare:workers";
import { readFollowed, runAlerts, type RunPart, type Storage } from "./cron";
import type { Settings } from "./env";
import {
  applyChange,
  FOLLOWS_KEY,
  NO_FOLLOWS,
  type Change,
  type Follows,
  type Refusal,
} from "./follows";
import { error } from "./http";
import type { Tour } from "./scoreboard";
import { fetchUpstream, relayed, type Fetched, type LtaRoute, type Upstream } from "./upstream";

export interface Env extends Settings {
  RELAY: DurableObjectNamespace<Relay>;
}

// One object per relay: every computer and every data centre meets the same one.
export const relayOf = (env: Env) => env.RELAY.get(env.RELAY.idFromName("relay"));

// The last successful live-scores answer. Stored, not held in memory: the runtime evicts an idle
// object within seconds, well inside the time an answer is shared.
const SHARED_KEY = "liveScores";
interface Shared {
  upstream: string;
  at: number; // ms
  answer: Upstream;
}

// The relay's one place of state: the follow record, the alert snapshot and the shared Live
// Tennis answer. Every computer, in whatever data centre, reaches this same instance.
export class Relay extends DurableObject<Env> {
  private inFlight = new Map<string, Promise<Fetched>>();

  private read<T>(key: string): T | undefined {
    return this.ctx.storage.kv.get<T>(key);
  }

  // Every storage write passes here, so that a test can count them.
  protected write(key: string, value: unknown): void {
    if (value === undefined) this.ctx.storage.kv.delete(key);
    else this.ctx.storage.kv.put(key, value);
  }

  follows(): Follows {
    return this.read<Follows>(FOLLOWS_KEY) ?? NO_FOLLOWS;
  }

  // Synchronous from read to write, so that two changes at once cannot interleave.
  changeFollows(change: Change): Follows | Refusal {
    const current = this.follows();
    const next = applyChange(current, change, Date.now());
    if (next !== current && !("refused" in next)) this.write(FOLLOWS_KEY, next);
    return next;
  }

  async lta(route: LtaRoute): Promise<Response> {
    const kept = this.read<Shared>(SHARED_KEY);
    const fresh = kept && Date.now() - kept.at < route.shareSeconds * 1000;
    if (fresh && kept.upstream === route.upstream) return relayed(kept.answer);

    // Whoever asks while a call is out waits for its answer instead of making another.
    let flight = this.inFlight.get(route.upstream);
    if (!flight) {
      flight = fetchUpstream(route.upstream, { "X-API-Key": route.key })
        .then((fetched) => this.share(route, fetched))
        .finally(() => this.inFlight.delete(route.upstream));
      this.inFlight.set(route.upstream, flight);
    }
    const fetched = await flight;
    if ("failed" in fetched) return error(502, fetched.failed);
    return relayed(fetched.answer);
  }

  // Only successes are kept: an error must not outlive the upstream's recovery.
  private share(route: LtaRoute, fetched: Fetched): Fetched {
    if ("failed" in fetched || route.shareSeconds <= 0) return fetched;
    const { answer } = fetched;
    if (answer.status < 200 || answer.status > 299) return fetched;
    try {
      this.write(SHARED_KEY, { upstream: route.upstream, at: Date.now(), answer });
    } catch (e) {
      // Larger than a stored value may be: answered, not shared.
      console.error(`live scores not kept: ${e instanceof Error ? e.message : String(e)}`);
    }
    return fetched;
  }

  async runAlerts(
    settings: Settings,
    now: number,
    tour: Tour,
    part: RunPart = "today",
  ): Promise<void> {
    const storage: Storage = {
      get: (key) => this.read(key),
      put: (values) =>
        this.ctx.storage.transactionSync(() => {
          for (const [key, value] of Object.entries(values)) this.write(key, value);
        }),
    };
    await runAlerts(settings, storage, tour, now, readFollowed, Date.now, part);
  }
}
