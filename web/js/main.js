// Torvane in the browser: wires the page to the play layer. The core holds the game and
// its flow (board, turns, undo and redo, clock, questions, hints and solves, the win and
// best results, codes); this module forwards the player's input to it and shows what its
// view hears, on the canvas and in the page's texts.
import { loadCore, game, parseTurns } from './core.js';
import { BoardView } from './board.js';
import { SolverWorkers } from './hints.js';
import * as texts from './texts.js';
import { text } from './texts.js';
import * as store from './store.js';
import * as sound from './sound.js';

const $ = (id) => document.getElementById(id);
const MAX_CODE = 4096;
const NORMAL_SLIDE_MS = 160;
// The game in play is kept this long after the last move, off the frames of its slide.
const KEEP_AFTER_MS = 400;

let settings = store.loadSettings();
let board = null;
let workers = null;
let state = null; // the board as the core last described it
let mode = 'idle';
let commands = {};
let cursor = null;
let touchRotor = null;
let queue = [];
let clockTimer = 0;
let statusKey = null;
let statusArgs = [];
let tuning = { percent: 34, strictness: 9 };
let hintAskedAt = null;
let lastHintMs = null;
let boardShown = Promise.resolve();

const playing = () => mode === 'playing';
// Nothing to play on the board: an ordered one, one at rest, or the game just won.
const idle = () => mode === 'idle' || mode === 'won';

// ---- Status line ----------------------------------------------------------------------

function setStatus(key, ...args) {
  statusKey = key;
  statusArgs = args;
  showText('statusText', key ? text(key, ...args) : '');
}

// A text is set only when it changes: the same text set again costs a frame its layout.
function showText(id, value) {
  const element = $(id);
  if (element.textContent !== value) element.textContent = value;
}

function defaultStatus() {
  if (mode === 'paused') setStatus('PAUSEDTXT');
  else if (mode === 'solving') setStatus('SOLVINGTXT');
  else setStatus(idle() ? 'NEWGAMHINT' : 'DEFAHINT');
}

function showClock() {
  showText('time', game.formatClock(state ? game.elapsedMs() : 0));
}

// The clock's text changes once a second while it runs; nothing ticks otherwise.
function followClock(running) {
  if (running && !clockTimer) clockTimer = setInterval(showClock, 250);
  if (!running && clockTimer) {
    clearInterval(clockTimer);
    clockTimer = 0;
  }
  showClock();
}

// The commands, counter and clock as the play layer has them. Asked for once after
// whatever changed them, not on every notification.
// While a slide begins they wait for its first frame, which has enough to do.
let refreshWanted = false;
function refreshSoon() {
  if (refreshWanted) return;
  refreshWanted = true;
  if (board && board.sliding()) requestAnimationFrame(() => setTimeout(refresh, 0));
  else queueMicrotask(refresh);
}

function refresh() {
  refreshWanted = false;
  const status = game.status();
  commands = status.commands;
  showText('turns', String(status.counter));
  followClock(status.clockRunning);
  const set = (id, enabled) => {
    if ($(id).disabled === enabled) $(id).disabled = !enabled;
  };
  set('undo', commands.undo);
  set('redo', commands.redo);
  set('restart', commands.restart);
  set('hint', commands.hint);
  set('solve', commands.solve);
  set('pause', commands.pause);
  set('copyCode', commands.copyCode && !!state && state.shuffled);
  $('pause').setAttribute('aria-pressed', String(commands.paused));
}

// ---- What the play layer tells ----------------------------------------------------------

function onView(event) {
  switch (event.ev) {
    case 'board':
      boardShown = showBoard(event.state);
      break;
    case 'moved':
      moved(event);
      break;
    case 'mode':
      modeChanged(event.mode);
      break;
    case 'hint':
      hintChanged(event.turn);
      break;
    case 'thinking':
      setStatus('HINTWAITTXT');
      break;
    case 'won':
      hideTouchTurns();
      break;
    case 'celebrate':
      celebrate(event);
      break;
    case 'message':
      if (event.message === 'tip') showTip();
      else setStatus(event.message === 'unsolvable' ? 'HINTCANNOTTXT' : 'HINTNONETXT');
      break;
    case 'pace':
      board.slideMsPerCell = event.msPerCell === null ? NORMAL_SLIDE_MS : Math.max(16, event.msPerCell);
      break;
    case 'store':
      keepSoon();
      break;
    case 'par':
      showPar(event);
      break;
  }
  refreshSoon();
}

