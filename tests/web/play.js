#!/usr/bin/env node
// The browser build played in headless Chromium, as a player plays it:
//   node tests/web/play.js PAGE_DIR WORDLINK_EXE [--out DIR] [--chromium PATH] [--script FILE]
// serves PAGE_DIR (build-web/) on 127.0.0.1, opens it in Debian's Chromium at
// 640 x 1136, compares the login screen with the desktop backend's shot of it
// (the native `wordlink run` at the same moment), lets the host log a new
// player in, plays level 1 by drags across the ring (by mouse and by touch,
// each finding its word), sees it complete, finds a word of level 2 with a
// stroke the browser merged into one move, answers an advert and a failed and
// a paid purchase from the host's panel, reloads the page and finds the
// player past level 1 with the paid coins from the browser's storage, and
// takes a watched video from the panel. In a wide window at two pixels a
// point it checks the column and a finger's tap, a hidden page going to the
// background and back, and Escape's quit question, whose yes leaves the page
// running. Then it plays an end-to-end script
// (--script, by default tests/e2e/level_complete.script) in the page's script
// runner and in the desktop's `wordlink run` at the same start time: both
// print the same lines, and each shot matches; and scripts given in the
// page's address (passing, failing, unreadable) end as the desktop's do.
// Any console error, page error or failed request fails the run.
// Prints one JSON line of figures; exit 0 when every check held, 1 otherwise.
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  if (i < 0) return fallback;
  const value = args[i + 1];
  args.splice(i, 2);
  return value;
}
const outDir = option('--out', fs.mkdtempSync(path.join(os.tmpdir(), 'wordlink-web-')));
fs.mkdirSync(outDir, { recursive: true });
const chromium = option('--chromium', process.env.CHROMIUM || findOnPath('chromium'));
const scriptFile = option('--script', path.join(__dirname, '..', 'e2e', 'level_complete.script'));
const kNow = 1700000000;
const [pageDir, exeArg] = args;
const wordlinkExe = exeArg && path.resolve(exeArg);
if (!pageDir || !wordlinkExe) {
  console.error('usage: play.js PAGE_DIR WORDLINK_EXE [--out DIR] [--chromium PATH] [--script FILE]');
  process.exit(2);
}
if (!chromium) {
  console.error('play.js: chromium not found on PATH (scripts/deps.sh installs it); give --chromium PATH');
  process.exit(2);
}

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(':')) {
    const p = path.join(dir, name);
    try {
      fs.accessSync(p, fs.constants.X_OK);
      return p;
    } catch (e) { /* next */ }
  }
  return null;
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.otf': 'font/otf', '.ttf': 'font/ttf', '.png': 'image/png' };

// Only files under the page's folder, by their plain path.
function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.resolve(base, '.' + decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

const failures = [];
function check(ok, what) {
  if (!ok) failures.push(what);
  return ok;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, arg, what, timeout = 20000) {
  try {
    await page.waitForFunction(fn, { timeout, polling: 50 }, arg);
    return true;
  } catch (e) {
    failures.push('timed out waiting for ' + what);
    return false;
  }
}

// Where widget `name` is once it has stopped moving (a window opening
// slides in): the same place twice in a row, a fifth of a second apart.
async function settled(page, name) {
  let last = null;
  for (let i = 0; i < 25; ++i) {
    const at = await page.evaluate((n) => window.wordlink.find(n), name);
    if (at && last && Math.abs(at.x - last.x) < 0.5 && Math.abs(at.y - last.y) < 0.5) return at;
    last = at;
    await sleep(200);
  }
  return last;
}

// The share of pixels whose channels all lie within `tolerance` of the other
// picture's, and where the others are, computed in the browser. With `crop`
// ({x, y, w, h}), that part of picture a is first scaled to b's size.
// The [r, g, b] of each of `points` ([x, y], pixels from the top-left) of the
// PNG `data` (base64).
async function samples(browser, data, points) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (data, points) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0);
    return points.map(([x, y]) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3)));
  }, data, points);
  await page.close();
  return result;
}

