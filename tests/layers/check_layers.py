#!/usr/bin/env python3
"""Fails when a source includes a header of a layer above its own, or when game code reaches the
system (SDL, codecs, files, threads, the clock, stderr) past the framework.

    check_layers.py ROOT          check the tree at ROOT
Exit status 0 when clean; 1 with one line per violation otherwise.
"""
import os
import re
import sys

# Lower layers first. A file may include its own layer and the ones before it.
LAYERS = ["framework", "res", "model", "ui", "boards", "investigation", "app"]
GAME_LAYERS = LAYERS[1:]
SOURCE = re.compile(r"\.(h|hpp|cpp|cc)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# System headers only the framework may include, and the part of it that may.
SYSTEM_HEADERS = [
    (re.compile(r"^SDL"), "framework/backend/sdl/", "SDL"),
    (re.compile(r"^(png|jpeglib|jerror|zlib|ft2build|freetype/)"), "framework/", "an image, zip or font library"),
    (re.compile(r"^(tremor/|vorbis)"), "framework/", "the Ogg decoder"),
    (re.compile(r"^libxml/"), "framework/", "libxml2"),
    (re.compile(r"^boost/"), "framework/", "Boost"),
    (re.compile(r"^(thread|filesystem|fstream|chrono)$"), "framework/", "threads, files or the clock"),
]
# Calls that game code makes through the framework instead.
GAME_CALLS = [
    (re.compile(r"\bstd::thread\b|\bpthread_create\b"), "a thread (use the framework's worker)"),
    (re.compile(r"\b(stderr|std::cerr|std::clog)\b"), "the error stream (use the framework's log)"),
    (re.compile(r"\b(fopen|std::ofstream|std::ifstream|std::fstream)\b"), "a file (use framework/app/Paths)"),
    (re.compile(r"\bstd::chrono::\w+_clock\b|\bclock_gettime\b"), "the clock (use GetTickCount)"),
]


def layer_of(rel):
    top = rel.split("/", 1)[0]
    return top if top in LAYERS else None


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return "\n".join(re.sub(r"//.*$", "", line) for line in text.split("\n"))


def check_file(root, rel):
    problems = []
    layer = layer_of(rel)
    rank = LAYERS.index(layer)
    with open(os.path.join(root, rel), encoding="latin-1") as f:
        text = f.read()
    for number, line in enumerate(text.split("\n"), 1):
        m = INCLUDE.match(line)
        if not m:
            continue
        name = m.group(2)
        target = layer_of(name)
        if m.group(1) == '"' and target is not None and LAYERS.index(target) > rank:
            problems.append(f"{rel}:{number}: {layer}/ includes {name}, a header of the higher layer {target}/")
        for pattern, allowed, what in SYSTEM_HEADERS:
            if pattern.match(name) and not rel.startswith(allowed):
                problems.append(f"{rel}:{number}: includes <{name}>: only {allowed} may use {what}")
    if layer in GAME_LAYERS:
        for number, line in enumerate(strip_comments(text).split("\n"), 1):
            for pattern, what in GAME_CALLS:
                if pattern.search(line):
                    problems.append(f"{rel}:{number}: game code reaches {what}")
    return problems


def check_tree(root):
    problems = []
    for layer in LAYERS:
        base = os.path.join(root, layer)
        for folder, _, files in os.walk(base):
            for name in sorted(files):
                if SOURCE.search(name):
                    rel = os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")
                    problems.extend(check_file(root, rel))
    return problems


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    problems = check_tree(argv[1])
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layer violation(s)")
        return 1
    print("layers: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
