#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Reads a database written by the project's own writer with an independent reader of the
format, py-vss, and with quillmark-dump, and fails where the two read it differently.

The reader lives outside the tree: PYVSS_SRC names an unmodified copy of py-vss, and the peer
folder (../shared/peer) holds dump_pyvss.py, which dumps a database with it, and cmp.py, which
lines that dump up with a `quillmark-dump --hashes` document. Without either the check skips.

Usage: peer-check.py --writer QM_WRITE_DATABASE --dump QUILLMARK_DUMP --peer PEER_FOLDER
                     --encoding CP --name NAME -- WRITER_ARGUMENTS...
The database is written with `QM_WRITE_DATABASE WRITER_ARGUMENTS... FOLDER` into a temporary
folder. Exit status: 0 the readers agree, 1 they disagree or a step failed, 77 skipped.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

SKIPPED = 77
PROBLEM_CLASS = re.compile(r"^  \[(\d+)\] (.*)$")
EXAMPLE_INDENT = " " * 8
# Enough for cmp.py to list every disagreement rather than a few examples of each.
ALL_EXAMPLES = "1000000"


class CheckFailed(Exception):
    pass


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--writer", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--peer", required=True)
    parser.add_argument("--encoding", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("writer_arguments", nargs="+")
    return parser.parse_args()


def reason_to_skip(peer_folder):
    if not os.environ.get("PYVSS_SRC"):
        return ("PYVSS_SRC is not set: set it to a folder holding py-vss "
                "(github alegrigoriev/py-vss at commit a3c2eb235725e67d4f31ef69306208bf0be03176, "
                "laid out with git archive) to read the written databases with it")
    for script in ("dump_pyvss.py", "cmp.py"):
        if not os.path.isfile(os.path.join(peer_folder, script)):
            return ("%s has no %s: the peer folder (../shared/peer, or -DQM_PEER_DIR=) "
                    "holds the driver of the independent reader" % (peer_folder, script))
    return None


def run(step, command, stdout=None):
    result = subprocess.run(command, stdin=subprocess.DEVNULL, stdout=stdout or subprocess.PIPE,
                            stderr=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise CheckFailed("%s failed (exit status %d): %s\n%s" % (
            step, result.returncode, " ".join(command), result.stderr.decode("utf-8", "replace")))
    return result.stdout.decode("utf-8") if result.stdout is not None else ""


def read_json(path):
    with open(path, encoding="utf-8") as document:
        return json.load(document)


def parse_comparison(text):
    """cmp.py's report: its first line of figures and {class: [examples]}."""
    lines = text.splitlines()
    if not lines or not lines[0].startswith("items "):
        raise CheckFailed("cmp.py printed no figures:\n" + text)
    problems = {}
    current = None
    for line in lines[1:]:
        heading = PROBLEM_CLASS.match(line)
        if heading:
            current = problems.setdefault(heading.group(2), [])
        elif current is not None and line.startswith(EXAMPLE_INDENT):
            current.append(line.strip())
    return lines[0], problems


def text_key(text):
    return unicodedata.normalize("NFC", text or "")


def project_branch_entries(peer, ours):
    """The branch entries of project logs on which both readers agree in version, user, date,
    comment and the name of the file, as cmp.py reports them: {class: [example]}."""
    our_items = {(text_key(item["path"]).lower(), str(item.get("physical", "")).upper()): item
                 for item in ours.get("items", [])}
    explained = {"version missing in quillmark": [], "quillmark extra entry not explained": []}
    for item in peer["items"]:
        our_item = our_items.get((text_key(item["path"]).lower(), item["physical"].upper()))
        if item["type"] != "project" or our_item is None:
            continue
        for entry in item["versions"]:
            if entry.get("action") != "BranchFile":
                continue
            text = "Branched " + entry.get("item", "")
            ours_alike = [version for version in our_item.get("versions", [])
                          if version.get("version") == entry["version"]
                          and text_key(version.get("action")) == text_key(text)
                          and text_key(version.get("user")) == text_key(entry["user"])
                          and str(version.get("date", ""))[:19] == entry["date"]
                          and text_key(version.get("comment")) == text_key(entry["comment"])]
            if len(ours_alike) != 1:
                continue
            explained["version missing in quillmark"].append(
                "%s v%d BranchFile (branchproj); " % (item["path"], entry["version"]))
            explained["quillmark extra entry not explained"].append(
                "%s v%d %s %s" % (item["path"], entry["version"], ours_alike[0]["date"],
                                  ours_alike[0]["action"]))
    return explained


def unexplained_problems(problems, explained):
    """Every disagreement but the known one: SourceSafe's own text of the project side of a
    branch (record code 15) is not known, so our "Branched <name>" cannot be classed by the
    other reader's action name; such an entry counts as explained only where the user, date,
    comment, version and file name agree."""
    left = []
    for problem_class, examples in sorted(problems.items()):
        allowed = list(explained.get(problem_class, []))
        for example in examples:
            match = next((known for known in allowed if text_key(example).startswith(text_key(known))),
                         None)
            if match is None:
                left.append("[%s] %s" % (problem_class, example))
            else:
                allowed.remove(match)
    return left


def check(arguments, folder):
    reader = os.environ["PYVSS_SRC"]
    if not os.path.isfile(os.path.join(reader, "VSS", "vss_database.py")):
        raise CheckFailed("PYVSS_SRC=%s holds no VSS/vss_database.py: it must name the folder "
                          "py-vss was laid out in" % reader)
    database = os.path.join(folder, "database")
    run("writing the database", [arguments.writer, *arguments.writer_arguments, database])
    ours_path = os.path.join(folder, "quillmark.json")
    peer_path = os.path.join(folder, "peer.json")
    with open(ours_path, "wb") as ours_file:
        run("quillmark-dump", [arguments.dump, "--hashes", "--encoding", arguments.encoding,
                               os.path.join(database, "srcsafe.ini")], stdout=ours_file)
    print(run("dump_pyvss.py", [sys.executable, os.path.join(arguments.peer, "dump_pyvss.py"),
                                database, arguments.name, arguments.encoding, peer_path]), end="")
    report = run("cmp.py", [sys.executable, os.path.join(arguments.peer, "cmp.py"), peer_path,
                            ours_path, "--max", ALL_EXAMPLES])
    print(report, end="")
    figures, problems = parse_comparison(report)
    left = unexplained_problems(problems, project_branch_entries(read_json(peer_path),
                                                                 read_json(ours_path)))
    if left:
        raise CheckFailed("the two readers read %s differently:\n  %s" % (
            arguments.name, "\n  ".join(left)))
    branches = len(problems.get("version missing in quillmark", []))
    print("%s: the readers agree (%s; %d branch entries of project logs differ in their action "
          "text only)" % (arguments.name, figures, branches))


def main():
    arguments = parse_arguments()
    skip = reason_to_skip(arguments.peer)
    if skip:
        print("peer check skipped: " + skip)
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="peer-check-") as folder:
        try:
            check(arguments, folder)
        except CheckFailed as failure:
            print("peer check: %s" % failure, file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
