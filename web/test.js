// The browser build in Debian's chromium, headless, on an emulated phone: load, first
// frame, through the intro and title, taps on the street for gold, a panel opened and
// closed with the browser's back, the tab hidden, the browser closed, relaunched on the
// same profile, and the save read back.
//
// Then, with the desktop build's sim given, a save it made with the whole crew hired is
// put in a fresh profile's storage and played: the frame rate and the frames' processor
// time with 28 robbers walking.
//
//   node web/test.js SITE OUT [SIM]     (scripts/web-test.sh builds SITE and runs this)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("./serve.js");

const [site, out, sim] = process.argv.slice(2);
if (!site || !out) { console.error("usage: node web/test.js SITE OUT [SIM]"); process.exit(2); }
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
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--disable-gpu-sandbox"],
  });
}

async function open(browser, url) {
  const page = await browser.newPage();
  const log = pageLog = [];
  page.on("console", m => { log.push(m.text()); allLog.push(m.text()); });
  page.on("pageerror", e => { log.push("page error: " + e.message); allLog.push("page error: " + e.message); });
  await page.emulate({ viewport: PHONE, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36" });
  const t0 = Date.now();
  await page.goto(url, { waitUntil: "load" });
  await page.waitForFunction("window.qrnFirstFrameAt !== undefined", { timeout: 20000 });
  const loaded = Date.now() - t0;
  return { page, log, loaded };
}

// A tap at design coordinates (y up, as the game counts them) with a finger.
async function tap(page, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById("canvas").getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const cx = r.left + (x / DESIGN.w) * r.width;
  const cy = r.top + (1 - y / DESIGN.h) * r.height;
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

const saved = (page, key) => page.evaluate(k => Module.ccall("qrn_web_saved", "string", ["string"], [k]), key);

(async () => {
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

    browser = await launch(profile);
    ({ page, log } = await open(browser, url));
    await sleep(500);
    const goldBack = Number(await saved(page, "Gold"));
    check(goldBack === goldAtHide, `the save came back after closing the browser: gold ${goldAtHide} -> ${goldBack}`);
    const touchesBack = Number(await saved(page, "TouchCount"));
    check(touchesBack >= touches, `taps kept: ${touchesBack}`);
    const errors = allLog.filter(l => /page error|Aborted|missing (sound|picture)/.test(l));
    check(errors.length === 0, "no page errors, no missing pictures or sounds" + (errors.length ? ": " + errors.join("; ") : ""));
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
      figures.crew28 = await measure(page, 4000);
      // The frame's work must fit in a 60 Hz frame with room to spare for the browser.
      check(figures.crew28.frameMs < 8, `28 robbers: ${figures.crew28.frameMs.toFixed(2)} ms of processor time a frame, ${figures.crew28.fps.toFixed(1)} frames/s`);
      await page.screenshot({ path: path.join(out, "crew28.png") });
      await browser.close();
      browser = null;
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