async function compare(browser, a, b, tolerance, crop) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (a, b, tolerance, crop) => {
    async function image(data) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      return img;
    }
    function pixels(img, w, h, from) {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const ctx = c.getContext('2d');
      ctx.imageSmoothingQuality = 'high';
      if (from) ctx.drawImage(img, from.x, from.y, from.w, from.h, 0, 0, w, h);
      else ctx.drawImage(img, 0, 0);
      return { w, h, d: ctx.getImageData(0, 0, w, h).data };
    }
    const ia = await image(a), ib = await image(b);
    const q = pixels(ib, ib.width, ib.height, null);
    const p = crop ? pixels(ia, q.w, q.h, crop) : pixels(ia, ia.width, ia.height, null);
    if (p.w !== q.w || p.h !== q.h) return { sizes: [p.w, p.h, q.w, q.h] };
    let within = 0;
    const rows = new Array(Math.ceil(p.h / 64)).fill(0);
    for (let i = 0; i < p.w * p.h; ++i) {
      const o = i * 4;
      if (Math.abs(p.d[o] - q.d[o]) <= tolerance && Math.abs(p.d[o + 1] - q.d[o + 1]) <= tolerance &&
          Math.abs(p.d[o + 2] - q.d[o + 2]) <= tolerance) {
        ++within;
      } else {
        ++rows[Math.floor(i / p.w / 64)];
      }
    }
    return { share: within / (p.w * p.h),
             differingRows: rows.map((n, i) => [i * 64, n]).filter((r) => r[1] > 0) };
  }, a, b, tolerance, crop || null);
  await page.close();
  return result;
}

