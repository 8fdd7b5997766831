// What the page keeps in the browser (localStorage): the settings, and the core's store
// of each family (its kept game and best results). Everything read back is
// outside input: bounded, checked, and dropped when it does not read.
const PREFIX = 'torvane.';
const MAX_SETTINGS = 2048;
// The kept game holds at most 20000 turns, two characters each, beside the best results.
const MAX_LINES = 512 * 1024;

function read(key, limit) {
  try {
    const value = localStorage.getItem(PREFIX + key);
    if (value === null || value.length > limit) return null;
    return value;
  } catch {
    return null; // storage switched off: nothing is kept
  }
}

function write(key, value) {
  try {
    if (value === null || value === '') localStorage.removeItem(PREFIX + key);
    else localStorage.setItem(PREFIX + key, value);
    return true;
  } catch {
    return false;
  }
}

const DEFAULTS = { language: '', sounds: true, tip: true, family: 0, kind: 1, grid: 1, picture: 0, difficulty: 1, level: 0 };

// The settings, each field checked on its own; a bad one takes its default.
export function loadSettings() {
  const settings = { ...DEFAULTS };
  let stored = null;
  try {
    stored = JSON.parse(read('settings', MAX_SETTINGS) || 'null');
  } catch {
    stored = null;
  }
  if (!stored || typeof stored !== 'object') return settings;
  const int = (v, lo, hi) => Number.isInteger(v) && v >= lo && v <= hi;
  if (typeof stored.language === 'string' && /^[a-z]{2}$/.test(stored.language)) settings.language = stored.language;
  if (typeof stored.sounds === 'boolean') settings.sounds = stored.sounds;
  if (typeof stored.tip === 'boolean') settings.tip = stored.tip;
  if (int(stored.family, 0, 1)) settings.family = stored.family;
  if (int(stored.kind, 1, 8)) settings.kind = stored.kind;
  if (int(stored.grid, 1, 3)) settings.grid = stored.grid;
  if (int(stored.picture, 0, 98)) settings.picture = stored.picture;
  if (int(stored.difficulty, 1, 5)) settings.difficulty = stored.difficulty;
  if (int(stored.level, 0, 2)) settings.level = stored.level;
  return settings;
}

export function saveSettings(settings) {
  write('settings', JSON.stringify(settings));
}

// The core's store of a family as "name=value" lines.
export function loadLines(family) {
  // Earlier pages kept one store, of the numbered games' best results.
  return read(`values${family}`, MAX_LINES) || (family === 0 ? read('values', MAX_LINES) : null) || '';
}

export function saveLines(family, text) {
  return write(`values${family}`, text);
}
