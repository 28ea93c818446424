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

export const statedLength = (headers: Headers) => Number(headers.get("Content-Length") ?? NaN);

function grown(buffer: Uint8Array, size: number, most: number): Uint8Array<ArrayBuffer> {
  const larger = new Uint8Array(Math.min(buffer.byteLength * 2, most));
  larger.set(buffer.subarray(0, size));
  return larger;
}

// Reads a body whole unless it is larger than `limit` bytes; a stated length over the limit is
// refused before anything is read. A stream of the runtime's fills one buffer in a few large
// reads: taking its small chunks one by one in JavaScript costs more CPU than everything else an
// alert run does. A stream made in JavaScript is read chunk by chunk.
export async function readCapped(
  headers: Headers,
  body: ReadableStream<Uint8Array> | null,
  limit: number,
): Promise<Uint8Array> {
  const stated = statedLength(headers);
  if (stated > limit) {
    await body?.cancel().catch(() => {});
    throw tooLarge(limit);
  }
  if (!body) return new Uint8Array();
  let byob: ReadableStreamBYOBReader | undefined;
  try {
    byob = body.getReader({ mode: "byob" });
  } catch {
    // Not a byte stream.
  }
  const reader = byob ?? body.getReader();
  const most = limit + 1; // one byte past the limit tells that it was passed
  // Without a stated length, room for a Grand-Slam day's scoreboard at once: growing a buffer
  // copies what it holds, and untouched room costs no CPU.
  const first = Math.min(stated >= 0 ? Math.max(stated + 1, 64 * 1024) : 1024 * 1024, most);
  let buffer: Uint8Array<ArrayBuffer> = new Uint8Array(first);
  let size = 0;
  for (;;) {
    if (size === buffer.byteLength) {
      if (size === most) break;
      buffer = grown(buffer, size, most);
    }
    if (byob) {
      const { done, value } = await byob.read(buffer.subarray(size));
      if (value) {
        buffer = new Uint8Array(value.buffer as ArrayBuffer);
        size += value.byteLength;
      }
      if (done) break;
    } else {
      const { done, value } = await (reader as ReadableStreamDefaultReader<Uint8Array>).read();
      if (done) break;
      while (size + value.byteLength > buffer.byteLength && buffer.byteLength < most)
        buffer = grown(buffer, size, most);
      buffer.set(value.subarray(0, buffer.byteLength - size), size);
      size = Math.min(size + value.byteLength, most);
    }
  }
  if (size > limit) {
    await reader.cancel().catch(() => {});
    throw tooLarge(limit);
  }
  return buffer.subarray(0, size);
}
