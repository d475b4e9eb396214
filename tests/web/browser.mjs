// Plays the web build in the system's Chromium as a phone would: a 390×844 touch screen, taps
// through the splash, the main menu and the level selection into level 0, walks with the
// on-screen stick, holds its sound while the page is behind, and checks that a completed level 0
// survives a reload of the page; then a damaged save and settings file in the page's storage, a
// page denied its storage, and a browser without WebGL 2. Each check has a new browser profile. Fails on
// any error in the browser's console (the game's own "error:" lines included) or an uncaught
// exception. Screenshots of each screen go to the pictures folder.
//
//   node tests/web/browser.mjs BUILD_FOLDER PICTURES_FOLDER LEVEL0_COMPLETE_INPUT
import fs from 'node:fs';
import path from 'node:path';

import { controlPosition, launchChromium, runSections as sections, serveBuild } from './page.mjs';

const [buildFolder, pictures, level0Run] = process.argv.slice(2);
if (!buildFolder || !pictures || !level0Run) {
  console.error('usage: node tests/web/browser.mjs BUILD_FOLDER PICTURES_FOLDER LEVEL0_COMPLETE_INPUT');
  process.exit(2);
}
const phone = { width: 390, height: 844 };
const problems = [];
const figures = {};

// Chromium's own note that a touch came while the page was busy (loading a level) and so could
// not be cancelled: the touch still reaches the game, and nothing is wrong with the page.
const busyPageTouch = /^Ignored attempt to cancel a touch\w* event with cancelable=false/;

function watch(page, label) {
  page.on('console', (message) => {
    const text = message.text();
    if (busyPageTouch.test(text)) return;
    if (message.type() === 'error' || text.startsWith('error:')) problems.push(`${label}: console: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`${label}: uncaught: ${error.message}`));
}

async function waitFor(what, test, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const answer = await test();
    if (answer) return answer;
    if (Date.now() > end) throw new Error(`timed out after ${seconds} s waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function tapControl(page, control) {
  const position = await waitFor(`"${control}" on the screen`, () => controlPosition(page, control), 30);
  const [x, y] = position.split(' ').map(Number);
  await page.touchscreen.tap(x, y);
}

// The page's OpenAL voices (Emscripten's own): how many play and how many are held.
const AL_PLAYING = 0x1012;
const AL_PAUSED = 0x1013;
async function voices(page) {
  const states = await page.evaluate(() => Object.values(AL.contexts).flatMap((context) => Object.values(context.sources))
    .map((source) => source.state));
  return { playing: states.filter((state) => state === AL_PLAYING).length, held: states.filter((state) => state === AL_PAUSED).length };
}

// The page goes behind another tab (or the phone's home screen) and comes back, as the browser
// tells it: a headless page is never really hidden.
function setHidden(page, hidden) {
  return page.evaluate((behind) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => behind });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (behind ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// Behind, the game waits and its sound holds; back in front both go on.
async function checkBehind(page) {
  const before = await voices(page);
  if (!before.playing) problems.push('behind: no sound plays in level 0');
  await setHidden(page, true);
  const framesBehind = (await sections(page)).frames;
  await page.waitForTimeout(500);
  const behind = await voices(page);
  if (behind.playing || behind.held < before.playing) problems.push(`behind: ${behind.playing} voices play on, ${behind.held} held`);
  if ((await sections(page)).frames !== framesBehind) problems.push('behind: the game ran frames');
  await setHidden(page, false);
  await page.waitForTimeout(300);
  const back = await voices(page);
  if (back.held || !back.playing) problems.push(`back in front: ${back.playing} voices play, ${back.held} still held`);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(pictures, `${name}.png`) });
}

// One finger on the left half of the screen holds the floating stick up for `seconds`.
async function walk(page, seconds) {
  const touch = await page.context().newCDPSession(page);
  const start = { x: phone.width * 0.25, y: phone.height * 0.72 };
  const point = (dy) => [{ x: start.x, y: start.y + dy, id: 1 }];
  await touch.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(0) });
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(-70) });
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

async function openMenu(page, url, label) {
  const started = Date.now();
  await page.goto(url);
  await waitFor('the game to start', () => page.evaluate(() => !!(window.Module && Module.calledRun)), 30);
  figures[`${label}: first frame`] = Date.now() - started;
  await shot(page, `${label}-splash`);
  await page.touchscreen.tap(phone.width / 2, phone.height / 2);
  await waitFor('the main menu', () => controlPosition(page, 'MainMenu/Home/Play'), 30);
  figures[`${label}: main menu`] = Date.now() - started;
}

