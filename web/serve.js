// A static file server for the page: node web/serve.js FOLDER [HOST] [PORT].
// Serves only files inside FOLDER; anything else is 404.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");
const os = require("os");
const zlib = require("zlib");

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm", ".data": "application/octet-stream", ".png": "image/png",
  ".webmanifest": "application/manifest+json; charset=utf-8", ".json": "application/json; charset=utf-8",
};

// Each file's gzip, made once for as long as its bytes stay the same.
const zipped = new Map();
function gzipped(file, data) {
  const kept = zipped.get(file);
  if (kept && kept.raw.equals(data)) return kept.gz;
  const gz = zlib.gzipSync(data, { level: 6 });
  zipped.set(file, { raw: data, gz });
  return gz;
}

// The server's folder can be changed while it runs (server.setFolder), as a new version
// of the page is put in place of the old.
function serve(folder, host, port) {
  let root = fs.realpathSync(folder);
  // A page of its own, so that the browser shows a document of this origin, not an error.
  const notFound = res => {
    res.writeHead(404, {"Content-Type": "text/html; charset=utf-8"});
    res.end("<!doctype html><title>Not found</title><p>Not found</p>");
  };
  const server = http.createServer((req, res) => {
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, "http://x").pathname); } catch (e) { rel = null; }
    if (rel === "/") rel = "/index.html";
    const file = rel && path.resolve(root, "." + rel);
    if (!file || !file.startsWith(root + path.sep)) { notFound(res); return; }
    fs.readFile(file, (err, data) => {
      if (err) { notFound(res); return; }
      const headers = {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
                       "Cache-Control": "no-cache", "Vary": "Accept-Encoding"};
      // Compressed as any web server sends a page (the game is a few megabytes).
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && path.extname(file) !== ".png") {
        data = gzipped(file, data);
        headers["Content-Encoding"] = "gzip";
      }
      res.writeHead(200, headers);
      res.end(data);
    });
  });
  server.setFolder = f => { root = fs.realpathSync(f); };
  return new Promise(resolve => server.listen(port, host, () => resolve(server)));
}

module.exports = { serve };

if (require.main === module) {
  const [folder, host = "127.0.0.1", port = "8080"] = process.argv.slice(2);
  if (!folder) { console.error("usage: node web/serve.js FOLDER [HOST] [PORT]"); process.exit(2); }
  serve(folder, host, Number(port)).then(s => {
    const p = s.address().port;
    const urls = host === "0.0.0.0"
      ? Object.values(os.networkInterfaces()).flat().filter(a => a.family === "IPv4").map(a => a.address)
      : [host];
    for (const a of urls) console.log(`QRN: http://${a}:${p}/`);
    console.log("Ctrl+C stops the server.");
  });
}
