import { espnBase, ltaBase, ltaKey, ltaShareSeconds } from "./env";
import { error, statedLength } from "./http";
import { relayOf, type Env } from "./relay";
import {
  bodyOf,
  headersOf,
  passedOn,
  requestUpstream,
  UPSTREAM_LIMIT,
  type LtaRoute,
} from "./upstream";

// Identical scoreboard requests from several computers within this window cost one fetch.
const ESPN_SHARE_SECONDS = 20;

// The answer to /lta/ on a relay deployed without a key; the app then uses its own key.
export const NO_KEY_STATUS = 501;
export const NO_KEY_MESSAGE = "This relay has no Live Tennis API key (LIVE_TENNIS_API_KEY)";

// Only the named query parameters travel on, in a fixed order, so that equal requests share one
// answer and nothing else reaches the upstream service.
function query(params: URLSearchParams, allowed: string[]): string {
  const kept = new URLSearchParams();
  for (const name of allowed) {
    const value = params.get(name);
    if (value !== null) kept.set(name, value);
  }
  const text = kept.toString();
  return text ? `?${text}` : "";
}

function espnUpstream(url: URL, env: Env): string | null {
  const match = /^\/espn\/(atp|wta)\/scoreboard$/.exec(url.pathname);
  if (!match) return null;
  return `${espnBase(env)}/${match[1]}/scoreboard${query(url.searchParams, ["dates"])}`;
}

function ltaRoute(url: URL, env: Env, key: string): LtaRoute | null {
  if (url.pathname === "/lta/matches")
    return {
      upstream: `${ltaBase(env)}/matches${query(url.searchParams, ["status", "limit"])}`,
      key,
      shareSeconds: ltaShareSeconds(env),
    };
  if (url.pathname === "/lta/usage")
    return { upstream: `${ltaBase(env)}/usage`, key, shareSeconds: 0 };
  return null;
}

// The runtime ends a body at its stated length, unless it decodes the body on the way; such a
// body is held within the limit by the runtime itself.
function lengthHeld(headers: Headers): boolean {
  const encoding = headers.get("Content-Encoding");
  return statedLength(headers) <= UPSTREAM_LIMIT && (!encoding || encoding === "identity");
}

// ESPN needs no key and no single flight: the Cache API shares it where it works (custom
// domains), and elsewhere each computer simply asks ESPN. The answer is passed on unparsed: as
// it comes when its length is held, else read into one buffer within the limit (counting a
// stream's small chunks in JavaScript as they pass costs several milliseconds of CPU a
// scoreboard). Only a whole success is kept in the cache.
async function forwardEspn(
  request: Request,
  upstreamURL: string,
  ctx: ExecutionContext,
): Promise<Response> {
  const cacheKey = new Request(
    new URL(new URL(request.url).pathname + new URL(upstreamURL).search, request.url),
  );
  const cache = caches.default;
  const hit = await cache.match(cacheKey).catch(() => undefined);
  if (hit) {
    // Only the type: the cache adds its own headers (Age, CF-Cache-Status) to a hit.
    const type = hit.headers.get("Content-Type");
    const headers: HeadersInit = type ? { "Content-Type": type } : {};
    return new Response(hit.body, { status: hit.status, headers });
  }

  const requested = await requestUpstream(upstreamURL, {});
  if ("failed" in requested) return error(502, requested.failed);
  const { response } = requested;
  const status = response.status;
  const headers = headersOf(passedOn(response));
  let body: ReadableStream<Uint8Array> | Uint8Array | null = response.body;
  if (!lengthHeld(response.headers)) {
    const read = await bodyOf(response);
    if ("failed" in read) return error(502, read.failed);
    body = read.body;
  }
  // Only successes are shared: an error must not outlive the upstream's recovery.
  if (status >= 200 && status <= 299 && body) {
    const kept = new Headers(headers);
    kept.set("Cache-Control", `max-age=${ESPN_SHARE_SECONDS}`);
    let copy: ReadableStream<Uint8Array> | Uint8Array = body;
    if (body instanceof ReadableStream) [body, copy] = body.tee();
    ctx.waitUntil(
      cache
        .put(cacheKey, new Response(copy, { status, headers: kept }))
        .catch((e) => console.error(`cache put failed: ${String(e)}`)),
    );
  }
  return new Response(body, { status, headers });
}

export async function handleForward(
  request: Request,
  env: Env,
  ctx: ExecutionContext,
): Promise<Response> {
  const url = new URL(request.url);
  const isLta = url.pathname.startsWith("/lta/");
  const key = ltaKey(env);
  const espn = isLta ? null : espnUpstream(url, env);
  const lta = isLta ? ltaRoute(url, env, key ?? "") : null;
  if (!espn && !lta) return error(404, "Not found");
  if (request.method !== "GET") return error(405, "Method not allowed", { Allow: "GET" });
  if (espn) return forwardEspn(request, espn, ctx);
  if (!key) return error(NO_KEY_STATUS, NO_KEY_MESSAGE);
  return relayOf(env).lta(lta!);
}
