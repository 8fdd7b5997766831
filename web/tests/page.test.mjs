// The page in Debian's chromium, played as a player plays it: clicks, keys and touches
// on the canvas, its pixels read back, and boards compared with what the desktop's core
// (web_codes) says they must be. No test may leave a console error or warning behind.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { launch, openPage, pageDir, serve } from './harness.mjs';

const root = path.resolve(import.meta.dirname, '../..');
const codesTool = process.env.TORVANE_CODES;
const gameDir = process.env.TORVANE_GAME_DIR;

function desktop(...args) {
  return execFileSync(codesTool, args, { cwd: gameDir, encoding: 'utf8' }).trim();
}

// "<code> <homes...>" lines of the desktop's codes for every kind, size and difficulty.
function desktopCodes() {
  return desktop('make').split('\n').map((line) => {
    const [code, ...homes] = line.split(' ');
    return { code, homes: homes.map(Number) };
  });
}

function desktopBoard(code, turns = []) {
  const line = desktop('board', code, ...turns.flatMap((t) => [t.row, t.col, t.forward ? 1 : 0].map(String)));
  assert.ok(!line.startsWith('error'), line);
  return line.split(' ').slice(1).map(Number);
}

let server, browser, page, problems;

before(async () => {
  server = await serve(pageDir());
  browser = await launch();
  ({ page, problems } = await openPage(browser.context, server.url));
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const state = () => page.evaluate(() => window.torvane.state());

async function settle() {
  await page.waitForFunction(() => {
    const b = window.torvane.board();
    return !b.sliding() && !b.celebrating() && !document.querySelector('dialog[open]');
  });
}

// Plays a code as the player does: Enter game code, typed into the dialog.
async function playCode(code) {
  await page.evaluate(() => navigator.clipboard.writeText('-'));
  await page.click('#enterCode');
  await page.waitForSelector('#codeDialog[open]');
  await page.fill('#codeInput', code);
  await page.click('#codeOk');
  await answerYes();
  await page.waitForFunction((c) => {
    const s = window.torvane.state();
    return s && s.code === c && s.counter === 0 && !window.torvane.idle();
  }, code);
  await settle();
}

// Leaving a game in play asks first.
async function answerYes() {
  const asked = await page.waitForSelector('#message[open] #messageYes:not([hidden])', { timeout: 500 })
    .catch(() => null);
  if (asked) await page.click('#messageYes');
}

async function rotorPoint(row, col) {
  return page.evaluate(([r, c]) => {
    const b = window.torvane.board();
    const box = b.canvas.getBoundingClientRect();
    const [x, y] = b.rotorCentre(r, c);
    return { x: box.left + x, y: box.top + y };
  }, [row, col]);
}

async function clickRotor(row, col, forward) {
  const { x, y } = await rotorPoint(row, col);
  await page.mouse.click(x, y, { button: forward ? 'right' : 'left' });
  await settle();
}

// The colour of every cell's piece body as the canvas shows it.
function cellPixels() {
  return page.evaluate(() => {
    const b = window.torvane.board();
    const s = b.state;
    const piece = b.pieceSize();
    const ratio = b.canvas.width / (b.pitch * (s.cols + 2));
    // Read from a copy: the board's own canvas is never read back in play.
    const copy = document.createElement('canvas');
    copy.width = b.canvas.width;
    copy.height = b.canvas.height;
    const ctx = copy.getContext('2d', { willReadFrequently: true });
    ctx.drawImage(b.canvas, 0, 0);
    const out = [];
    for (let cell = 0; cell < s.rows * s.cols; ++cell) {
      const x = b.cellOrigin(cell % s.cols) + (b.pitch - piece) / 2 + piece * 0.25;
      const y = b.cellOrigin(Math.floor(cell / s.cols)) + (b.pitch - piece) / 2 + piece * 0.8;
      out.push(Array.from(ctx.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data));
    }
    return out;
  });
}

function near(a, b) {
  return a.every((v, i) => Math.abs(v - b[i]) <= 6);
}

function ringOf(s, row, col) {
  return s.rings.find((r) => r[0] === row && r[1] === col)[2];
}

describe('the page in chromium', () => {
  test('a desktop code shows its board; a click turns exactly that ring as the core predicts; undo gives the pixels back', async () => {
    const [first] = desktopCodes();
    await playCode(first.code);
    let s = await state();
    assert.deepEqual(s.homes, first.homes);
    const before = await cellPixels();
    // The colour of each home row, read off the board itself.
    const rowColour = (home) => before[first.homes.indexOf(home)];

    const [row, col] = [s.rings[0][0], s.rings[0][1]];
    await clickRotor(row, col, false);
    s = await state();
    assert.deepEqual(s.homes, desktopBoard(first.code, [{ row, col, forward: false }]));
    assert.equal(s.counter, 1);
    const after = await cellPixels();
    const ring = new Set(ringOf(s, row, col));
    after.forEach((pixel, cell) => {
      if (!ring.has(cell)) assert.ok(near(pixel, before[cell]), `cell ${cell} outside the ring changed`);
      const sameRowHome = s.homes.find((h) => Math.floor(h / s.cols) === Math.floor(s.homes[cell] / s.cols));
      assert.ok(near(pixel, rowColour(sameRowHome)), `cell ${cell} does not show its piece's row`);
    });

    await page.click('#undo');
    await settle();
    assert.deepEqual((await state()).homes, first.homes);
    const undone = await cellPixels();
    undone.forEach((pixel, cell) => assert.ok(near(pixel, before[cell]), `cell ${cell} not given back`));

    await clickRotor(row, col, true);
    assert.deepEqual((await state()).homes, desktopBoard(first.code, [{ row, col, forward: true }]));
  });

  test('codes of the desktop for every kind, size and difficulty give the same boards in the page, and back', async () => {
    for (const { code, homes } of desktopCodes()) {
      await playCode(code);
      const s = await state();
      assert.deepEqual(s.homes, homes, code);
      // The page's own code for that board reads the same on the desktop.
      await page.click('#copyCode');
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.match(await page.textContent('#statusText'), /TV2-/);
      assert.deepEqual(desktopBoard(copied), homes, copied);
    }
  });

  test('a damaged or foreign code is refused with its reason, and the game in play stays', async () => {
    const [first] = desktopCodes();
    await playCode(first.code);
    const kept = await state();
    for (const [code, reason] of [[first.code.slice(0, -1) + (first.code.endsWith('A') ? 'B' : 'A'), 'damaged'],
      ['hello', 'not a game code']]) {
      await page.click('#enterCode');
      await page.fill('#codeInput', code);
      await page.click('#codeOk');
      await page.waitForSelector('#message[open]');
      assert.match(await page.textContent('#messageText'), new RegExp(reason));
      await page.click('#messageOk');
      await settle();
      assert.deepEqual((await state()).homes, kept.homes);
    }
  });

  test('keys: the cursor starts near the centre, arrows move it, X and Z turn its rotor', async () => {
    const code = desktopCodes()[3].code;
    await playCode(code);
    await page.focus('#board');
    await page.keyboard.press('ArrowLeft');
    const cursor = await page.evaluate(() => window.torvane.board().cursor);
    assert.ok(cursor, 'no cursor');
    await page.keyboard.press('x');
    await settle();
    await page.keyboard.press('z');
    await settle();
    await page.keyboard.press('x');
    await settle();
    const turns = [{ ...cursor, forward: true }, { ...cursor, forward: false }, { ...cursor, forward: true }];
    const s = await state();
    assert.equal(s.counter, 3);
    assert.deepEqual(s.homes, desktopBoard(code, turns));
    await page.keyboard.press('Control+z');
    await settle();
    assert.equal((await state()).counter, 2);
    await page.keyboard.press('Control+Shift+Z');
    await settle();
    assert.equal((await state()).counter, 3);
  });

  test('a restart asks first; pause covers the board and holds the clock; the tip comes once', async () => {
    const tipAfter = Number(/^TURNHINTCOUNT=(\d+)/m.exec(fs.readFileSync(path.join(root, 'data/kelvo.txt'), 'utf8'))[1]);
    await page.evaluate(() => {
      const settings = JSON.parse(localStorage.getItem('torvane.settings') || '{}');
      localStorage.setItem('torvane.settings', JSON.stringify({ ...settings, tip: true }));
    });
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1');
    await playCode(desktopCodes()[2].code);
    await page.focus('#board');
    await page.keyboard.press('ArrowRight');
    for (let turn = 1; turn <= tipAfter; ++turn) {
      assert.equal(await page.isVisible('#tip'), false, `the tip before turn ${turn}`);
      await page.keyboard.press(turn % 2 ? 'x' : 'z');
      await settle();
    }
    await page.waitForSelector('#tip:visible', { timeout: 2000 });
    assert.match(await page.textContent('#tipText'), /Press H/);
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('torvane.settings')).tip), false);
    await page.click('#tipClose');

    await page.keyboard.press('Control+r');
    await page.waitForSelector('#message[open]');
    await page.click('#messageNo');
    assert.equal((await state()).counter, tipAfter);
    await page.keyboard.press('Control+r');
    await answerYes();
    await page.waitForFunction(() => window.torvane.state().counter === 0);

    await page.keyboard.press('x');
    await settle();
    await page.keyboard.press('p');
    await page.waitForSelector('#cover:visible');
    const held = await page.evaluate(() => window.torvane.elapsedMs());
    await page.keyboard.press('x');
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => window.torvane.elapsedMs()), held);
    assert.equal((await state()).counter, 1);
    await page.keyboard.press('p');
    await page.waitForSelector('#cover', { state: 'hidden' });
    await page.keyboard.press('x');
    await settle();
    assert.equal((await state()).counter, 2);
  });

  test('a gentle shuffle: its par comes from the worker, its code plays the same board on the desktop', async () => {
    await page.selectOption('#level', '1');
    await page.click('#newGame');
    await answerYes();
    await page.waitForFunction(() => window.torvane.mode() === 'playing' && window.torvane.state().steps > 0);
    const s = await state();
    assert.deepEqual(desktopBoard(s.code), s.homes, s.code);
    await page.waitForFunction(() => /Par \d/.test(document.querySelector('#par').textContent), null, { timeout: 20000 });
    const par = Number(/\d+/.exec(await page.textContent('#par'))[0]);
    assert.ok(par >= 1 && par <= s.steps, `par ${par} of ${s.steps} steps`);
    await page.selectOption('#level', '0');
    await page.click('#newGame');
    await answerYes();
    await page.waitForFunction(() => window.torvane.state().steps === 0);
    assert.equal(await page.isVisible('#par'), false);
  });

  test('hint marks a rotor with its button; solve orders the board without a win message', async () => {
    await playCode(desktopCodes()[7].code);
    await page.keyboard.press('h');
    await page.waitForFunction(() => window.torvane.board().hint);
    const hint = await page.evaluate(() => window.torvane.board().hint);
    assert.ok(ringOf(await state(), hint.row, hint.col).length > 0);
    assert.match(await page.textContent('#statusText'), hint.forward ? /right click/ : /left click/);
    // Right after a turn, while the search for the new position is still under way.
    await page.keyboard.press('x');
    await settle();
    await page.keyboard.press('h');
    await page.waitForFunction(() => window.torvane.lastHintMs() !== null, null, { timeout: 30000 });
    const next = await page.evaluate(() => window.torvane.board().hint);
    assert.ok(next && ringOf(await state(), next.row, next.col).length > 0);
    await page.keyboard.press('s');
    await page.waitForFunction(() => window.torvane.state().solved && !window.torvane.solving(), null,
      { timeout: 60000 });
    await settle();
    const s = await state();
    assert.ok(s.solved);
    assert.equal(await page.evaluate(() => !!document.querySelector('#message[open]')), false);
  });

  test('a win by clicks lights the rows and shows the turns and time', async () => {
    await playCode(desktopCodes()[0].code);
    for (let i = 0; i < 400 && !(await state()).solved; ++i) {
      await page.keyboard.press('h');
      await page.waitForFunction(() => window.torvane.board().hint);
      const hint = await page.evaluate(() => window.torvane.board().hint);
      const { x, y } = await rotorPoint(hint.row, hint.col);
      await page.mouse.click(x, y, { button: hint.forward ? 'right' : 'left' });
      if ((await state()).solved) break;
      await settle();
    }
    await page.waitForFunction(() => window.torvane.board().celebrating());
    await page.waitForSelector('#message[open]', { timeout: 5000 });
    const text = await page.textContent('#messageText');
    assert.match(text, /Well done/);
    assert.match(text, /turns? in \d+:\d\d/);
    assert.match(text, /hints? used/);
    await page.click('#messageOk');
    await settle();
    assert.equal(await page.evaluate(() => window.torvane.idle()), true);
  });

  test('a reload shows the game where it was', async () => {
    const code = desktopCodes()[5].code;
    await playCode(code);
    const s0 = await state();
    await clickRotor(s0.rings[1][0], s0.rings[1][1], true);
    await clickRotor(s0.rings[2][0], s0.rings[2][1], false);
    const before = await state();
    await page.reload();
    await page.waitForFunction(() => document.body.dataset.ready === '1');
    const after = await state();
    assert.deepEqual(after.homes, before.homes);
    assert.equal(after.counter, 2);
    assert.equal(after.code, before.code);
    assert.equal(await page.evaluate(() => window.torvane.idle()), false);
  });

  test('German and French texts', async () => {
    for (const [language, newGame, note] of [['de', 'Neues Spiel', /Desktop-Spiel/], ['fr', 'Nouvelle partie', /jeu de bureau/]]) {
      await page.selectOption('#language', language);
      await page.waitForFunction((l) => document.documentElement.lang === l, language);
      assert.equal((await page.textContent('#newGame')).trim(), newGame);
      assert.match(await page.textContent('.note'), note);
    }
    await page.selectOption('#language', 'en');
    await page.waitForFunction(() => document.documentElement.lang === 'en');
  });

  test('no console error or warning', () => {
    assert.deepEqual(problems, []);
  });
});

