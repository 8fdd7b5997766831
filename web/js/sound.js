// The game's sound effects through Web Audio, from the generated WAV files. The files
// are fetched once the board is shown; the audio itself starts with the player's first
// click or key, as browsers want, and a browser without audio stays silent.
const FILES = { left: 'btnl', right: 'btnr', over: 'btnovr', won: 'won' };

let context = null;
const bytes = new Map();
const buffers = new Map();
let enabled = true;
let playing = null;

export function setSounds(on) {
  enabled = on;
  if (on) prepare();
}

function fetchBytes(name) {
  if (!bytes.has(name)) {
    bytes.set(name, fetch(`assets/${FILES[name]}.wav`)
      .then((response) => (response.ok ? response.arrayBuffer() : null))
      .catch(() => null));
  }
  return bytes.get(name);
}

export function prepare() {
  if (enabled) for (const name of Object.keys(FILES)) fetchBytes(name);
}

// Called from a click or key handler: the one moment a page may start its audio.
export function unlock() {
  if (!enabled || context) return;
  const Context = window.AudioContext || window.webkitAudioContext;
  if (Context) context = new Context();
}

function decoded(name) {
  if (!buffers.has(name)) {
    buffers.set(name, fetchBytes(name)
      .then((data) => (data ? context.decodeAudioData(data.slice(0)) : null))
      .catch(() => null));
  }
  return buffers.get(name);
}

// A new sound cuts off the one playing, as on the desktop.
export async function play(name) {
  if (!enabled || !context) return;
  const data = await decoded(name);
  if (!data || !enabled) return;
  if (playing) {
    try { playing.stop(); } catch { /* already over */ }
  }
  const source = context.createBufferSource();
  source.buffer = data;
  source.connect(context.destination);
  source.start();
  playing = source;
}
