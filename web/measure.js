// Processor time as Linux counts it, for the browser test: a process and everything it
// started (all of chromium's processes), and the desktop game run under a virtual X server
// beside the browser, for the same save in the same run.
"use strict";
const fs = require("fs");
const path = require("path");
const { spawn, execFileSync } = require("child_process");

const TICK = 100;  // USER_HZ: /proc counts processor time in hundredths of a second
const sleep = ms => new Promise(r => setTimeout(r, ms));

function stat(pid) {
  try {
    const s = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
    const f = s.slice(s.lastIndexOf(")") + 2).split(" ");  // fields from the state on
    return { ppid: Number(f[1]), ticks: Number(f[11]) + Number(f[12]) };
  } catch (e) {
    return null;
  }
}

// Seconds of processor time of `root` and all its descendants now alive.
function treeSeconds(root) {
  const children = {};
  let ticks = 0;
  const all = {};
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    const s = stat(name);
    if (!s) continue;
    all[name] = s;
    (children[s.ppid] = children[s.ppid] || []).push(name);
  }
  const todo = [String(root)];
  while (todo.length) {
    const p = todo.pop();
    if (all[p]) ticks += all[p].ticks;
    for (const c of children[p] || []) todo.push(c);
  }
  return ticks / TICK;
}

// The desktop game on a virtual screen of `width` x `height` with the save at `save`,
// through the title by clicks, then its processor time per frame over `ms` (its frames
// are paced at 60 a second). Null when the game or the X server cannot run here.
async function nativeFrame(qrn, save, width, height, ms) {
  if (!fs.existsSync(qrn)) return null;
  const home = fs.mkdtempSync(path.join(require("os").tmpdir(), "qrn-native-"));
  let display = 90 + Math.floor(Math.random() * 100);
  while (fs.existsSync(`/tmp/.X11-unix/X${display}`)) display++;
  const x = spawn("Xvfb", [`:${display}`, "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"],
                  { stdio: "ignore" });
  // The window as big as the screen, as the page's canvas is, by the place the game keeps.
  fs.mkdirSync(path.join(home, "QRN", "qrn"), { recursive: true });
  fs.writeFileSync(path.join(home, "QRN", "qrn", "window.txt"), `0 0 ${width} ${height}\n`);
  const env = { ...process.env, DISPLAY: `:${display}`, HOME: home, XDG_DATA_HOME: home,
                SDL_AUDIODRIVER: "dummy" };
  let game = null;
  try {
    for (let i = 0; i < 50 && !fs.existsSync(`/tmp/.X11-unix/X${display}`); i++) await sleep(100);
    game = spawn(qrn, ["--save", save, "--mute"], { env, stdio: "ignore" });
    await sleep(2500);
    // The title's tap, wherever the window lies.
    for (let i = 0; i < 8; i++) {
      try {
        execFileSync("xdotool", ["mousemove", String(width / 2), String(Math.round(height * 0.4)), "click", "1"],
                     { env, stdio: "ignore" });
      } catch (e) { /* the window may not be up yet */ }
      await sleep(400);
    }
    await sleep(1500);
    const t0 = Date.now(), c0 = treeSeconds(game.pid);
    await sleep(ms);
    const c1 = treeSeconds(game.pid), t1 = Date.now();
    const frames = ((t1 - t0) / 1000) * 60;
    return { cpuMsPerFrame: (1000 * (c1 - c0)) / frames, seconds: (t1 - t0) / 1000 };
  } finally {
    if (game) game.kill("SIGTERM");
    await sleep(500);
    x.kill("SIGTERM");
    fs.rmSync(home, { recursive: true, force: true });
  }
}

module.exports = { treeSeconds, nativeFrame, sleep };
