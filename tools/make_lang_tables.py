#!/usr/bin/env python3
"""Writes the language tables LANG1, LANG2 and LANG3 from resources/lang/texts.tsv.

Each table is UTF-16 little-endian text with the byte order mark FF FE and CR LF line ends: the section
line [langN] followed by one quoted line "Key=Text" per key, in the order of texts.tsv. A double quote
inside a text is written doubled.

Run from anywhere: python3 tools/make_lang_tables.py
With --check nothing is written; the exit status is 1 when a table differs from what texts.tsv gives.
"""
from pathlib import Path
import sys

LANG_DIR = Path(__file__).resolve().parent.parent / "resources" / "lang"
LANGUAGES = 3


def read_rows(path):
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != LANGUAGES + 1:
            sys.exit(f"{path}:{number}: expected {LANGUAGES + 1} tab-separated fields, got {len(fields)}")
        rows.append(fields)
    keys = [row[0] for row in rows]
    if len(set(k.lower() for k in keys)) != len(keys):
        sys.exit(f"{path}: a key appears twice")
    return rows


def table_text(rows, language):
    lines = [f"[lang{language}]"]
    for row in rows:
        item = f"{row[0]}={row[language]}".replace('"', '""')
        lines.append(f'"{item}"')
    return "\r\n".join(lines) + "\r\n"


def main():
    check = "--check" in sys.argv[1:]
    rows = read_rows(LANG_DIR / "texts.tsv")
    stale = []
    for language in range(1, LANGUAGES + 1):
        data = b"\xff\xfe" + table_text(rows, language).encode("utf-16-le")
        path = LANG_DIR / f"LANG{language}"
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.name)
        else:
            path.write_bytes(data)
    if check:
        if stale:
            sys.exit(f"out of date with texts.tsv: {', '.join(stale)}")
        print(f"{LANGUAGES} tables of {len(rows)} keys match texts.tsv")
    else:
        print(f"wrote {LANGUAGES} tables of {len(rows)} keys to {LANG_DIR}")


if __name__ == "__main__":
    main()
