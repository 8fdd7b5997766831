// The solver's own thread: a second instance of the core that only searches, so the
// page never waits for it. A search cannot be interrupted from outside; the page ends
// a stale one by ending the worker, and hurries one by starting it again, hurried, on
// another worker. The par of a short shuffle is worked out by a worker
// of its own, the same module. While the core is still loading, only the last
// message counts: a search asked and then cancelled meanwhile is never started.
import TorvaneCore from './torvane.js';

const ready = TorvaneCore();
ready.then(() => self.postMessage({ ready: true }));
let latest = null;

self.onmessage = async (event) => {
  latest = event.data;
  const core = await ready;
  if (latest !== event.data) return;
  latest = null;
  const { id, input, budgetMs, cancel, known, hurried } = event.data;
  if (cancel) return;
  if (known !== undefined) {
    self.postMessage({ id, par: core.ccall('tv_find_par', 'string', ['string', 'number'], [input, known]) });
    return;
  }
  const result = core.ccall('tv_search', 'string', ['string', 'number', 'number'], [input, budgetMs, hurried ? 1 : 0]);
  self.postMessage({ id, result });
};
