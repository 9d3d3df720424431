"""Reads an exported HTML document with Python's own HTML parser and prints what a browser
would show of it: first the names of all start tags met, then one line per table row with the
texts of its cells separated by the byte 0x1F. The document is read as ISO-8859-1."""

import sys
from html.parser import HTMLParser


class Rows(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags = set()
        self.rows = []
        self.cell = None

    def handle_starttag(self, tag, attrs):
        self.tags.add(tag)
        if tag == "tr":
            self.rows.append([])
        elif tag in ("td", "th"):
            self.cell = []
            self.rows[-1].append(self.cell)

    def handle_endtag(self, tag):
        if tag in ("td", "th"):
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)


parser = Rows()
with open(sys.argv[1], encoding="latin-1", newline="") as document:
    parser.feed(document.read())
parser.close()
lines = [" ".join(sorted(parser.tags))]
lines += ["\x1f".join("".join(cell) for cell in row) for row in parser.rows]
sys.stdout.buffer.write(("\n".join(lines) + "\n").encode("latin-1"))
