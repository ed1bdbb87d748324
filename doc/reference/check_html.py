#!/usr/bin/python3
"""Checks the built reference page: UTF-8, well-formed, standing alone, links that arrive.

usage: check_html.py INDEX_HTML
"""
import html.parser
import re
import sys

VOID = {"meta", "br", "hr", "img", "link", "input", "col", "wbr", "path", "line", "circle",
        "polyline", "polygon", "rect", "ellipse", "text", "tspan", "g", "svg", "title"}
# Elements that must be closed in the page (SVG elements may close themselves).
HTML_ELEMENTS = {"html", "head", "body", "main", "nav", "div", "p", "ul", "ol", "li", "pre",
                 "table", "tr", "th", "td", "h1", "h2", "h3", "h4", "code", "strong", "a",
                 "style", "title"}


class Checker(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.problems, self.ids, self.links = [], [], set(), []
        self.in_svg = 0

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if "id" in attrs:
            if attrs["id"] in self.ids:
                self.problems.append("duplicate id %s" % attrs["id"])
            self.ids.add(attrs["id"])
        for name in ("src", "href"):
            value = attrs.get(name)
            if value is None:
                continue
            if not value.startswith("#"):
                self.problems.append("<%s %s=%r> leaves the page" % (tag, name, value))
            else:
                self.links.append(value[1:])
        if tag == "svg":
            self.in_svg += 1
        if tag in HTML_ELEMENTS and not self.in_svg:
            self.stack.append((tag, self.getpos()))

    def handle_startendtag(self, tag, attrs):
        if tag in HTML_ELEMENTS and tag not in VOID:
            self.problems.append("<%s/> at line %d" % (tag, self.getpos()[0]))

    def handle_endtag(self, tag):
        if tag == "svg":
            self.in_svg -= 1
            return
        if tag not in HTML_ELEMENTS or self.in_svg:
            return
        if not self.stack or self.stack[-1][0] != tag:
            self.problems.append("</%s> at line %d closes %s" % (
                tag, self.getpos()[0], self.stack[-1] if self.stack else "nothing"))
            return
        self.stack.pop()


def main():
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        print("not UTF-8: %s" % e)
        return 1
    checker = Checker()
    checker.feed(text)
    checker.close()
    problems = checker.problems
    problems += ["<%s> opened at line %d is never closed" % (t, pos[0]) for t, pos in checker.stack]
    problems += ["link to #%s, which is nowhere" % l for l in checker.links if l not in checker.ids]
    if '<meta charset="utf-8">' not in text:
        problems.append("no charset declaration")
    if re.search(r"@import|url\((?!#)|<script|<link ", text):
        problems.append("the page loads something from outside")
    if 'class="toc"' not in text or not checker.links:
        problems.append("no table of contents")
    if problems:
        print("\n".join(problems))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
