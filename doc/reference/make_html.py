#!/usr/bin/python3
"""Builds the language reference: one self-contained index.html (styles and drawings inline).

usage: make_html.py REFERENCE_DIR OUTPUT_DIR
"""
import html
import os
import re
import sys

import refsrc

TITLE = "Справка по встроенному языку программирования Quillmark"


def inline(text):
    """Escapes text and turns `code` and **strong** into markup."""
    out = []
    for k, piece in enumerate(text.split("`")):
        piece = html.escape(piece, quote=False)
        if k % 2:
            out.append("<code>%s</code>" % piece)
        else:
            out.append(re.sub(r"\*\*(.+?)\*\*", r"<strong>\1</strong>", piece))
    return "".join(out)


def pre(lines, cls):
    body = "\n".join(html.escape(l, quote=False) for l in lines)
    return '<pre class="%s">%s</pre>' % (cls, body)


def figure_svg(ref_dir, name):
    """The stored drawing without its XML declaration, for inline use."""
    with open(os.path.join(ref_dir, "figures", name + ".svg"), encoding="utf-8") as f:
        svg = f.read()
    return re.sub(r"^<\?xml[^>]*\?>\s*", "", svg)


def example_html(ref_dir, ex):
    out = ['<div class="example">', '<div class="label">Пример</div>', pre(ex.code, "code")]
    if "separator=," in ex.options:
        out.append('<div class="note">Десятичный разделитель в настройках системы: запятая.</div>')
    if "db" in ex.options:
        out.append('<div class="note">Подключена база примеров (таблица «Стали»).</div>')
    if "текст" in ex.parts or not ex.parts:
        out.append('<div class="label">Текст</div>')
        out.append(pre(ex.expected("текст"), "out") if ex.expected("текст")
                   else '<div class="empty">(ничего не выводится)</div>')
    if "тех" in ex.parts:
        out += ['<div class="label">Техническая информация</div>', pre(ex.expected("тех"), "out")]
    for msg in ex.expected("сообщения"):
        out.append('<div class="msg">%s</div>' % "<br>".join(
            html.escape(part, quote=False) for part in msg.split("\\n")))
    if ex.figure:
        out += ['<div class="label">Чертёж</div>',
                '<div class="figure">%s</div>' % figure_svg(ref_dir, ex.figure)]
    out.append("</div>")
    return "\n".join(out)


def table_html(rows):
    out = ["<table>", "<tr>%s</tr>" % "".join("<th>%s</th>" % inline(c) for c in rows[0])]
    for row in rows[1:]:
        out.append("<tr>%s</tr>" % "".join("<td>%s</td>" % inline(c) for c in row))
    out.append("</table>")
    return "\n".join(out)


def render(ref_dir):
    toc, body, n = [], [], 0
    for _, blocks in refsrc.all_blocks(ref_dir):
        for kind, payload in blocks:
            if kind in ("heading1", "heading2"):
                n += 1
                anchor = "s%d" % n
                level = 1 if kind == "heading1" else 2
                toc.append((level, anchor, payload))
                body.append('<h%d id="%s">%s</h%d>' % (level + 1, anchor, inline(payload),
                                                      level + 1))
            elif kind == "heading3":
                body.append("<h4>%s</h4>" % inline(payload))
            elif kind == "para":
                body.append("<p>%s</p>" % inline(payload))
            elif kind == "list":
                body.append("<ul>\n%s\n</ul>" % "\n".join("<li>%s</li>" % inline(i)
                                                          for i in payload))
            elif kind == "table":
                body.append(table_html(payload))
            elif kind == "syntax":
                body.append(pre(payload, "syntax"))
            elif kind == "example":
                body.append(example_html(ref_dir, payload))
    return toc, body


def toc_html(toc):
    out, open_sub = ['<nav class="toc">', "<h2>Содержание</h2>", "<ol>"], False
    for level, anchor, text in toc:
        link = '<a href="#%s">%s</a>' % (anchor, inline(text))
        if level == 1:
            if open_sub:
                out.append("</ol></li>")
                open_sub = False
            elif len(out) > 3:
                out.append("</li>")
            out.append("<li>" + link)
        else:
            if not open_sub:
                out.append("<ol>")
                open_sub = True
            out.append("<li>%s</li>" % link)
    out.append("</ol></li>" if open_sub else "</li>")
    out += ["</ol>", "</nav>"]
    return "\n".join(out)


def main():
    ref_dir, out_dir = sys.argv[1], sys.argv[2]
    with open(os.path.join(ref_dir, "reference.css"), encoding="utf-8") as f:
        css = f.read()
    toc, body = render(ref_dir)
    page = "\n".join([
        "<!DOCTYPE html>", '<html lang="ru">', "<head>", '<meta charset="utf-8">',
        '<meta name="viewport" content="width=device-width, initial-scale=1">',
        "<title>%s</title>" % html.escape(TITLE), "<style>", css, "</style>", "</head>",
        "<body>", "<h1>%s</h1>" % html.escape(TITLE), toc_html(toc), "<main>"] + body +
        ["</main>", "</body>", "</html>", ""])
    os.makedirs(out_dir, exist_ok=True)
    tmp = os.path.join(out_dir, "index.html.tmp")
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(page)
    os.replace(tmp, os.path.join(out_dir, "index.html"))


if __name__ == "__main__":
    sys.exit(main())
