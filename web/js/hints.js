// The play layer's solver worker on Web Workers. A search that is no longer wanted (the
// board moved on) cannot be interrupted, so its worker is ended; a second worker stands
// by, loaded, so that the next search starts at once.
export class SolverWorkers {
  constructor(done) {
    this.done = done; // done(id, result)
    this.busy = null; // { worker, id }
    this.spare = null;
    this.waiting = null; // a search asked before the workers were started
    this.started = false;
  }

  // The workers are started after the first board, which does not wait for them.
  start() {
    this.started = true;
    this.spare = this.spawn();
    if (this.waiting) {
      const { id, input, budgetMs } = this.waiting;
      this.waiting = null;
      this.search(id, input, budgetMs);
    }
  }

  spawn() {
    const worker = new Worker(new URL('./solver-worker.js', import.meta.url), { type: 'module' });
    worker.onmessage = (event) => {
      const { id, result } = event.data;
      if (!this.busy || this.busy.worker !== worker || this.busy.id !== id) return;
      this.spare = this.spare || worker;
      if (this.spare !== worker) worker.terminate();
      this.busy = null;
      this.done(id, result);
    };
    return worker;
  }

  search(id, input, budgetMs) {
    if (!this.started) {
      this.waiting = { id, input, budgetMs };
      return;
    }
    this.cancel();
    const worker = this.spare || this.spawn();
    this.spare = null;
    this.busy = { worker, id };
    worker.postMessage({ id, input, budgetMs });
  }

  // The board is at rest: the next spare is loaded now, not in a frame of a slide.
  rest() {
    if (this.started && !this.spare) this.spare = this.spawn();
  }

  cancel() {
    this.waiting = null;
    if (!this.busy) return;
    this.busy.worker.terminate();
    this.busy = null;
  }
}
