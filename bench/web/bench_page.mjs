// bench_page: the browser page's figures in Debian's chromium, on the built page served
// from a loopback port (node bench/web/bench_page.mjs [runs]; TORVANE_WEB_DIR names
// another build of the page).
//   first board   navigation to the first painted board (median of the runs, cache off),
//                 and the bytes sent until then
//   slides        frames of the player's own turns (keys, one after the other) and of a
//                 solve on 6x8, from the protocol's trace: the intervals between the main
//                 thread's frames, the frames missed, and the main thread's busiest frame
//   hint          Hint on a shuffled 6x8 board: from the key to the hint on the board, on
//                 a board the player has looked at for a moment, and right after a turn
//
// Headless chromium paints at 60 Hz: frames follow each other every 16.7 ms, so "a frame
// over 16 ms" is read as a frame that misses its vsync. A missed frame shows as an
// interval of two periods (33 ms) or more; we count intervals over 1.5 periods (25 ms).
import { launch, openPage, pageDir, serve } from '../../web/tests/harness.mjs';

const runs = Number(process.argv[2] || 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);
const p95 = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length * 0.95)];

const server = await serve(pageDir());
const { context, close } = await launch({ viewport: { width: 1100, height: 820 } });
const page = context.pages()[0] || (await context.newPage());
const cdp = await context.newCDPSession(page);
await cdp.send('Network.enable');
await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });

// ---- First board ----------------------------------------------------------------------
const firstBoard = [], bytes = [];
for (let i = 0; i < runs; ++i) {
  await page.evaluate(() => localStorage.clear()).catch(() => {});
  await page.goto(`${server.url}?run=${i}`);
  await page.waitForFunction(() => performance.getEntriesByName('torvane-first-board').length > 0);
  const figures = await page.evaluate(() => {
    const mark = performance.getEntriesByName('torvane-first-board')[0].startTime;
    const navigation = performance.getEntriesByType('navigation')[0];
    let sent = navigation.transferSize;
    for (const r of performance.getEntriesByType('resource')) if (r.responseEnd <= mark) sent += r.transferSize;
    return { mark, sent };
  });
  firstBoard.push(figures.mark);
  bytes.push(figures.sent);
}

// ---- A shuffled 6x8 board -------------------------------------------------------------
async function shuffled68() {
  // A fresh start each time: no kept game to resume, nothing to confirm.
  await page.evaluate(() => localStorage.clear()).catch(() => {});
  await page.goto(server.url);
  await page.waitForFunction(() => document.body.dataset.ready === '1');
  const yes = async () => {
    const asked = await page.waitForSelector('#messageYes:visible', { timeout: 300 }).catch(() => null);
    if (asked) await page.click('#messageYes');
  };
  await page.selectOption('#kind', '1');
  await yes();
  await page.selectOption('#grid', '3');
  await yes();
  await page.waitForFunction(() => window.torvane.state().grid === 3);
  await page.click('#newGame');
  await yes();
  await page.waitForFunction(() => window.torvane.mode() === 'playing');
}

// ---- Hint ------------------------------------------------------------------------------
const hintKey = async () => {
  await page.keyboard.press('h');
  await page.waitForFunction(() => window.torvane.lastHintMs() !== null, null, { timeout: 30000 });
  return page.evaluate(() => window.torvane.lastHintMs());
};
const looked = [], afterTurn = [];
for (let i = 0; i < Math.min(runs, 10); ++i) {
  await shuffled68();
  await page.focus('#board');
  // The player looks at the new board for a moment before asking.
  await page.waitForTimeout(1500);
  looked.push(await hintKey());
  // Right after a turn of the player's own: the search for the new position has just begun.
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('x');
  await page.waitForFunction(() => !window.torvane.board().sliding());
  afterTurn.push(await hintKey());
}

