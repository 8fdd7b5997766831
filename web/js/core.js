// The game's core, compiled to WebAssembly: the play layer with every rule, shuffle,
// code and solution. This module turns its answers into objects and hands what its view
// hears to the page.
import TorvaneCore from './torvane.js';

let core = null;

// view(event): every notification of the play layer, as an object with its name in ev.
// search(id, input, budgetMs), cancelSearch() and hurrySearch(): the solver worker's side.
export async function loadCore({ view, search, cancelSearch, hurrySearch, par }) {
  core = await TorvaneCore();
  core.onView = (text) => view(JSON.parse(text));
  core.onSearch = search;
  core.onCancelSearch = cancelSearch;
  core.onHurrySearch = hurrySearch;
  core.onPar = par;
  return core;
}

function call(name, types = [], args = []) {
  return core.ccall(name, 'string', types, args);
}

function json(name, types = [], args = []) {
  return JSON.parse(call(name, types, args));
}

function number(name, types = [], args = []) {
  return core.ccall(name, 'number', types, args);
}

function run(name, types = [], args = []) {
  core.ccall(name, null, types, args);
}

// "r c d r c d ..." as turns.
export function parseTurns(text) {
  const numbers = text.trim() ? text.trim().split(/\s+/).map(Number) : [];
  const turns = [];
  for (let i = 0; i + 2 < numbers.length; i += 3)
    turns.push({ row: numbers[i], col: numbers[i + 1], forward: numbers[i + 2] === 1 });
  return turns;
}

const QUESTIONS = { abandon: 0, restart: 1 };

export const game = {
  // Commands that may ask the player answer {ask: 'abandon' | 'restart'}; agree() and
  // the same command again go on.
  abandon: () => json('tv_abandon'),
  agree(question) { run('tv_agree', ['number'], [QUESTIONS[question]]); },
  // level: 0 the full shuffle, 1 gentle, 2 medium.
  start(family, kind, grid, colourSet, seed, tuning, ordered, picFile = '', level = 0) {
    return json('tv_start',
      ['number', 'number', 'number', 'number', 'number', 'number', 'number', 'number', 'string', 'number'],
      [family, kind, grid, colourSet, seed >>> 0, tuning.percent, tuning.strictness, ordered ? 1 : 0, picFile, level]);
  },
  levelSteps: (level) => number('tv_level_steps', ['number'], [level]),
  playCode: (text, family) => json('tv_play_code', ['string', 'number'], [text, family]),
  checkCode: (text, family) => call('tv_check_code', ['string', 'number'], [text, family]),
  resume: (family) => number('tv_resume', ['number'], [family]) === 1,
  forgetKept(family) { run('tv_forget_kept', ['number'], [family]); },
  state: () => json('tv_state'),
  status: () => json('tv_status'),
  turn: (row, col, forward) => number('tv_turn', ['number', 'number', 'number'], [row, col, forward ? 1 : 0]) === 1,
  undo: () => number('tv_undo') === 1,
  redo: () => number('tv_redo') === 1,
  restart: () => json('tv_restart'),
  pause(paused) { run('tv_pause', ['number'], [paused ? 1 : 0]); },
  away(away) { run('tv_away', ['number'], [away ? 1 : 0]); },
  hint() { run('tv_hint'); },
  solve() { run('tv_solve'); },
  stopSolve() { run('tv_stop_solve'); },
  slideOver() { run('tv_slide_over'); },
  tip(afterTurns) { run('tv_tip', ['number'], [afterTurns]); },
  searchDone(id, result) { run('tv_search_done', ['number', 'string'], [id, result]); },
  parDone(id, result) { run('tv_par_done', ['number', 'string'], [id, result]); },
  elapsedMs: () => number('tv_elapsed_ms'),
  clockRunning: () => number('tv_clock_running') === 1,
  formatClock: (ms) => call('tv_format_clock', ['number'], [Math.max(0, Math.floor(ms))]),
  drawColourSet: () => number('tv_colour_set'),
  addPicture(file, grid) { run('tv_add_picture', ['string', 'number'], [file, grid]); },
  // The family's store (kept game, best results) as lines, to keep and to give back.
  loadValues(family, text) { run('tv_values_load', ['number', 'string'], [family, text]); },
  values: (family) => call('tv_values', ['number'], [family]),
  // Keeps the game in play in its family's store; answers that family.
  keep: () => number('tv_keep'),
  bestResults: (family) => json('tv_best_results', ['number'], [family]),
  resetBest(family) { run('tv_best_reset', ['number'], [family]); },
  cursorStart() {
    const t = call('tv_cursor_start').trim();
    if (!t) return null;
    const [row, col] = t.split(' ').map(Number);
    return { row, col };
  },
  cursorMove(at, move) {
    const [row, col] = call('tv_cursor_move', ['number', 'number', 'number'], [at.row, at.col, move])
      .trim().split(' ').map(Number);
    return { row, col };
  },
};
