// The browser build in Debian's chromium, headless, on an emulated phone: load, first
// frame, through the intro and title, taps on the street for gold, a panel opened and
// closed with the browser's back, the tab hidden, the browser closed, relaunched on the
// same profile, and the save read back.
//
// Then, with the desktop build's sim given, a save it made with the whole crew hired is
// put in a fresh profile's storage and played: the frame rate and the frames' processor
// time with 28 robbers walking.
//
// The page fills the phone's screen inside its safe areas, and a phone held sideways shows
// the game upright in the middle. Where WebGL is a software GPU (here: SwiftShader) the
// frames go to a 2D canvas: all of chromium's processor time per frame is measured beside
// WebGL's and beside the desktop game's (QRN, under Xvfb) with the same save. A touch's
// latency is measured to the end of the frame that draws its coin.
//
//   node web/test.js SITE OUT [SIM [QRN]]     (scripts/web-test.sh builds SITE and runs this)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("./serve.js");
const { treeSeconds, nativeFrame } = require("./measure.js");

const [site, out, sim, qrn] = process.argv.slice(2);
if (!site || !out) { console.error("usage: node web/test.js SITE OUT [SIM [QRN]]"); process.exit(2); }
fs.mkdirSync(out, { recursive: true });
const CHROMIUM = process.env.QRN_CHROMIUM || "/usr/bin/chromium";
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESIGN = { w: 750, h: 1334 };

const figures = {};
let pageLog = [];  // the open page's console, shown when something fails
const allLog = [];  // every page's console
let failed = 0;
function check(ok, what) {
  console.log((ok ? "ok    " : "FAIL  ") + what);
  if (!ok) failed++;
}
const sleep = ms => new Promise(r => setTimeout(r, ms));

async function launch(profile) {
  return puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    userDataDir: profile,
    // Chromium's own choices, as on a machine without a GPU: the page composited in
    // software, WebGL on SwiftShader.
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"],
  });
}

async function open(browser, url, viewport = PHONE, before = async () => {}) {
  const page = await browser.newPage();
  await before(page);
  const log = pageLog = [];
  page.on("console", m => { log.push(m.text()); allLog.push(m.text()); });
  page.on("pageerror", e => { log.push("page error: " + e.message); allLog.push("page error: " + e.message); });
  await page.emulate({ viewport, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36" });
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.qrnFirstFrameAt !== undefined", { timeout: 20000 });
  const loaded = Date.now() - t0;
  return { page, log, loaded };
}

// A tap at design coordinates (y up from the bottom of the visible area, as the game
// counts them) with a finger: a tall canvas shows the design's width, a wide one its
// height with the design upright in the middle.
async function tap(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const tall = r.width / r.height <= DESIGN.w / DESIGN.h;
  const k = tall ? r.width / DESIGN.w : r.height / DESIGN.h;
  const cx = r.left + (tall ? 0 : (r.width - DESIGN.w * k) / 2) + x * k;
  const cy = r.top + r.height - y * k;
  await page.touchscreen.tap(cx, cy);
  await sleep(60);
}

const call = (page, fn) => page.evaluate(f => Module.ccall(f, "number", [], []), fn);

// The game's own frames per second and processor time per frame over `ms`.
async function measure(page, ms) {
  const f0 = await call(page, "qrn_web_frames");
  await sleep(ms);
  const f1 = await call(page, "qrn_web_frames");
  const raf = await page.evaluate(() => new Promise(r => {
    let n = 0; const t = performance.now();
    const f = () => { n++; if (performance.now() - t < 1000) requestAnimationFrame(f); else r(n / ((performance.now() - t) / 1000)); };
    requestAnimationFrame(f);
  }));
  return { fps: (f1 - f0) / (ms / 1000), browserFps: raf, frameMs: await call(page, "qrn_web_frame_ms") };
}

// A save with all 28 robbers hired, made by the desktop build's headless runner.
function crewSave(dir) {
  const lines = ["set isIntro bool true", "set Rob_Check bool true", "set RobUnlockIndex int 28"];
  for (let n = 1; n <= 28; n++) lines.push(`set Rob${n}Level int 1`);
  lines.push("start", "wait 3", "quit");
  const script = path.join(dir, "crew.scn");
  fs.writeFileSync(script, lines.join("\n") + "\n");
  const save = path.join(dir, "save.sqlite");
  require("child_process").execFileSync(sim, ["--save", save, script], { stdio: "ignore" });
  return fs.readFileSync(save);
}

// Where the canvas lies on the page (CSS pixels), its own size, and whether rows and
// columns of its pixels hold anything but black (the 2D canvas can be read back).
const canvasFacts = page => page.evaluate(() => {
  const c = document.getElementById("canvas");
  const b = c.getBoundingClientRect();
  const g = window.Module && Module.qrnCanvas2d;
  const lit = (x, y, w, h) => {
    if (!g) return null;
    const d = g.getImageData(x, y, w, h).data;
    for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 0) return true;
    return false;
  };
  return { left: b.left, top: b.top, width: b.width, height: b.height, pixelWidth: c.width,
           pixelHeight: c.height, canvas2d: !!g,
           topRows: lit(0, 0, c.width, 4), bottomRows: lit(0, c.height - 4, c.width, 4),
           leftColumn: lit(0, 0, 4, c.height), middleColumn: lit(c.width / 2 - 2, 0, 4, c.height) };
});

// Touch to the end of the game frame that counted it (and drew its coin): the page's
// touch event to the first animation frame after the game's that sees the new count.
async function touchLatency(page, taps) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height * 0.33 };
  });
  const ms = [];
  for (let i = 0; i < taps; i++) {
    await page.evaluate(() => {
      window.qrnLatency = new Promise(resolve => {
        const count = () => Number(Module.ccall("qrn_web_saved", "string", ["string"], ["TouchCount"]));
        const before = count();
        window.addEventListener("touchstart", () => {
          const at = performance.now();
          const poll = () => (count() !== before ? resolve(performance.now() - at) : requestAnimationFrame(poll));
          requestAnimationFrame(poll);
        }, { once: true, capture: true });
      });
    });
    await page.touchscreen.tap(r.x, r.y);
    ms.push(await page.evaluate(() => Promise.race([window.qrnLatency, new Promise(r => setTimeout(() => r(-1), 2000))])));
    await sleep(150);
  }
  const good = ms.filter(v => v >= 0).sort((a, b) => a - b);
  return { taps, counted: good.length, medianMs: good[Math.floor(good.length / 2)], maxMs: good[good.length - 1] };
}

