// The browser build in headless Chromium: it loads, the first level is won, a reload continues where the
// player was, a corrupt stored save is kept aside, a touch drag moves an object without moving the page,
// audio waits for the first gesture, and the level looks as the desktop's headless frame of it.
// Run by scripts/test-web, which builds the site and passes its folder, Chromium and the desktop game:
//   NEATLY_WEB_SITE=build-web/site NEATLY_CHROMIUM=/usr/bin/chromium NEATLY_APP=build/neatly node --test test-web.mjs
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const site = process.env.NEATLY_WEB_SITE;
const chromium = process.env.NEATLY_CHROMIUM;
const desktopApp = process.env.NEATLY_APP;
const WIDTH = 540;
const HEIGHT = 960;
// Where level 1's cup stands and where its outline waits on the shelf, in page pixels.
const CUP = { x: 147, y: 838 };
const CUP_SPOT = { x: 120, y: 500 };

let server;
let origin;
let browser;
const figures = {};

// A static server like any other: files from the site folder, the right types, nothing else.
function serve(folder) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                  '.data': 'application/octet-stream', '.png': 'image/png' };
  return http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
}

before(async () => {
  assert.ok(site && fs.existsSync(path.join(site, 'index.html')), `no built site at ${site}`);
  assert.ok(chromium, 'NEATLY_CHROMIUM names no browser');
  server = serve(path.resolve(site));
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
                `--window-size=${WIDTH},${HEIGHT}`];
  // Chromium refuses its sandbox to root; anyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                     defaultViewport: { width: WIDTH, height: HEIGHT } });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  figures['download'] = ['neatly.wasm', 'neatly.data', 'neatly.js'].map((name) => {
    const bytes = fs.readFileSync(path.join(site, name));
    const mib = (n) => (n / 1048576).toFixed(2);
    return `${name} ${mib(bytes.length)} MiB (${mib(zlib.gzipSync(bytes, { level: 9 }).length)} MiB gzipped)`;
  }).join(', ');
  for (const [name, value] of Object.entries(figures)) console.log(`figure: ${name}: ${value}`);
});

// The largest peak resident size of this browser's renderer processes (the tabs), from /proc.
function rendererPeakMiB() {
  const root = browser.process().pid;
  const parentOf = (pid) => Number(/^PPid:\s+(\d+)/m.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'))[1]);
  const descends = (pid) => {
    for (let p = pid, hops = 0; p > 1 && hops < 6; p = parentOf(p), hops++) if (p === root) return true;
    return false;
  };
  let peak = 0;
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer') || !descends(Number(pid))) continue;
      const hwm = /VmHWM:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
      if (hwm) peak = Math.max(peak, Number(hwm[1]));
    } catch {
      // the process ended meanwhile
    }
  }
  return (peak / 1024).toFixed(0);
}

// A page of the game in its own browser profile, its console lines collected.
async function openGame(context, query = '', viewport = {}) {
  const page = await context.newPage();
  await page.setViewport({ width: WIDTH, height: HEIGHT, ...viewport });
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push(`[pageerror] ${e.message}`));
  page.lines = lines;
  await page.goto(`${origin}/index.html${query}`);
  return page;
}

async function waitForLine(page, pattern, timeoutMs = 60000, from = 0) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = page.lines.slice(from).find((l) => pattern.test(l));
    if (found) return found;
    if (Date.now() > end) {
      throw new Error(`no console line like ${pattern} within ${timeoutMs} ms; the page said:\n` +
                      page.lines.slice(-40).join('\n'));
    }
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until every finished save has reached IndexedDB.
async function waitForStore(page) {
  await page.waitForFunction(() => Module.neatlyStore && Module.neatlyStore.committed > 0 &&
                                   Module.neatlyStore.idle(), { timeout: 20000 });
}

// Frames the page has drawn; waits for n more.
async function frames(page, n) {
  await page.evaluate((count) => new Promise((resolve) => {
    let left = count;
    const step = () => (--left <= 0 ? resolve() : requestAnimationFrame(step));
    requestAnimationFrame(step);
  }), n);
}

// RGBA pixels of a PNG, decoded by the browser itself.
async function decodePng(page, png) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = `data:image/png;base64,${b64}`;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return { width: img.width, height: img.height, data: Array.from(g.getImageData(0, 0, c.width, c.height).data) };
  }, Buffer.from(png).toString('base64'));
}

// Pixels where some channel differs by more than tolerance, as the desktop's reference tests count them.
function differentPixels(a, b, tolerance, box = { x: 0, y: 0, w: a.width, h: a.height }) {
  let count = 0;
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) {
      const i = (y * a.width + x) * 4;
      let worst = 0;
      for (let c = 0; c < 3; c++) worst = Math.max(worst, Math.abs(a.data[i + c] - b.data[i + c]));
      if (worst > tolerance) count++;
    }
  }
  return count;
}