// ---- Slides -----------------------------------------------------------------------------
async function traced(play) {
  const events = [];
  const collect = ({ value }) => events.push(...value);
  cdp.on('Tracing.dataCollected', collect);
  const complete = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', {
    categories: 'toplevel,devtools.timeline,disabled-by-default-devtools.timeline.frame,blink.user_timing',
    transferMode: 'ReportEvents',
  });
  await play();
  await cdp.send('Tracing.end');
  await complete;
  cdp.off('Tracing.dataCollected', collect);
  const mainThread = events.find((e) => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain');
  const onMain = (e) => mainThread && e.pid === mainThread.pid && e.tid === mainThread.tid;
  const frameStarts = events.filter((e) => onMain(e) && e.name === 'BeginMainThreadFrame').map((e) => e.ts).sort((a, b) => a - b);
  const tasks = events.filter((e) => onMain(e) && (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') && e.ph === 'X');
  const marks = (name) => events.filter((e) => e.name === name).map((e) => e.ts).sort((a, b) => a - b);
  const ends = marks('torvane-slide-end');
  // Between slides the page asks for no frame, so only the frames of a slide count. A
  // slide's first frame also carries the work of the turn that started it: the task in
  // which it began.
  // The page's own script: the outermost script events on the main thread.
  const SCRIPT = new Set(['FireAnimationFrame', 'TimerFire', 'EventDispatch', 'RunMicrotasks', 'FunctionCall']);
  const scripts = events.filter((e) => onMain(e) && e.ph === 'X' && SCRIPT.has(e.name)).sort((a, b) => a.ts - b.ts);
  const outer = scripts.filter((e, i) => !scripts.some((o, j) => j !== i && o.ts <= e.ts && e.ts + e.dur <= o.ts + o.dur &&
    (o.ts < e.ts || o.dur > e.dur || j < i)));
  const intervals = [], busy = [], script = [];
  for (const start of marks('torvane-slide-start')) {
    const end = ends.find((ts) => ts > start);
    if (end === undefined) continue;
    const task = tasks.find((t) => t.ts <= start && start <= t.ts + t.dur);
    const frames = frameStarts.filter((ts) => ts > start && ts <= end);
    // A frame's work begins with the task in which its BeginMainThreadFrame stands.
    const taskOf = (ts) => (tasks.find((t) => t.ts <= ts && ts <= t.ts + t.dur) || { ts }).ts;
    const bounds = [task ? task.ts : start, ...frames.map(taskOf)];
    for (let k = 1; k < frames.length; ++k) intervals.push((frames[k] - frames[k - 1]) / 1000);
    for (let k = 0; k + 1 < bounds.length; ++k) {
      let sum = 0;
      for (const t of tasks) if (t.ts >= bounds[k] && t.ts < bounds[k + 1]) sum += t.dur;
      busy.push(sum / 1000);
      let own = 0;
      for (const e of outer) if (e.ts >= bounds[k] && e.ts < bounds[k + 1]) own += e.dur;
      script.push(own / 1000);
    }
  }
  return { intervals, busy, script };
}

// The player's turns: X on the cursor's rotor, each after the last slide has ended.
await shuffled68();
await page.focus('#board');
await page.keyboard.press('ArrowRight');
await page.waitForTimeout(1200);
const turns = await traced(async () => {
  // Polled on a timer: the default polling asks the page for animation frames of its own.
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press(i % 3 === 2 ? 'z' : 'x');
    await page.waitForFunction(() => !window.torvane.board().sliding(), null, { polling: 50 });
    await page.waitForTimeout(120);
  }
});

await shuffled68();
const solve = await traced(async () => {
  await page.keyboard.press('s');
  await page.waitForFunction(() => window.torvane.solving(), null, { timeout: 30000, polling: 50 });
  await page.waitForTimeout(3000);
  await page.keyboard.press('Escape');
});
const drawing = await page.evaluate(() => window.torvane.board().frameTimes.slice());

const ms = (v) => `${v.toFixed(1)} ms`;
const missed = ({ intervals }) => intervals.filter((v) => v > 25).length;
const slideRows = (name, { intervals, busy, script }) => [
  `| ${name}: frames traced | ${intervals.length} | |`,
  `| ${name}: interval between frames, longest | ${ms(worst(intervals))} (median ${ms(median(intervals))}) | one vsync (16.7 ms) |`,
  `| ${name}: frames missed (interval over 25 ms) | ${missed({ intervals })} | none |`,
  `| ${name}: main-thread time per frame, worst | ${ms(worst(busy))} (median ${ms(median(busy))}, 95th percentile ${ms(p95(busy))}, ${busy.filter((v) => v > 4).length} frames over 4 ms) | at most 4 ms |`,
  `| ${name}: the page's own script per frame, worst | ${ms(worst(script))} (median ${ms(median(script))}) | |`,
];
console.log('| figure | measured | target |');
console.log('|---|---|---|');
console.log(`| navigation to first painted board, median of ${runs} | ${ms(median(firstBoard))} (worst ${ms(worst(firstBoard))}) | at most 300 ms |`);
console.log(`| bytes for the first board | ${(median(bytes) / 1024).toFixed(0)} KiB | at most 1.5 MB |`);
for (const row of [...slideRows("player's turns", turns), ...slideRows('solve', solve)]) console.log(row);
console.log(`| slides: the page's own drawing per frame, worst | ${drawing.length ? ms(worst(drawing)) : '-'} | |`);
console.log(`| hint on 6x8 after looking 1.5 s, key to board, median of ${looked.length} | ${ms(median(looked))} (worst ${ms(worst(looked))}) | within 100 ms |`);
console.log(`| hint on 6x8 right after a turn, key to board, median of ${afterTurn.length} | ${ms(median(afterTurn))} (worst ${ms(worst(afterTurn))}) | |`);

await close();
await server.close();