async function showBoard(next) {
  const before = state;
  state = next;
  cursor = null;
  hideTouchTurns();
  board.setCursor(null);
  board.setHint(null);
  board.clearCelebration();
  texts.setPictureFamily(state.family === 1);
  if (state.family === 1 && (!before || before.picFile !== state.picFile)) await board.loadPicture(state.picFile);
  if (state.family !== 1) board.picture = null;
  const relaid = !before || before.rows !== state.rows || before.cols !== state.cols || before.family !== state.family;
  board.setState(state, { gridLines: state.family === 1 });
  if (relaid) layout();
  $('title').textContent = gameTitle();
  document.title = gameTitle();
  $('board').setAttribute('aria-label', text('BOARDLABEL', state.rows, state.cols));
  if (settings.family !== state.family) {
    settings.family = state.family;
    store.saveSettings(settings);
  }
  showPar(null);
  defaultStatus();
  keepSoon();
}

// A short shuffle's par, once the worker has it: "Par …" until then; nothing for the full
// shuffle or an ordered board.
let par = null;
function showPar(known) {
  par = known;
  const element = $('par');
  element.hidden = !state || !state.shuffled || !state.steps;
  if (element.hidden) return;
  if (!par) showText('par', text('PARWAITTXT'));
  else showText('par', text(par.proved ? 'PARTXT' : 'PARBOUNDTXT', par.turns));
}

// A turned ring slides; the play layer's timers wait until the slide is over.
function moved(event) {
  state = { ...state, homes: event.homes, counter: event.counter, canUndo: event.canUndo, canRedo: event.canRedo,
    solved: event.solved, won: event.won };
  if (event.kind === 'turn' || event.kind === 'solve') sound.play(event.forward ? 'right' : 'left');
  board.setState(state, { animate: event.change === 'turned' });
  if (mode !== 'solving') defaultStatus();
  keepSoon();
}

function slideDone() {
  if (board.sliding()) return;
  // Never inside the core's own call that started the slide.
  queueMicrotask(() => {
    game.slideOver();
    if (busy()) return;
    const next = queue.shift();
    if (next) next();
    else workers.rest();
  });
}

function modeChanged(next) {
  mode = next;
  board.setIdle(idle());
  $('cover').hidden = mode !== 'paused';
  $('cover').textContent = mode === 'paused' ? text('PAUSEDTXT') : '';
  if (!playing()) hideTouchTurns();
  if (mode !== 'solving') board.slideMsPerCell = NORMAL_SLIDE_MS;
  defaultStatus();
}

function hintChanged(turn) {
  board.setHint(turn);
  if (!turn) return;
  setStatus(turn.forward ? 'HINTFWDTXT' : 'HINTBACKTXT');
  if (hintAskedAt !== null) lastHintMs = performance.now() - hintAskedAt;
  hintAskedAt = null;
}

function celebrate(win) {
  sound.play('won');
  board.celebrate(async () => {
    await message(winMessage(win), text('WINTTL'));
    board.clearCelebration();
    // The same puzzle, ordered and at rest, until the next New game.
    await begin(game.start(state.family, state.game, state.grid, state.colourSet, 0, tuning, true, state.picFile));
  });
}

