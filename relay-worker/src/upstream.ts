import { readCapped, TooLarge } from "./http";

// A Grand-Slam day's scoreboard is a few megabytes; anything far beyond is not a scoreboard.
export const UPSTREAM_LIMIT = 16 * 1024 * 1024;

export interface Upstream {
  status: number;
  contentType: string | null;
  retryAfter: string | null;
  body: Uint8Array;
}

// A Live Tennis API request as the object makes it.
export interface LtaRoute {
  upstream: string; // full URL, query included
  key: string;
  shareSeconds: number;
}

export type Fetched = { answer: Upstream } | { failed: string };

const reason = (e: unknown) => (e instanceof Error ? e.message : String(e));

// The upstream's answer, unread. Never follows a redirect: the request may carry a key that must
// reach no other host.
export async function requestUpstream(
  url: string,
  headers: Record<string, string>,
): Promise<{ response: Response } | { failed: string }> {
  let response: Response;
  try {
    response = await fetch(url, { headers, redirect: "manual" });
  } catch (e) {
    return { failed: `Upstream unreachable: ${reason(e)}` };
  }
  if (response.status >= 300 && response.status <= 399) {
    await response.body?.cancel().catch(() => {});
    return { failed: `Upstream redirected (${response.status}); not followed` };
  }
  return { response };
}

// An upstream answer's body, read whole within the limit, or why it could not be.
export async function bodyOf(
  response: Response,
): Promise<{ body: Uint8Array } | { failed: string }> {
  try {
    return { body: await readCapped(response.headers, response.body, UPSTREAM_LIMIT) };
  } catch (e) {
    if (e instanceof TooLarge) return { failed: `Upstream answer too large: ${e.message}` };
    return { failed: `Upstream unreachable: ${reason(e)}` };
  }
}

// The upstream's answer, read whole.
export async function fetchUpstream(
  url: string,
  headers: Record<string, string>,
): Promise<Fetched> {
  const requested = await requestUpstream(url, headers);
  if ("failed" in requested) return requested;
  const { response } = requested;
  const read = await bodyOf(response);
  if ("failed" in read) return read;
  return { answer: { ...passedOn(response), status: response.status, body: read.body } };
}

// What the app gets of an upstream answer's headers: its content type and the wait of a 429;
// nothing else (cookies, tracing) is passed on.
export const passedOn = (response: Response) => ({
  contentType: response.headers.get("Content-Type"),
  retryAfter: response.headers.get("Retry-After"),
});

export function headersOf(upstream: Omit<Upstream, "body" | "status">): Headers {
  const headers = new Headers();
  if (upstream.contentType !== null) headers.set("Content-Type", upstream.contentType);
  if (upstream.retryAfter !== null) headers.set("Retry-After", upstream.retryAfter);
  return headers;
}

// The upstream answer as the app expects it: status, body and content type unchanged.
export const relayed = (upstream: Upstream) =>
  new Response(upstream.body, { status: upstream.status, headers: headersOf(upstream) });
