// The page's texts in the player's language: the desktop game's data file texts (with
// the picture games' overlay), the page's own few, and the program's translated words,
// all converted from the same sources at build time.
export const languages = ['en', 'de', 'fr'];

let current = null;
let english = null;
let pictureFamily = false;

async function fetchTexts(language) {
  const response = await fetch(`assets/texts-${language}.json`);
  if (!response.ok) throw new Error(`texts-${language}.json: ${response.status}`);
  return response.json();
}

// The browser's first language that the game speaks, else English.
export function preferredLanguage(saved) {
  if (languages.includes(saved)) return saved;
  for (const tag of navigator.languages || [navigator.language || 'en']) {
    const base = String(tag).toLowerCase().split('-')[0];
    if (languages.includes(base)) return base;
  }
  return 'en';
}

export async function loadLanguage(language) {
  if (!english) english = await fetchTexts('en');
  current = language === 'en' ? english : await fetchTexts(language);
  document.documentElement.lang = current.language;
  return current.language;
}

export function language() {
  return current ? current.language : 'en';
}

export function setPictureFamily(on) {
  pictureFamily = on;
}

// Menu captions carry "&" before their access key; "&&" stands for a plain "&".
function plain(text) {
  return text.replace(/&(&?)/g, '$1');
}

function lookup(table, key) {
  for (const texts of [current, english]) {
    if (!texts) continue;
    const value = table(texts)[key];
    if (value !== undefined) return value;
  }
  return undefined;
}

// A data file text with %1, %2 ... filled in; "~" splits a message into lines.
export function text(key, ...args) {
  let value = pictureFamily ? lookup((t) => t.pictures, key) : undefined;
  if (value === undefined) value = lookup((t) => t.numbered, key);
  if (value === undefined) value = lookup((t) => t.page, key);
  if (value === undefined) return key;
  value = plain(value).replace(/~/g, '\n');
  return value.replace(/%(\d)/g, (m, n) => (args[n - 1] !== undefined ? String(args[n - 1]) : m));
}

// A string of the desktop program itself, translated; the English source otherwise.
export function word(source) {
  return (current && current.program[source]) || source;
}

// Both families' texts of one key, for the numbers the data file holds.
export function numberOf(key, fallback) {
  const value = parseInt(lookup((t) => t.numbered, key), 10);
  return Number.isFinite(value) ? value : fallback;
}

// The picture library: [{ file, name, grid }] from PIC1, PIC2 ...
export function pictureLibrary() {
  const library = [];
  for (let n = 1; n <= 99; ++n) {
    const entry = lookup((t) => t.pictures, `PIC${n}`);
    if (entry === undefined) break;
    const [name, grid, file] = entry.split('~');
    const g = parseInt(grid, 10);
    if (name && file && g >= 1 && g <= 3) library.push({ name, grid: g, file });
  }
  return library;
}

// Every element marked data-text="KEY" (or "page:KEY") gets its text; data-title its tooltip.
export function applyTexts(root = document) {
  for (const el of root.querySelectorAll('[data-text]')) el.textContent = text(el.dataset.text.replace(/^page:/, ''));
  for (const el of root.querySelectorAll('[data-title]')) {
    const value = text(el.dataset.title.replace(/^page:/, ''));
    el.title = value;
    el.setAttribute('aria-label', value);
  }
}
