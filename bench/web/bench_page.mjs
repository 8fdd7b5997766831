// bench_page: the browser page's figures in Debian's chromium, on the built page served
// from a loopback port (node bench/web/bench_page.mjs [runs]; TORVANE_WEB_DIR names
// another build of the page).
//   first board   navigation to the first painted board (median of the runs, cache off),
//                 and the bytes sent until then
//   slide         frames of the slides of a solve on 6x8, from the protocol's trace: the
//                 longest frame and the main thread's busiest frame
//   hint          Hint on a shuffled 6x8 board: from the key to the hint on the board
import { launch, openPage, pageDir, serve } from '../../web/tests/harness.mjs';

const runs = Number(process.argv[2] || 15);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);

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
  await page.waitForFunction(() => !window.torvane.idle());
  await page.waitForTimeout(300);
}

// ---- Hint ------------------------------------------------------------------------------
const hints = [];
for (let i = 0; i < Math.min(runs, 10); ++i) {
  await shuffled68();
  await page.focus('#board');
  await page.keyboard.press('h');
  await page.waitForFunction(() => window.torvane.lastHintMs() !== null, null, { timeout: 30000 });
  hints.push(await page.evaluate(() => window.torvane.lastHintMs()));
}

// ---- Slides -----------------------------------------------------------------------------
await shuffled68();
const events = [];
cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
const traced = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
await cdp.send('Tracing.start', {
  categories: 'toplevel,devtools.timeline,disabled-by-default-devtools.timeline.frame',
  transferMode: 'ReportEvents',
});
await page.keyboard.press('s');
await page.waitForFunction(() => window.torvane.solving(), null, { timeout: 30000 });
await page.waitForTimeout(3000);
await page.keyboard.press('Escape');
await cdp.send('Tracing.end');
await traced;
const slideFrames = await page.evaluate(() => window.torvane.board().frameTimes.slice());

const mainThread = events.find((e) => e.name === 'thread_name' && e.args && e.args.name === 'CrRendererMain');
const onMain = (e) => mainThread && e.pid === mainThread.pid && e.tid === mainThread.tid;
const frameStarts = events.filter((e) => onMain(e) && e.name === 'BeginMainThreadFrame').map((e) => e.ts).sort((a, b) => a - b);
const tasks = events.filter((e) => onMain(e) && (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask') && e.ph === 'X');
const intervals = [], busy = [];
for (let i = 1; i < frameStarts.length; ++i) {
  intervals.push((frameStarts[i] - frameStarts[i - 1]) / 1000);
  let sum = 0;
  for (const t of tasks) if (t.ts >= frameStarts[i - 1] && t.ts < frameStarts[i]) sum += t.dur;
  busy.push(sum / 1000);
}

const ms = (v) => `${v.toFixed(1)} ms`;
console.log('| figure | measured | target |');
console.log('|---|---|---|');
console.log(`| navigation to first painted board, median of ${runs} | ${ms(median(firstBoard))} (worst ${ms(worst(firstBoard))}) | at most 300 ms |`);
console.log(`| bytes for the first board | ${(median(bytes) / 1024).toFixed(0)} KiB | at most 1.5 MB |`);
console.log(`| slide: frames traced | ${intervals.length} | |`);
console.log(`| slide: longest frame (main-thread frame to frame) | ${intervals.length ? ms(worst(intervals)) : '-'} (median ${intervals.length ? ms(median(intervals)) : '-'}) | no frame over 16 ms |`);
console.log(`| slide: main-thread time per frame, worst | ${busy.length ? ms(worst(busy)) : '-'} (median ${busy.length ? ms(median(busy)) : '-'}) | at most 4 ms |`);
console.log(`| slide: the page's own drawing per frame, worst | ${slideFrames.length ? ms(worst(slideFrames)) : '-'} | |`);
console.log(`| hint on 6x8, key to board, median of ${hints.length} | ${ms(median(hints))} (worst ${ms(worst(hints))}) | within 100 ms |`);

await close();
await server.close();