function winMessage(win) {
  const { turns, ms, hints, counted, newTurns, newTime, first } = win;
  const [firstLine, second = ''] = text('SUCCESSTXT').split('\n');
  const turnsText = text(turns === 1 ? 'WINTURNTXT' : 'WINTURNSTXT', turns, game.formatClock(ms));
  const hintText = hints ? text(hints === 1 ? 'WINHINTTXT' : 'WINHINTSTXT', hints) : '';
  let bestText = '';
  if (counted && (newTurns || newTime)) {
    if (first) bestText = text('WINFIRSTTXT');
    else if (newTurns && newTime) bestText = text('WINBESTBOTHTXT');
    else bestText = text(newTurns ? 'WINBESTTURNSTXT' : 'WINBESTTIMETXT');
  }
  let parText = '';
  if (win.par !== undefined && win.parProved && turns === win.par) parText = text('WINPAREQTXT', turns);
  else if (win.par !== undefined && turns > win.par) parText = text('WINPAROVERTXT', win.par, turns - win.par);
  const line1 = `${firstLine} ${turnsText} ${hintText} ${parText}`.trim();
  const line2 = `${bestText} ${second}`.trim();
  return line2 ? `${line1}\n${line2}` : line1;
}

// The tip shown once: a banner over the board's top, gone with a click or after a while.
function showTip() {
  const tip = $('tip');
  $('tipText').textContent = text('TIPTXT');
  tip.hidden = false;
  settings.tip = false;
  store.saveSettings(settings);
  clearTimeout(showTip.timer);
  showTip.timer = setTimeout(() => { tip.hidden = true; }, 12000);
}

// ---- Kept in the browser ------------------------------------------------------------------

let keepTimer = 0;
function keepSoon() {
  clearTimeout(keepTimer);
  keepTimer = setTimeout(keepNow, KEEP_AFTER_MS);
}

function keepNow() {
  clearTimeout(keepTimer);
  if (!state) return;
  const family = game.keep();
  store.saveLines(family, game.values(family));
}

// ---- Showing a game --------------------------------------------------------------------

function gameTitle() {
  if (!state) return text('PRODUCT');
  if (state.family === 1) {
    const picture = texts.pictureLibrary().find((p) => p.file === state.picFile);
    const name = picture ? `${picture.name} ${gridName(state.grid)}` : state.picFile;
    return `${text('PRODUCT')} [${name}, ${texts.word(difficultyWord(state.game))}]`;
  }
  const name = (text(`PUZZLE${state.game}`).split('\n')[1] || '').trim();
  return `${text('PRODUCT')} [${name} ${gridName(state.grid)}]`;
}

function gridName(grid) {
  return ['4x6', '6x6', '6x8'][grid - 1] || '4x6';
}

function difficultyWord(n) {
  return ['normal', 'hard', 'medium', 'very hard', 'crazy'][n - 1] || '';
}

function layout() {
  const stage = $('stage');
  const rect = stage.getBoundingClientRect();
  board.fit(Math.max(120, rect.width - 8), Math.max(120, window.innerHeight - rect.top - footerHeight() - 12));
}

function footerHeight() {
  return document.querySelector('footer').getBoundingClientRect().height;
}

function randomSeed() {
  const words = new Uint32Array(1);
  crypto.getRandomValues(words);
  return words[0];
}

function chosenPicture() {
  const library = texts.pictureLibrary();
  return library[Math.min(settings.picture, library.length - 1)] || null;
}

// The chosen puzzle: shuffled for a new game, else its ordered board. The question, if
// any, was asked before.
function startChosen(shuffled, newColours) {
  const colourSet = newColours || !state ? game.drawColourSet() : state.colourSet;
  queue = [];
  if (settings.family === 1) {
    const picture = chosenPicture();
    if (!picture) return;
    return begin(game.start(1, settings.difficulty, picture.grid, 0, randomSeed(), tuning, !shuffled, picture.file,
      settings.level));
  }
  return begin(game.start(0, settings.kind, settings.grid, colourSet, randomSeed(), tuning, !shuffled, '',
    settings.level));
}

async function begin(answer) {
  if (answer.error) {
    await message(text('BADCODETXT') + '\n' + text(answer.error));
    return false;
  }
  await boardShown;
  return true;
}

// A command that may ask the player first: asked, and given again once agreed. Null when
// the player declined.
async function questioned(command) {
  const reply = command();
  if (!reply.ask) return reply;
  if ((await ask(text(reply.ask === 'restart' ? 'RESTARTTXT' : 'NEWGAMETXT'))) !== 'yes') return null;
  game.agree(reply.ask);
  const again = command();
  return again.ask ? null : again;
}

