// The frame of a level in headless Chromium with its software WebGL (SwiftShader): how many
// frames a second the page keeps, and the script time of one frame (the game's own code and its
// WebGL calls, from the browser's performance counters). Measures, never judges.
//
//   node bench/web/frame.mjs BUILD_FOLDER LEVEL [WIDTH HEIGHT]   (after scripts/web build)
import { launchChromium, runSections, serveBuild } from '../../tests/web/page.mjs';

const [buildFolder, level, width = '1280', height = '720'] = process.argv.slice(2);
if (!buildFolder || level === undefined) {
  console.error('usage: node bench/web/frame.mjs BUILD_FOLDER LEVEL [WIDTH HEIGHT]');
  process.exit(2);
}
const server = await serveBuild(buildFolder);
const browser = await launchChromium();
const page = await browser.newPage({ viewport: { width: Number(width), height: Number(height) } });
const frames = async () => (await runSections(page)).frames || 0;
await page.goto(`http://127.0.0.1:${server.address().port}/housebreak.html?args=${encodeURIComponent(`--level ${level}`)}`);
while ((await frames()) < 60) await page.waitForTimeout(200);
await page.waitForTimeout(3000);
const counters = await page.context().newCDPSession(page);
await counters.send('Performance.enable');
const script = async () => (await counters.send('Performance.getMetrics')).metrics.find((m) => m.name === 'ScriptDuration').value;
const [frames0, script0, wall0] = [await frames(), await script(), Date.now()];
await page.waitForTimeout(5000);
const [frames1, script1, wall1] = [await frames(), await script(), Date.now()];
const count = frames1 - frames0;
console.log(JSON.stringify({
  level: Number(level), width: Number(width), height: Number(height),
  framesPerSecond: Number((count / ((wall1 - wall0) / 1000)).toFixed(1)),
  scriptMsPerFrame: Number((((script1 - script0) * 1000) / count).toFixed(2)),
}));
await browser.close();
server.close();
