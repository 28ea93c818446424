import { ntfyTopic } from "./env";
import { parseChange, type Follows } from "./follows";
import { error, json, readCapped, TooLarge } from "./http";
import { relayOf, type Env } from "./relay";

// The largest list allowed, written with \u escapes throughout, still fits.
const MAX_BODY_BYTES = 2 * 1024 * 1024;

// What the app decodes: the record, plus the topic its phone has to subscribe to.
function answer(follows: Follows, env: Env): Response {
  const topic = ntfyTopic(env);
  return json(200, { ...follows, ...(topic ? { ntfyTopic: topic } : {}) });
}

async function changeFollows(request: Request, env: Env): Promise<Response> {
  let text: string;
  try {
    text = new TextDecoder().decode(
      await readCapped(request.headers, request.body, MAX_BODY_BYTES),
    );
  } catch (e) {
    if (e instanceof TooLarge) return error(413, "The body is too large");
    throw e;
  }
  const change = parseChange(text, request.method === "PATCH");
  if (typeof change === "string") return error(400, change);
  const outcome = await relayOf(env).changeFollows(change);
  if ("refused" in outcome) return error(400, outcome.refused);
  return answer(outcome, env);
}

export async function handleFollows(request: Request, env: Env): Promise<Response> {
  if (request.method === "GET") return answer(await relayOf(env).follows(), env);
  if (request.method === "PUT" || request.method === "PATCH") return changeFollows(request, env);
  return error(405, "Method not allowed", { Allow: "GET, PUT, PATCH" });
}
