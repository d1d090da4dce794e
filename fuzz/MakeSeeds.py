#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the hand-made seed inputs of the fuzz corpora: small, valid SourceSafe structures built
from the format's layouts (no bytes of any real database), one file per structure.

record inputs: one mode byte (0 item file, 1 project data file, 2 names.dat, 3 um.dat, 4 any
record sequence), then the file. delta inputs: u16 length of version N, its bytes, then an FD
payload. database inputs: a whole small database, as files one after another, each a u8 index
into DATABASE_FILES, a u32 length and its bytes. Run from anywhere: python3 fuzz/MakeSeeds.py
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# The files a database input may hold, in the order of the table in FuzzedDatabase.cpp.
DATABASE_FILES = [
    "srcsafe.ini", "users.txt", "users/admin/ss.ini", "data/um.dat", "data/names.dat",
    "data/a/aaaaaaaa", "data/a/aaaaaaaa.a", "data/a/aaaaaaaa.b",
    "data/b/baaaaaaa", "data/b/baaaaaaa.a", "data/b/baaaaaaa.b",
    "data/c/caaaaaaa", "data/c/caaaaaaa.a", "data/c/caaaaaaa.b",
    "data/d/daaaaaaa", "data/d/daaaaaaa.a", "data/d/daaaaaaa.b",
]


def crc32_vss(data):
    c = 0
    for b in data:
        c ^= b
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
    return c


def record(kind, payload):
    crc = 0 if kind == b"MC" else (crc32_vss(payload) ^ (crc32_vss(payload) >> 16)) & 0xFFFF
    return struct.pack("<I2sH", len(payload), kind, crc) + payload


def text(value, size):
    raw = value.encode("ascii")
    return raw + b"\0" * (size - len(raw))


def ssname(name, flags=0, names_offset=0):
    return struct.pack("<H", flags) + text(name, 34) + struct.pack("<I", names_offset)


def padded(payload, size):
    return payload + b"\0" * (size - len(payload))


def item_file(kind, dh_payload_part, records_after_dh):
    """kind 1 project, 2 file; records_after_dh: callable(offset of first record) -> (bytes, last EL offset)."""
    header = text("SourceSafe@Microsoft", 32) + struct.pack("<hh", kind, 6) + b"\0" * 16
    dh_offset = len(header)
    first = dh_offset + 8 + 0x164
    body, first_el, last_el, entries = records_after_dh(first)
    end = first + len(body)
    common = struct.pack("<hH", kind, entries) + ssname("a.txt" if kind == 2 else "proj", 0 if kind == 2 else 1)
    common += struct.pack("<H2sIII", 1, b".A", first_el, last_el, end) + b"\0" * 20
    dh = padded(common + dh_payload_part, 0x164)
    return header + record(b"DH", dh) + body


def log_entry(previous, action, version, user, label=b"", comment=(0, 0), label_comment=(0, 0), extra=b""):
    payload = struct.pack("<IHHI", previous, action, version, 1500000000 + version * 60)
    payload += text(user, 32) + padded(label, 32)
    payload += struct.pack("<IIHH", comment[0], label_comment[0], comment[1], label_comment[1]) + extra
    return record(b"EL", padded(payload, 404))


def delta_ops(ops):
    out = b""
    for op in ops:
        if op[0] == 0:
            out += struct.pack("<HHII", 0, 0, op[1], len(op[2])) + op[2]
        elif op[0] == 1:
            out += struct.pack("<HHII", 1, 0, op[1], op[2])
        else:
            out += struct.pack("<HHII", 2, 0, 0, 0)
    return out


def file_with_history(first):
    """PF, a created version, a check-in with its reverse delta, and a label, chained."""
    out = b""
    pf = first
    out += record(b"PF", struct.pack("<I", 0) + text("BAAAAAAA", 12))
    el1 = first + len(out)
    mc1 = el1 + 8 + 404
    out += log_entry(0, 16, 1, "Admin", comment=(mc1, 6), extra=ssname("a.txt") + text("CAAAAAAA", 10))
    out += record(b"MC", b"first\0")
    fd = first + len(out)
    out += record(b"FD", delta_ops([(0, 0, b"ab"), (1, 0, 3), (0, 5, b"\r\n"), (2,)]))
    el2 = first + len(out)
    out += log_entry(el1, 17, 2, "Guest", extra=struct.pack("<II", fd, 0) + text("$/proj", 260))
    el3 = first + len(out)
    mc3 = el3 + 8 + 404
    out += log_entry(el2, 0, 3, "Admin", label=b"Build 1", label_comment=(mc3, 9))
    out += record(b"MC", b"released\0")
    return out, el1, el3, 3, pf


def write(folder, name, data):
    with open(os.path.join(HERE, "corpora", folder, name), "wb") as out:
        out.write(data)


