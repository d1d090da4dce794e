#!/usr/bin/env python3
"""Puts the licence line "SPDX-License-Identifier: MIT" at the top of every source file of the
checkout that lacks it: C++ files take it as a // comment on their first line; CMake, shell and
Python files as a # comment, after the #! line of a script. A file that has the line anywhere in
its first lines is left as it is, so running it twice changes nothing.

    add-spdx.py            add the line where it is missing
    add-spdx.py --check    list the sources without it and fail when there is one

The sources are the files git tracks, so that nothing of a build folder is touched."""

import os
import subprocess
import sys

LICENCE = "SPDX-License-Identifier: MIT"
# How far down a file the line may already stand (after a #! line and the like).
LOOK_LINES = 5


def comment_of(path):
    """The comment marker of a source file, or None for a file that is not a source."""
    name = os.path.basename(path)
    if name.endswith((".cpp", ".h")):
        return "//"
    if name == "CMakeLists.txt" or name.endswith((".cmake", ".py", ".sh")):
        return "#"
    # A script without an extension, such as the CI's entry point.
    if "." not in name and os.access(path, os.X_OK):
        with open(path, "rb") as file:
            if file.read(2) == b"#!":
                return "#"
    return None


def has_line(text):
    return any(LICENCE in line for line in text.splitlines()[:LOOK_LINES])


def with_line(text, marker):
    line = f"{marker} {LICENCE}\n"
    if text.startswith("#!"):
        first, _, rest = text.partition("\n")
        return f"{first}\n{line}{rest}"
    return line + text


def sources(root):
    listed = subprocess.run(["git", "-C", root, "ls-files", "-z"], check=True, capture_output=True).stdout
    for relative in listed.decode("utf-8").split("\0"):
        path = os.path.join(root, relative)
        if relative and os.path.isfile(path):
            marker = comment_of(path)
            if marker:
                yield relative, path, marker


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        sys.exit(__doc__)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    missing = []
    for relative, path, marker in sources(root):
        with open(path, encoding="utf-8", newline="") as file:
            text = file.read()
        if has_line(text):
            continue
        missing.append(relative)
        if not check:
            with open(path, "w", encoding="utf-8", newline="") as file:
                file.write(with_line(text, marker))
    if check and missing:
        print("add-spdx: without the licence line (scripts/add-spdx.py adds it):", file=sys.stderr)
        for relative in missing:
            print(f"  {relative}", file=sys.stderr)
        sys.exit(1)
    if not check:
        print(f"add-spdx: added the licence line to {len(missing)} files")


if __name__ == "__main__":
    main()
