// The object's storage for the benchmarks: values copied in and out as the runtime's are, and the
// writes counted, those of the run's lease apart.
import { LEASE_KEY, type Storage } from "../src/cron";
import { FOLLOWS_KEY, type Follows } from "../src/follows";

export function memoryStorage(follows: Follows) {
  const values = new Map<string, unknown>([[FOLLOWS_KEY, follows]]);
  let writes = 0;
  let leaseWrites = 0;
  const storage: Storage = {
    get: <T>(key: string) => structuredClone(values.get(key)) as T | undefined,
    put: (changes) => {
      for (const [key, value] of Object.entries(changes)) {
        if (key === LEASE_KEY) leaseWrites++;
        else writes++;
        if (value === undefined) values.delete(key);
        else values.set(key, structuredClone(value));
      }
    },
  };
  return { storage, writes: () => writes, leaseWrites: () => leaseWrites };
}