async function confirmAbandon() {
  return (await questioned(game.abandon)) !== null;
}

// ---- Moves ------------------------------------------------------------------------

function busy() {
  return board.sliding() || board.celebrating();
}

// Input made during a slide waits for it, as on the desktop.
function later(action) {
  if (busy()) {
    queue.push(action);
    return true;
  }
  return false;
}

function turn(row, col, forward) {
  if (!playing() || later(() => turn(row, col, forward))) return;
  game.turn(row, col, forward);
}

function undo() {
  if (!commands.undo || later(undo)) return;
  game.undo();
}

function redo() {
  if (!commands.redo || later(redo)) return;
  game.redo();
}

async function restart() {
  if (!commands.restart || busy()) return;
  await questioned(game.restart);
}

// ---- Pause, hint, solve ---------------------------------------------------------------

function togglePause() {
  if (!commands.pause) return;
  game.pause(!commands.paused);
}

function hint(event) {
  if (!commands.hint || busy()) return;
  hintAskedAt = event && event.timeStamp ? event.timeStamp : performance.now();
  lastHintMs = null;
  game.hint();
}

function solve() {
  if (!commands.solve || busy()) return;
  game.solve();
}

// ---- Codes ------------------------------------------------------------------------------

async function copyCode() {
  if (!commands.copyCode || !state || !state.shuffled) return;
  const code = state.code;
  try {
    await navigator.clipboard.writeText(code);
    setStatus('CODECOPIEDTXT', code);
  } catch {
    setStatus('COPYFAILTXT', code);
  }
}

async function enterCode() {
  if (mode === 'solving') return;
  let pasted = '';
  try {
    pasted = (await navigator.clipboard.readText()) || '';
  } catch {
    pasted = '';
  }
  if (pasted.length > MAX_CODE || !/^\s*TV\d-/i.test(pasted)) pasted = '';
  const code = pasted || (await askCode());
  if (code === null) return;
  await playCode(code);
}

async function playCode(code) {
  const family = /^\s*TV\d-\s*P/i.test(code) ? 1 : 0;
  if (code.length > MAX_CODE) {
    await message(text('BADCODETXT') + '\n' + text('CODEERRLONG'));
    return false;
  }
  const refused = game.checkCode(code, family);
  if (refused) {
    await message(text('BADCODETXT') + '\n' + text(refused));
    return false;
  }
  if (!(await confirmAbandon())) return false;
  queue = [];
  const answer = game.playCode(code, family);
  if (!(await begin(answer))) return false;
  syncChoices(answer.state);
  return true;
}

function askCode() {
  const dialog = $('codeDialog');
  $('codeInput').value = '';
  $('codeError').textContent = '';
  return new Promise((resolve) => {
    dialog.onclose = () => resolve(dialog.returnValue === 'ok' ? $('codeInput').value.slice(0, MAX_CODE) : null);
    dialog.showModal();
    $('codeInput').focus();
  });
}

// ---- Best results -----------------------------------------------------------------------

function bestTitle(entry) {
  const named = [1, 2].find((n) => game.levelSteps(n) === entry.steps);
  const level = entry.steps ? `, ${named ? levelName(named, true) : entry.steps}` : '';
  if (entry.kind === 'P') return `${text('BESTPICTXT')} ${texts.word(difficultyWord(entry.number))} ${gridName(entry.grid)}${level}`;
  if (entry.kind === 'K') return `${(text(`PUZZLE${entry.number}`).split('\n')[1] || '').trim()} ${gridName(entry.grid)}${level}`;
  return `${text('BESTGONETXT')} ${gridName(entry.grid)}${level}`;
}

