import { refuse } from "./auth";
import { settingsOf } from "./env";
import { handleFollows } from "./followsroute";
import { handleForward } from "./forward";
import { error } from "./http";
import { handleTestAlert } from "./ntfy";
import { relayOf, type Env } from "./relay";
import { RUN_PARTS } from "./cron";
import { TOURS } from "./scoreboard";

export type { Env };
export { Relay } from "./relay";

async function route(request: Request, env: Env, ctx: ExecutionContext): Promise<Response> {
  const path = new URL(request.url).pathname;
  if (path.startsWith("/espn/") || path.startsWith("/lta/"))
    return handleForward(request, env, ctx);
  if (path === "/follows") return handleFollows(request, env);
  if (path === "/alerts/test") return handleTestAlert(request, env);
  return error(404, "Not found");
}

// Every answer is for one token holder: no shared cache along the way may keep it.
function privately(response: Response): Response {
  const answer = new Response(response.body, response);
  answer.headers.set("Cache-Control", "private, no-store");
  return answer;
}

export default {
  async fetch(request, env, ctx) {
    return privately((await refuse(request, env)) ?? (await route(request, env, ctx)));
  },

  // One request to the object per tour and part (today's scoreboard, then any other day's): each
  // is an invocation of its own, with its own CPU time and outbound requests, where one reading
  // more went over Workers Free's 10 ms on a Grand-Slam day or night. The tours at once, so that
  // a tour whose ESPN answer is slow holds up only its own; a tour's parts one after the other,
  // as they share its state.
  async scheduled(controller, env) {
    const relay = relayOf(env);
    const settings = settingsOf(env);
    const runs = await Promise.allSettled(
      TOURS.map(async (tour) => {
        let failure: unknown;
        for (const part of RUN_PARTS)
          await relay.runAlerts(settings, controller.scheduledTime, tour, part).catch((e) => {
            failure ??= e;
          });
        if (failure !== undefined) throw failure;
      }),
    );
    for (const run of runs) if (run.status === "rejected") throw run.reason;
  },
} satisfies ExportedHandler<Env>;
