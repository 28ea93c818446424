import { DurableObject } from "cloudflare:workers";
import { runAlerts, type Storage } from "./cron";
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
import { fetchUpstream, relayed, type Fetched, type LtaRoute, type Upstream } from "./upstream";

export interface Env extends Settings {
  RELAY: DurableObjectNamespace<Relay>;
}

// One object per relay: every computer and every data centre meets the same one.
export const relayOf = (env: Env) => env.RELAY.get(env.RELAY.idFromName("relay"));

// The relay's one place of state: the follow record, the alert snapshot and the shared Live
// Tennis answer. Every computer, in whatever data centre, reaches this same instance.
export class Relay extends DurableObject<Env> {
  // Kept in memory only: losing it when the object sleeps costs one upstream call, while
  // storing it would cost a write per call.
  private shared = new Map<string, { answer: Upstream; at: number }>();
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
    const kept = this.shared.get(route.upstream);
    if (kept && Date.now() - kept.at < route.shareSeconds * 1000) return relayed(kept.answer);

    // Whoever asks while a call is out waits for its answer instead of making another.
    let flight = this.inFlight.get(route.upstream);
    if (!flight) {
      flight = fetchUpstream(route.upstream, { "X-API-Key": route.key }).finally(() =>
        this.inFlight.delete(route.upstream),
      );
      this.inFlight.set(route.upstream, flight);
    }
    const fetched = await flight;
    if ("failed" in fetched) return error(502, fetched.failed);
    const ok = fetched.answer.status >= 200 && fetched.answer.status <= 299;
    // Only successes are kept: an error must not outlive the upstream's recovery.
    if (ok && route.shareSeconds > 0)
      this.shared.set(route.upstream, { answer: fetched.answer, at: Date.now() });
    return relayed(fetched.answer);
  }

  async runAlerts(settings: Settings, now: number): Promise<void> {
    const storage: Storage = {
      get: (key) => this.read(key),
      put: (key, value) => this.write(key, value),
    };
    await runAlerts(settings, storage, now);
  }
}