function fillBest() {
  const box = $('bestTable');
  const entries = game.bestResults(settings.family);
  box.replaceChildren();
  if (!entries.length) {
    const p = document.createElement('p');
    p.textContent = text('BESTNONETXT');
    box.append(p);
    $('bestReset').disabled = true;
    return;
  }
  $('bestReset').disabled = false;
  const table = document.createElement('table');
  const head = table.createTHead().insertRow();
  for (const key of ['BESTPZLCOL', 'BESTTURNSCOL', 'BESTDATECOL', 'BESTTIMECOL', 'BESTDATECOL']) {
    const th = document.createElement('th');
    th.textContent = text(key);
    head.append(th);
  }
  const body = table.createTBody();
  for (const entry of entries) {
    const row = body.insertRow();
    const cells = [bestTitle(entry), entry.turns ?? '', entry.turnsDate || '',
      entry.ms !== undefined ? game.formatClock(entry.ms) : '', entry.msDate || ''];
    cells.forEach((value, i) => {
      const td = row.insertCell();
      td.textContent = String(value);
      if (i === 1 || i === 3) td.className = 'num';
    });
  }
  box.append(table);
}

function showBest() {
  const dialog = $('bestDialog');
  fillBest();
  dialog.onclose = async () => {
    if (dialog.returnValue !== 'reset') return;
    if ((await ask(text('BESTRESETTXT'))) !== 'yes') return;
    game.resetBest(settings.family);
    store.saveLines(settings.family, game.values(settings.family));
  };
  dialog.returnValue = '';
  dialog.showModal();
}

// ---- Messages ---------------------------------------------------------------------------

function message(body) {
  return openMessage(body, ['ok']);
}

function ask(body) {
  return openMessage(body, ['yes', 'no']);
}

function openMessage(body, buttons) {
  const dialog = $('message');
  $('messageText').textContent = body;
  for (const kind of ['yes', 'no', 'ok']) $(`message${kind[0].toUpperCase()}${kind.slice(1)}`).hidden = !buttons.includes(kind);
  return new Promise((resolve) => {
    dialog.onclose = () => {
      // The close event of the message before, when this one opened at once, comes late.
      if (dialog.open) return;
      board.canvas.focus({ preventScroll: true });
      resolve(dialog.returnValue || 'no');
    };
    dialog.returnValue = '';
    dialog.showModal();
  });
}

// ---- Choices: puzzle, picture, size, language ------------------------------------------

function fillChoices() {
  const kind = $('kind');
  kind.replaceChildren();
  for (let n = 1; n <= 8; ++n) {
    const option = new Option((text(`PUZZLE${n}`).split('\n')[1] || '').trim(), String(n));
    kind.add(option);
  }
  const picture = $('picture');
  picture.replaceChildren();
  texts.pictureLibrary().forEach((p, i) => picture.add(new Option(`${p.name} ${gridName(p.grid)}`, String(i))));
  const difficulty = $('difficulty');
  difficulty.replaceChildren();
  for (let n = 1; n <= 5; ++n) difficulty.add(new Option(texts.word(difficultyWord(n)), String(n)));
  const level = $('level');
  level.replaceChildren();
  for (let n = 0; n <= 2; ++n) level.add(new Option(levelName(n), String(n)));
  showChoices();
}

function showChoices() {
  const pictures = settings.family === 1;
  $('family').value = String(settings.family);
  $('kindChoice').hidden = pictures;
  $('gridChoice').hidden = pictures;
  $('pictureChoice').hidden = !pictures;
  $('difficultyChoice').hidden = !pictures;
  $('kind').value = String(settings.kind);
  $('grid').value = String(settings.grid);
  $('picture').value = String(settings.picture);
  $('difficulty').value = String(settings.difficulty);
  $('level').value = String(settings.level);
}

// The levels of shuffle: the full one, or a short one of a few single steps, named as in
// the desktop's menu (with its steps) or, shorter, as in its best results.
function levelName(level, short = false) {
  const keys = short ? ['SHUFFULLTXT', 'SHUFGENTLETXT', 'SHUFMEDIUMTXT'] : ['SHUFFULLITM', 'SHUFGENTLEITM', 'SHUFMEDIUMITM'];
  return text(keys[level], game.levelSteps(level));
}

// The shuffle chosen is the next new game's; the board in play stays.
function levelChanged() {
  settings.level = Number($('level').value);
  store.saveSettings(settings);
  setStatus('SHUFFLENEXT');
}

