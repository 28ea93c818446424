export function json(status: number, body: unknown, headers: HeadersInit = {}): Response {
  const response = new Response(JSON.stringify(body), { status, headers });
  response.headers.set("Content-Type", "application/json");
  return response;
}

export function error(status: number, message: string, headers: HeadersInit = {}): Response {
  return json(status, { error: message }, headers);
}

export class TooLarge extends Error {}

const tooLarge = (limit: number) => new TooLarge(`larger than ${limit} bytes`);

// The body, counted on its way: a stated length over `limit` bytes is refused before anything is
// read, and the stream fails with TooLarge, and stops reading, once more has come.
export function capped(
  headers: Headers,
  body: ReadableStream<Uint8Array> | null,
  limit: number,
): ReadableStream<Uint8Array> | null {
  if (Number(headers.get("Content-Length") ?? NaN) > limit) {
    body?.cancel().catch(() => {});
    throw tooLarge(limit);
  }
  let size = 0;
  return (
    body?.pipeThrough(
      new TransformStream<Uint8Array, Uint8Array>({
        transform(chunk, controller) {
          size += chunk.byteLength;
          if (size > limit) controller.error(tooLarge(limit));
          else controller.enqueue(chunk);
        },
      }),
    ) ?? null
  );
}

// Reads a body whole unless it is larger than `limit` bytes; a stated length over the limit is
// refused before anything is read.
export async function readCapped(
  headers: Headers,
  body: ReadableStream<Uint8Array> | null,
  limit: number,
): Promise<Uint8Array> {
  const stated = Number(headers.get("Content-Length") ?? NaN);
  if (Number.isFinite(stated) && stated > limit) {
    await body?.cancel().catch(() => {});
    throw new TooLarge(`larger than ${limit} bytes`);
  }
  if (!body) return new Uint8Array();
  const chunks: Uint8Array[] = [];
  let size = 0;
  const reader = body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    size += value.byteLength;
    if (size > limit) {
      await reader.cancel().catch(() => {});
      throw new TooLarge(`larger than ${limit} bytes`);
    }
    chunks.push(value);
  }
  const whole = new Uint8Array(size);
  let offset = 0;
  for (const chunk of chunks) {
    whole.set(chunk, offset);
    offset += chunk.byteLength;
  }
  return whole;
}