test('the first level loads, the built-in player wins it and a reload continues with the progress', async () => {
  const context = await browser.createBrowserContext();
  try {
    const started = Date.now();
    const page = await openGame(context, '?autoplay&level=1');
    await waitForLine(page, /^Initialized Level: Level1$/);
    await frames(page, 1);
    const running = Date.now() - started;
    // The level shows once the game's own splash (a designed 3 s) has gone: the home button's blue appears.
    for (;;) {
      const px = await decodePng(page, await page.screenshot({ clip: { x: 28, y: 65, width: 1, height: 1 } }));
      if (px.data[2] > px.data[0] + 60) break;
      assert.ok(Date.now() - started < 30000, 'the level never showed');
      await new Promise((r) => setTimeout(r, 50));
    }
    figures['page load to the first level frame'] =
      `${Date.now() - started} ms (the game runs, level 1 set up behind its splash, after ${running} ms)`;
    const solved = await waitForLine(page, /^Level1 solved/, 90000);
    assert.match(solved, /Level1 solved: solution/);
    await waitForLine(page, /^Initialized Level: Level2$/, 60000);
    await waitForStore(page);
    const readSave = () => page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/save.json')));
    const saved = JSON.parse(await readSave());
    assert.ok(saved.levelCompletionData.some((l) => l.levelId === 'Level1'), 'the save records Level1 as won');

    // The player switches to another tab: the preferences are stored then, as a phone app stores them
    // when it goes to the background.
    const other = await context.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden' && Module.neatlyStore.idle() &&
                                     Module.FS.analyzePath('/data/prefs.json').exists, { timeout: 10000 });
    const readPrefs = () => page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/prefs.json')));
    const prefs = await readPrefs();
    await other.close();
    await page.bringToFront();

    // A player coming back finds the won level and the preferences, and is not taken through the first
    // level again as a new player is.
    const mark = page.lines.length;
    await page.goto(`${origin}/index.html`);
    await waitForLine(page, /^JavaBridge: /, 60000, mark);
    await frames(page, 90);
    const after = page.lines.slice(mark);
    assert.ok(!after.some((l) => /creating new save file|could not be loaded|^Initialized Level/.test(l)),
              `the reload started afresh:\n${after.join('\n')}`);
    const reloaded = JSON.parse(await readSave());
    assert.ok(reloaded.levelCompletionData.some((l) => l.levelId === 'Level1'), 'Level1 is still won after the reload');
    assert.equal(reloaded.lastLevelPlayed, saved.lastLevelPlayed);
    assert.equal(await readPrefs(), prefs);
  } finally {
    await context.close();
  }
});

test('a corrupt stored save is kept aside and the game starts afresh', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openGame(context);
    await waitForLine(page, /^Initialized Level: Level1$/);
    await waitForStore(page);
    await page.evaluate(() => {
      Module.FS.writeFile('/data/save.json', '{"levels": [1, 2');
      Module.neatlyStore.commit();
    });
    await waitForStore(page);
    const mark = page.lines.length;
    await page.reload();
    await waitForLine(page, /could not be loaded: .*kept it as \/data\/save\.json\.corrupt/, 60000, mark);
    await waitForLine(page, /creating new save file/, 60000, mark);
    const kept = await page.evaluate(() => new TextDecoder().decode(Module.FS.readFile('/data/save.json.corrupt')));
    assert.equal(kept, '{"levels": [1, 2');
  } finally {
    await context.close();
  }
});

