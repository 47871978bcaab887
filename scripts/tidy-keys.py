#!/usr/bin/env python3
"""For scripts/tidy.sh: one line per file to read, "DB KEY FILE", where KEY names what
clang-tidy would read for it: its compile command, its own text and that of every header
it includes (as the build last found them), the checks and clang-tidy itself. A file whose
object was never built gets the key "-" (it is always read).

A header that a file starts to include is found through the file or header that includes
it, whose text changed: the key changes with it.

Usage: tidy-keys.py [--extra ARGS] DB:FILE..."""
import hashlib
import json
import os
import shlex
import subprocess
import sys

extra = ""
args = sys.argv[1:]
if args[:1] == ["--extra"]:
    extra, args = args[1], args[2:]

tool = subprocess.run(["clang-tidy", "--version"], capture_output=True, text=True).stdout
with open(".clang-tidy", "rb") as f:
    checks = f.read()

texts = {}


def text_hash(path):
    if path not in texts:
        try:
            with open(path, "rb") as f:
                texts[path] = hashlib.sha256(f.read()).hexdigest()
        except OSError:
            texts[path] = "missing"
    return texts[path]


dbs = {}


def load(db):
    """The compile command and the header list of each file the build `db` compiles."""
    if db in dbs:
        return dbs[db]
    commands = {}
    for e in json.load(open(os.path.join(db, "compile_commands.json"))):
        path = os.path.relpath(os.path.join(e["directory"], e["file"]))
        words = shlex.split(e["command"])
        obj = words[words.index("-o") + 1] if "-o" in words else None
        commands[path] = (e["command"], obj)
    deps = {}
    listing = subprocess.run(["ninja", "-C", db, "-t", "deps"], capture_output=True,
                             text=True).stdout
    obj = None
    for line in listing.splitlines():
        if not line.startswith(" "):
            obj = line.split(":")[0] if "(VALID)" in line else None
            if obj:
                deps[obj] = []
        elif obj and line.strip():
            deps[obj].append(os.path.normpath(os.path.join(db, line.strip())))
    dbs[db] = (commands, deps)
    return dbs[db]


for arg in args:
    db, path = arg.split(":", 1)
    commands, deps = load(db)
    command, obj = commands.get(path, (None, None))
    if command is None or obj not in deps:
        print(db, "-", path)
        continue
    h = hashlib.sha256()
    for part in (tool, checks.decode(), command, extra if db != "build/dev" else ""):
        h.update(part.encode() + b"\0")
    for dep in [path] + deps[obj]:
        h.update(dep.encode() + b"\0" + text_hash(dep).encode() + b"\0")
    print(db, h.hexdigest()[:32], path)
