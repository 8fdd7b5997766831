// The game's core, compiled to WebAssembly: every rule, shuffle, code and solution
// comes from there. This module only turns its answers into objects.
import TorvaneCore from './torvane.js';

let core = null;

export async function loadCore() {
  core = await TorvaneCore();
  return core;
}

function call(name, types, args) {
  return core.ccall(name, 'string', types, args);
}

function json(name, types = [], args = []) {
  return JSON.parse(call(name, types, args));
}

// "r c d r c d ..." as turns.
export function parseTurns(text) {
  const numbers = text.trim() ? text.trim().split(/\s+/).map(Number) : [];
  const turns = [];
  for (let i = 0; i + 2 < numbers.length; i += 3)
    turns.push({ row: numbers[i], col: numbers[i + 1], forward: numbers[i + 2] === 1 });
  return turns;
}

export const game = {
  start(family, kind, grid, colourSet, seed, tuning, ordered, picFile = '') {
    return json('tv_start', ['number', 'number', 'number', 'number', 'number', 'number', 'number', 'number', 'string'],
      [family, kind, grid, colourSet, seed >>> 0, tuning.percent, tuning.strictness, ordered ? 1 : 0, picFile]);
  },
  state: () => json('tv_state'),
  turn: (row, col, forward) => json('tv_turn', ['number', 'number', 'number'], [row, col, forward ? 1 : 0]),
  undo: () => json('tv_undo'),
  redo: () => json('tv_redo'),
  restart: () => json('tv_restart'),
  elapsedMs: () => core.ccall('tv_elapsed_ms', 'number', [], []),
  clockRunning: () => core.ccall('tv_clock_running', 'number', [], []) === 1,
  formatClock: (ms) => call('tv_format_clock', ['number'], [Math.max(0, Math.floor(ms))]),
  drawColourSet: () => core.ccall('tv_colour_set', 'number', [], []),
  addPicture(file, grid) { core.ccall('tv_add_picture', null, ['string', 'number'], [file, grid]); },
  runClock(run) { core.ccall('tv_clock', null, ['number'], [run ? 1 : 0]); },
  markHint() { core.ccall('tv_mark', null, ['number'], [0]); },
  markSolve() { core.ccall('tv_mark', null, ['number'], [1]); },
  checkCode: (text, family) => call('tv_check_code', ['string', 'number'], [text, family]),
  playCode: (text, family) => json('tv_play_code', ['string', 'number'], [text, family]),
  resumeText: () => call('tv_resume_text', [], []),
  resume: (text, family) => json('tv_resume', ['string', 'number'], [text, family]),
  solverInput: () => call('tv_solver_input', [], []),
  keepSolution: (input, turns) =>
    core.ccall('tv_keep_solution', 'number', ['string', 'string'], [input, turns]) === 1,
  hint() { return parseTurns(call('tv_hint', [], []))[0] || null; },
  remaining: () => parseTurns(call('tv_remaining', [], [])),
  // The core's named values (best results) as lines, to keep and to give back.
  loadValues(text) { core.ccall('tv_values_load', null, ['string'], [text]); },
  values: () => call('tv_values', [], []),
  recordWin: () => json('tv_record_win'),
  bestResults: () => json('tv_best_results'),
  resetBest() { core.ccall('tv_best_reset', null, [], []); },
  cursorStart() {
    const t = call('tv_cursor_start', [], []).trim();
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
