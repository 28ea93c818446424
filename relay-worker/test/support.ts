import { env } from "cloudflare:workers";
import {
  abortAllDurableObjects,
  createExecutionContext,
  createScheduledController,
  reset,
  runInDurableObject,
  waitOnExecutionContext,
} from "cloudflare:test";
import { afterEach, vi } from "vitest";
import type { Settings } from "../src/env";
import { relayOf } from "../src/relay";
import worker, { Relay, type Env } from "../src/index";

export const TOKEN = "test-token";

type Overrides = Partial<Settings>;

export const envWith = (overrides: Overrides = {}): Env => ({ ...env, ...overrides });

afterEach(async () => {
  vi.restoreAllMocks();
  await reset(); // storage and cache
  await abortAllDurableObjects(); // the object's memory: answers shared, calls in flight
});

// What the relay's object keeps under `key`.
export const stored = (key: string) =>
  runInDurableObject(relayOf(env), (_, state) => state.storage.kv.get(key) ?? null);

// Counts the object's storage writes from now on, or those of some keys.
export function countWrites(keys?: string[]): { count: () => number } {
  const spy = vi.spyOn(Relay.prototype as any, "write");
  const counted = (key: unknown) => !keys || keys.includes(key as string);
  return { count: () => spy.mock.calls.filter(([key]) => counted(key)).length };
}

interface CallOptions {
  method?: string;
  token?: string | null; // null: no Authorization header
  authorization?: string; // the whole header, for odd schemes
  body?: string;
  env?: Overrides;
}

export function call(path: string, options: CallOptions = {}): Promise<Response> {
  const headers = new Headers({ "Content-Type": "application/json" });
  const token = options.token === undefined ? TOKEN : options.token;
  if (options.authorization !== undefined) headers.set("Authorization", options.authorization);
  else if (token !== null) headers.set("Authorization", `Bearer ${token}`);
  const request = new Request(`https://relay.test${path}`, {
    method: options.method ?? "GET",
    headers,
    body: options.body,
  });
  return answered(request, options.env);
}

async function answered(request: Request, overrides?: Overrides): Promise<Response> {
  const ctx = createExecutionContext();
  const response = await worker.fetch(
    request as Parameters<typeof worker.fetch>[0],
    envWith(overrides),
    ctx,
  );
  await waitOnExecutionContext(ctx);
  return response;
}

export async function runCron(at: string, overrides: Overrides = {}): Promise<void> {
  const controller = createScheduledController({ scheduledTime: new Date(at), cron: "* * * * *" });
  await worker.scheduled(controller, envWith(overrides));
}

export interface Sent {
  url: string;
  method: string;
  headers: Headers;
  body: string;
  signal: AbortSignal;
}

// Stands in for every host the worker talks to: each outbound request is recorded and answered
// by `answer`; an exception thrown there reaches the worker as a network failure. Redirects are
// followed, headers and all, unless the request says "manual", as fetch itself does.
export function network(answer: (url: URL, request: Sent) => Response | Promise<Response>): Sent[] {
  const sent: Sent[] = [];
  const visit = async (request: Request): Promise<Response> => {
    const redirect = request.redirect;
    const record = {
      url: request.url,
      method: request.method,
      headers: request.headers,
      body: await request.clone().text(),
      signal: request.signal,
    };
    sent.push(record);
    const response = await answer(new URL(request.url), record);
    const location = response.headers.get("Location");
    if (redirect === "manual" || response.status < 300 || response.status > 399 || !location)
      return response;
    return visit(new Request(new URL(location, request.url), request));
  };
  vi.spyOn(globalThis, "fetch").mockImplementation((input, init) =>
    visit(new Request(input, init)),
  );
  return sent;
}

export const jsonResponse = (body: unknown, status = 200) =>
  new Response(typeof body === "string" ? body : JSON.stringify(body), {
    status,
    headers: { "Content-Type": "application/json" },
  });