function syncChoices(s) {
  settings.family = s.family;
  if (s.family === 1) {
    const i = texts.pictureLibrary().findIndex((p) => p.file === s.picFile);
    if (i >= 0) settings.picture = i;
    settings.difficulty = s.game;
  } else {
    if (s.game >= 1 && s.game <= 8) settings.kind = s.game;
    settings.grid = s.grid;
  }
  showChoices();
  store.saveSettings(settings);
}

async function choiceChanged() {
  const wanted = {
    family: Number($('family').value),
    kind: Number($('kind').value),
    grid: Number($('grid').value),
    picture: Number($('picture').value),
    difficulty: Number($('difficulty').value),
  };
  if (!(await confirmAbandon())) {
    showChoices();
    return;
  }
  // The game in play, if any, is given up: another family's kept game comes back.
  const familyChanged = state && wanted.family !== state.family;
  if (state) game.forgetKept(state.family);
  Object.assign(settings, wanted);
  showChoices();
  store.saveSettings(settings);
  if (!(familyChanged && resumeFamily(settings.family))) await startChosen(false, true);
}

async function setLanguage(language) {
  await texts.loadLanguage(language);
  settings.language = language;
  store.saveSettings(settings);
  $('language').value = language;
  $('helpLink').href = language === 'en' ? 'help.html' : `help-${language}.html`;
  texts.applyTexts();
  fillChoices();
  if (statusKey) setStatus(statusKey, ...statusArgs);
  if (mode === 'paused') $('cover').textContent = text('PAUSEDTXT');
  showPar(par);
  if (!$('tip').hidden) $('tipText').textContent = text('TIPTXT');
  $('title').textContent = gameTitle();
  document.title = gameTitle();
  if (state) $('board').setAttribute('aria-label', text('BOARDLABEL', state.rows, state.cols));
}

// ---- Pointer, touch and keys ------------------------------------------------------------

function canvasPoint(event) {
  const rect = board.canvas.getBoundingClientRect();
  return [event.clientX - rect.left, event.clientY - rect.top];
}

let press = null;

function pointerDown(event) {
  sound.unlock();
  if (board.celebrating()) {
    board.skipCelebration();
    return;
  }
  if (!playing()) return;
  const [x, y] = canvasPoint(event);
  if (event.pointerType === 'touch') {
    const rotor = board.rotorAt(x, y, true);
    if (rotor) showTouchTurns(rotor);
    else hideTouchTurns();
    return;
  }
  const rotor = board.rotorAt(x, y);
  if (!rotor || (event.button !== 0 && event.button !== 2)) return;
  press = { ...rotor, forward: event.button === 2 };
  board.setPressed(press);
  board.canvas.setPointerCapture(event.pointerId);
}

function pointerUp(event) {
  if (!press) return;
  const [x, y] = canvasPoint(event);
  const rotor = board.rotorAt(x, y);
  const done = press;
  press = null;
  board.setPressed(null);
  if (rotor && rotor.row === done.row && rotor.col === done.col) turn(done.row, done.col, done.forward);
}

function pointerMove(event) {
  if (event.pointerType === 'touch') return;
  const [x, y] = canvasPoint(event);
  const rotor = board.rotorAt(x, y);
  const before = board.hover;
  board.setHover(rotor);
  if (press && !(rotor && rotor.row === press.row && rotor.col === press.col)) {
    press = null;
    board.setPressed(null);
  }
  if (rotor && !(before && before.row === rotor.row && before.col === rotor.col)) {
    if (playing()) {
      setStatus('TURNTEXT');
      sound.play('over');
    }
  } else if (!rotor && before) {
    defaultStatus();
  }
  board.canvas.style.cursor = rotor && playing() ? 'pointer' : 'default';
}

function pointerLeave() {
  if (board.hover) defaultStatus();
  board.setHover(null);
}

