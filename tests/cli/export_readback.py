#!/usr/bin/env python3
"""Reads quillary-cli's exports back with Python's csv and json modules and
checks them against the concordance file made in the same run: one record per
listed line, in its order, whose contexts and keyword give the line again.

usage: export_readback.py CLI WORKDIR [INPUT [CLI-OPTIONS...]]
Without INPUT a small text with commas, quotes, tabs, guillemets and accented
letters is written into WORKDIR and used.
"""
import csv
import json
import os
import re
import subprocess
import sys

FIXTURE = (
    "\u00abBonjour\u00bb, dit l'\u00e9l\u00e8ve, \"c'est l'\u00e9t\u00e9\"; the caf\u00e9, "
    "the bar, the na\u00efve \"quote\" here.\r\n"
    "Tabs\tbetween\twords, and the caf\u00e9 again, the \"end\", the bar.\r\n"
    "The bar, the bar, the bar: \u00e9t\u00e9 \u00e0 \u00ab Paris \u00bb, 1,5 \u20ac.\r\n"
)
FIELDS = ["word", "frequency", "count", "left", "keyword", "right", "percent", "offset"]
COUNT = re.compile(r" \(x(\d+)\)$")


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cli, workdir, args):
    result = subprocess.run([cli, "-q"] + args, cwd=workdir, capture_output=True)
    if result.returncode != 0:
        fail("quillary-cli %s exited %d: %s" % (args, result.returncode, result.stderr))
    return result.stdout


def listing(path):
    """The (word, frequency, line, count) of each listed line, in order."""
    with open(path, "rb") as f:
        text = f.read().decode("cp1252")
    body = text.split("\r\n\r\n", 1)[1]
    lines, word, frequency = [], None, None
    for line in body.split("\r\n"):
        heading = re.fullmatch(r"\[(.*) (\d+)\]", line)
        if heading:
            word, frequency = heading.group(1), int(heading.group(2))
        elif line.startswith("... "):
            line = line[4:]
            count = COUNT.search(line)
            lines.append((word, frequency, line[: count.start()] if count else line,
                          int(count.group(1)) if count else 1))
    return lines


def unmarked(text):
    return text.replace("\u00ab", "").replace("\u00bb", "")


def check_records(name, records, listed, tabs_to_spaces=False):
    if len(records) != len(listed):
        fail("%s: %d records for %d listed lines" % (name, len(records), len(listed)))
    for k, (record, (word, frequency, line, count)) in enumerate(zip(records, listed)):
        joined = record["left"] + record["keyword"] + record["right"]
        expected = unmarked(line)
        if tabs_to_spaces:
            expected = re.sub(r"[\t\r\n]", " ", expected)
        where = "%s record %d (%r)" % (name, k + 1, record)
        if record["word"] != word or int(record["frequency"]) != frequency:
            fail(where + ": not the word of the listing, %s %d" % (word, frequency))
        if int(record["count"]) != count:
            fail(where + ": count is not the listing's %d" % count)
        if unmarked(joined) != expected:
            fail(where + ": contexts give %r, the listing %r" % (joined, expected))
        if record["keyword"].lower()[: len(word)] != word:
            fail(where + ": keyword is not the word")
        if not 0 <= float(record["percent"]) <= 100 or int(record["offset"]) < 0:
            fail(where + ": position out of range")


def read_csv(path, encoding="utf-8"):
    with open(path, newline="", encoding=encoding) as f:
        rows = list(csv.DictReader(f))
    with open(path, "rb") as f:
        raw = f.read()
    if raw.count(b"\n") != raw.count(b"\r\n"):
        fail(path + ": a line end that is not CR LF")
    return rows


def read_tsv(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    return rows


def read_jsonl(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f]


def main():
    cli, workdir = sys.argv[1], sys.argv[2]
    os.makedirs(workdir, exist_ok=True)
    if len(sys.argv) > 3:
        source, options = os.path.abspath(sys.argv[3]), sys.argv[4:]
    else:
        source, options = os.path.join(workdir, "fixture.txt"), ["--stop-words", "none",
                                                                 "--context", "3"]
        with open(source, "w", encoding="utf-8", newline="") as f:
            f.write(FIXTURE)
    for sort in ["position", "R1", "L2"]:
        args = options + ["--sort-lines", sort, "-o", "listing.txt", "--export", "lines.csv",
                          "--word-list", "words.jsonl", source]
        run(cli, workdir, args)
        listed = listing(os.path.join(workdir, "listing.txt"))
        if not listed:
            fail("the listing has no lines")
        rows = read_csv(os.path.join(workdir, "lines.csv"))
        check_records("csv " + sort, rows, listed)
        words = read_jsonl(os.path.join(workdir, "words.jsonl"))
        headings = []
        for word, frequency, _, _ in listed:
            if not headings or headings[-1] != (word, frequency):
                headings.append((word, frequency))
        shown = [(w["word"], w["frequency"]) for w in words if w["listed"]]
        if sorted(shown) != sorted(headings):
            fail("word list: the listed words are not the listing's headings")
        if any(w["listed"] != (w["reason"] == "") for w in words):
            fail("word list: a listed word with a reason, or an unlisted one without")
    # The other formats, alone (no listing file), and the standard output.
    base = options + ["--sort-lines", "R1"]
    run(cli, workdir, base + ["-o", "listing.txt", source])
    listed = listing(os.path.join(workdir, "listing.txt"))
    run(cli, workdir, base + ["--export", "lines.tsv", source])
    tsv = read_tsv(os.path.join(workdir, "lines.tsv"))
    check_records("tsv", tsv, listed, tabs_to_spaces=True)
    if any("\t" in v for row in tsv for v in row.values()):
        fail("tsv: a tab inside a field")
    out = run(cli, workdir, base + ["--export", "-", "--export-format", "jsonl", source])
    records = [json.loads(line) for line in out.decode("utf-8").splitlines()]
    check_records("jsonl", records, listed)
    if not all(isinstance(r["count"], int) and isinstance(r["percent"], float) for r in records):
        fail("jsonl: numbers are not numbers")
    run(cli, workdir, base + ["--export", "bom.csv", "--csv-bom", source])
    with open(os.path.join(workdir, "bom.csv"), "rb") as f:
        if not f.read(3) == b"\xef\xbb\xbf":
            fail("--csv-bom: no UTF-8 signature")
    check_records("csv with signature", read_csv(os.path.join(workdir, "bom.csv"), "utf-8-sig"),
                  listed)
    if len(sys.argv) <= 3:
        texts = "".join(r["left"] + r["keyword"] + r["right"] for r in records)
        for expected in ["\u00e9t\u00e9", "\u00ab", "\"", ","]:
            if expected not in texts:
                fail("the fixture's %r reached no record" % expected)
    print("OK: %d records per export, %d listed lines" % (len(records), len(listed)))


main()