// The settings of a portable save file, by key ("type value").
const settingsOf = text => Object.fromEntries(text.split("\n").filter(l => l.startsWith("setting "))
  .map(l => l.split(" ")).map(f => [f[1], f[2] + " " + f[3]]));

// The desktop's export of `save` imported through the page's menu into a game of its own,
// a damaged one refused, and the save exported back.
async function saveMoves(context, url, qrn, save, dir, out) {
  const desktop = path.join(dir, "desktop.qrnsave");
  require("child_process").execFileSync(qrn, ["--save", save, "--export-save", desktop], { stdio: "ignore" });
  const bytes = fs.readFileSync(desktop, "utf8");
  const damaged = path.join(dir, "damaged.qrnsave");
  fs.writeFileSync(damaged, bytes.replace("setting ", "setting  "));
  let { page } = await open(context, url);
  for (let i = 0; i < 30 && Number(await saved(page, "TouchCount")) === 0; i++) {
    await tap(page, 375, 900);
    await sleep(300);
  }
  const before = Number(await saved(page, "TouchCount"));
  const choose = async file => {
    await page.click("#menu-open");
    const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#menu-import")]);
    await page.evaluate(() => { document.getElementById("message-text").textContent = ""; });
    await chooser.accept([file]);
    await page.waitForFunction(() => getComputedStyle(document.getElementById("message")).display !== "none" &&
                                     document.getElementById("message-text").textContent !== "");
    return page.evaluate(() => document.getElementById("message-text").textContent);
  };
  const refused = await choose(damaged);
  check(/damaged/.test(refused) && Number(await saved(page, "TouchCount")) === before,
        `a damaged save file is refused and changes nothing: "${refused}"`);
  await page.click("#message-ok");
  await page.click("#menu-close");
  const imported = await choose(desktop);
  check(/was imported/.test(imported), `the desktop's save imported: "${imported}"`);
  await Promise.all([page.waitForNavigation(), page.click("#message-ok")]);
  await page.waitForFunction("window.qrnFirstFrameAt !== undefined", { timeout: 20000 });
  const kept = await page.evaluate(() => Module.FS.readdir("/save").filter(n => n.includes(".before-import-")));
  check(Number(await saved(page, "Rob28Level")) === 1 && kept.length === 1,
        `the game starts again on it (robber 28 hired), the replaced save kept as ${kept}`);
  // Exported back at once: every setting as the desktop wrote it.
  await page.click("#menu-open");
  await page.screenshot({ path: path.join(out, "save-menu.png") });
  await page.click("#menu-export");
  const back = await page.evaluate(() => window.qrnExported.text());
  const a = settingsOf(bytes), b = settingsOf(back);
  const differ = [...new Set([...Object.keys(a), ...Object.keys(b)])].filter(k => a[k] !== b[k]);
  check(Object.keys(a).length > 20 && differ.length === 0 && back === bytes,
        `exported back: ${Object.keys(b).length} settings, identical to the desktop's file` +
        (differ.length ? `; differ: ${differ.map(k => `${k} ${a[k]} -> ${b[k]}`).join(", ")}` : "") +
        (differ.length === 0 && back !== bytes ? " (but not byte for byte)" : ""));
  await page.close();
}

