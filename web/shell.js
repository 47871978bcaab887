// The page around the game: checks the browser, fills the save folder from IndexedDB,
// shows the download, gives the game the whole screen, turns the browser's back into the
// game's, starts sound on the first touch, and copies the save back when asked.
"use strict";
(function () {
  const text = window.qrnText;
  const SAVE_DIR = "/save";
  const canvas = document.getElementById("canvas");
  document.documentElement.lang = window.qrnLanguage;
  document.querySelector("#loading > span").textContent = text("loading");
  document.getElementById("message-ok").textContent = text("ok");
  // ?draw=webgl or ?draw=canvas chooses how frames are drawn (tests compare the two);
  // otherwise the game decides by the GPU.
  const draw = ["webgl", "canvas"].find(d => d === new URLSearchParams(location.search).get("draw")) || "";
  const loading = document.getElementById("loading");
  const bar = document.querySelector("#bar > div");

  function message(title, body) {
    document.getElementById("message-title").textContent = title;
    document.getElementById("message-text").textContent = body;
    document.getElementById("message").style.display = "block";
  }
  document.getElementById("message-ok").onclick = () => {
    document.getElementById("message").style.display = "none";
    canvas.focus();
  };
  function fatal(why) {
    loading.style.display = "none";
    message(text("cannotStart"), why);
    document.getElementById("message-ok").style.display = "none";
  }

  // The whole screen inside the display's safe areas (notch, rounded corners, the home
  // indicator): the game lays a tall screen out as the desktop does and shows a wide one
  // (a phone held sideways) upright in the middle.
  const inset = document.getElementById("safe");
  function layout() {
    const st = getComputedStyle(inset);
    const px = v => Math.max(0, Math.ceil(parseFloat(v) || 0));
    const top = px(st.paddingTop), right = px(st.paddingRight);
    const bottom = px(st.paddingBottom), left = px(st.paddingLeft);
    const w = Math.max(1, Math.floor(window.innerWidth - left - right));
    const h = Math.max(1, Math.floor(window.innerHeight - top - bottom));
    canvas.style.width = w + "px";
    canvas.style.height = h + "px";
    canvas.style.left = left + "px";
    canvas.style.top = top + "px";
    const menu = document.getElementById("menu-open").style;
    menu.top = top + 6 + "px";
    menu.right = right + 6 + "px";
  }
  window.addEventListener("resize", layout);
  layout();

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fatal(text("noWasm"));
    return;
  }
  let idb;
  try { idb = window.indexedDB; } catch (e) { idb = null; }
  if (!idb) {
    fatal(text("noStorage"));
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

  // The game's files are kept by a service worker for starting without a network. A new
  // version it fetched while the last game ran waits: it takes over now, before any file
  // is in use, and the page starts again on it (the save is in IndexedDB, untouched).
  function takeOverUpdate() {
    const sw = navigator.serviceWorker;
    if (!sw || !window.isSecureContext) return Promise.resolve();
    // Once the page's own files are in: the old version stands aside only when it has
    // nothing left to fetch.
    const loaded = new Promise(r => (document.readyState === "complete" ? r() : window.addEventListener("load", r)));
    loaded.then(() => sw.register("sw.js").catch(e => console.warn("service worker: " + e)));
    return sw.getRegistration().then(reg => {
      if (!reg || !reg.waiting || !sw.controller) return;
      return loaded.then(() => new Promise(resolve => {  // the page reloads: nothing after this runs
        sw.addEventListener("controllerchange", () => location.reload());
        reg.waiting.postMessage("take-over");
        // A version that does not take over does not keep the game from starting.
        setTimeout(() => { console.warn("service worker: the new version did not take over"); resolve(); }, 5000);
      }));
    }).catch(() => {});
  }

  takeOverUpdate().then(openDb).then(db => readAll(db).then(files => start(db, files))).catch(e => {
    fatal(text("storageOpen", {why: e && e.message || e}));
  });

  // The save menu: the save as the same portable file the desktop game writes, out and
  // in. The game is paused while it is open; an import starts the game again on the save.
  function saveMenu(copied) {
    const el = id => document.getElementById(id);
    const box = el("menu"), picker = el("menu-file");
    el("menu-title").textContent = text("saveMenu");
    el("menu-text").textContent = text("saveMenuText");
    el("menu-export").textContent = text("exportSave");
    el("menu-import").textContent = text("importSave");
    el("menu-name").textContent = text("pickName");
    el("menu-code").textContent = text("enterCode");
    el("menu-close").textContent = text("close");
    el("menu-open").setAttribute("aria-label", text("saveMenu"));
    el("menu-open").title = text("saveMenu");
    const call = (fn, arg) => Module.ccall(fn, arg === undefined ? null : "string", arg === undefined ? [] : ["string"],
                                           arg === undefined ? [] : [arg]);
    // The game's own answer to the page: [ok, the rest of its words].
    const ask = (what, value) => {
      const r = Module.ccall("qrn_web_ask", "string", ["string", "string"], [what, value]);
      const sp = r.indexOf(" ");
      return [r.slice(0, sp < 0 ? r.length : sp) === "ok", sp < 0 ? "" : r.slice(sp + 1)];
    };
    const counts = r => text("counts", {settings: r[1], rows: r[2]});
    // The engine's reason, in the page's words.
    const reason = why => {
      for (const [key, start] of [["notOurs", "it is not a QRN"], ["cutShort", "it is cut short"],
                                  ["newer", "it was made by a newer"], ["tooLarge", "it is far too large"],
                                  ["damaged", "it is damaged"], ["unreadable", "it cannot be read"]])
        if (why.startsWith(start)) return text(key);
      return why;
    };
    const close = () => {
      box.style.display = "none";
      call("qrn_web_resume");
      canvas.focus();
    };
    el("menu-open").onclick = () => {
      call("qrn_web_pause");
      box.style.display = "block";
    };
    el("menu-close").onclick = close;
    el("menu-export").onclick = () => {
      const file = "/tmp/export.qrnsave";
      const r = call("qrn_web_export", file).split(" ");
      if (r[0] !== "ok") {
        message("QRN", text("exportFailed", {why: r.slice(1).join(" ")}));
        return;
      }
      const blob = new Blob([Module.FS.readFile(file)], {type: "text/plain"});
      Module.FS.unlink(file);
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = "QRN save " + new Date().toISOString().slice(0, 10) + ".qrnsave";
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 10000);
      window.qrnExported = blob;  // for the browser test
      message("QRN", text("exported", {what: counts(r)}));
    };
    el("menu-import").onclick = () => picker.click();
    // The name and the code go to the game as typed; the game keeps the service's rule.
    // Both are shown only as text, never as markup.
    el("menu-name").onclick = () => {
      const typed = window.prompt(text("namePrompt"), ask("name", "")[1]);
      if (typed === null) return;
      const [ok, words] = ask("name", typed);
      message("QRN", ok ? text("nameSet", {name: words}) : text("nameRefused", {why: words}));
    };
    el("menu-code").onclick = () => {
      const typed = window.prompt(text("codePrompt"), "");
      if (typed === null) return;
      const [ok, why] = ask("code", typed);
      if (!ok) {
        message("QRN", text("codeRefused", {why}));
        return;
      }
      close();  // the game asks, and claims the code, while it runs
      message("QRN", text("codeSent"));
      // How it fared, once the service answered (the game starts again on the save taken).
      let tries = 0;
      const watch = setInterval(() => {
        const [, outcome] = ask("linked", "");
        if (outcome === "waiting" && ++tries < 120) return;
        clearInterval(watch);
        if (outcome === "ok") message("QRN", text("linked"));
        else if (outcome !== "waiting") message("QRN", text("notLinked", {why: outcome}));
      }, 1000);
    };
    picker.onchange = () => {
      const f = picker.files && picker.files[0];
      picker.value = "";
      if (!f) return;
      f.arrayBuffer().then(bytes => {
        const file = "/tmp/import.qrnsave";
        Module.FS.writeFile(file, new Uint8Array(bytes));
        const r = call("qrn_web_import", file).split(" ");
        Module.FS.unlink(file);
        if (r[0] !== "ok") {
          message("QRN", text("importFailed", {why: reason(r.slice(1).join(" "))}));
          return;
        }
        box.style.display = "none";
        // The game starts again on the imported save once it is in IndexedDB.
        copied().then(() => {
          message("QRN", text("imported", {what: counts(r)}));
          document.getElementById("message-ok").onclick = () => location.reload();
        });
      }, e => message("QRN", text("importFailed", {why: text("unreadable") + " (" + e + ")"})));
    };
  }

  // What WebGL draws with, unmasked where the browser tells it: the game draws on a 2D
  // canvas where it is a software GPU (SwiftShader, llvmpipe). Asked while the game's files
  // download, so that the game's start does not wait for it.
  function webglRenderer() {
    if (draw) return "";
    try {
      const gl = document.createElement("canvas").getContext("webgl");
      if (!gl) return "";
      const info = gl.getExtension("WEBGL_debug_renderer_info");
      const name = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER));
      const lose = gl.getExtension("WEBGL_lose_context");
      if (lose) lose.loseContext();
      return name;
    } catch (e) {
      return "";
    }
  }

  function start(db, files) {
    let written = {};  // what IndexedDB holds, by name, so unchanged files are not written
    for (const name in files) written[name] = files[name].length;
    let storageWarned = false;
    let saved = Promise.resolve();  // the last copy to IndexedDB, complete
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
      saved = new Promise(resolve => {
        tx.oncomplete = () => { written = present; resolve(); };
        tx.onabort = () => resolve();
      });
      tx.onerror = () => {
        if (!storageWarned) message("QRN", text("saveFailed", {why: tx.error && tx.error.message}));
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
      // The game's files that did not arrive stop the start: said as a failed download.
      onAbort: what => fatal(/fetch|NetworkError|qrn\.(wasm|data)/.test(String(what)) ? text("download")
                                                                                    : text("aborted", {why: what})),
      qrnPersist: persist,
      qrnMessage: message,
      // The game's own messages that the page words: a key of texts.js and a detail.
      qrnPageMessage: (key, why) => (key === "ended" ? message("QRN", text(key)) : fatal(text(key, {why}))),
      qrnDraw: draw,
      qrnStarted: () => {
        loading.style.display = "none";
        document.getElementById("menu-open").style.display = "block";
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

    saveMenu(() => saved);

    const script = document.createElement("script");
    script.src = "qrn.js";
    script.onerror = () => fatal(text("download"));
    // The data package reports a failed download by an error nobody catches.
    window.addEventListener("error", e => {
      if (loading.style.display !== "none" && /NetworkError|qrn\.data/.test(String(e.message))) fatal(text("download"));
    });
    document.body.appendChild(script);
    Module.qrnWebGl = webglRenderer();  // while the game's files download
  }
})();
