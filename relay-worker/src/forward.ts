import { espnBase, ltaBase, ltaKey, ltaShareSeconds, type Env } from "./env";
import { error } from "./http";

// Identical scoreboard requests from several computers within this window cost one fetch.
const ESPN_SHARE_SECONDS = 20;

interface Route {
  upstream: string; // full URL, query included
  headers: Record<string, string>;
  shareSeconds: number;
}

// Only the named query parameters travel on, in a fixed order, so that equal requests share one
// cache entry and nothing else reaches the upstream service.
function query(params: URLSearchParams, allowed: string[]): string {
  const kept = new URLSearchParams();
  for (const name of allowed) {
    const value = params.get(name);
    if (value !== null) kept.set(name, value);
  }
  const text = kept.toString();
  return text ? `?${text}` : "";
}

function espnRoute(path: string, params: URLSearchParams, env: Env): Route | null {
  const match = /^\/espn\/(atp|wta)\/scoreboard$/.exec(path);
  if (!match) return null;
  return {
    upstream: `${espnBase(env)}/${match[1]}/scoreboard${query(params, ["dates"])}`,
    headers: {},
    shareSeconds: ESPN_SHARE_SECONDS,
  };
}

function ltaRoute(path: string, params: URLSearchParams, env: Env, key: string): Route | null {
  const headers = { "X-API-Key": key };
  if (path === "/lta/matches")
    return {
      upstream: `${ltaBase(env)}/matches${query(params, ["status", "limit"])}`,
      headers,
      shareSeconds: ltaShareSeconds(env),
    };
  if (path === "/lta/usage") return { upstream: `${ltaBase(env)}/usage`, headers, shareSeconds: 0 };
  return null;
}

// The upstream answer as the app expects it: status, body and content type unchanged, plus the
// wait of a 429.
function relayed(upstream: Response, body: ArrayBuffer): Response {
  const headers = new Headers();
  for (const name of ["Content-Type", "Retry-After"]) {
    const value = upstream.headers.get(name);
    if (value !== null) headers.set(name, value);
  }
  return new Response(body, { status: upstream.status, headers });
}

async function forward(request: Request, route: Route): Promise<Response> {
  // Keyed on the relay's own host (the cache is per zone) with the canonical upstream query.
  const upstreamURL = new URL(route.upstream);
  const cacheKey = new Request(
    new URL(new URL(request.url).pathname + upstreamURL.search, request.url),
  );
  const cache = caches.default;
  if (route.shareSeconds > 0) {
    const hit = await cache.match(cacheKey);
    if (hit) return hit;
  }

  let upstream: Response;
  let body: ArrayBuffer;
  try {
    upstream = await fetch(route.upstream, { headers: route.headers });
    body = await upstream.arrayBuffer();
  } catch (e) {
    return error(502, `Upstream unreachable: ${e instanceof Error ? e.message : String(e)}`);
  }
  const answer = relayed(upstream, body);
  // Only successes are shared: an error must not outlive the upstream's recovery.
  if (route.shareSeconds > 0 && upstream.ok) {
    const stored = relayed(upstream, body);
    stored.headers.set("Cache-Control", `public, max-age=${route.shareSeconds}`);
    await cache.put(cacheKey, stored);
  }
  return answer;
}

export async function handleForward(request: Request, env: Env): Promise<Response> {
  const url = new URL(request.url);
  const isLta = url.pathname.startsWith("/lta/");
  const key = ltaKey(env);
  const route = isLta
    ? ltaRoute(url.pathname, url.searchParams, env, key ?? "")
    : espnRoute(url.pathname, url.searchParams, env);
  if (!route) return error(404, "Not found");
  if (request.method !== "GET") return error(405, "Method not allowed", { Allow: "GET" });
  if (isLta && !key) return error(403, "LIVE_TENNIS_API_KEY is not set on the relay");
  return forward(request, route);
}
