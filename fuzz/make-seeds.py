#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzz target into fuzz/corpus/<target>/.

Each seed starts with the option byte(s) its target takes off the front (see
the target's source). Run again after changing a target's options; the seeds
are committed, so the fuzzers do not need Python.
"""
import io
import os
import zipfile
import zlib
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")

INDEX_INPUT = (b"The cat sat on the mat.\r\nThe dog ate the cat's dinner, and the cats ran.\r\n"
               b"Houses, mice and dogs; the end.\r\n")
# The index text of INDEX_INPUT after its digest line (as quillary-cli --index
# --stop-words none writes it).
INDEX_BODY = (b"2024-01-01 10:00\r\n 12 \r\n 3 \r\n 12 \r\n"
              b"and*3*2*5*058091\r\nate*5*1*4*036\r\ncat*2*3*1*006044067\r\n"
              b"dinner*6*1*6*050\r\ndog*4*2*2*032096\r\nend*7*1*7*105\r\n"
              b"houses*8*1*8*078\r\nmat*9*1*9*021\r\nmice*10*1*10*086\r\n"
              b"ran*11*1*11*071\r\nsat*12*1*0*010\r\nthe*1*6*3*002017028040062101\r\n")

DOCUMENT_XML = (b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
                b'<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">'
                b'<w:body><w:p><w:r><w:t>Hello</w:t></w:r><w:r><w:t xml:space="preserve"> w</w:t>'
                b'</w:r><w:r><w:t>orld &amp;lt; caf\xc3\xa9 \xe2\x80\x9cquoted\xe2\x80\x9d</w:t></w:r>'
                b'</w:p><w:p><w:r><w:tab/><w:t>Second</w:t><w:br/><w:t>   </w:t></w:r></w:p>'
                b'<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>'
                b'</w:body></w:document>')


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def docx(members, method=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", method) as z:
        for name, data in members:
            z.writestr(name, data)
    return buffer.getvalue()


def damaged_crc(archive):
    # Flip a byte of the first member's data: the CRC no longer matches.
    data = bytearray(archive)
    name_length = int.from_bytes(data[26:28], "little")
    extra_length = int.from_bytes(data[28:30], "little")
    at = 30 + name_length + extra_length + 2
    data[at] ^= 0x20
    return bytes(data)


def main():
    texts = {
        "crlf": b"One line.\r\nTwo lines, and a caf\xe9.\r\n\r\nThe end\r\n",
        "lf": b"unix line\nanother line\n",
        "cr": b"mac line\rsecond\r",
        "utf8": b"\xef\xbb\xbfcaf\xc3\xa9 \xe2\x80\x94 na\xc3\xafve \xe2\x80\x9cquotes\xe2\x80\x9d\r\n",
        "utf8bare": b"Gr\xc3\xbc\xc3\x9fe \xc4\x8d \xc2\xa0 \xc2\x85 \xe2\x80\xa6 \xe2\x80\r\n",
        "utf16": b"\xff\xfeh\x00i\x00\r\x00\n\x00",
        "rtf": b"{\\rtf1\\ansi hello}",
        "charset": b'<meta charset="UTF-8">\r\n<p>text</p>\r\n',
        "xml": b"<?xml version='1.0'?><a>b</a>",
        "binary": bytes(range(256)),
    }
    for i, (name, text) in enumerate(texts.items()):
        write("fuzz_reader", name, bytes([0x1f if i % 2 else 0x27]) + text)
        write("fuzz_screening", name, bytes([i % 6]) + text)

    html = {
        "page": b"<!DOCTYPE html><html><head><title>t</title></head><body><p>Caf&eacute; &amp;amp;"
                b" AT&T; &nbsp;x&#160;y&#8212;z</p><script>var a='<b>';</script><SCRIPT>x</SCRIPT>"
                b"<ul><li>one<ol><li>two</li></ol></li></ul><style>p{}</style>after</body></html>",
        "nohead": b"<!DOCTYPE HTML><body>no head here</body>",
        "unterminated": b"<!doctype html><head></HEAD>text <b unterminated &amp &quot",
        "nested": b"<!DOCTYPE html><head></head>" + b"<ul><li>" * 40 + b"deep" + b"</ul>" * 40,
    }
    for name, text in html.items():
        write("fuzz_html", name, b"\x01" + text)
        write("fuzz_html", name + "-keep", b"\x00" + text)

    write("fuzz_docx_runs", "document", b"\x00" + DOCUMENT_XML)
    write("fuzz_docx_runs", "stop", b"\x06" + DOCUMENT_XML)
    write("fuzz_docx_runs", "broken", b"\x10<w:t>a</w:t><w:t x>b<w:t></w:t></w:t")

    good = docx([("[Content_Types].xml", b"<Types/>"), ("word/document.xml", DOCUMENT_XML)])
    write("fuzz_docx", "good", b"\x01" + good)
    write("fuzz_docx", "stored", b"\x01" + docx([("word/document.xml", DOCUMENT_XML)],
                                                zipfile.ZIP_STORED))
    write("fuzz_docx", "nomember", b"\x01" + docx([("word/other.xml", DOCUMENT_XML)]))
    write("fuzz_docx", "climb", b"\x01" + docx([("../../escape.xml", b"x"),
                                                ("/tmp/absolute.xml", b"x"),
                                                ("word/document.xml", DOCUMENT_XML)]))
    write("fuzz_docx", "crc", b"\x00" + damaged_crc(docx([("word/document.xml", DOCUMENT_XML)],
                                                         zipfile.ZIP_STORED)))
    write("fuzz_docx", "big", b"\x00" + docx([("word/document.xml",
                                               b"<w:t>" + b" " * 700000 + b"</w:t>")]))

    words = {
        "list": b"/* comment\r\n block */\r\nthe\r\nand of\r\n  Caf\xe9 \r\n// x */\r\n",
        "utf8": b"\xc3\xa9t\xc3\xa9\nna\xc3\xafve\n",
        "keywords": b"cat* d?g #th+mat houses's",
    }
    for i, (name, text) in enumerate(words.items()):
        write("fuzz_wordlist", name, bytes([i * 9]) + text)

    prose = (b"The cat sat on the mat. / The dog's dinner; houses and mice, "
             b"X-ray 1984 re-entry caf\xe9 \xc6sop -- well-known MCMXC cats' cats.")
    write("fuzz_listing", "alpha", b"\x05\x00" + prose)
    write("fuzz_listing", "freq", b"\x73\x03" + prose)
    write("fuzz_listing", "zero", b"\x20\x08" + prose)
    write("fuzz_listing", "search", b"\x83\x00\x10cat* h?use+mat " + prose)
    write("fuzz_listing", "html", b"\x44\x44<!DOCTYPE html><head></head><p>" + prose + b"</p>")

    for mode, name in ((1, "sized"), (2, "streamed")):
        write("fuzz_index", name, bytes([mode]) + INDEX_BODY)
        write("fuzz_index", name + "-freq", bytes([mode | 0x54]) + INDEX_BODY)
    digest = __import__("hashlib").md5(INDEX_INPUT).hexdigest().upper().encode()
    frame = subprocess.run(["zstd", "-q", "-c", "--no-check"], input=digest + b"\r\n" + INDEX_BODY,
                           stdout=subprocess.PIPE, check=True).stdout
    write("fuzz_index", "raw", b"\x00" + frame)
    write("fuzz_index", "truncated", b"\x01" + INDEX_BODY[:60])

    state = (b'"/tmp/input.txt"\r\n""\r\n""\r\n"out.xqv.conc.txt"\r\n1\r\n0\r\n"extra words"\r\n'
             b'0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n5\r\n"stwds_en.txt"\r\n'
             b'"cat* dog"\r\n0\r\n0\r\n')
    write("fuzz_state", "state", state)
    write("fuzz_state", "lf", state.replace(b"\r\n", b"\n"))
    write("fuzz_state", "short", state[:40])
    write("fuzz_state", "quotes", state.replace(b'"extra words"', b'"a "quoted" word"'))

    with open(os.path.join(HERE, "..", "data", "xqv.dat"), "rb") as f:
        lines = f.read().split(b"\n")
    write("fuzz_program_text", "head", b"\n".join(lines[:60]))
    write("fuzz_program_text", "duplicate", b"\n".join(lines[:20] + lines[10:20]))


if __name__ == "__main__":
    sys.exit(main())
