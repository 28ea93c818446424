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

// Never follows a redirect: the request may carry a key that must reach no other host.
export async function fetchUpstream(
  url: string,
  headers: Record<string, string>,
): Promise<Fetched> {
  let response: Response;
  try {
    response = await fetch(url, { headers, redirect: "manual" });
  } catch (e) {
    return { failed: `Upstream unreachable: ${e instanceof Error ? e.message : String(e)}` };
  }
  if (response.status >= 300 && response.status <= 399) {
    await response.body?.cancel().catch(() => {});
    return { failed: `Upstream redirected (${response.status}); not followed` };
  }
  try {
    const body = await readCapped(response.headers, response.body, UPSTREAM_LIMIT);
    return {
      answer: {
        status: response.status,
        contentType: response.headers.get("Content-Type"),
        retryAfter: response.headers.get("Retry-After"),
        body,
      },
    };
  } catch (e) {
    if (e instanceof TooLarge) return { failed: `Upstream answer too large: ${e.message}` };
    return { failed: `Upstream unreachable: ${e instanceof Error ? e.message : String(e)}` };
  }
}

// The upstream answer as the app expects it: status, body and content type unchanged, plus the
// wait of a 429; nothing else of the upstream's headers (cookies, tracing) is passed on.
export function relayed(upstream: Upstream): Response {
  const headers = new Headers();
  if (upstream.contentType !== null) headers.set("Content-Type", upstream.contentType);
  if (upstream.retryAfter !== null) headers.set("Retry-After", upstream.retryAfter);
  return new Response(upstream.body, { status: upstream.status, headers });
}
