#!/usr/bin/env python3
"""Compiles sources one by one, syntax only, to prove each includes what it uses.

The builds compile sources in batches (unity), where a file can lean on a header that an
earlier file of its batch included; compiled alone, as `-DZV_UNITY=OFF` compiles it, it
would then fail. Compiling every source alone costs over an hour of processor time, so
this checks the sources whose own text or whose project headers changed since the commit
named in .ci/compiled-alone-at, at which every source compiled alone. Whoever moves that
mark first runs, on the commit the mark will name, either `--all` or this default check:
what it leaves out compiled alone at the old mark and has not changed since.

  python3 scripts/check_alone.py BUILD_DIR           changed sources (the test command)
  python3 scripts/check_alone.py BUILD_DIR --all     every source
  python3 scripts/check_alone.py BUILD_DIR FILE...   the named sources

BUILD_DIR is a folder configured with -DZV_UNITY=OFF -DZV_PCH=OFF (only configured: the
commands come from its compile_commands.json).
"""
import json
import os
import re
import shlex
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MARK = os.path.join(ROOT, ".ci", "compiled-alone-at")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def syntax_only(command):
    """The compile command without its output, checking syntax and meaning only."""
    args = shlex.split(command)
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a != "-c":
            out.append(a)
    return out[:1] + ["-fsyntax-only"] + out[1:]


def project_headers(source, cache):
    """Every project file that source includes, directly or through other project headers.
    Conditional includes count too: the set can only grow, so a check is never skipped."""
    seen = set()
    todo = [source]
    while todo:
        path = todo.pop()
        if path in cache:
            names = cache[path]
        else:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    names = INCLUDE.findall(f.read())
            except OSError:
                names = []
            cache[path] = names
        for name in names:
            for base in (os.path.dirname(path), ROOT):
                candidate = os.path.normpath(os.path.join(base, name))
                if os.path.isfile(candidate):
                    if candidate not in seen:
                        seen.add(candidate)
                        todo.append(candidate)
                    break
    return seen


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], capture_output=True, text=True)


def changed_files():
    """Files changed since the mark, committed or not; None when the mark cannot be used."""
    try:
        with open(MARK, encoding="utf-8") as f:
            mark = next(l.strip() for l in f if l.strip() and not l.startswith("#"))
    except (OSError, StopIteration):
        return None
    if git("cat-file", "-e", mark + "^{commit}").returncode != 0:
        return None  # a shallow clone, or a mark that names no commit here
    names = git("diff", "--name-only", mark).stdout.split()
    names += git("ls-files", "--others", "--exclude-standard").stdout.split()
    return {os.path.normpath(os.path.join(ROOT, n)) for n in names}


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    build = os.path.abspath(argv[1])
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    # Generated sources (resources, moc) belong to the build, not to anyone's includes.
    commands = {os.path.normpath(e["file"]): e for e in entries
                if os.path.normpath(e["file"]).startswith(ROOT + os.sep)
                and not os.path.normpath(e["file"]).startswith(build + os.sep)}
    rest = argv[2:]
    if rest == ["--all"]:
        picked = sorted(commands)
        why = "every source"
    elif rest:
        picked = [os.path.normpath(os.path.abspath(p)) for p in rest]
        why = "the named sources"
    else:
        changed = changed_files()
        if changed is None:
            picked = sorted(commands)
            why = "every source (no usable mark in .ci/compiled-alone-at)"
        else:
            cache = {}
            picked = sorted(s for s in commands
                            if s in changed or project_headers(s, cache) & changed)
            why = "sources changed since the mark"
    missing = [p for p in picked if p not in commands]
    if missing:
        print("not compiled by this build:", *missing, sep="\n  ")
        return 2
    print(f"Compiling {len(picked)} of {len(commands)} sources alone ({why})", flush=True)

    def run(source):
        e = commands[source]
        r = subprocess.run(syntax_only(e["command"]), cwd=e["directory"],
                           capture_output=True, text=True)
        return source, r.returncode, r.stderr

    failed = 0
    jobs = int(os.environ.get("ZV_CHECK_JOBS", os.cpu_count() or 2))
    with ThreadPoolExecutor(max(1, jobs)) as pool:
        for source, code, err in pool.map(run, picked):
            if code != 0:
                failed += 1
                print(f"== {os.path.relpath(source, ROOT)} does not compile on its own:\n{err}",
                      flush=True)
    if failed:
        print(f"{failed} source(s) do not compile on their own: include what they use.")
        return 1
    print("Every source checked compiles on its own.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