// A tap on a rotor shows two large buttons beside it: back and forward.
function showTouchTurns(rotor) {
  touchRotor = rotor;
  board.setHover(rotor);
  const box = $('touchTurns');
  box.hidden = false;
  const [cx, cy] = board.rotorCentre(rotor.row, rotor.col);
  const width = board.canvas.clientWidth, height = board.canvas.clientHeight;
  const size = 56, gap = 10;
  // Above the rotor (below it on the top rows), so the ring stays in sight.
  const above = cy - size - 12 >= 2;
  const place = (button, dx) => {
    let x = cx + dx - size / 2, y = above ? cy - size - 12 : cy + 12;
    x = Math.max(2, Math.min(width - size - 2, x));
    y = Math.max(2, Math.min(height - size - 2, y));
    button.style.left = `${x}px`;
    button.style.top = `${y}px`;
  };
  place($('touchBack'), -(size / 2 + gap / 2));
  place($('touchForward'), size / 2 + gap / 2);
}

function hideTouchTurns() {
  if (!touchRotor) return;
  touchRotor = null;
  $('touchTurns').hidden = true;
  board.setHover(null);
}

function touchTurn(forward) {
  sound.unlock();
  if (!touchRotor) return;
  turn(touchRotor.row, touchRotor.col, forward);
}

const CURSOR_KEYS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 };

function keyDown(event) {
  if (document.querySelector('dialog[open]')) return;
  const target = event.target;
  if (target && (target.tagName === 'INPUT' || target.tagName === 'SELECT')) return;
  sound.unlock();
  const ctrl = event.ctrlKey || event.metaKey;
  const key = event.key;
  const handled = () => event.preventDefault();
  if (board.celebrating()) {
    board.skipCelebration();
    return handled();
  }
  if (key === 'F5') {
    handled();
    return newGame();
  }
  if (key === 'Escape' && mode === 'solving') {
    game.stopSolve();
    return handled();
  }
  if (ctrl) {
    const k = key.toLowerCase();
    if (k === 'z' && !event.shiftKey) { handled(); return undo(); }
    if ((k === 'z' && event.shiftKey) || k === 'y') { handled(); return redo(); }
    if (k === 'r') { handled(); return restart(); }
    if (k === 'c' && !String(getSelection())) { handled(); return copyCode(); }
    if (k === 'v') { handled(); return enterCode(); }
    return;
  }
  if (event.altKey) return;
  if (key in CURSOR_KEYS) {
    handled();
    if (!playing()) return;
    cursor = cursor ? game.cursorMove(cursor, CURSOR_KEYS[key]) : game.cursorStart();
    board.setCursor(cursor);
    board.setHover(cursor);
    if (cursor) setStatus('KEYHINT');
    return;
  }
  const k = key.length === 1 ? key.toLowerCase() : key;
  if (k === 'p') { handled(); return togglePause(); }
  if (k === 'h') { handled(); return hint(event); }
  if (k === 's') { handled(); return solve(); }
  const back = k === 'z' || (k === ' ' && event.shiftKey);
  const forward = k === 'x' || (k === ' ' && !event.shiftKey);
  if ((back || forward) && cursor) {
    handled();
    turn(cursor.row, cursor.col, forward && !back);
  }
}

async function newGame() {
  if (mode === 'solving') return;
  if (!(await confirmAbandon())) return;
  hideTouchTurns();
  await startChosen(true, false);
}

// ---- Start ------------------------------------------------------------------------------

// The kept game of a family, if it reads; true when one is shown. Its clock waits for
// the player's first turn after a reload.
function resumeFamily(family) {
  if (!game.resume(family)) return false;
  syncChoices(state);
  return true;
}

function codeFromAddress() {
  const hash = location.hash || '';
  const match = /^#code=(.{1,4200})$/.exec(hash);
  if (!match) return null;
  try {
    return decodeURIComponent(match[1]).slice(0, MAX_CODE + 1);
  } catch {
    return match[1];
  }
}

