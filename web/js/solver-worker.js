// The solver's own thread: a second instance of the core that only searches, so the
// page never waits for it. A search cannot be interrupted from outside; the page ends
// a stale one by ending the worker.
import TorvaneCore from './torvane.js';

const ready = TorvaneCore();

self.onmessage = async (event) => {
  const core = await ready;
  const { id, input, budgetMs } = event.data;
  const result = core.ccall('tv_search', 'string', ['string', 'number'], [input, budgetMs]);
  self.postMessage({ id, result });
};
