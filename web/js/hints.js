// Hint and Solve: the core searches in a Web Worker, so the page never waits for it.
// The solution found is kept by the core of the page; while the player follows it the
// next hint comes at once. A search that has become useless (the board changed, a new
// game) is ended by ending its worker, and a fresh one stands by for the next.
import { game } from './core.js';

// A hint searches this long for a short solution, Solve as long as the desktop does;
// when nothing is found by then the first solution found is taken.
const HINT_BUDGET_MS = 60;
const SOLVE_BUDGET_MS = 1000;
const FIRST_FOUND_BUDGET_MS = 20000;
const THINKING_MS = 100;

export class Hints {
  constructor(host) {
    this.host = host; // { showHint(turn), showThinking(), showNone(), playSolution(turns) }
    this.worker = null;
    this.search = null; // { id, input, want, firstFound }
    this.nextId = 1;
    this.thinking = 0;
    this.spawn();
  }

  spawn() {
    this.worker = new Worker(new URL('./solver-worker.js', import.meta.url), { type: 'module' });
    this.worker.onmessage = (event) => this.found(event.data);
  }

  searching() {
    return this.search !== null;
  }

  // want: 'hint' or 'solve', from the board as it stands now.
  ask(want) {
    const input = game.solverInput();
    if (!input) return;
    if (this.search && this.search.input === input) {
      if (want === 'solve') this.search.want = want;
      return;
    }
    if (game.hint()) {
      this.answer(want);
      return;
    }
    this.start(input, want, false);
  }

  start(input, want, firstFound) {
    if (this.search) this.cancel();
    const id = this.nextId++;
    this.search = { id, input, want, firstFound };
    const budgetMs = firstFound ? FIRST_FOUND_BUDGET_MS : want === 'solve' ? SOLVE_BUDGET_MS : HINT_BUDGET_MS;
    this.worker.postMessage({ id, input, budgetMs, firstFound });
    clearTimeout(this.thinking);
    this.thinking = setTimeout(() => {
      if (this.search) this.host.showThinking();
    }, THINKING_MS);
  }

  found({ id, input, turns }) {
    if (!this.search || id !== this.search.id) return;
    const { want, firstFound } = this.search;
    if (turns === '' && !firstFound) {
      // Nothing short in time: the first solution at all will do.
      this.search = null;
      this.start(input, want, true);
      return;
    }
    this.search = null;
    clearTimeout(this.thinking);
    if (!turns || turns === '-' || !game.keepSolution(input, turns)) {
      this.host.showNone();
      return;
    }
    this.answer(want);
  }

  answer(want) {
    const next = game.hint();
    if (!next) {
      this.host.showNone();
    } else if (want === 'hint') {
      this.host.showHint(next);
    } else {
      this.host.playSolution(game.remaining());
    }
  }

  // The board moved on: a search under way is of no use any more.
  cancel() {
    clearTimeout(this.thinking);
    if (!this.search) return;
    this.search = null;
    this.worker.terminate();
    this.spawn();
  }
}
