// Screenshots of the page as a player sees it, for looking at it by hand:
//   node shoot.mjs <output folder> [name=url-suffix ...]
import { launch, openPage, pageDir, serve } from './harness.mjs';
import fs from 'node:fs';
import path from 'node:path';

const out = process.argv[2] || 'shots';
fs.mkdirSync(out, { recursive: true });
const server = await serve(pageDir());
const views = [
  { name: 'desktop-light', viewport: { width: 1100, height: 820 } },
  { name: 'desktop-dark', viewport: { width: 1100, height: 820 }, colorScheme: 'dark' },
  { name: 'phone-light', viewport: { width: 390, height: 800 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
  { name: 'phone-dark', viewport: { width: 390, height: 800 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true, colorScheme: 'dark' },
];
for (const view of views) {
  const { context, close } = await launch(view);
  const { page, problems } = await openPage(context, server.url);
  if (process.env.SHOT_SCRIPT) await page.evaluate(process.env.SHOT_SCRIPT);
  await page.waitForTimeout(400);
  await page.screenshot({ path: path.join(out, `${view.name}.png`) });
  if (problems.length) console.log(view.name, problems);
  await close();
}
await server.close();
