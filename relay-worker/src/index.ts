import { refuse } from "./auth";
import { runAlerts } from "./cron";
import type { Env } from "./env";
import { handleFollows } from "./follows";
import { handleForward } from "./forward";
import { error } from "./http";
import { handleTestAlert } from "./ntfy";

export type { Env };

async function route(request: Request, env: Env): Promise<Response> {
  const path = new URL(request.url).pathname;
  if (path.startsWith("/espn/") || path.startsWith("/lta/")) return handleForward(request, env);
  if (path === "/follows") return handleFollows(request, env);
  if (path === "/alerts/test") return handleTestAlert(request, env);
  return error(404, "Not found");
}

export default {
  async fetch(request, env) {
    return (await refuse(request, env)) ?? route(request, env);
  },

  async scheduled(controller, env) {
    await runAlerts(env, controller.scheduledTime);
  },
} satisfies ExportedHandler<Env>;
