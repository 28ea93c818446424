import type { Settings } from "./env";
import { error } from "./http";

async function digest(text: string): Promise<ArrayBuffer> {
  return crypto.subtle.digest("SHA-256", new TextEncoder().encode(text));
}

// Hashing first gives both sides the same length, so the comparison time says nothing about
// the token's length either.
async function sameSecret(given: string, expected: string): Promise<boolean> {
  const [a, b] = await Promise.all([digest(given), digest(expected)]);
  return crypto.subtle.timingSafeEqual(a, b);
}

// Null when the request may go on, else the answer that refuses it.
export async function refuse(request: Request, env: Settings): Promise<Response | null> {
  // `secret put` from a pipe may keep a trailing newline; the app trims the token it sends.
  const expected = env.RELAY_TOKEN?.trim() ?? "";
  if (!expected) return error(500, "RELAY_TOKEN is not set");
  const match = /^Bearer +(\S.*)$/i.exec(request.headers.get("Authorization") ?? "");
  if (match && (await sameSecret(match[1].trim(), expected))) return null;
  return error(401, "Missing or wrong token", { "WWW-Authenticate": "Bearer" });
}