test('a touch drag carries the cup to its spot without scrolling or zooming the page', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openGame(context, '?level=1', { hasTouch: true, isMobile: true });
    await waitForLine(page, /^Initialized Level: Level1$/);
    await frames(page, 180);
    const before = await decodePng(page, await page.screenshot());
    // The game's work in each frame, and the time between frames, while the finger moves.
    await page.evaluate(() => {
      window.frameWork = [];
      window.frameStarts = [];
      let start = 0;
      Module.preMainLoop = () => {
        start = performance.now();
        frameStarts.push(start);
      };
      Module.postMainLoop = () => frameWork.push(performance.now() - start);
    });
    const cdp = await page.createCDPSession();
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
    await touch('touchStart', CUP);
    const steps = 40;
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await touch('touchMove', { x: CUP.x + (CUP_SPOT.x - CUP.x) * t, y: CUP.y + (CUP_SPOT.y - CUP.y) * t });
      await new Promise((r) => setTimeout(r, 16));
    }
    await touch('touchEnd', CUP_SPOT);
    const timing = await page.evaluate(() => {
      Module.preMainLoop = Module.postMainLoop = undefined;
      return { work: frameWork, starts: frameStarts };
    });
    await frames(page, 60);
    const afterShot = await decodePng(page, await page.screenshot());
    const box = (p) => ({ x: p.x - 25, y: p.y - 25, w: 50, h: 50 });
    assert.ok(differentPixels(before, afterShot, 40, box(CUP)) > 500, 'the cup left its place on the floor');
    assert.ok(differentPixels(before, afterShot, 40, box(CUP_SPOT)) > 500, 'the cup stands on its spot');
    const view = await page.evaluate(() => ({ x: scrollX, y: scrollY, scale: visualViewport.scale }));
    assert.deepEqual(view, { x: 0, y: 0, scale: 1 });

    const sorted = (list) => [...list].sort((a, b) => a - b);
    const pick = (list, q) => list[Math.min(list.length - 1, Math.floor(list.length * q))].toFixed(1);
    const work = sorted(timing.work);
    const gaps = sorted(timing.starts.slice(1).map((t, i) => t - timing.starts[i]));
    figures['frame time while dragging'] = `game work per frame median ${pick(work, 0.5)} ms, 95th percentile ` +
      `${pick(work, 0.95)} ms; frame interval median ${pick(gaps, 0.5)} ms, 95th percentile ${pick(gaps, 0.95)} ms ` +
      `(${work.length} frames, SwiftShader WebGL on ${os.cpus().length} cores)`;
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    figures['memory'] = `wasm heap ${(wasm / 1048576).toFixed(0)} MiB; renderer process peak RSS ${rendererPeakMiB()} MiB`;
  } finally {
    await context.close();
  }
});

// Headless Chromium lets audio play without a gesture, so the context is put back into the suspended
// state a phone browser starts it in; the game's first-gesture hook must then resume it on a click.
test('a suspended audio context resumes on the first click', async () => {
  const context = await browser.createBrowserContext();
  try {
    const page = await openGame(context, '?level=1');
    await waitForLine(page, /^Initialized Level: Level1$/);
    await page.waitForFunction(() => Module.SDL2 && Module.SDL2.audioContext, { timeout: 10000 });
    await page.evaluate(() => Module.SDL2.audioContext.suspend());
    await frames(page, 10);
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), 'suspended');
    await page.mouse.click(WIDTH / 2, HEIGHT / 2);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', { timeout: 5000 });
  } finally {
    await context.close();
  }
});

// The wasm build run headless in the page draws the frame with the engine's own rasterizer, as the desktop's
// headless run does: the same 300 frames must give the same picture within the sandbox reference's
// tolerance. The canvas the player sees is drawn by the GPU renderer, which smooths scaled sprites; its
// frame (same 300 fixed steps) is measured against the desktop's and reported, not held to that tolerance.
test('the first level looks as the desktop draws it headless', { skip: !desktopApp && 'NEATLY_APP is not set' }, async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'neatly-web-'));
  const desktopShot = path.join(dir, 'desktop.png');
  execFileSync(desktopApp, ['--headless', '--level', '1', '--frames', '300', '--ads', 'none', '--data-dir',
                            path.join(dir, 'data'), '--screenshot', desktopShot],
               { env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' }, stdio: 'pipe' });
  const webFrame = async (query) => {
    const context = await browser.createBrowserContext();
    try {
      const page = await openGame(context, `?level=1&ads=none&frames=300&screenshot=/data/level1.png&${query}`);
      await waitForLine(page, /^The run ended with exit code 0$/, 60000);
      const png = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile('/data/level1.png'))));
      return { png, pixels: await decodePng(page, png), desktop: await decodePng(page, fs.readFileSync(desktopShot)) };
    } finally {
      await context.close();
    }
  };
  const gpu = await webFrame('fixed-step');
  figures['GPU-drawn level 1 pixels differing from the desktop headless frame'] =
    `${differentPixels(gpu.pixels, gpu.desktop, 6)} of ${WIDTH * HEIGHT}`;
  const headless = await webFrame('headless');
  fs.writeFileSync(path.join(dir, 'web.png'), headless.png);
  const a = headless.pixels;
  const b = headless.desktop;
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  const differing = differentPixels(a, b, 6);
  const allowed = Math.floor((a.width * a.height) / 1000);
  figures['headless level 1 pixels differing from the desktop frame'] = `${differing} of ${a.width * a.height} (allowed ${allowed})`;
  assert.ok(differing <= allowed, `${differing} pixels differ; both frames are kept in ${dir}`);
  fs.rmSync(dir, { recursive: true, force: true });
});
