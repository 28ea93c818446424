// Reading a scoreboard's JSON text without building it. One pass checks that the text is JSON as
// JSON.parse takes it and notes where ESPN's competitions sit (`events[i].groupings[j]
// .competitions[k]`), member names decoded and a member given twice taken as JSON.parse takes it:
// the last time. Only then are single competitions cut out and parsed. Positions are UTF-16
// indices into the text.

const QUOTE = 0x22;
const BACKSLASH = 0x5c;
const COLON = 0x3a;
const COMMA = 0x2c;
const MINUS = 0x2d;
const OPEN_OBJECT = 0x7b;
const CLOSE_OBJECT = 0x7d;
const OPEN_ARRAY = 0x5b;
const CLOSE_ARRAY = 0x5d;

const isDigit = (c: number) => c >= 0x30 && c <= 0x39;
const isHex = (c: number) => isDigit(c) || (c >= 0x41 && c <= 0x46) || (c >= 0x61 && c <= 0x66);
const isSpace = (c: number) => c === 0x20 || c === 0x0a || c === 0x0d || c === 0x09;

export interface GroupingOutline {
  competitions: number[]; // each competition's `{` and `}`, one after the other
}

export interface EventOutline {
  name: string; // as the whole reading takes it: "" unless a string
  groupings: GroupingOutline[];
}

export interface Outline {
  events: EventOutline[];
  escaped: number[]; // where each string with an escape starts: it may spell any name
}

// Where a value sits, which decides what its members or elements are.
const NONE = 0;
const DOC = 1;
const EVENTS = 2;
const EVENT = 3;
const GROUPINGS = 4;
const GROUPING = 5;
const COMPETITIONS = 6;
const COMPETITION = 7;

// A list's elements that are objects, by the list's place.
const ELEMENT_OF = [NONE, NONE, EVENT, NONE, GROUPING, NONE, COMPETITION, NONE];

const CONTROL = /[\u0000-\u001f]/g;
const ESCAPABLE = new Set([...'"\\/bfnrt'].map((c) => c.charCodeAt(0)));

class NotJson extends Error {}

class Scan {
  readonly escaped: number[] = [];
  events: EventOutline[] = [];
  private backslash = -1; // the next one at or after the string last read
  private control = -1;

  constructor(readonly text: string) {}

  space(i: number): number {
    while (isSpace(this.text.charCodeAt(i))) i++;
    return i;
  }

  // Past the string opening at `open`. Strings, most of the text, are crossed with indexOf; only
  // one holding a backslash or a control character is read a character at a time.
  string(open: number): number {
    const text = this.text;
    const close = text.indexOf('"', open + 1);
    if (close < 0) throw new NotJson();
    if (this.backslash < open) this.backslash = orEnd(text.indexOf("\\", open));
    if (this.control < open) {
      CONTROL.lastIndex = open;
      this.control = CONTROL.exec(text)?.index ?? Infinity;
    }
    if (this.backslash > close && this.control > close) return close + 1;
    this.escaped.push(open);
    for (let i = open + 1; i < text.length; i++) {
      const c = text.charCodeAt(i);
      if (c === QUOTE) {
        this.backslash = orEnd(text.indexOf("\\", i));
        return i + 1;
      }
      if (c < 0x20) break;
      if (c !== BACKSLASH) continue;
      const e = text.charCodeAt(++i);
      if (e === 0x75) {
        for (let k = 1; k <= 4; k++) if (!isHex(text.charCodeAt(i + k))) throw new NotJson();
        i += 4;
      } else if (!ESCAPABLE.has(e)) {
        break;
      }
    }
    throw new NotJson();
  }

  number(i: number): number {
    const text = this.text;
    let c = text.charCodeAt(i);
    if (c === MINUS) c = text.charCodeAt(++i);
    if (c === 0x30) c = text.charCodeAt(++i);
    else if (isDigit(c)) while (isDigit(c)) c = text.charCodeAt(++i);
    else throw new NotJson();
    if (c === 0x2e) {
      if (!isDigit((c = text.charCodeAt(++i)))) throw new NotJson();
      while (isDigit(c)) c = text.charCodeAt(++i);
    }
    if (c === 0x65 || c === 0x45) {
      c = text.charCodeAt(++i);
      if (c === 0x2b || c === MINUS) c = text.charCodeAt(++i);
      if (!isDigit(c)) throw new NotJson();
      while (isDigit(c)) c = text.charCodeAt(++i);
    }
    return i;
  }

  // Past the value at `i`, and the space after it. It sits at `role` in `holder`: the event
  // whose groupings, or the grouping whose competitions, a list holds.
  value(i: number, role: number, holder?: EventOutline | GroupingOutline): number {
    const text = this.text;
    const c = text.charCodeAt(i);
    if (c === QUOTE) i = this.string(i);
    else if (c === OPEN_OBJECT) i = this.object(i, role, holder as EventOutline);
    else if (c === OPEN_ARRAY) i = this.array(i, role, holder);
    else if (c === 0x74 && text.startsWith("true", i)) i += 4;
    else if (c === 0x66 && text.startsWith("false", i)) i += 5;
    else if (c === 0x6e && text.startsWith("null", i)) i += 4;
    else i = this.number(i);
    return isSpace(text.charCodeAt(i)) ? this.space(i) : i;
  }

