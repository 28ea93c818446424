import { cloudflareTest } from "@cloudflare/vitest-pool-workers";
import { defineConfig } from "vitest/config";

export default defineConfig({
  plugins: [
    cloudflareTest({
      main: "./src/index.ts",
      wrangler: { configPath: "./wrangler.toml" },
      miniflare: {
        // Every setting named, so that a developer's .dev.vars never reaches the tests; an
        // empty one counts as unset.
        bindings: {
          RELAY_TOKEN: "test-token",
          LIVE_TENNIS_API_KEY: "lta-key",
          NTFY_TOPIC: "court-7",
          NTFY_BASE: "",
          NTFY_TOKEN: "",
          ESPN_BASE: "",
          LTA_BASE: "",
          LTA_SHARE_SECONDS: "",
        },
        // Tests answer every outbound request themselves; one that slips through ends here,
        // never on the network.
        outboundService: (request: Request) =>
          new Response(`unexpected outbound request: ${request.url}`, { status: 599 }),
      },
    }),
  ],
  test: { include: ["test/**/*.test.ts"] },
});