def main():
    holder = {}

    def body(first):
        out, el1, el3, entries, pf = file_with_history(first)
        holder["pf"] = pf
        return out, el1, el3, entries

    # The file part needs the PF offset, known only once the body is laid out: lay it out twice.
    item_file(2, b"", body)
    content = b"hello"
    file_part = struct.pack("<H10sIIHHIII", 0, b"", 0, holder["pf"], 0, 1, 0, 0, crc32_vss(content))
    file_item = item_file(2, file_part, body)
    write("record", "item-file-with-history", b"\0" + file_item)

    def project_body(first):
        mc = first + 8 + 404
        out = log_entry(0, 1, 1, "Admin", comment=(mc, 1), extra=ssname("proj", 1) + text("BAAAAAAA", 10))
        out += record(b"MC", b"\0")
        el2 = first + len(out)
        out += log_entry(first, 3, 2, "Admin", extra=ssname("a.txt") + text("CAAAAAAA", 10))
        el3 = first + len(out)
        out += log_entry(el2, 14, 3, "Admin", extra=text("$/other", 260) + ssname("b.txt") +
                         struct.pack("<hhh", -1, 0, 1) + text("DAAAAAAA", 10))
        return out, first, el3, 3

    project_part = text("$/", 260) + text("AAAAAAAA", 12) + struct.pack("<hh", 2, 0)
    write("record", "project-item-file", b"\0" + item_file(1, project_part, project_body))

    entries = b""
    for kind, flags, name, physical in [(1, 0, "sub", "EAAAAAAA"), (2, 0x01, "gone.txt", "FAAAAAAA"),
                                        (2, 0x08, "shared.txt", "DAAAAAAA")]:
        payload = struct.pack("<hH", kind, flags) + ssname(name, 1 if kind == 1 else 0, 0x58)
        payload += struct.pack("<h", 0) + text(physical, 10)
        entries += record(b"JP", payload)
    write("record", "project-data-file", b"\1" + entries)

    def child_list(children):
        out = b""
        for kind, flags, name, physical in children:
            payload = struct.pack("<hH", kind, flags) + ssname(name, 1 if kind == 1 else 0)
            out += record(b"JP", payload + struct.pack("<h", 0) + text(physical, 10))
        return out

    def project(parent_path, parent_physical, entries_count, projects_count):
        part = text(parent_path, 260) + text(parent_physical, 12) + struct.pack("<hh", entries_count, projects_count)
        return item_file(1, part, project_body)

    strings = b"longna~1.txt\0long name.txt\0"
    sn = struct.pack("<HH", 2, 0) + struct.pack("<HHHH", 1, 0, 2, 13) + strings
    names = record(b"HN", padded(b"\0" * 16 + struct.pack("<I", 0x58 + 8 + len(sn)), 80)) + record(b"SN", sn)
    write("record", "names", b"\2" + names)

    users = text("UserManagement@Microsoft", 32) + struct.pack("<H", 8) + b"\0" * 18
    users += record(b"HU", padded(struct.pack("<HHI", 2, 1, 1), 64))
    for name, hash_value in [("Admin", 0x6E90), ("Guest", 0x6E90)]:
        users += record(b"UU", padded(text(name, 32) + struct.pack("<HHI", hash_value, 0, 0x114), 56))
    write("record", "users", b"\3" + users)

    database = {
        "srcsafe.ini": b"Data_Path = data\r\nUsers_Txt = users.txt\r\n[TimeZone]\r\nTZ_Bias = -330\r\n",
        "users.txt": b"Admin = users\\admin\\ss.ini\r\n",
        "users/admin/ss.ini": b"[$/]\r\nDir = C:\\\r\n",
        "data/um.dat": users,
        "data/names.dat": names,
        "data/a/aaaaaaaa": project("", "", 2, 1),
        "data/a/aaaaaaaa.a": child_list([(1, 0, "proj", "BAAAAAAA"), (2, 1, "gone.txt", "DAAAAAAA")]),
        "data/b/baaaaaaa": project("$/", "AAAAAAAA", 2, 0),
        "data/b/baaaaaaa.a": child_list([(2, 0, "a.txt", "CAAAAAAA"), (2, 8, "b.txt", "DAAAAAAA")]),
        "data/c/caaaaaaa": file_item,
        "data/c/caaaaaaa.a": content,
        "data/d/daaaaaaa": file_item,
        "data/d/daaaaaaa.a": b"hel\nlo\n",
    }
    packed = b""
    for name, data in database.items():
        packed += struct.pack("<BI", DATABASE_FILES.index(name), len(data)) + data
    os.makedirs(os.path.join(HERE, "corpora", "database"), exist_ok=True)
    write("database", "two-projects-three-files", packed)

    write("record", "record-sequence", b"\4" + record(b"MC", b"note\0") + record(b"PF", b"\0" * 16))

    newer = b"abcdefgh\r\nline two\r\n"
    write("delta", "insert-and-copy",
          struct.pack("<H", len(newer)) + newer + delta_ops([(1, 0, 4), (0, 4, b"XY"), (1, 10, 8), (2,)]))
    write("delta", "backwards-copies",
          struct.pack("<H", len(newer)) + newer + delta_ops([(1, 10, 8), (1, 0, 10), (2,)]))
    write("delta", "to-empty", struct.pack("<H", len(newer)) + newer + delta_ops([(2,)]))
    write("delta", "from-empty", struct.pack("<H", 0) + delta_ops([(0, 0, b"created"), (2,)]))


if __name__ == "__main__":
    main()
