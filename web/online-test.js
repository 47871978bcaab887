// Online play in the browser build, in headless chromium on an emulated phone, with the
// page served by a qrn-server of its own on loopback: nothing goes to the service while
// online play is off or before the player's yes; the ETC row's switch asks, naming the
// page's own address, and after the yes the page's fetch makes the player's account and
// uploads the save, which the service's board then ranks. The page menu's name reaches the
// board (shown as text, never markup), and its transfer code joins another player.
//
//   node web/online-test.js SITE SERVER OUT     (scripts/web-test.sh runs it)
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn } = require("child_process");
const puppeteer = require("puppeteer-core");

const [site, server, out] = process.argv.slice(2);
if (!site || !server || !out) { console.error("usage: node web/online-test.js SITE SERVER OUT"); process.exit(2); }
fs.mkdirSync(out, { recursive: true });
const CHROMIUM = process.env.QRN_CHROMIUM || "/usr/bin/chromium";
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESIGN = { w: 750, h: 1334 };
const sleep = ms => new Promise(r => setTimeout(r, ms));
let failed = 0;
function check(ok, what) {
  console.log((ok ? "ok    " : "FAIL  ") + what);
  if (!ok) failed++;
}

// The service on a free port; resolves with its address once it serves.
function startService(dir) {
  return new Promise((resolve, reject) => {
    const p = spawn(server, ["--database", "sqlite:" + path.join(dir, "service.sqlite"),
      "--listen", "127.0.0.1:0", "--static", site], { stdio: ["ignore", "ignore", "pipe"] });
    let text = "";
    p.stderr.on("data", d => {
      text += d;
      const m = text.match(/serving on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (m) resolve({ proc: p, url: m[1] });
    });
    p.on("exit", c => reject(new Error("qrn-server ended (" + c + "): " + text)));
  });
}

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "qrn-online-web-"));
  const service = await startService(dir);
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true,
    userDataDir: path.join(dir, "profile"), args: ["--no-sandbox"] });
  try {
    const page = await browser.newPage();
    const calls = [];
    page.on("request", r => { if (r.url().includes("/v1/")) calls.push(r.method() + " " + new URL(r.url()).pathname); });
    await page.emulate({ viewport: PHONE, userAgent:
      "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36" });
    await page.goto(service.url + "/", { waitUntil: "load" });
    await page.waitForFunction("window.qrnFirstFrameAt !== undefined", { timeout: 20000 });
    // A tap at design coordinates (y up from the bottom), the phone's canvas being tall.
    const at = async (x, y) => {
      const r = await page.evaluate(() => {
        const b = document.getElementById("canvas").getBoundingClientRect();
        return { left: b.left, top: b.top, width: b.width, height: b.height };
      });
      const k = r.width / DESIGN.w;
      return [r.left + x * k, r.top + r.height - y * k];
    };
    const tap = async (x, y) => { const [cx, cy] = await at(x, y); await page.touchscreen.tap(cx, cy); await sleep(80); };

    // The logo, the story and the title, then the street for a while.
    for (let i = 0; i < 12; i++) { await tap(375, 1000); await sleep(500); }
    await sleep(3000);
    check(calls.length === 0, "nothing sent while online play is off (" + calls.length + " calls)");

    // The ETC tab, the list dragged to its end, the online row's switch.
    await tap(468, 39);
    await sleep(1000);
    const [sx, sy] = await at(375, 200), [, ey] = await at(375, 700);
    await page.touchscreen.touchStart(sx, sy);
    for (let i = 1; i <= 10; i++) { await page.touchscreen.touchMove(sx, sy + (ey - sy) * i / 10); await sleep(30); }
    await page.touchscreen.touchEnd();
    await sleep(1500);
    await tap(195, 329);
    await sleep(2500);
    await page.screenshot({ path: path.join(out, "online-ask.png") });
    check(calls.length === 0, "nothing sent while the game asks");

    await tap(538, 748);  // yes
    for (let i = 0; i < 50 && !calls.some(c => c.startsWith("PUT /v1/save")); i++) await sleep(200);
    await sleep(1000);
    await page.screenshot({ path: path.join(out, "online-on.png") });
    check(calls[0] === "POST /v1/players", "the page's fetch makes the account first (" + calls.join(", ") + ")");
    check(calls.includes("PUT /v1/save"), "the save goes up");
    const board = await (await fetch(service.url + "/v1/boards/1")).json();
    check(board.top && board.top.length === 1, "the service ranks the browser's save on its board");

    // The page menu's name, typed in the page's prompt, shown as text and sent by the game.
    const answers = [];
    page.on("dialog", d => d.accept(answers.shift() || ""));
    const NAME = "<b>Web</b> & Kim";
    answers.push(NAME);
    await page.click("#menu-open");
    await page.click("#menu-name");
    await sleep(300);
    const shown = await page.evaluate(() => ({
      text: document.getElementById("message-text").textContent,
      markup: document.querySelector("#message-text b") !== null,
    }));
    check(shown.text.includes(NAME) && !shown.markup, "the page shows the name as text (" + shown.text + ")");
    await page.click("#message-ok");
    await page.click("#menu-close");
    for (let i = 0; i < 30 && !calls.includes("PUT /v1/me/name"); i++) await sleep(200);
    await sleep(500);
    const named = await (await fetch(service.url + "/v1/boards/1")).json();
    check(named.top && named.top[0] && named.top[0].name === NAME, "the world board shows the name (" +
          JSON.stringify(named.top) + ")");
    answers.push("x".repeat(21));
    await page.click("#menu-open");
    await page.click("#menu-name");
    await sleep(300);
    const refused = await page.evaluate(() => document.getElementById("message-text").textContent);
    check(refused.includes("20"), "a name the service would refuse is told at once (" + refused + ")");
    await page.click("#message-ok");

    // A transfer code from another player, typed in the page menu: the page's fetch claims
    // it and the save comes down (the other player's first save is this one, sent up).
    const other = await (await fetch(service.url + "/v1/players", { method: "POST" })).json();
    const code = (await (await fetch(service.url + "/v1/transfer", { method: "POST",
      headers: { Authorization: "Bearer " + other.device + "." + other.token } })).json()).code;
    answers.push(code);
    const before = calls.length;
    await page.click("#menu-code");
    for (let i = 0; i < 50 && !calls.slice(before).includes("GET /v1/save"); i++) await sleep(200);
    await sleep(1500);
    await page.screenshot({ path: path.join(out, "online-linked.png") });
    const after = calls.slice(before);
    check(after[0] === "POST /v1/transfer/claim" && after.includes("GET /v1/save"),
          "the code is claimed and the save asked for (" + after.join(", ") + ")");
    check(after.includes("PUT /v1/me/name"), "the name goes to the player joined");
    const linked = await page.evaluate(() => document.getElementById("message-text").textContent);
    check(/plays the game/.test(linked), "the page tells how the code fared (" + linked + ")");
  } finally {
    await browser.close();
    service.proc.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(failed ? failed + " online check(s) failed" : "online: all checks passed");
  process.exit(failed ? 1 : 0);
})().catch(e => { console.error(e); process.exit(1); });
