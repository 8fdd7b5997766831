// Screenshots of the page as a player sees it, to look at by hand (not a test):
//   node shoot.mjs <output folder>
// Desktop and phone viewports, light and dark, numbered and picture games, a hint, the
// ring preview, the touch buttons, the win.
import { launch, openPage, pageDir, serve } from './harness.mjs';
import fs from 'node:fs';
import path from 'node:path';

const out = process.argv[2] || 'shots';
fs.mkdirSync(out, { recursive: true });
const server = await serve(pageDir());

const DESKTOP = { viewport: { width: 1100, height: 820 } };
const PHONE = { viewport: { width: 390, height: 800 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

async function yes(page) {
  const asked = await page.waitForSelector('#messageYes:visible', { timeout: 300 }).catch(() => null);
  if (asked) await page.click('#messageYes');
}

async function choose(page, family, values) {
  await page.selectOption('#family', String(family));
  await yes(page);
  for (const [id, value] of Object.entries(values)) {
    await page.selectOption(`#${id}`, String(value));
    await yes(page);
  }
  await page.click('#newGame');
  await yes(page);
  await page.waitForFunction(() => !window.torvane.idle());
  await page.waitForTimeout(300);
}

async function rotorPoint(page, n) {
  return page.evaluate((i) => {
    const b = window.torvane.board();
    const [r, c] = b.state.rings[i];
    const box = b.canvas.getBoundingClientRect();
    const [x, y] = b.rotorCentre(r, c);
    return { x: box.left + x, y: box.top + y };
  }, n);
}

const shots = [
  ['desktop-light-numbered', DESKTOP, async (page) => {
    await choose(page, 0, { kind: 7, grid: 2 });
    const at = await rotorPoint(page, 3);
    await page.mouse.move(at.x, at.y);
  }],
  ['desktop-dark-picture', { ...DESKTOP, colorScheme: 'dark' }, async (page) => {
    await choose(page, 1, { picture: 6, difficulty: 2 });
  }],
  ['desktop-light-hint', DESKTOP, async (page) => {
    await choose(page, 0, { kind: 5, grid: 3 });
    await page.keyboard.press('h');
    await page.waitForFunction(() => window.torvane.board().hint);
  }],
  ['desktop-dark-win', { ...DESKTOP, colorScheme: 'dark' }, async (page) => {
    await choose(page, 0, { kind: 2, grid: 1 });
    for (let i = 0; i < 300 && !(await page.evaluate(() => window.torvane.state().solved)); ++i) {
      await page.keyboard.press('h');
      await page.waitForFunction(() => window.torvane.board().hint);
      const hint = await page.evaluate(() => window.torvane.board().hint);
      const at = await page.evaluate(([r, c]) => {
        const b = window.torvane.board();
        const box = b.canvas.getBoundingClientRect();
        const [x, y] = b.rotorCentre(r, c);
        return { x: box.left + x, y: box.top + y };
      }, [hint.row, hint.col]);
      await page.mouse.click(at.x, at.y, { button: hint.forward ? 'right' : 'left' });
      await page.waitForFunction(() => !window.torvane.board().sliding());
    }
    await page.waitForSelector('#message[open]', { timeout: 5000 });
  }],
  ['phone-light-numbered', PHONE, async (page) => {
    await choose(page, 0, { kind: 8, grid: 3 });
    const at = await rotorPoint(page, 4);
    await page.touchscreen.tap(at.x, at.y);
    await page.waitForSelector('#touchTurns:not([hidden])');
  }],
  ['phone-dark-picture', { ...PHONE, colorScheme: 'dark' }, async (page) => {
    await choose(page, 1, { picture: 3, difficulty: 1 });
  }],
  ['desktop-light-german', { ...DESKTOP, locale: 'de-DE' }, async (page) => {
    await choose(page, 0, { kind: 3, grid: 2 });
  }],
  // A gentle shuffle with its par, and the one-time tip after the player's first turns.
  ['desktop-light-gentle-tip', DESKTOP, async (page) => {
    await page.selectOption('#level', '1');
    await choose(page, 0, { kind: 4, grid: 3 });
    await page.waitForFunction(() => /\d/.test(document.querySelector('#par').textContent), null, { timeout: 20000 });
    await page.focus('#board');
    await page.keyboard.press('ArrowRight');
    for (let i = 0; i < 40 && !(await page.isVisible('#tip')); ++i) {
      await page.keyboard.press(i % 2 ? 'z' : 'x');
      await page.waitForFunction(() => !window.torvane.board().sliding());
    }
    await page.waitForSelector('#tip:visible');
  }],
];

// A code made by the desktop game's core (web_codes make), opened from a link.
if (process.env.TORVANE_SHOT_CODE) {
  shots.push(['desktop-code', DESKTOP, async (page) => {
    await page.goto(`${server.url}#code=${encodeURIComponent(process.env.TORVANE_SHOT_CODE)}`);
    await page.waitForFunction((c) => window.torvane.state().code === c, process.env.TORVANE_SHOT_CODE);
  }]);
}

for (const [name, view, act] of shots) {
  const { context, close } = await launch(view);
  const { page, problems } = await openPage(context, server.url);
  await act(page);
  await page.waitForTimeout(250);
  await page.screenshot({ path: path.join(out, `${name}.png`) });
  if (problems.length) console.log(name, problems);
  await close();
}
await server.close();
