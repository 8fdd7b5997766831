// The play layer's solver worker on Web Workers. A search that is no longer wanted (the
// board moved on) cannot be interrupted, so its worker is ended; a second worker stands
// by, loaded, so that the next search starts at once. A worker still loading is told to
// drop its search instead: ending it would break off its downloads.
export class SolverWorkers {
  // A spare is loaded once the board has been at rest this long.
  static SPARE_AFTER_MS = 300;

  constructor(done, atRest, parDone) {
    this.done = done; // done(id, result)
    this.parDone = parDone; // parDone(id, result)
    this.parWorker = null;
    this.atRest = atRest; // true while nothing moves on the board
    this.spareTimer = 0;
    this.busy = null; // { worker, id, input, budgetMs, hurried: the worker of its hurried twin }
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
    worker.loaded = false;
    worker.onmessage = (event) => {
      if (event.data.ready) {
        worker.loaded = true;
        return;
      }
      const { id, result } = event.data;
      const busy = this.busy;
      if (!busy || busy.id !== id || (busy.worker !== worker && busy.hurried !== worker)) return;
      this.busy = null;
      // The first of the two answers counts; the other search is no longer wanted.
      const other = busy.worker === worker ? busy.hurried : busy.worker;
      if (other) this.drop(other);
      this.spare = this.spare || worker;
      if (this.spare !== worker) worker.terminate();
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
    this.busy = { worker, id, input, budgetMs, hurried: null };
    worker.postMessage({ id, input, budgetMs });
  }

  // Someone waits for the search under way, which cannot be told so: the same search starts
  // again on the spare, hurried, and whichever of the two answers first counts.
  hurry() {
    const busy = this.busy;
    if (!busy || busy.hurried) return;
    const worker = this.spare || this.spawn();
    this.spare = null;
    busy.hurried = worker;
    worker.postMessage({ id: busy.id, input: busy.input, budgetMs: busy.budgetMs, hurried: true });
  }

  // The par of a short shuffle, on a worker of its own: the searches for hints neither
  // wait for it nor end it. A new one ends the one before.
  par(id, input, known) {
    this.dropPar();
    const worker = new Worker(new URL('./solver-worker.js', import.meta.url), { type: 'module' });
    worker.loaded = false;
    this.parWorker = worker;
    worker.onmessage = (event) => {
      if (event.data.ready) {
        worker.loaded = true;
        if (worker !== this.parWorker) worker.terminate();
        return;
      }
      worker.terminate();
      if (worker !== this.parWorker) return;
      this.parWorker = null;
      this.parDone(id, event.data.par);
    };
    worker.postMessage({ id, input, known });
  }

  // A par no longer wanted: a worker still loading drops it and ends itself once loaded.
  dropPar() {
    const worker = this.parWorker;
    this.parWorker = null;
    if (!worker) return;
    if (worker.loaded) worker.terminate();
    else worker.postMessage({ cancel: true });
  }

  // The board has come to rest: the next spare is loaded soon, not in a frame of a slide.
  rest() {
    clearTimeout(this.spareTimer);
    this.spareTimer = setTimeout(() => {
      if (this.started && !this.spare && this.atRest()) this.spare = this.spawn();
    }, SolverWorkers.SPARE_AFTER_MS);
  }

  cancel() {
    this.waiting = null;
    if (!this.busy) return;
    const { worker, hurried } = this.busy;
    this.busy = null;
    this.drop(worker);
    if (hurried) this.drop(hurried);
  }

  // A worker whose search is no longer wanted is ended; one still loading drops it and
  // stays on as the spare, unless there is one.
  drop(worker) {
    if (worker.loaded) {
      worker.terminate();
    } else {
      worker.postMessage({ cancel: true });
      if (this.spare) worker.terminate();
      else this.spare = worker;
    }
  }
}
