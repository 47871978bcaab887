#!/usr/bin/env bash
# Finishes the page's folder: the service worker, named by the hash of every file it keeps,
# so that each build is a version of its own.
#
#   bash scripts/web-site.sh SITE [TEMPLATE]     (TEMPLATE: web/sw.js)
set -euo pipefail
SITE=${1:?usage: web-site.sh SITE [TEMPLATE]}
TEMPLATE=$(realpath "${2:-$(dirname "$0")/../web/sw.js}")
cd "$SITE"
files=(index.html texts.js shell.js qrn.js qrn.wasm qrn.data manifest.webmanifest
       icon-32.png icon-180.png icon-192.png icon-512.png maskable-192.png maskable-512.png)
for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "web-site: $SITE/$f is missing" >&2; exit 1; }
done
version=$(cat "${files[@]}" | sha256sum | cut -c1-16)
list="\"./\""
for f in "${files[@]}"; do list+=", \"$f\""; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$TEMPLATE" >sw.js.part
mv sw.js.part sw.js
