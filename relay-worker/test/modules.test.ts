import { expect, it } from "vitest";

declare global {
  interface ImportMeta {
    glob(pattern: string, options: object): Record<string, string>;
  }
}

const sources = import.meta.glob("../src/*.ts", { query: "?raw", import: "default", eager: true });

// Each module's own imports, by module name.
const imports = new Map(
  Object.entries(sources).map(([path, text]) => [
    /([^/]+)\.ts$/.exec(path)![1],
    [...text.matchAll(/from "\.\/([^"]+)"/g)].map((m) => m[1]),
  ]),
);

// The settings sit below the object, the HTTP routes above it: imports go one way only.
it("imports no module back from one it imports", () => {
  const circles: string[] = [];
  const visit = (name: string, path: string[]) => {
    if (path.includes(name)) return void circles.push([...path, name].join(" → "));
    for (const next of imports.get(name) ?? []) visit(next, [...path, name]);
  };
  expect(imports.size).toBeGreaterThan(10);
  for (const name of imports.keys()) visit(name, []);
  expect(circles).toEqual([]);
});
