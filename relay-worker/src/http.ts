export function json(status: number, body: unknown, headers: HeadersInit = {}): Response {
  const response = new Response(JSON.stringify(body), { status, headers });
  response.headers.set("Content-Type", "application/json");
  return response;
}

export function error(status: number, message: string, headers: HeadersInit = {}): Response {
  return json(status, { error: message }, headers);
}
