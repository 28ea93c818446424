import { ntfyBase, ntfyToken, topicOf, TOPIC_RULE, type Settings } from "./env";
import { error, json } from "./http";
import type { Alert } from "./alerttexts";

export class PublishError extends Error {
  constructor(
    message: string,
    readonly status?: number, // none when ntfy could not be reached
  ) {
    super(message);
  }

  // ntfy refused this message for good (a bad topic, a login needed): trying again changes
  // nothing. A 429 or a server error may pass.
  get final(): boolean {
    const status = this.status ?? 0;
    return status >= 400 && status <= 499 && status !== 429;
  }
}

const PUBLISH_TIMEOUT_MS = 5_000;
const REASON_LENGTH = 300;

// ntfy's own words on a refusal (its JSON's "error", or the text), from the answer's first chunk;
// the token never appears in them, whatever a server echoes.
async function reasonOf(response: Response, token: string | undefined): Promise<string> {
  let text = "";
  try {
    const reader = response.body?.getReader();
    const first = await reader?.read();
    reader?.cancel().catch(() => {});
    text = new TextDecoder().decode(first?.value ?? new Uint8Array());
  } catch {
    return "";
  }
  try {
    const said = JSON.parse(text)?.error;
    if (typeof said === "string") text = said;
  } catch {
    // Not JSON: the text as it came.
  }
  if (token) text = text.split(token).join("…");
  return text.replace(/\s+/g, " ").trim().slice(0, REASON_LENGTH);
}

// Published as JSON so that names with accents survive (header fields are Latin-1 only). A token
// is needed on ntfy.sh, which limits anonymous publishers by address, and Workers share theirs.
export async function publish(
  env: Settings,
  topic: string,
  alert: Alert,
  timeoutMs = PUBLISH_TIMEOUT_MS,
): Promise<void> {
  const token = ntfyToken(env);
  const headers: Record<string, string> = { "Content-Type": "application/json" };
  if (token) headers.Authorization = `Bearer ${token}`;
  let response: Response;
  try {
    response = await fetch(`${ntfyBase(env)}/`, {
      method: "POST",
      headers,
      redirect: "manual",
      signal: AbortSignal.timeout(timeoutMs),
      body: JSON.stringify({
        topic,
        title: alert.title,
        // ntfy shows "triggered" for an empty message.
        message: alert.body || alert.title,
        tags: ["tennis"],
      }),
    });
  } catch (e) {
    if (e instanceof Error && e.name === "TimeoutError")
      throw new PublishError(`ntfy did not answer within ${timeoutMs / 1000} s`);
    throw new PublishError(`ntfy unreachable: ${e instanceof Error ? e.message : String(e)}`);
  }
  if (response.ok) {
    await response.body?.cancel().catch(() => {});
    return;
  }
  const reason = await reasonOf(response, token);
  throw new PublishError(
    `ntfy answered ${response.status}${reason ? `: ${reason}` : ""}`,
    response.status,
  );
}

const TEST_ALERT: Alert = {
  title: "Rallyline",
  body: "Test alert: phone alerts from your relay reach this phone.",
};

export async function handleTestAlert(request: Request, env: Settings): Promise<Response> {
  if (request.method !== "POST") return error(405, "Method not allowed", { Allow: "POST" });
  const topic = topicOf(env);
  if ("invalid" in topic)
    return error(
      409,
      topic.invalid === "unset"
        ? "NTFY_TOPIC is not set on the relay"
        : `NTFY_TOPIC is not a topic ntfy accepts: use ${TOPIC_RULE}`,
    );
  try {
    await publish(env, topic.valid, TEST_ALERT);
  } catch (e) {
    return error(502, `The alert could not be sent: ${e instanceof Error ? e.message : String(e)}`);
  }
  return json(200, { sent: true, topic: topic.valid });
}
