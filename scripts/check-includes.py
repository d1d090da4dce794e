#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that headers count as dependencies: every #include "folder/file" in a target's sources
names a file of the target itself or of a target it may use, that is one it links or one that a
target it may use passes on (its PUBLIC links). Every target sees the whole source tree, so the
compiler alone does not catch a header used across a boundary the link graph does not have.
It also checks that no include runs up the layers: a folder includes headers of its own layer or
of those below it (LAYERS), so that a link added upwards cannot make such an include pass.

Usage: check-includes.py BUILD_FOLDER (configured; CMake writes BUILD_FOLDER/target-graph.txt)
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

# The layers, from the bottom up; a new folder gets its place here.
LAYERS = [
    ["common", "sourcesafe/engine", "resources"],
    ["sourcesafe", "sourcesafe/writer"],
    ["query", "tools"],
    ["results"],
    ["report"],
    ["app", "cli"],
    ["benchmarks", "fuzz", "packaging", "tests"],
]


def layer_of(path):
    """The layer of the folder that holds path (the deepest listed folder), or None."""
    folder = os.path.dirname(path)
    while folder:
        for level, folders in enumerate(LAYERS):
            if folder in folders:
                return level
        folder = os.path.dirname(folder)
    return None


def read_graph(path):
    targets = {}
    with open(path, encoding="utf-8") as graph:
        for line in graph:
            name, folder, sources, links, passed = line.rstrip("\n").split("\t")
            targets[name] = {
                "folder": folder,
                "sources": [source for source in cmake_list(sources) if not source.startswith("$<")],
                "links": cmake_list(links),
                # A static library's private links are listed as $<LINK_ONLY:...>: not passed on.
                "passed": [link for link in cmake_list(passed) if not link.startswith("$<")],
            }
    return targets


def cmake_list(text):
    return [] if text.endswith("-NOTFOUND") or not text else text.split(";")


def usable(targets, name):
    """The target itself, what it links, and what those pass on, transitively."""
    seen = {name}
    pending = [link for link in targets[name]["links"] if link in targets]
    while pending:
        link = pending.pop()
        if link in seen:
            continue
        seen.add(link)
        pending.extend(passed for passed in targets[link]["passed"] if passed in targets)
    return seen


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    targets = read_graph(os.path.join(sys.argv[1], "target-graph.txt"))

    owners = {}
    for name, target in targets.items():
        for source in target["sources"]:
            path = os.path.normpath(os.path.join(target["folder"], source))
            if path.startswith(root + os.sep):
                owners.setdefault(os.path.relpath(path, root), set()).add(name)

    faults = []
    for name, target in sorted(targets.items()):
        allowed = usable(targets, name)
        for source in target["sources"]:
            path = os.path.normpath(os.path.join(target["folder"], source))
            if not path.startswith(root + os.sep) or not os.path.isfile(path):
                continue
            with open(path, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match or not os.path.isfile(os.path.join(root, match.group(1))):
                        continue  # a header beside the source, or one the build generates
                    header = os.path.normpath(match.group(1))
                    source_path = os.path.relpath(path, root)
                    where = f"{source_path}:{number}: {name} includes {header}"
                    source_layer, header_layer = layer_of(source_path), layer_of(header)
                    if source_layer is None or header_layer is None:
                        unplaced = source_path if source_layer is None else header
                        faults.append(f"{where}, but {os.path.dirname(unplaced)} has no place in LAYERS")
                    elif header_layer > source_layer:
                        faults.append(f"{where}, which runs up the layers")
                    if header not in owners:
                        faults.append(f"{where}, which no target lists among its sources")
                    elif not owners[header] & allowed:
                        faults.append(f"{where} of {', '.join(sorted(owners[header]))} without linking it")

    for fault in faults:
        print(fault)
    if faults:
        sys.exit(f"include check: {len(faults)} fault(s): includes that follow no link, or run up the layers")
    print(f"include check: the includes of {len(targets)} targets follow their links and the layers")


if __name__ == "__main__":
    main()
