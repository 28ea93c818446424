import { env } from "cloudflare:workers";
import { createScheduledController, reset } from "cloudflare:test";
import { afterEach, vi } from "vitest";
import worker, { type Env } from "../src/index";

export const TOKEN = "test-token";

type Overrides = { [K in Exclude<keyof Env, "RELAY_KV">]?: string };

export const envWith = (overrides: Overrides = {}): Env => ({ ...env, ...overrides });

afterEach(async () => {
  vi.restoreAllMocks();
  await reset(); // KV and cache
});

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
  return worker.fetch(request as Parameters<typeof worker.fetch>[0], envWith(options.env));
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
}

// Stands in for every host the worker talks to: each outbound request is recorded and answered
// by `answer`; an exception thrown there reaches the worker as a network failure.
export function network(answer: (url: URL, request: Sent) => Response | Promise<Response>): Sent[] {
  const sent: Sent[] = [];
  vi.spyOn(globalThis, "fetch").mockImplementation(async (input, init) => {
    const request = new Request(input, init);
    const record = {
      url: request.url,
      method: request.method,
      headers: request.headers,
      body: await request.text(),
    };
    sent.push(record);
    return answer(new URL(request.url), record);
  });
  return sent;
}

export const jsonResponse = (body: unknown, status = 200) =>
  new Response(typeof body === "string" ? body : JSON.stringify(body), {
    status,
    headers: { "Content-Type": "application/json" },
  });
