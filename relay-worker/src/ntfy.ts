import { ntfyBase, topicOf, TOPIC_RULE, type Settings } from "./env";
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

// Published as JSON so that names with accents survive (header fields are Latin-1 only).
export async function publish(env: Settings, topic: string, alert: Alert): Promise<void> {
  let response: Response;
  try {
    response = await fetch(`${ntfyBase(env)}/`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      redirect: "manual",
      body: JSON.stringify({
        topic,
        title: alert.title,
        // ntfy shows "triggered" for an empty message.
        message: alert.body || alert.title,
        tags: ["tennis"],
      }),
    });
  } catch (e) {
    throw new PublishError(`ntfy unreachable: ${e instanceof Error ? e.message : String(e)}`);
  }
  await response.body?.cancel().catch(() => {});
  if (!response.ok) throw new PublishError(`ntfy answered ${response.status}`, response.status);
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