// The menu greets a new player with a panel over it that a tap closes.
async function closeWelcome(page, picture) {
  if (!(await controlPosition(page, 'MainMenu/Welcome'))) return;
  if (picture) await shot(page, picture);
  await tapControl(page, 'MainMenu/Welcome');
  await waitFor('the welcome panel to close on a tap', async () => !(await controlPosition(page, 'MainMenu/Welcome')), 5);
}

async function playFirstVisit(context, base) {
  const page = await context.newPage();
  watch(page, 'first visit');
  await openMenu(page, `${base}/housebreak.html`, 'first-visit');
  await closeWelcome(page, 'welcome');
  await shot(page, 'main-menu');
  await tapControl(page, 'MainMenu/Home/Play');
  await waitFor('the level selection', () => controlPosition(page, 'MainMenu/LevelSelection/Level0'), 10);
  await shot(page, 'level-selection');
  if (!(await controlPosition(page, 'MainMenu/LevelSelection/Level1/Lock'))) problems.push('a new game shows level 1 unlocked');
  await tapControl(page, 'MainMenu/LevelSelection/Level0');
  await waitFor('level 0 to start', async () => (await sections(page)).level?.outcome === 'playing', 60);
  await page.waitForTimeout(1500);
  await shot(page, 'level0-start');
  const before = (await sections(page)).player.position;
  await walk(page, 3);
  const after = (await sections(page)).player.position;
  const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
  figures['walked with the stick (m)'] = Number(moved.toFixed(2));
  if (!(moved > 0.5)) problems.push(`the stick did not walk the player (${moved.toFixed(2)} m)`);
  await shot(page, 'level0-walk');
  await checkBehind(page);
  await page.close();
}

// Plays level 0's completion headless inside the page and answers its closing line.
async function playLevel0InPage(page, base, label) {
  const closing = new Promise((resolve) => page.on('console', (message) => {
    if (message.text().startsWith('{')) resolve(JSON.parse(message.text()));
  }));
  const args = encodeURIComponent(`--headless --level 0 --seconds ${level0Seconds}`);
  await page.goto(`${base}/housebreak.html?args=${args}&input=/test/level0.input`);
  const summary = await Promise.race([closing, new Promise((_, reject) => setTimeout(() => reject(new Error('no closing line in 120 s')), 120000))]);
  if (summary.level?.outcome !== 'complete') problems.push(`${label}: level 0 played in the page ended "${summary.level?.outcome}"`);
  await page.waitForTimeout(1000);
}

// The level selection of a return visit: level 1 must be open after a completed level 0.
async function checkLevel1Unlocked(page, base, label, picture) {
  await openMenu(page, `${base}/housebreak.html`, label);
  await closeWelcome(page);
  await tapControl(page, 'MainMenu/Home/Play');
  await waitFor('the level selection', () => controlPosition(page, 'MainMenu/LevelSelection/Level0'), 10);
  if (picture) await shot(page, picture);
  if (await controlPosition(page, 'MainMenu/LevelSelection/Level1/Lock')) problems.push(`${label}: after a reload, level 1 is still locked`);
}

// A completed level 0, played headless inside the page, must leave level 1 unlocked for the next
// visit: the save goes through the browser's persistent storage.
async function checkSaveSurvivesReload(context, base) {
  const page = await context.newPage();
  watch(page, 'save');
  await playLevel0InPage(page, base, 'save');
  await checkLevel1Unlocked(page, base, 'return-visit', 'level-selection-after-level0');
  await page.close();
}

