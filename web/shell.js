// The page around the game: checks the browser, fills the save folder from IndexedDB,
// shows the download, keeps the canvas upright and crisp, turns the browser's back into
// the game's, starts sound on the first touch, and copies the save back when asked.
"use strict";
(function () {
  const DESIGN_W = 750, DESIGN_H = 1334;
  const SAVE_DIR = "/save";
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");

  function message(title, text) {
    document.getElementById("message-title").textContent = title;
    document.getElementById("message-text").textContent = text;
    document.getElementById("message").style.display = "block";
  }
  document.getElementById("message-ok").onclick = () => {
    document.getElementById("message").style.display = "none";
    canvas.focus();
  };
  function fatal(text) {
    loading.style.display = "none";
    message("QRN cannot start", text);
    document.getElementById("message-ok").style.display = "none";
  }

  // Upright, as big as fits; a whole number of device pixels per design pixel where the
  // screen has room for one, else the largest that fits (drawn sharp, stretched smooth).
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const vw = window.innerWidth, vh = window.innerHeight;
    let scale = Math.min(vw / DESIGN_W, vh / DESIGN_H);
    const whole = Math.floor(scale * dpr);
    if (whole >= 1 && whole / dpr >= scale * 0.9) scale = whole / dpr;
    const w = Math.max(1, Math.round(DESIGN_W * scale)), h = Math.max(1, Math.round(DESIGN_H * scale));
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.left = Math.floor((vw - w) / 2) + "px";
    canvas.style.top = Math.floor((vh - h) / 2) + "px";
  }
  window.addEventListener("resize", layout);
  layout();

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fatal("This browser cannot run WebAssembly. Open the game in a current Chrome, Firefox or Safari.");
    return;
  }
  let idb;
  try { idb = window.indexedDB; } catch (e) { idb = null; }
  if (!idb) {
    fatal("This browser keeps no storage for this page (private mode, or storage turned off), " +
          "so the game could not be saved. Allow site data, or leave private mode, and reload.");
    return;
  }

  // The save folder lives in one object store: one record per file, its bytes whole.
  function openDb() {
    return new Promise((resolve, reject) => {
      const req = idb.open("qrn", 1);
      req.onupgradeneeded = () => req.result.createObjectStore("files");
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
      req.onblocked = () => reject(new Error("the save is open in another tab"));
    });
  }
  function readAll(db) {
    return new Promise((resolve, reject) => {
      const files = {};
      const tx = db.transaction("files", "readonly");
      const req = tx.objectStore("files").openCursor();
      req.onsuccess = () => {
        const c = req.result;
        if (!c) return;
        files[c.key] = c.value;
        c.continue();
      };
      tx.oncomplete = () => resolve(files);
      tx.onerror = () => reject(tx.error);
    });
  }

  openDb().then(db => readAll(db).then(files => start(db, files))).catch(e => {
    fatal("The game's storage could not be opened (" + (e && e.message || e) + "). " +
          "Allow site data for this page and reload.");
  });

  function start(db, files) {
    let written = {};  // what IndexedDB holds, by name, so unchanged files are not written
    for (const name in files) written[name] = files[name].length;
    let storageWarned = false;
    // Called by the game: the folder's files go to IndexedDB in one transaction, begun
    // before this returns, so it completes even when the page is going away.
    function persist(dir) {
      let names;
      try { names = Module.FS.readdir(dir); } catch (e) { return; }
      const tx = db.transaction("files", "readwrite");
      const store = tx.objectStore("files");
      const present = {};
      for (const n of names) {
        if (n === "." || n === ".." || n.endsWith("-shm")) continue;  // -shm is rebuilt
        const data = Module.FS.readFile(dir + "/" + n);
        present[n] = true;
        store.put(data, n);
      }
      for (const n in written) if (!present[n]) store.delete(n);
      tx.oncomplete = () => { written = present; };
      tx.onerror = () => {
        if (!storageWarned) message("QRN", "The game could not be saved in this browser's storage (" +
                                   (tx.error && tx.error.message) + "). It will keep trying.");
        storageWarned = true;
      };
    }

    var Module = window.Module = {
      canvas: canvas,
      preRun: [() => {
        Module.FS.mkdir(SAVE_DIR);
        for (const name in files) Module.FS.writeFile(SAVE_DIR + "/" + name, files[name]);
      }],
      setStatus: text => {
        const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
        if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])).toFixed(1) + "%";
      },
      monitorRunDependencies: left => {
        if (left !== 0) return;
        bar.style.width = "100%";
        window.qrnDataLoadedAt = performance.now();
      },
      print: text => console.log(text),
      printErr: text => console.warn(text),
      onAbort: what => fatal("The game stopped unexpectedly (" + what + "). Reload the page; " +
                             "the last save is kept."),
      qrnPersist: persist,
      qrnMessage: message,
      qrnStarted: () => {
        loading.style.display = "none";
        canvas.focus();
        window.qrnFirstFrameAt = performance.now();
      },
    };

    // The browser's back is the phone's back key: one history step is kept in hand, and
    // each back press takes it and puts it back.
    history.pushState({qrn: 1}, "");
    window.addEventListener("popstate", () => {
      history.pushState({qrn: 1}, "");
      window.dispatchEvent(new Event("qrnback"));
    });

    // Browsers start sound only from a touch or a key.
    const wake = () => {
      const sdl = Module.SDL2;
      if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    };
    for (const ev of ["pointerdown", "touchend", "keydown"]) window.addEventListener(ev, wake, true);

    const script = document.createElement("script");
    script.src = "qrn.js";
    script.onerror = () => fatal("The game's files could not be downloaded. Check the connection and reload.");
    document.body.appendChild(script);
  }
})();