function wire() {
  const canvas = board.canvas;
  canvas.addEventListener('pointerdown', pointerDown);
  canvas.addEventListener('pointerup', pointerUp);
  canvas.addEventListener('pointermove', pointerMove);
  canvas.addEventListener('pointerleave', pointerLeave);
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  $('touchBack').addEventListener('click', () => touchTurn(false));
  $('touchForward').addEventListener('click', () => touchTurn(true));
  document.addEventListener('keydown', keyDown);
  document.addEventListener('pointerdown', (e) => {
    if (touchRotor && !e.target.closest('#touchTurns') && e.target !== canvas) hideTouchTurns();
  });
  $('newGame').addEventListener('click', () => { sound.unlock(); newGame(); });
  $('restart').addEventListener('click', restart);
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  $('pause').addEventListener('click', togglePause);
  $('hint').addEventListener('click', (e) => hint(e));
  $('solve').addEventListener('click', solve);
  $('copyCode').addEventListener('click', copyCode);
  $('enterCode').addEventListener('click', enterCode);
  $('best').addEventListener('click', showBest);
  $('tipClose').addEventListener('click', () => { $('tip').hidden = true; });
  $('level').addEventListener('change', levelChanged);
  for (const id of ['family', 'kind', 'grid', 'picture', 'difficulty']) $(id).addEventListener('change', choiceChanged);
  $('language').addEventListener('change', () => setLanguage($('language').value));
  $('sounds').addEventListener('change', () => {
    settings.sounds = $('sounds').checked;
    sound.setSounds(settings.sounds);
    store.saveSettings(settings);
  });
  window.addEventListener('resize', layout);
  window.addEventListener('hashchange', () => {
    const code = codeFromAddress();
    if (code) playCode(code);
  });
  // The clock waits while the page is hidden or another window has the focus.
  const follow = () => {
    game.away(document.hidden || !document.hasFocus());
    refreshSoon();
  };
  document.addEventListener('visibilitychange', follow);
  window.addEventListener('blur', follow);
  window.addEventListener('focus', follow);
  window.addEventListener('pagehide', keepNow);
}

async function boot() {
  const language = texts.preferredLanguage(settings.language);
  workers = new SolverWorkers((id, result) => game.searchDone(id, result), () => !busy(),
    (id, result) => game.parDone(id, result));
  await Promise.all([
    loadCore({
      view: onView,
      search: (id, input, budgetMs) => workers.search(id, input, budgetMs),
      cancelSearch: () => workers.cancel(),
      hurrySearch: () => workers.hurry(),
      par: (id, input, known) => workers.par(id, input, known),
    }),
    texts.loadLanguage(language),
  ]);
  for (const p of texts.pictureLibrary()) game.addPicture(p.file, p.grid);
  for (const family of [0, 1]) game.loadValues(family, store.loadLines(family));
  tuning = { percent: texts.numberOf('RNDPERCENT', 34), strictness: texts.numberOf('RNDCOEFICIENT', 9) };
  if (settings.tip) game.tip(texts.numberOf('TURNHINTCOUNT', 12));
  board = new BoardView($('board'));
  board.onSlideDone = slideDone;
  $('sounds').checked = settings.sounds;
  sound.setSounds(false);
  await setLanguage(language);
  wire();
  const code = codeFromAddress();
  let shown = false;
  if (code) shown = await playCode(code);
  if (!shown) shown = resumeFamily(settings.family);
  if (!shown) await startChosen(false, true);
  await boardShown;
  await board.loadSheets();
  board.paint();
  performance.mark('torvane-first-board');
  board.canvas.focus({ preventScroll: true });
  document.body.dataset.ready = '1';
  // What is not needed for the first board comes afterwards.
  workers.start();
  sound.setSounds(settings.sounds);
}

boot().catch((error) => {
  document.body.dataset.ready = 'failed';
  $('statusText').textContent = String(error && error.message ? error.message : error);
  throw error;
});

// A door for the browser tests: what the core says the board is.
window.torvane = {
  state: () => state,
  mode: () => mode,
  idle,
  board: () => board,
  elapsedMs: () => game.elapsedMs(),
  hinting: () => game.status().searching,
  solving: () => mode === 'solving',
  // Milliseconds from the last Hint key or click to its hint on the board.
  lastHintMs: () => lastHintMs,
  parseTurns,
};
