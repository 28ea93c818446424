import { ntfyBase, ntfyTopic, type Env } from "./env";
import { error, json } from "./http";
import type { Alert } from "./alerttexts";

// Published as JSON so that names with accents survive (header fields are Latin-1 only).
export async function publish(env: Env, topic: string, alert: Alert): Promise<void> {
  const response = await fetch(`${ntfyBase(env)}/`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({
      topic,
      title: alert.title,
      // ntfy shows "triggered" for an empty message.
      message: alert.body || alert.title,
      tags: ["tennis"],
    }),
  });
  if (!response.ok) throw new Error(`ntfy answered ${response.status}`);
}

const TEST_ALERT: Alert = {
  title: "Rallyline",
  body: "Test alert: phone alerts from your relay reach this phone.",
};

export async function handleTestAlert(request: Request, env: Env): Promise<Response> {
  if (request.method !== "POST") return error(405, "Method not allowed", { Allow: "POST" });
  const topic = ntfyTopic(env);
  if (!topic) return error(409, "NTFY_TOPIC is not set on the relay");
  try {
    await publish(env, topic, TEST_ALERT);
  } catch (e) {
    return error(502, `The alert could not be sent: ${e instanceof Error ? e.message : String(e)}`);
  }
  return json(200, { sent: true, topic });
}