const saved = (page, key) => page.evaluate(k => Module.ccall("qrn_web_saved", "string", ["string"], [k]), key);

(async () => {
  // What a phone downloads, gzipped as a server sends it.
  figures.pageGzipBytes = fs.readdirSync(site).filter(f => f !== "sw.in.js")
    .reduce((n, f) => n + require("zlib").gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length, 0);
  check(figures.pageGzipBytes <= 4 * 1024 * 1024, `the page is ${(figures.pageGzipBytes / 1048576).toFixed(2)} MB gzipped`);
  const server = await serve(site, "127.0.0.1", 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "qrn-chromium-"));
  let browser;
  try {
    browser = await launch(profile);
    // A browser without WebAssembly, or without storage, is told so on the page.
    for (const [what, gone] of [["WebAssembly", "WebAssembly"], ["storage", "indexedDB"]]) {
      const p = await browser.newPage();
      await p.evaluateOnNewDocument(name => { Object.defineProperty(window, name, { value: undefined }); }, gone);
      await p.goto(url, { waitUntil: "load" });
      const shown = await p.evaluate(() => getComputedStyle(document.getElementById("message")).display !== "none" &&
                                           document.getElementById("message-text").textContent);
      check(typeof shown === "string" && shown.includes(what === "storage" ? "storage" : "WebAssembly"),
            `without ${what} the page says so: "${shown}"`);
      await p.close();
    }
    // A phone with a notch and a home indicator: the canvas stays inside the safe area.
    // And one held sideways: the game stands upright in the middle. Each in storage of
    // its own, so that no two pages play the same save.
    {
      const inset = { top: 47, bottom: 34, left: 0, right: 0 };
      const context = await browser.createBrowserContext();
      const { page: p } = await open(context, url, PHONE, async p => {
        const cdp = await p.createCDPSession();
        await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: inset });
      });
      await sleep(300);
      const f = await canvasFacts(p);
      check(f.top === inset.top && f.left === 0 && f.width === PHONE.width &&
            f.height === PHONE.height - inset.top - inset.bottom,
            `inside the safe area: canvas at ${f.left},${f.top} ${f.width}x${f.height}`);
      await p.screenshot({ path: path.join(out, "safe-area.png") });
      await context.close();
    }
    {
      const context = await browser.createBrowserContext();
      const sideways = { ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: true };
      const { page: p } = await open(context, url, sideways);
      await sleep(1500);
      const f = await canvasFacts(p);
      check(f.width === sideways.width && f.height === sideways.height && f.middleColumn && !f.leftColumn,
            `held sideways: the game upright in the middle of ${f.width}x${f.height}`);
      await p.screenshot({ path: path.join(out, "sideways.png") });
      await context.close();
    }

    // The game's data that does not arrive is told as a failed download.
    {
      const context = await browser.createBrowserContext();
      const p = await context.newPage();
      await p.setRequestInterception(true);
      p.on("request", r => (r.url().endsWith("/qrn.data") ? r.abort() : r.continue()));
      await p.goto(url, { waitUntil: "load" });
      await p.waitForFunction(() => getComputedStyle(document.getElementById("message")).display !== "none",
                              { timeout: 10000 }).catch(() => {});
      const shown = await p.evaluate(() => document.getElementById("message-text").textContent);
      check(/could not be downloaded/.test(shown), `the data not downloaded: "${shown}"`);
      await context.close();
    }
    // The page's own words are in the game's language.
    {
      const p = await browser.newPage();
      await p.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "languages", { get: () => ["ko-KR", "ko"] });
        Object.defineProperty(window, "WebAssembly", { value: undefined });
      });
      await p.goto(url, { waitUntil: "load" });
      const shown = await p.evaluate(() => [document.documentElement.lang, document.getElementById("message-text").textContent]);
      check(shown[0] === "ko" && /WebAssembly를 실행할 수 없습니다/.test(shown[1]), `in Korean: "${shown[1]}"`);
      await p.close();
    }

    let { page, log, loaded } = await open(browser, url);
    figures.loadToStartMs = loaded;
    // The first frame: the next animation frame after the game started.
    figures.firstFrameAfterDataMs = await page.evaluate(() => new Promise(r =>
      requestAnimationFrame(() => r(performance.now() - window.qrnDataLoadedAt))));
    check(figures.firstFrameAfterDataMs <= 1000, `first frame ${figures.firstFrameAfterDataMs.toFixed(0)} ms after the data`);

    // The logo, the story (tap once it has risen) and the title's tap: tapped until a tap
    // on the street counts, however fast this machine runs the intro.
    let before = 0;
    for (let i = 0; i < 40 && before === 0; i++) {
      await tap(page, 375, 900);
      await sleep(500);
      before = Number(await saved(page, "TouchCount"));
    }
    check(before > 0, "through the intro and the title to the street");
    for (let i = 0; i < 20; i++) await tap(page, 375, 900);
    await sleep(800);
    const touches = Number(await saved(page, "TouchCount"));
    check(touches - before === 20, `20 taps on the street counted (${before} -> ${touches})`);
    const gold = Number(await saved(page, "Gold"));
    check(gold > 0, `gold earned by tapping: ${gold}`);
    await page.screenshot({ path: path.join(out, "game.png") });
    // The whole screen: no bars above or below on a 19.5:9 phone.
    const full = await canvasFacts(page);
    figures.phoneCanvas = full;
    // At 780 device pixels across the design's 750 the frame is drawn at 1 and the page
    // stretches it: the canvas holds 750 x 1623.
    check(full.left === 0 && full.top === 0 && full.width === PHONE.width && full.height === PHONE.height &&
          full.pixelWidth === DESIGN.w && Math.abs(full.pixelHeight - Math.ceil(PHONE.height * DESIGN.w / PHONE.width)) <= 1,
          `the canvas fills the ${PHONE.width}x${PHONE.height} screen (its pixels ${full.pixelWidth}x${full.pixelHeight})`);
    check(full.canvas2d && full.topRows && full.bottomRows,
          "software WebGL: frames on a 2D canvas, drawn to its top and bottom rows (no bars)");
    // Installable: the service worker holds the files, and Chromium finds nothing missing.
    const worker = await page.evaluate(() => navigator.serviceWorker.ready.then(r => !!r.active));
    const cdp = await page.createCDPSession();
    const installable = await cdp.send("Page.getInstallabilityErrors");
    const manifest = await cdp.send("Page.getAppManifest");
    figures.installabilityErrors = installable.installabilityErrors;
    check(worker && installable.installabilityErrors.length === 0 && manifest.errors.length === 0,
          "installable: a service worker, the manifest read without errors, no installability errors" +
          (installable.installabilityErrors.length ? ": " + JSON.stringify(installable.installabilityErrors) : "") +
          (manifest.errors.length ? " " + JSON.stringify(manifest.errors) : ""));
    figures.touchToFrame = await touchLatency(page, 15);
    check(figures.touchToFrame.counted === 15 && figures.touchToFrame.medianMs < 50,
          `touch to the frame with its coin: median ${figures.touchToFrame.medianMs.toFixed(1)} ms, ` +
          `at most ${figures.touchToFrame.maxMs.toFixed(1)} ms`);

    // A panel, then the browser's back closes it: the street pays again in full.
    await tap(page, 60, 40);
    await sleep(500);
    await page.screenshot({ path: path.join(out, "panel.png") });
    // The game saves its leaving time on each back press.
    const endBefore = Number(await saved(page, "EndTime"));
    await sleep(1100);
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await sleep(600);
    check(await page.evaluate(() => location.pathname === "/" && document.getElementById("canvas") !== null),
          "the browser's back stays on the page");
    const endAfter = Number(await saved(page, "EndTime"));
    check(endAfter > endBefore, `the browser's back reached the game as its back key (EndTime ${endBefore} -> ${endAfter})`);
    await page.screenshot({ path: path.join(out, "after-back.png") });

    figures.street = await measure(page, 2000);
    // What goes to IndexedDB every few seconds: the journal is emptied into the save.
    figures.saveFolderBytes = await page.evaluate(() => Object.fromEntries(
      Module.FS.readdir("/save").filter(n => n[0] !== ".").map(n => [n, Module.FS.stat("/save/" + n).size])));
    check((figures.saveFolderBytes["save.sqlite-wal"] || 0) < 64 * 1024,
          `the save's journal stays small: ${figures.saveFolderBytes["save.sqlite-wal"] || 0} bytes`);

    // Taps just before the tab is hidden, then the browser closed at once: what the
    // leaving steps saved must be in IndexedDB already, not only the last periodic copy.
    // The back closes the quit prompt the first back opened.
    await page.goBack({ timeout: 2000 }).catch(() => {});
    await sleep(300);
    const goldBefore = Number(await saved(page, "Gold"));
    for (let i = 0; i < 10; i++) await tap(page, 375, 900);
    const goldAtHide = await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      return Number(Module.ccall("qrn_web_saved", "string", ["string"], ["Gold"]));
    });
    check(goldAtHide > goldBefore, `the taps before hiding are saved on hiding: gold ${goldBefore} -> ${goldAtHide}`);
    await browser.close();
    browser = null;

    // The second visit with no network at all: the server is gone.
    const port = server.address().port;
    server.closeAllConnections();
    await new Promise(r => server.close(r));
    browser = await launch(profile);
    ({ page, log } = await open(browser, url));
    await sleep(500);
    const goldBack = Number(await saved(page, "Gold"));
    check(goldBack === goldAtHide, `with no network the game starts and its save is back: gold ${goldAtHide} -> ${goldBack}`);
    // The title, then the safe box's report of the time away (its OK), then the street.
    for (let i = 0; i < 30 && Number(await saved(page, "Gold")) === goldBack; i++) {
      await tap(page, 375, i % 3 ? 900 : 745);
      await sleep(300);
    }
    const goldOffline = Number(await saved(page, "Gold"));
    await page.screenshot({ path: path.join(out, "offline.png") });
    check(goldOffline > goldBack, `and plays: gold ${goldBack} -> ${goldOffline}`);
    await new Promise(r => server.listen(port, "127.0.0.1", r));

    // A new version on the server: fetched beside the old one while this one plays, it
    // takes over at the next start; one cache is left, and the save is as it was.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "qrn-next-"));
    fs.cpSync(site, next, { recursive: true });
    fs.appendFileSync(path.join(next, "texts.js"), "window.qrnVersionMark = \"next\";\n");
    require("child_process").execFileSync("bash", [path.join(__dirname, "..", "scripts", "web-site.sh"), next]);
    server.setFolder(next);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then(r => r.update()));
    await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(r => !!r.waiting), { timeout: 30000 });
    // The game is left (hidden, its leaving steps saved) and closed, as a phone closes
    // an app; the next start is the new version's.
    const goldBeforeUpdate = await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      document.dispatchEvent(new Event("visibilitychange"));
      return Number(Module.ccall("qrn_web_saved", "string", ["string"], ["Gold"]));
    });
    await sleep(500);
    await page.close();
    ({ page, log } = await open(browser, url));
    await page.waitForFunction("window.qrnVersionMark === 'next'", { timeout: 5000 }).catch(() => {});
    await sleep(500);
    const caches = await page.evaluate(() => caches.keys());
    const goldAfterUpdate = Number(await saved(page, "Gold"));
    const mark = await page.evaluate(() => window.qrnVersionMark || "the old one");
    check(mark === "next" && caches.length === 1 && goldAfterUpdate === goldBeforeUpdate && goldAfterUpdate >= goldOffline,
          `the new version took over (${mark}): caches ${JSON.stringify(caches)}, gold ${goldBeforeUpdate} -> ${goldAfterUpdate}`);
    server.setFolder(site);
    fs.rmSync(next, { recursive: true, force: true });
    const touchesBack = Number(await saved(page, "TouchCount"));
    check(touchesBack >= touches, `taps kept: ${touchesBack}`);
    const errors = allLog.filter(l => /page error|Aborted|missing (sound|picture)|no caption glyph|the help captions are drawn by the browser/.test(l));
    check(errors.length === 0, "no page errors, no missing pictures, sounds or caption glyphs" + (errors.length ? ": " + errors.join("; ") : ""));
    await browser.close();
    browser = null;

    if (sim) {
      // A fresh profile whose storage holds the crew's save before the page first opens
      // (written from a page of the same origin that is not the game).
      const crewProfile = fs.mkdtempSync(path.join(os.tmpdir(), "qrn-chromium-"));
      const bytes = crewSave(crewProfile);
      browser = await launch(path.join(crewProfile, "profile"));
      const blank = await browser.newPage();
      await blank.goto(url + "no-such-page");
      await blank.evaluate(b64 => new Promise((resolve, reject) => {
        const req = indexedDB.open("qrn", 1);
        req.onupgradeneeded = () => req.result.createObjectStore("files");
        req.onsuccess = () => {
          const tx = req.result.transaction("files", "readwrite");
          tx.objectStore("files").put(Uint8Array.from(atob(b64), c => c.charCodeAt(0)), "save.sqlite");
          tx.oncomplete = () => { req.result.close(); resolve(); };
          tx.onerror = () => reject(tx.error);
        };
        req.onerror = () => reject(req.error);
      }), bytes.toString("base64"));
      await blank.close();
      ({ page, log } = await open(browser, url));
      for (let i = 0; i < 10; i++) { await tap(page, 375, 1000); await sleep(500); }  // the title
      check(Number(await saved(page, "Rob28Level")) === 1, "the desktop's save plays in the browser: robber 28 hired");
      const pid = browser.process().pid;
      const c0 = treeSeconds(pid), f0 = await call(page, "qrn_web_frames");
      figures.crew28 = await measure(page, 4000);
      const c1 = treeSeconds(pid), f1 = await call(page, "qrn_web_frames");
      figures.crew28.chromiumCpuMsPerFrame = (1000 * (c1 - c0)) / (f1 - f0);
      // The frame's work must fit in a 60 Hz frame with room to spare for the browser.
      check(figures.crew28.frameMs < 8, `28 robbers: ${figures.crew28.frameMs.toFixed(2)} ms of processor time a frame, ${figures.crew28.fps.toFixed(1)} frames/s`);
      await page.screenshot({ path: path.join(out, "crew28.png") });
      await page.close();
      if (qrn) {
        const context = await browser.createBrowserContext();
        await saveMoves(context, url, qrn, path.join(crewProfile, "save.sqlite"), crewProfile, out);
        await context.close();
      }
      // The same save drawn through WebGL (SwiftShader), for comparison.
      ({ page, log } = await open(browser, url + "?draw=webgl"));
      for (let i = 0; i < 10; i++) { await tap(page, 375, 1000); await sleep(500); }
      {
        const c0 = treeSeconds(pid), f0 = await call(page, "qrn_web_frames");
        figures.crew28WebGl = await measure(page, 4000);
        const c1 = treeSeconds(pid), f1 = await call(page, "qrn_web_frames");
        figures.crew28WebGl.chromiumCpuMsPerFrame = (1000 * (c1 - c0)) / (f1 - f0);
      }
      await browser.close();
      browser = null;
      if (qrn) {
        figures.crew28Native = await nativeFrame(qrn, path.join(crewProfile, "save.sqlite"),
                                                 PHONE.width * 2, PHONE.height * 2, 4000);
      }
      const n = figures.crew28Native && figures.crew28Native.cpuMsPerFrame;
      check(figures.crew28.chromiumCpuMsPerFrame * 2 < figures.crew28WebGl.chromiumCpuMsPerFrame,
            "a 2D canvas costs chromium less than half of SwiftShader's WebGL");
      console.log(`info  28 robbers, all chromium processes: ${figures.crew28.chromiumCpuMsPerFrame.toFixed(2)} ms ` +
                  `of CPU a frame on a 2D canvas, ${figures.crew28WebGl.chromiumCpuMsPerFrame.toFixed(2)} ms through ` +
                  `WebGL; the desktop game ${n ? n.toFixed(2) + " ms" : "not run"}` +
                  (n ? ` (${(figures.crew28.chromiumCpuMsPerFrame / n).toFixed(1)}x native)` : ""));
      fs.rmSync(crewProfile, { recursive: true, force: true });
    }
  } catch (e) {
    console.log("FAIL  " + (e && e.stack || e));
    failed++;
  } finally {
    if (browser) await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failed) {
    console.log("the page's console:");
    for (const l of pageLog.slice(-40)) console.log("  " + l);
  }
  fs.writeFileSync(path.join(out, "figures.json"), JSON.stringify(figures, null, 2) + "\n");
  console.log("figures: " + JSON.stringify(figures));
  process.exit(failed ? 1 : 0);
})();
