// The object's storage for the benchmarks: values copied in and out as the runtime's are, and the
// writes counted, those of the runs' leases apart.
import { leaseKey, type Storage } from "../src/cron";
import { FOLLOWS_KEY, type Follows } from "../src/follows";
import { TOURS } from "../src/scoreboard";

const LEASES = new Set<string>(TOURS.map(leaseKey));

export function memoryStorage(follows: Follows) {
  const values = new Map<string, unknown>([[FOLLOWS_KEY, follows]]);
  let writes = 0;
  let leaseWrites = 0;
  const storage: Storage = {
    get: <T>(key: string) => structuredClone(values.get(key)) as T | undefined,
    put: (changes) => {
      for (const [key, value] of Object.entries(changes)) {
        if (LEASES.has(key)) leaseWrites++;
        else writes++;
        if (value === undefined) values.delete(key);
        else values.set(key, structuredClone(value));
      }
    },
  };
  return { storage, writes: () => writes, leaseWrites: () => leaseWrites };
}