// A save and a settings file in the page's storage that no longer read. Each is told in one line
// and the game plays on from the defaults. The settings file is kept aside at once, the save when
// the game next saves (as natively), both in the storage itself: a reload reads neither again,
// and what the game saved meanwhile survives it.
async function checkDamagedFiles(context, base) {
  const damaged = { '/data/StealthGameData.sav': 'not a save', '/data/Settings.json': '{"sfxVolume": ' };
  const saveTold = /\/data\/StealthGameData\.sav: at byte 0: not a save file/;
  const settingsTold = /\/data\/Settings\.json: .*the file is kept as \/data\/Settings\.json\.damaged/;
  const page = await context.newPage();
  let told = [];
  page.on('console', (message) => {
    const text = message.text();
    if (busyPageTouch.test(text)) return;
    if (saveTold.test(text) || settingsTold.test(text)) told.push(text);
    else if (message.type() === 'error' || text.startsWith('error:')) problems.push(`damaged files: console: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`damaged files: uncaught: ${error.message}`));
  const started = () => waitFor('the game to start', () => page.evaluate(() => !!(window.Module && Module.calledRun)), 30);
  // A headless level run reads the save twice (for the level it is asked for, then as it plays).
  const expect = (stage, lines) => {
    const unexpected = told.filter((text) => !lines.some((line) => line.test(text)));
    if (unexpected.length || lines.some((line) => !told.some((text) => line.test(text)))) {
      problems.push(`damaged files: ${stage}: told ${JSON.stringify(told)}, expected ${lines.join(', ') || 'nothing'}`);
    }
    told = [];
  };

  await page.goto(`${base}/housebreak.html`);
  await started();
  await page.evaluate((files) => new Promise((resolve, reject) => {
    for (const [file, text] of Object.entries(files)) FS.writeFile(file, text);
    FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }), damaged);
  told = [];
  await page.reload();
  await started();
  await waitFor('the damaged files to be told', () => told.length >= 2, 10);
  await page.waitForTimeout(1000);  // the storage takes the settings file's new name
  expect('first read', [saveTold, settingsTold]);
  await playLevel0InPage(page, base, 'damaged files');
  expect('level 0 on the defaults', [saveTold]);
  await checkLevel1Unlocked(page, base, 'damaged files', null);
  expect('after a reload', []);
  const kept = await page.evaluate((files) => Object.keys(files).map((file) => {
    try { return FS.readFile(`${file}.damaged`, { encoding: 'utf8' }); } catch (error) { return null; }
  }), damaged);
  Object.entries(damaged).forEach(([file, text], i) => {
    if (kept[i] !== text) problems.push(`damaged files: ${file}.damaged holds ${JSON.stringify(kept[i])}`);
  });
  await page.close();
}

// A private window that denies the page its storage: the game still plays, and says once that
// progress will not be kept.
async function checkStorageDenied(context, base) {
  const page = await context.newPage();
  await page.addInitScript(() => Object.defineProperty(window, 'indexedDB', { get() { throw new Error('denied'); } }));
  page.on('pageerror', (error) => problems.push(`storage denied: uncaught: ${error.message}`));
  await openMenu(page, `${base}/housebreak.html`, 'storage-denied');
  const notice = await page.textContent('#notice');
  if (!/Progress will not be kept/.test(notice || '')) problems.push(`storage denied: the page said "${notice}"`);
  await page.close();
}

// A browser without WebGL 2 gets a page that says so, not a blank canvas.
async function checkNoWebGL(base) {
  const plain = await launchChromium(['--disable-webgl']);
  try {
    const page = await plain.newPage();
    await page.goto(`${base}/housebreak.html`);
    const message = await page.textContent('#message');
    if (!/needs WebGL 2/.test(message || '')) problems.push(`without WebGL the page said "${message}"`);
  } finally {
    await plain.close();
  }
}

// The run says how long it lasts in its last line ("# The run ends after 69.0 s.").
const level0Seconds = Math.ceil(Number(/ends after ([\d.]+) s/.exec(fs.readFileSync(level0Run, 'utf8'))?.[1] ?? 120));
const server = await serveBuild(buildFolder, { '/test/level0.input': level0Run });
const base = `http://127.0.0.1:${server.address().port}`;
fs.mkdirSync(pictures, { recursive: true });
const browser = await launchChromium();
let passed = 0;
let failed = 0;
try {
  const steps = [['first visit', playFirstVisit], ['save survives a reload', checkSaveSurvivesReload],
                 ['damaged files', checkDamagedFiles], ['storage denied', checkStorageDenied],
                 ['no WebGL 2', () => checkNoWebGL(base)]];
  for (const [name, step] of steps) {
    const before = problems.length;
    try {
      await step(await browser.newContext({ viewport: phone, isMobile: true, hasTouch: true, deviceScaleFactor: 1 }), base);
    } catch (error) {
      problems.push(`${name}: ${error.message}`);
    }
    if (problems.length === before) passed++;
    else failed++;
    console.log(`${problems.length === before ? 'ok' : 'FAIL'} ${name}`);
  }
} finally {
  await browser.close();
  server.close();
}
for (const [name, value] of Object.entries(figures)) console.log(`${name}: ${value}${name.endsWith('(m)') ? '' : ' ms'}`);
for (const problem of problems) console.log(`problem: ${problem}`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