describe('on a phone', () => {
  test('a tap on a rotor shows two turn buttons; they turn it back and forward', async () => {
    const phone = await launch({ viewport: { width: 390, height: 760 }, hasTouch: true, isMobile: true,
      deviceScaleFactor: 3 });
    try {
      const { page: p, problems: phoneProblems } = await openPage(phone.context, server.url);
      const code = desktopCodes()[1].code;
      await p.goto(`${server.url}#code=${encodeURIComponent(code)}`);
      await p.waitForFunction((c) => window.torvane.state() && window.torvane.state().code === c, code);
      const s = await p.evaluate(() => window.torvane.state());
      const [row, col] = s.rings[0];
      const at = await p.evaluate(([r, c]) => {
        const b = window.torvane.board();
        const box = b.canvas.getBoundingClientRect();
        const [x, y] = b.rotorCentre(r, c);
        return { x: box.left + x, y: box.top + y };
      }, [row, col]);
      await p.touchscreen.tap(at.x, at.y);
      await p.waitForSelector('#touchTurns:not([hidden])');
      await p.tap('#touchBack');
      await p.waitForFunction(() => !window.torvane.board().sliding() && window.torvane.state().counter === 1);
      await p.tap('#touchForward');
      await p.waitForFunction(() => !window.torvane.board().sliding() && window.torvane.state().counter === 2);
      const after = await p.evaluate(() => window.torvane.state());
      assert.deepEqual(after.homes, desktopBoard(code, [{ row, col, forward: false }, { row, col, forward: true }]));
      assert.deepEqual(phoneProblems, []);
    } finally {
      await phone.close();
    }
  });
});