  private object(open: number, role: number, holder: EventOutline | undefined): number {
    const text = this.text;
    let event: EventOutline | undefined;
    let grouping: GroupingOutline | undefined;
    if (role === EVENT) this.events.push((event = { name: "", groupings: [] }));
    if (role === GROUPING) holder!.groupings.push((grouping = { competitions: [] }));
    const spine = role === DOC || event || grouping;
    let i = this.space(open + 1);
    if (text.charCodeAt(i) === CLOSE_OBJECT) return i + 1;
    for (;;) {
      if (text.charCodeAt(i) !== QUOTE) throw new NotJson();
      const key = i;
      i = this.string(i);
      const keyEnd = i - 1;
      if (text.charCodeAt(i) !== COLON) {
        i = this.space(i);
        if (text.charCodeAt(i) !== COLON) throw new NotJson();
      }
      i++;
      if (isSpace(text.charCodeAt(i))) i = this.space(i);
      if (spine) i = this.spineMember(stringAt(text, key, keyEnd), i, role, event, grouping);
      else i = this.value(i, NONE);
      const c = text.charCodeAt(i);
      if (c === CLOSE_OBJECT) return i + 1;
      if (c !== COMMA) throw new NotJson();
      i++;
      if (isSpace(text.charCodeAt(i))) i = this.space(i);
    }
  }

  // A member of the document, an event or a grouping, whose value starts at `i`. Only here do
  // names matter; a member given again replaces what the last one held.
  private spineMember(
    name: string,
    i: number,
    role: number,
    event: EventOutline | undefined,
    grouping: GroupingOutline | undefined,
  ): number {
    const text = this.text;
    let inner = NONE;
    if (role === DOC && name === "events") {
      inner = EVENTS;
      this.events = [];
    } else if (event && name === "groupings") {
      inner = GROUPINGS;
      event.groupings = [];
    } else if (grouping && name === "competitions") {
      inner = COMPETITIONS;
      grouping.competitions = [];
    }
    const end = this.value(i, inner, event ?? grouping);
    if (event && name === "name") {
      const isText = text.charCodeAt(i) === QUOTE;
      event.name = isText ? stringAt(text, i, text.lastIndexOf('"', end)) : "";
    }
    return end;
  }

  private array(open: number, role: number, holder?: EventOutline | GroupingOutline): number {
    const text = this.text;
    const element = ELEMENT_OF[role];
    let i = this.space(open + 1);
    if (text.charCodeAt(i) === CLOSE_ARRAY) return i + 1;
    for (;;) {
      if (element !== NONE && text.charCodeAt(i) === OPEN_OBJECT) {
        const start = i;
        i = this.value(i, element, holder);
        if (element === COMPETITION)
          (holder as GroupingOutline).competitions.push(start, text.lastIndexOf("}", i));
      } else {
        i = this.value(i, NONE);
      }
      const c = text.charCodeAt(i);
      if (c === CLOSE_ARRAY) return i + 1;
      if (c !== COMMA) throw new NotJson();
      i++;
      if (isSpace(text.charCodeAt(i))) i = this.space(i);
    }
  }
}

const orEnd = (found: number) => (found < 0 ? Infinity : found);

// The string whose quotes stand at `open` and `close`, escapes decoded.
export function stringAt(text: string, open: number, close: number): string {
  const raw = text.slice(open + 1, close);
  return raw.indexOf("\\") < 0 ? raw : (JSON.parse(text.slice(open, close + 1)) as string);
}

// The outline of `text`, or undefined where JSON.parse would refuse it, or where it nests deeper
// than this reading goes.
export function outlineOf(text: string): Outline | undefined {
  const scan = new Scan(text);
  try {
    const start = scan.space(0);
    const isObject = text.charCodeAt(start) === OPEN_OBJECT;
    if (scan.value(start, isObject ? DOC : NONE) !== text.length) return undefined;
  } catch (e) {
    if (e instanceof NotJson || e instanceof RangeError) return undefined;
    throw e;
  }
  return { events: scan.events, escaped: scan.escaped };
}

// Every member named `name` written without escapes, as [position of its name, start of its
// value]. JSON is full of quotes, so the search looks for the name's rarer end and checks the
// rest; on text `outlineOf` took, a match is always a member name, never part of a string.
export function members(text: string, name: string): [number, number][] {
  const quoted = JSON.stringify(name);
  const lead = Math.max(0, quoted.length - 6);
  const tail = quoted.slice(lead);
  const found: [number, number][] = [];
  for (let t = text.indexOf(tail, lead); t >= 0; t = text.indexOf(tail, t + 1)) {
    const at = t - lead;
    if (!text.startsWith(quoted, at) || isEscaped(text, at)) continue;
    let colon = at + quoted.length;
    while (isSpace(text.charCodeAt(colon))) colon++;
    if (text.charCodeAt(colon) !== COLON) continue;
    let value = colon + 1;
    while (isSpace(text.charCodeAt(value))) value++;
    found.push([at, value]);
  }
  return found;
}

// Whether the character at `at` follows an odd run of backslashes: a quote inside a string.
function isEscaped(text: string, at: number): boolean {
  let i = at - 1;
  while (i >= 0 && text.charCodeAt(i) === BACKSLASH) i--;
  return (at - 1 - i) % 2 === 1;
}

// The closing quote of the string opening at `open`, on text `outlineOf` took.
export function quoteAfter(text: string, open: number): number {
  let i = open;
  do i = text.indexOf('"', i + 1);
  while (isEscaped(text, i));
  return i;
}
