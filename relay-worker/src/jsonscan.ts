// Moving around in JSON text without parsing it: enough to cut one value out of a large document
// and hand only that to JSON.parse. Positions are UTF-16 indices into the text. Every function
// expects a position outside any string and valid JSON around it; on text that is not, it throws
// `NotScanned`, and the caller reads the document the ordinary way.

export class NotScanned extends Error {}

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COLON = 0x3a;
const COMMA = 0x2c;
const OPEN_OBJECT = 0x7b;
const CLOSE_OBJECT = 0x7d;
const OPEN_ARRAY = 0x5b;
const CLOSE_ARRAY = 0x5d;

const isSpace = (c: number) => c === 0x20 || c === 0x0a || c === 0x0d || c === 0x09;

// Whether the character at `at` follows an odd run of backslashes. Backslashes occur only inside
// strings, so this tells an escaped quote from a string's own, in either direction.
function isEscaped(text: string, at: number): boolean {
  let i = at - 1;
  while (i >= 0 && text.charCodeAt(i) === BACKSLASH) i--;
  return (at - 1 - i) % 2 === 1;
}

export function quoteAfter(text: string, open: number): number {
  let i = open;
  do i = text.indexOf('"', i + 1);
  while (i > 0 && isEscaped(text, i));
  if (i < 0) throw new NotScanned("unterminated string");
  return i;
}

function quoteBefore(text: string, close: number): number {
  let i = close;
  do i = i > 0 ? text.lastIndexOf('"', i - 1) : -1;
  while (i > 0 && isEscaped(text, i));
  if (i < 0) throw new NotScanned("string without a start");
  return i;
}

export function spaceAfter(text: string, at: number): number {
  while (at < text.length && isSpace(text.charCodeAt(at))) at++;
  return at;
}

export function spaceBefore(text: string, at: number): number {
  while (at >= 0 && isSpace(text.charCodeAt(at))) at--;
  return at;
}

// The string whose quotes stand at `open` and `close`, escapes decoded.
export function stringAt(text: string, open: number, close: number): string {
  const raw = text.slice(open + 1, close);
  if (raw.indexOf("\\") < 0) return raw;
  try {
    return JSON.parse(text.slice(open, close + 1)) as string;
  } catch {
    throw new NotScanned("bad escape");
  }
}

export const isObjectAt = (text: string, at: number) => text.charCodeAt(at) === OPEN_OBJECT;
export const isArrayAt = (text: string, at: number) => text.charCodeAt(at) === OPEN_ARRAY;

// The `{` or `[` of the innermost object or array holding `at`, read backwards over its earlier
// members only; -1 at the top. One that starts before `floor` is further back than the caller's
// layout allows: NotScanned, so that an odd document costs one fallback, not a long walk per call.
export function enclosing(text: string, at: number, floor = 0): number {
  let depth = 0;
  for (let i = at - 1; i >= 0; i--) {
    if (i < floor) throw new NotScanned("enclosing value too far back");
    const c = text.charCodeAt(i);
    if (c === QUOTE) i = quoteBefore(text, i);
    else if (c === CLOSE_OBJECT || c === CLOSE_ARRAY) depth++;
    else if (c === OPEN_OBJECT || c === OPEN_ARRAY) {
      if (depth === 0) return i;
      depth--;
    }
  }
  return -1;
}

// Whether the value starting at `at` is an element of an array named `name`: the first element
// shows the array's name, a later one follows a comma.
export function isElementOf(text: string, at: number, name: string): boolean {
  const before = spaceBefore(text, at - 1);
  if (text.charCodeAt(before) === OPEN_ARRAY) return keyOf(text, before) === name;
  return text.charCodeAt(before) === COMMA;
}

// The `}` or `]` ending the object or array that starts at `open`.
export function closing(text: string, open: number): number {
  let depth = 0;
  for (let i = open; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === QUOTE) i = quoteAfter(text, i);
    else if (c === OPEN_OBJECT || c === OPEN_ARRAY) depth++;
    else if (c === CLOSE_OBJECT || c === CLOSE_ARRAY) {
      if (--depth === 0) return i;
    }
  }
  throw new NotScanned("unclosed value");
}

// The member name of the value starting at `at`, or undefined when the value is an element of
// an array (or the document itself).
export function keyOf(text: string, at: number): string | undefined {
  const colon = spaceBefore(text, at - 1);
  if (text.charCodeAt(colon) !== COLON) return undefined;
  const close = spaceBefore(text, colon - 1);
  if (text.charCodeAt(close) !== QUOTE) throw new NotScanned("member without a name");
  return stringAt(text, quoteBefore(text, close), close);
}

// Where the value of the member whose quoted name `quoted` stands at `at` starts, or -1 when
// the text there is not a member name (a string value, or the name inside another string).
function memberValue(text: string, at: number, quoted: string): number {
  if (isEscaped(text, at)) return -1;
  const colon = spaceAfter(text, at + quoted.length);
  if (text.charCodeAt(colon) !== COLON) return -1;
  return spaceAfter(text, colon + 1);
}

// Every member named `name`, as [position of its name, start of its value]. JSON is full of
// quotes, so the search looks for the name's rarer end and checks the rest.
export function members(text: string, name: string): [number, number][] {
  const quoted = JSON.stringify(name);
  const lead = Math.max(0, quoted.length - 6);
  const tail = quoted.slice(lead);
  const found: [number, number][] = [];
  for (let t = text.indexOf(tail, lead); t >= 0; t = text.indexOf(tail, t + 1)) {
    const at = t - lead;
    if (!text.startsWith(quoted, at)) continue;
    const value = memberValue(text, at, quoted);
    if (value >= 0) found.push([at, value]);
  }
  return found;
}
