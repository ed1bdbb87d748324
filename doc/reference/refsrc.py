"""Reads the language reference's source: chapters of light markup with runnable examples.

A chapter file (text/NN-name.txt, UTF-8) is a sequence of blocks:

  # Heading            a chapter heading (in the table of contents)
  ## Heading           a section heading (in the table of contents)
  ### Heading          a sub-heading
  - item               a list item; indented lines continue it
  | a | b |            a table row; the first row is the header, |---| rows are skipped
  :: синтаксис         a form of a statement, shown as code and never run, up to ":: конец"
  :: пример [options]  an example, run by the tests, up to ":: конец"
  anything else        paragraph text; an empty line ends the paragraph

An example holds its code, then any of these parts, each up to the next "::" line:
  :: текст             the lines the text panel shows (what quillmark-run writes to stdout)
  :: тех               the lines of the technical panel
  :: сообщения         the message boxes, one a line (a line break inside a box is written \\n)
  :: рисунок NAME      the drawing, kept as figures/NAME.svg
Options of ":: пример": "separator=," runs it with the comma as the user's decimal separator,
"db" with the small database of the examples connected (see EXAMPLE_DB).
"""
import glob
import os

# The database of the SQL examples: tables, then rows. The test creates it as SQLite.
EXAMPLE_DB = {
    "Стали": ("Код INTEGER, Марка TEXT, Твердость REAL",
              [(1, "Сталь 45", 229.0), (2, "40Х", 217.0), (3, "12Х18Н10Т", 179.0)]),
}

PARTS = ("текст", "тех", "сообщения", "рисунок")


class ParseError(Exception):
    pass


class Example:
    def __init__(self, source, line, options):
        self.source, self.line, self.options = source, line, options
        self.code = []
        self.parts = {}  # part name -> list of lines
        self.figure = None

    @property
    def where(self):
        return "%s:%d" % (os.path.basename(self.source), self.line)

    def expected(self, part):
        return self.parts.get(part, [])


def chapter_files(ref_dir):
    return sorted(glob.glob(os.path.join(ref_dir, "text", "*.txt")))


def _read_example(path, lines, i, options):
    """Reads an example whose ":: пример" line is lines[i-1]; returns (example, next index)."""
    ex = Example(path, i, options)
    target = ex.code
    while i < len(lines):
        line = lines[i].rstrip("\n")
        i += 1
        if not line.startswith("::"):
            target.append(line)
            continue
        words = line[2:].split()
        if words == ["конец"]:
            return ex, i
        if not words or words[0] not in PARTS or words[0] in ex.parts:
            raise ParseError("%s:%d: unexpected %r in an example" % (path, i, line))
        if words[0] == "рисунок":
            if len(words) != 2:
                raise ParseError("%s:%d: a drawing needs one name" % (path, i))
            ex.figure = words[1]
        target = ex.parts.setdefault(words[0], [])
    raise ParseError("%s:%d: example without \":: конец\"" % (path, ex.line))


def _read_raw(path, lines, i):
    """Reads a ":: синтаксис" block up to ":: конец"."""
    start, body = i, []
    while i < len(lines):
        line = lines[i].rstrip("\n")
        i += 1
        if line.strip() == ":: конец":
            return body, i
        body.append(line)
    raise ParseError("%s:%d: block without \":: конец\"" % (path, start))


def parse_chapter(path):
    """The blocks of one chapter: (kind, payload) with kind heading1..3, para, list, table,
    syntax or example."""
    with open(path, encoding="utf-8") as f:
        lines = f.readlines()
    blocks, para, i = [], [], 0

    def close_para():
        if para:
            blocks.append(("para", " ".join(para)))
            para.clear()

    while i < len(lines):
        line = lines[i].rstrip("\n")
        i += 1
        stripped = line.strip()
        if stripped.startswith("::"):
            close_para()
            words = stripped[2:].split()
            if words[:1] == ["пример"]:
                ex, i = _read_example(path, lines, i, words[1:])
                blocks.append(("example", ex))
            elif words == ["синтаксис"]:
                body, i = _read_raw(path, lines, i)
                blocks.append(("syntax", body))
            else:
                raise ParseError("%s:%d: unknown block %r" % (path, i, stripped))
        elif stripped == "":
            close_para()
        elif line.startswith("#"):
            close_para()
            level = len(line) - len(line.lstrip("#"))
            blocks.append(("heading%d" % level, line[level:].strip()))
        elif line.startswith("- "):
            close_para()
            if not blocks or blocks[-1][0] != "list":
                blocks.append(("list", []))
            blocks[-1][1].append(line[2:].strip())
        elif line.startswith("  ") and blocks and blocks[-1][0] == "list" and not para:
            blocks[-1][1][-1] += " " + stripped
        elif stripped.startswith("|"):
            close_para()
            cells = [c.strip() for c in stripped.strip("|").split("|")]
            if all(set(c) <= set("-: ") for c in cells):
                continue
            if not blocks or blocks[-1][0] != "table":
                blocks.append(("table", []))
            blocks[-1][1].append(cells)
        else:
            para.append(stripped)
    close_para()
    return blocks


def all_blocks(ref_dir):
    """Every chapter's blocks in order."""
    return [(path, parse_chapter(path)) for path in chapter_files(ref_dir)]


def examples(ref_dir):
    return [b[1] for _, blocks in all_blocks(ref_dir) for b in blocks if b[0] == "example"]