async function main() {
  const server = await serve(pageDir);
  const origin = 'http://127.0.0.1:' + server.address().port;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordlink-chromium-'));
  const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                 '--no-first-run', '--disable-quic', '--user-data-dir=' + profile];
  // Chromium refuses to start its sandbox as root; users' runs keep it.
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: flags,
                                           defaultViewport: { width: 640, height: 1136, deviceScaleFactor: 1, hasTouch: true } });
  const figures = {};
  try {
    const page = await browser.newPage();
    page.on('console', (m) => {
      if (m.type() === 'error') failures.push('console error: ' + m.text());
    });
    page.on('pageerror', (e) => failures.push('page error: ' + e.message));
    page.on('requestfailed', (r) => failures.push('request failed: ' + r.url() + ' ' + (r.failure() || {}).errorText));
    page.on('response', (r) => {
      if (r.status() >= 400) failures.push('HTTP ' + r.status() + ' for ' + r.url());
    });

    // The login screen, before the host answers, against the desktop's.
    const started = Date.now();
    await page.goto(origin + '/index.html?login=hold', { waitUntil: 'load' });
    if (!await waitFor(page, () => window.wordlinkStats && window.wordlinkStats.firstFrame !== null, null,
                       'the first frame')) throw new Error('no frame');
    // From the navigation's start (the page's own clock): the game's code
    // and data loaded and compiled, then its first frame drawn.
    figures.runtimeReadyMs = Math.round(await page.evaluate(() => window.wordlinkStats.runtimeReady));
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.wordlinkStats.firstFrame));
    figures.loadToFirstFrameMs = Date.now() - started;
    await sleep(500);
    const browserShot = path.join(outDir, 'login-browser.png');
    await page.screenshot({ path: browserShot });
    const desktopShot = path.join(outDir, 'login-desktop.png');
    const script = path.join(outDir, 'login.script');
    fs.writeFileSync(script, 'wait 30f\nshot ' + desktopShot + '\n');
    execFileSync(wordlinkExe, ['run', script, '--now', String(kNow)], { stdio: ['ignore', 'ignore', 'inherit'] });
    const same = await compare(browser, fs.readFileSync(browserShot, 'base64'), fs.readFileSync(desktopShot, 'base64'), 24);
    figures.loginPixelsWithin24 = same.share;
    figures.loginDifferingRows = same.differingRows;
    check(same.share >= 0.98, 'the login screen matches the desktop one in ' + JSON.stringify(same));

    // A new player: the host logs in; level 1 opens with its help.
    await page.evaluate(() => window.wordlink.login());
    if (!await waitFor(page, () => { const s = window.wordlink.state(); return s && s.props; }, null, 'the player'))
      throw new Error('no player');
    const first = await page.evaluate(() => window.wordlink.state());
    check(first.props[16] === 1, 'a new player starts on level 1, not ' + first.props[16]);

    const tap = async (name) => {
      const at = await page.evaluate((n) => window.wordlink.find(n), name);
      if (!at) return false;
      await page.mouse.click(at.x, at.y);
      return true;
    };
    const level = await page.evaluate(() => window.wordlink.levelWords());
    check(level && level.board.length > 0, 'level 1 has board words');
    // What kinds of pointer reach the canvas: the drags alternate between the
    // mouse and a finger on the touch screen.
    await page.evaluate(() => {
      window.wordlinkPointers = [];
      document.getElementById('canvas').addEventListener('pointerdown', (e) => window.wordlinkPointers.push(e.pointerType));
    });
    // A new player is shown how to play before the first word.
    await waitFor(page, () => window.wordlink.find('Bt_Close'), null, 'the help for a new player');
    // Where the close button is on the design's 640 x 1136 points (this
    // window is that size at one pixel a point).
    const helpClose = await settled(page, 'Bt_Close');
    // Browsers allow sound only after a touch: none has been made yet.
    check(await page.evaluate(() => Module.wordlinkAudio.ctx === null), 'no sound starts before the first touch');
    const foundOnLevel1 = (s) => {
      const l = s && s.player && s.player.levels.find((r) => r.level === 1);
      return l ? l.found.length : 0;
    };
    // Until the level is passed: close what opens over play (the help's pages),
    // else drag across the ring letters of the first board word not found yet.
    const dragFrames = [];
    let drags = 0;
    const deadline = Date.now() + 40000;
    while (Date.now() < deadline) {
      const s = await page.evaluate(() => window.wordlink.state());
      if (s.props[16] >= 2) break;
      if (await tap('Bt_Close')) {
        await sleep(600);
        continue;
      }
      const points = await page.evaluate(() => window.wordlink.ringPath(0));
      if (!points) {
        await sleep(100);
        continue;
      }
      if (!check(++drags <= level.board.length, 'each board word takes one drag')) break;
      const byTouch = drags % 2 === 0;
      const t0 = await page.evaluate(() => performance.now());
      if (byTouch) {
        await page.touchscreen.touchStart(points[0].x, points[0].y);
        let from = points[0];
        for (const p of points.slice(1)) {
          for (let i = 1; i <= 8; ++i)
            await page.touchscreen.touchMove(from.x + (p.x - from.x) * i / 8, from.y + (p.y - from.y) * i / 8);
          from = p;
          await sleep(30);
        }
        await page.touchscreen.touchEnd();
      } else {
        await page.mouse.move(points[0].x, points[0].y);
        await page.mouse.down();
        // A quick stroke: several letters crossed between two frames.
        for (const p of points.slice(1)) await page.mouse.move(p.x, p.y, { steps: 8 });
        await page.mouse.up();
      }
      const t1 = await page.evaluate(() => performance.now());
      await sleep(200);
      const after = await page.evaluate(() => window.wordlink.state());
      if (!check(foundOnLevel1(after) === foundOnLevel1(s) + 1 || after.props[16] >= 2,
                 'the drag ' + (byTouch ? 'by touch' : 'by mouse') + ' across ' + JSON.stringify(points) + ' found a word (' +
                 foundOnLevel1(s) + ' found before, ' + foundOnLevel1(after) + ' after; windows ' +
                 JSON.stringify(s.windows) + ' then ' + JSON.stringify(after.windows) + ')'))
        await page.screenshot({ path: path.join(outDir, 'failed-drag-' + drags + '.png') });
      dragFrames.push(...await page.evaluate((a, b) =>
        window.wordlinkStats.frames.filter((f) => f.at >= a && f.at <= b), t0, t1));
      await sleep(800);
      await page.screenshot({ path: path.join(outDir, 'word-' + drags + '.png') });
    }
    if (dragFrames.length > 1) {
      const work = dragFrames.map((f) => f.work).sort((a, b) => a - b);
      const gaps = dragFrames.slice(1).map((f, i) => f.at - dragFrames[i].at).sort((a, b) => a - b);
      figures.dragFrames = dragFrames.length;
      figures.dragFrameWorkMs = { median: +work[work.length >> 1].toFixed(2), p95: +work[Math.floor(work.length * 0.95)].toFixed(2) };
      figures.dragFrameIntervalMs = { median: +gaps[gaps.length >> 1].toFixed(2), p95: +gaps[Math.floor(gaps.length * 0.95)].toFixed(2) };
    }
    const passed = await waitFor(page, () => { const s = window.wordlink.state(); return s && s.props[16] >= 2; }, null,
                                 'level 1 to complete');
    check(passed, 'level 1 completes');
    // After the touches the sounds play through Web Audio: the music, and the
    // effects the game asked for (the level's pass sound among them).
    const audio = await page.evaluate(() => {
      const a = Module.wordlinkAudio;
      return { state: a.ctx && a.ctx.state, music: !!a.music, buffers: Object.keys(a.buffers), failed: Object.keys(a.failed) };
    });
    check(audio.state === 'running' && audio.music && audio.buffers.some((b) => b.endsWith('/pass.mp3')) &&
          audio.failed.length === 0, 'the sounds play after the first touch: ' + JSON.stringify(audio));
    const pointers = await page.evaluate(() => window.wordlinkPointers);
    check(pointers.includes('mouse') && pointers.includes('touch'), 'the drags came by mouse and by touch: ' + pointers);
    // The save that the completion wrote is in the browser's storage before the reload.
    await waitFor(page, () => window.wordlinkStats.flushed > 0 && !window.wordlinkStats.flushing, null, 'the save flush');

    // The host's panel answers a purchase as the desktop window's keys do: a
    // failed one pays nothing, a paid one pays, and nothing waits after either.
    const coins = (s) => {
      const g = s && s.player && s.player.goods.find((r) => r.id === 1000);
      return g ? g.count : null;
    };
    const state = () => page.evaluate(() => window.wordlink.state());
    const panelShows = (text) => page.waitForFunction((t) => {
      const box = document.getElementById('host');
      return !box.hidden && document.getElementById('host-requests').textContent.includes(t);
    }, { timeout: 10000, polling: 50 }, text).then(() => true, () => false);
    const panelHidden = () => page.waitForFunction(() => document.getElementById('host').hidden,
                                                   { timeout: 10000, polling: 50 }).then(() => true, () => false);
    const panelText = () => page.evaluate(() => document.getElementById('host-requests').textContent);
    await waitFor(page, () => window.wordlink.find('Bt_continue'), null, 'the continue button');
    await sleep(1200);
    await tap('Bt_continue');
    await waitFor(page, () => window.wordlink.find('Bt_Shop'), null, 'level 2');
    await sleep(1000);
    // A stroke the browser merged into one move event (a fast finger on a slow
    // frame): every letter it passed counts, not just where it ended.
    const foundOn = (s, n) => {
      const l = s && s.player && s.player.levels.find((r) => r.level === n);
      return l ? l.found.length : 0;
    };
    await waitFor(page, () => window.wordlink.ringPath(0), null, 'the ring of level 2');
    const merged = await page.evaluate(() => window.wordlink.ringPath(0));
    if (check(merged && merged.length >= 3, 'level 2 has a word of three letters to spell: ' + JSON.stringify(merged))) {
      const before = foundOn(await state(), 2);
      const stroke = (end) => page.evaluate((points, end) => {
        const canvas = document.getElementById('canvas');
        const r = canvas.getBoundingClientRect();
        const init = (p) => ({ pointerId: 7, pointerType: 'touch', isPrimary: true, button: 0, buttons: 1, bubbles: true,
                               clientX: r.left + p.x, clientY: r.top + p.y });
        const last = points[points.length - 1];
        canvas.dispatchEvent(new PointerEvent('pointerdown', init(points[0])));
        canvas.dispatchEvent(new PointerEvent('pointermove', Object.assign(init(last), {
          coalescedEvents: points.slice(1).map((p) => new PointerEvent('pointermove', init(p))) })));
        canvas.dispatchEvent(new PointerEvent(end, Object.assign(init(last), { buttons: 0 })));
      }, merged, end);
      // A stroke the browser takes back (it claimed the gesture) spells nothing,
      // and the stroke after it spells only its own letters.
      await stroke('pointercancel');
      await sleep(500);
      check(foundOn(await state(), 2) === before, 'a cancelled stroke finds no word');
      await stroke('pointerup');
      check(await waitFor(page, (n) => { const l = window.wordlink.state().player.levels.find((r) => r.level === 2);
                                         return l && l.found.length > n; }, before, 'the merged stroke\'s word'),
            'a stroke merged into one move finds its word');
    }
    // The level's end showed an advert that reports back: skipped from the panel.
    if (check(await panelShows('Advert'), 'the panel shows the waiting advert: ' + await panelText()))
      await page.click('#host button[data-key="S"]');
    const coinsBefore = coins(await state());
    check(await panelHidden(), 'the panel is hidden while nothing waits: ' + await panelText());
    let coinsPaid = coinsBefore;
    if (check(await tap('Bt_Shop'), 'the shop button is on screen') &&
        await waitFor(page, () => window.wordlink.find('BtClick'), null, 'the shop')) {
      await sleep(600);
      await tap('BtClick');
      if (check(await panelShows('Purchase'), 'the panel shows the waiting purchase')) {
        await page.click('#host button[data-key="N"]');
        check(await panelHidden(), 'a failed purchase leaves nothing waiting: ' + await panelText());
        await sleep(500);
        check(coins(await state()) === coinsBefore, 'a failed purchase pays nothing');
      }
      await tap('BtClick');
      if (check(await panelShows('Purchase'), 'the panel shows the second purchase')) {
        const flushedBefore = await page.evaluate(() => window.wordlinkStats.flushed);
        await page.click('#host button[data-key="Y"]');
        check(await panelHidden(), 'a paid purchase leaves nothing waiting: ' + await panelText());
        check(await waitFor(page, (c) => { const g = window.wordlink.state().player.goods.find((r) => r.id === 1000);
                                           return g && g.count > c; }, coinsBefore, 'the purchase to pay'),
              'a paid purchase pays coins');
        // That save too is flushed: the reload below finds the coins.
        await waitFor(page, (n) => window.wordlinkStats.flushed > n && !window.wordlinkStats.flushing, flushedBefore,
                      'the flush of the save after the purchase');
        coinsPaid = coins(await state());
      }
    }

    await page.reload({ waitUntil: 'load' });
    await waitFor(page, () => window.wordlinkStats && window.wordlinkStats.firstFrame !== null, null, 'the first frame after the reload');
    await page.evaluate(() => window.wordlink.login());
    await waitFor(page, () => { const s = window.wordlink.state(); return s && s.props; }, null, 'the player after the reload');
    const again = await state();
    check(again && again.props[16] >= 2, 'after a reload the player is past level 1, on ' + (again && again.props[16]));
    check(coins(again) === coinsPaid && coinsPaid > coinsBefore,
          'the paid coins survive a reload: ' + coinsBefore + ' before, ' + coinsPaid + ' paid, ' + coins(again) + ' after');
    // A returning player's daily spin offers a rewarded video: the panel's
    // watched answer pays what its line promises.
    if (check(await panelShows('Rewarded video'), 'the panel shows the waiting video: ' + await panelText())) {
      const promised = Number(((await panelText()).match(/\(\+(\d+)\)/) || [])[1]);
      const before = coins(await state());
      await page.click('#host button[data-key="A"]');
      check(await page.waitForFunction(() => !document.getElementById('host-requests').textContent.includes('Rewarded video'),
                                       { timeout: 10000, polling: 50 }).then(() => true, () => false),
            'a watched video waits no more: ' + await panelText());
      await sleep(300);
      check(promised > 0 && coins(await state()) === before + promised,
            'a watched video pays ' + promised + ': ' + before + ' before, ' + coins(await state()) + ' after');
    }
    await page.screenshot({ path: path.join(outDir, 'after-reload.png') });
    await page.close();

    // A wide window on a screen of two pixels a point, in a fresh profile: the
    // canvas's drawing buffer follows the pixel ratio, the game shows in a
    // centred column of the design's proportions (the same picture as the
    // tall window's, scaled), and a finger on a drawn button presses it.
    const wide = await browser.createBrowserContext();
    const widePage = await wide.newPage();
    const wideLogs = [];
    widePage.on('console', (m) => {
      if (m.type() === 'error') failures.push('wide page console error: ' + m.text());
      else wideLogs.push(m.text());
    });
    widePage.on('pageerror', (e) => failures.push('wide page error: ' + e.message));
    const css = { width: 1200, height: 800 }, ratio = 2;
    await widePage.setViewport(Object.assign({ deviceScaleFactor: ratio, hasTouch: true }, css));
    await widePage.goto(origin + '/index.html?login=hold', { waitUntil: 'load' });
    if (await waitFor(widePage, () => window.wordlinkStats && window.wordlinkStats.firstFrame !== null, null,
                      'the first frame of the wide page')) {
      const buffer = await widePage.evaluate(() => { const c = document.getElementById('canvas'); return [c.width, c.height]; });
      check(buffer[0] === css.width * ratio && buffer[1] === css.height * ratio,
            'the canvas draws at the pixel ratio: ' + buffer);
      // The column as the window's proportions give it, in screen pixels.
      const colH = css.height * ratio, colW = Math.round(colH * 640 / 1136);
      const col = { x: Math.floor((css.width * ratio - colW) / 2), y: 0, w: colW, h: colH };
      await sleep(500);
      const wideShot = path.join(outDir, 'login-wide.png');
      await widePage.screenshot({ path: wideShot });
      const scaled = await compare(browser, fs.readFileSync(wideShot, 'base64'), fs.readFileSync(browserShot, 'base64'), 24, col);
      figures.wideLoginPixelsWithin24 = scaled.share;
      check(scaled.share >= 0.95, 'the wide window\'s column shows the tall window\'s picture: ' + JSON.stringify(scaled));
      await widePage.evaluate(() => window.wordlink.login());
      if (await waitFor(widePage, () => window.wordlink.find('Bt_Close'), null, 'the help in the wide page')) {
        const at = await settled(widePage, 'Bt_Close');
        // The help's dim darkens the sky beside the column to half, as it
        // darkens the column: the bars hold what the login screen showed there.
        const helpShot = path.join(outDir, 'help-wide.png');
        await widePage.screenshot({ path: helpShot });
        const bars = [[20, 200], [css.width * ratio - 20, 200], [col.x - 10, colH / 2], [col.x + col.w + 10, colH - 20]];
        const dimmed = await samples(browser, fs.readFileSync(helpShot, 'base64'), bars);
        const bright = await samples(browser, fs.readFileSync(wideShot, 'base64'), bars);
        const halved = bars.every((_, i) => [0, 1, 2].every((c) => Math.abs(dimmed[i][c] - bright[i][c] * 127 / 255) <= 4));
        check(halved, 'the help\'s dim darkens the bars beside the column to half: ' + JSON.stringify({ bars, bright, dimmed }));
        const expected = { x: (col.x + helpClose.x * col.w / 640) / ratio, y: (col.y + helpClose.y * col.h / 1136) / ratio };
        check(Math.abs(at.x - expected.x) <= 2 && Math.abs(at.y - expected.y) <= 2,
              'the close button is where the column puts it: ' + JSON.stringify([at, expected]));
        await widePage.touchscreen.tap(expected.x, expected.y);
        check(await waitFor(widePage, () => !window.wordlink.state().windows.includes('UI_Common_HowToPlay'), null,
                            'the help to close'), 'a finger on the wide page\'s close button closes the help');
      }
      // A frame drawn after `since` (the page's clock): the game is running.
      const drawsAfter = (since) => waitFor(widePage, (t) => window.wordlinkStats.frames.some((f) => f.at > t), since,
                                            'a frame after ' + since);
      const now = () => widePage.evaluate(() => performance.now());
      // Another tab in front hides the page: the game goes to the background
      // (its player saved and flushed), and back in front it draws again.
      const flushed = await widePage.evaluate(() => window.wordlinkStats.flushed);
      const other = await wide.newPage();
      await other.bringToFront();
      if (check(await waitFor(widePage, () => document.hidden, null, 'the page to be hidden'), 'another tab hides the page')) {
        check(await waitFor(widePage, (n) => window.wordlinkStats.flushed > n && !window.wordlinkStats.flushing, flushed,
                            'the background save'), 'a hidden page saves the player');
        check(await widePage.evaluate(() => Module.wordlinkAudio.paused && !Module.wordlinkAudio.music),
              'a hidden page plays no music');
      }
      await widePage.bringToFront();
      await waitFor(widePage, () => !document.hidden, null, 'the page to be shown');
      check(await drawsAfter(await now()), 'a shown page draws again');
      check(await waitFor(widePage, () => !!Module.wordlinkAudio.music, null, 'the music again'), 'a shown page plays its music again');
      await other.close();
      // Escape is the back key: the game asks whether to quit; yes asks the
      // host to end the app, which a page does not do: the game goes on.
      await widePage.keyboard.press('Escape');
      if (check(await waitFor(widePage, () => window.wordlink.find('BtShare'), null, 'the quit question'),
                'Escape asks whether to quit')) {
        const yes = await settled(widePage, 'BtShare');
        await widePage.touchscreen.tap(yes.x, yes.y);
        const asked = () => wideLogs.some((l) => /"call": *"exitGame"/.test(l));
        for (let i = 0; i < 50 && !asked(); ++i) await sleep(100);
        check(asked(), 'yes asks the host to end the app');
        await sleep(300);
        check(await drawsAfter(await now()), 'the page goes on after the game asked to end');
      }
    }
    await wide.close();

    // The script runner: the same script, the same lines, the same pictures.
    const runner = await browser.newPage();
    runner.on('console', (m) => {
      if (m.type() === 'error') failures.push('runner console error: ' + m.text());
    });
    runner.on('pageerror', (e) => failures.push('runner page error: ' + e.message));
    await runner.goto(origin + '/index.html?runner', { waitUntil: 'load' });
    await waitFor(runner, () => window.Module && window.Module.calledRun, null, 'the runner page');
    const text = fs.readFileSync(scriptFile, 'utf8');
    const t0 = Date.now();
    const result = await runner.evaluate((t, now) => window.wordlink.runScript(t, now), text, kNow);
    figures.runnerScriptMs = Date.now() - t0;
    check(result.code === 0, 'the script passes in the browser: code ' + result.code + ' ' + result.error);
    const desktopDir = path.join(outDir, 'desktop-run');
    fs.mkdirSync(desktopDir, { recursive: true });
    const desktop = execFileSync(wordlinkExe, ['run', path.resolve(scriptFile), '--now', String(kNow)],
                                 { cwd: desktopDir, encoding: 'utf8' }).trim().split('\n');
    check(JSON.stringify(result.lines) === JSON.stringify(desktop),
          'the browser runner prints what the desktop runner prints: ' +
          JSON.stringify(result.lines.filter((l, i) => l !== desktop[i]).slice(0, 3)));
    figures.runnerShots = [];
    for (const line of desktop.map((l) => JSON.parse(l)).filter((l) => l.type === 'shot')) {
      const data = await runner.evaluate((f) => window.wordlink.file(f), line.file);
      if (!check(data, 'the browser runner wrote ' + line.file)) continue;
      fs.writeFileSync(path.join(outDir, 'runner-' + line.file), Buffer.from(data, 'base64'));
      const cmp = await compare(browser, data, fs.readFileSync(path.join(desktopDir, line.file), 'base64'), 24);
      figures.runnerShots.push({ file: line.file, pixelsWithin24: cmp.share, differingRows: cmp.differingRows });
      check(cmp.share >= 0.98, line.file + ' matches the desktop shot in ' + JSON.stringify(cmp));
    }
    await runner.close();

    // A script given in the page's address runs at once: its exit code, its
    // lines on the console as the desktop runner prints them, and what stops
    // it as a console error.
    const urlCases = [
      { what: 'a passing script', script: 'host loginCall\nwait 1f\nexpect prop 16 == 1\ndump\n', code: 0, error: null },
      { what: 'a failed expectation', script: 'host loginCall\nwait 1f\nexpect prop 16 == 5\n', code: 1,
        error: /line 3: expected .*"value":5/ },
      { what: 'an unknown verb', script: 'host loginCall\nbogus verb\n', code: 2, error: /line 2: unknown command 'bogus'/ },
    ];
    for (const c of urlCases) {
      const file = path.join(outDir, 'url.script');
      fs.writeFileSync(file, c.script);
      let code = 0, native = '';
      try {
        native = execFileSync(wordlinkExe, ['run', file, '--now', String(kNow)], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });
      } catch (e) {
        code = e.status;
        native = e.stdout;
      }
      const nativeLines = native.trim().split('\n').filter((l) => l);
      check(code === c.code, c.what + ': the desktop runner exits ' + c.code + ', not ' + code);
      const page = await browser.newPage();
      const logs = [], errors = [];
      page.on('console', (m) => (m.type() === 'error' ? errors : logs).push(m.text()));
      page.on('pageerror', (e) => failures.push(c.what + ': page error: ' + e.message));
      await page.goto(origin + '/index.html?script=' + encodeURIComponent(c.script) + '&now=' + kNow, { waitUntil: 'load' });
      if (await waitFor(page, () => window.wordlinkScriptResult, null, c.what + ' to end')) {
        const result = await page.evaluate(() => window.wordlinkScriptResult);
        check(result.code === c.code, c.what + ' ends with code ' + c.code + ' in the page, not ' + result.code);
        check(JSON.stringify(result.lines) === JSON.stringify(nativeLines),
              c.what + ': the page prints what the desktop prints: ' + JSON.stringify([result.lines, nativeLines]));
        const logged = logs.filter((l) => l.startsWith('{'));
        check(JSON.stringify(logged.slice(-nativeLines.length || logged.length)) === JSON.stringify(nativeLines),
              c.what + ': its lines are on the console: ' + JSON.stringify(logged.slice(-3)));
        check(c.error ? errors.length === 1 && c.error.test(errors[0]) : errors.length === 0,
              c.what + ': console errors ' + JSON.stringify(errors));
        const status = await page.evaluate(() => document.getElementById('status').textContent);
        check(status.endsWith('exit code ' + c.code), c.what + ': the page says ' + JSON.stringify(status));
      }
      await page.close();
    }
  } catch (e) {
    failures.push(String(e && e.stack || e));
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const wasm = fs.statSync(path.join(pageDir, 'wordlink.wasm')).size;
  const data = fs.statSync(path.join(pageDir, 'wordlink.data')).size;
  const zlib = require('zlib');
  figures.wasmBytes = wasm;
  figures.wasmGzipBytes = zlib.gzipSync(fs.readFileSync(path.join(pageDir, 'wordlink.wasm')), { level: 9 }).length;
  figures.dataBytes = data;
  figures.dataGzipBytes = zlib.gzipSync(fs.readFileSync(path.join(pageDir, 'wordlink.data')), { level: 9 }).length;
  console.log(JSON.stringify({ type: 'web', ok: failures.length === 0, failures, figures, shots: outDir }));
  process.exit(failures.length === 0 ? 0 : 1);
}

main();
