#!/usr/bin/env python3
"""Sets two output folders of tools/output_dump side by side and reports what differs.

    compare_output.py [--jobs N] BASE_DIR HEAD_DIR REPORT_DIR [BASE_LABEL HEAD_LABEL]

Each output folder holds one folder per topic (and per fixed table), each of those one folder
per preset and answer form, holding texts.txt, pages.txt and the pages as PNG pictures. The
report folder gets index.html (every topic with what differs), one page per differing topic
(texts as a diff, pages as the two pictures side by side with the differing pixels marked) and
summary.txt. The last line printed, and of summary.txt, is
"N topics compared, N the same, N differing".

A set was drawn anew when the random generator stood elsewhere once its questions were made
(the texts' first line, next-draw) and some question asks something else (its first text,
asks); without that first line, when most of its questions ask something else. Its topic then
says how many of its questions differ, and its pages are not set side by side, as every pixel
of a new draw differs. Questions that ask otherwise in a set drawn alike are texts that
changed, and their pages are compared.

Only the standard library is used: the pictures are read and written as 8-bit PNG.
"""

import concurrent.futures
import difflib
import html
import os
import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# What a question asks: when this line differs the question was drawn anew.
ASKS_KEY = "asks"
# The random generator's next value once the set was made: it tells a new draw, and is no
# output of the program, so no diff shows it.
NEXT_DRAW_KEY = "next-draw"
QUESTION_MARK = "=== question "
MARK_COLOUR = b"\xff\x00\xff"


# ---------------------------------------------------------------------------- pictures

class Picture:
    """An RGB picture: width, height and rows of 3 * width bytes."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    @staticmethod
    def blank(width, height, colour=b"\xff\xff\xff"):
        row = colour * width
        return Picture(width, height, [row] * height)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, row, previous, bpp):
    if kind == 0:
        return bytes(row)
    out = bytearray(row)
    n = len(out)
    if kind == 1:
        for i in range(bpp, n):
            out[i] = (out[i] + out[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            out[i] = (out[i] + previous[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + ((left + previous[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            left = out[i - bpp] if i >= bpp else 0
            up_left = previous[i - bpp] if i >= bpp else 0
            out[i] = (out[i] + _paeth(left, previous[i], up_left)) & 0xFF
    else:
        raise ValueError("unknown PNG filter %d" % kind)
    return bytes(out)


def read_png(path):
    """An 8-bit RGB or RGBA, non-interlaced PNG as a Picture (alpha dropped)."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("%s is not a PNG" % path)
    pos = len(PNG_SIGNATURE)
    idat = []
    width = height = colour_type = None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA, non-interlaced" % path)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if width is None:
        raise ValueError("%s has no header" % path)
    raw = zlib.decompress(b"".join(idat))
    bpp = 3 if colour_type == 2 else 4
    stride = width * bpp
    rows = []
    previous = bytes(stride)
    for y in range(height):
        start = y * (stride + 1)
        row = _unfilter(raw[start], raw[start + 1:start + 1 + stride], previous, bpp)
        previous = row
        if bpp == 4:
            row = b"".join(row[i:i + 3] for i in range(0, stride, 4))
        rows.append(row)
    return Picture(width, height, rows)


def write_png(path, picture):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    raw = b"".join(b"\x00" + row for row in picture.rows)
    with open(path, "wb") as f:
        f.write(PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def _padded_row(picture, y, width, fill=b"\xc0\xc0\xc0"):
    row = picture.rows[y] if y < picture.height else b""
    return row + fill * (width - len(row) // 3)


# Pixels compared at once before they are compared one by one.
_RUN = 16
# Pale ink: the marked panel shows the new page faintly under the marks.
_PALE = bytes(255 - (255 - v) // 4 for v in range(256))


def pixel_difference(base, head):
    """The differing pixels, and the three panels base | head | head pale with the differing
    pixels marked, as one Picture; pixels outside one of the two count as differing."""
    width = max(base.width, head.width)
    height = max(base.height, head.height)
    gap = b"\x80\x80\x80" * 4
    differing = 0
    rows = []
    for y in range(height):
        a = _padded_row(base, y, width)
        b = _padded_row(head, y, width)
        marked = bytearray(b.translate(_PALE))
        if a != b or y >= base.height or y >= head.height:
            both = min(base.width, head.width) if y < base.height and y < head.height else 0
            # Runs of pixels alike are passed in one comparison each: most changes are small.
            for run in range(0, width, _RUN):
                i, j = 3 * run, 3 * min(run + _RUN, width)
                if run + _RUN <= both and a[i:j] == b[i:j]:
                    continue
                for x in range(run, min(run + _RUN, width)):
                    k = 3 * x
                    if x >= both or a[k:k + 3] != b[k:k + 3]:
                        differing += 1
                        marked[k:k + 3] = MARK_COLOUR
        rows.append(a + gap + b + gap + bytes(marked))
    return differing, Picture(3 * width + 8, height, rows)


# ---------------------------------------------------------------------------- texts

def read_lines(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def split_questions(lines):
    """The lines before the first question, and each question as (title, lines)."""
    head, questions = [], []
    for line in lines or []:
        if line.startswith(QUESTION_MARK):
            questions.append((line[len(QUESTION_MARK):], []))
        elif questions:
            questions[-1][1].append(line)
        else:
            head.append(line)
    return head, questions


def _asks(question_lines):
    for line in question_lines:
        if line.startswith(ASKS_KEY + ":"):
            return line
    return None


def drawn_differently(base_lines, head_lines):
    """How many questions were drawn differently (one side lacks it or asks otherwise), of
    how many questions the two sides hold at most."""
    _, a = split_questions(base_lines)
    _, b = split_questions(head_lines)
    total = max(len(a), len(b))
    changed = 0
    for i in range(total):
        if i >= len(a) or i >= len(b) or _asks(a[i][1]) != _asks(b[i][1]):
            changed += 1
    return changed, total


def next_draw(lines):
    """The set's next-draw line, None when the texts have none."""
    head, _ = split_questions(lines)
    for line in head:
        if line.startswith(NEXT_DRAW_KEY + ":"):
            return line
    return None


def without_next_draw(lines):
    return None if lines is None else [l for l in lines if not l.startswith(NEXT_DRAW_KEY + ":")]


def text_diff(base_lines, head_lines, name):
    return list(difflib.unified_diff(base_lines or [], head_lines or [], "base/" + name, "head/" + name,
                                     n=2, lineterm=""))


# ---------------------------------------------------------------------------- comparing

def _entries(folder):
    if not os.path.isdir(folder):
        return set()
    return set(os.listdir(folder))


def _subfolders(folder):
    return {e for e in _entries(folder) if os.path.isdir(os.path.join(folder, e))}


class ComboResult:
    """What differs in one preset and answer form of a topic."""

    def __init__(self, name):
        self.name = name
        self.only_in = None          # "base" or "head" when the other side lacks it
        self.drawn_changed = 0      # questions that ask something else
        self.questions = 0
        self.redrawn = False        # most of them do: the set was drawn anew
        self.text_diffs = []         # (file name, diff lines)
        self.pages = []              # (picture name, differing pixels, side-by-side file or None)
        self.pages_only_in = []      # (picture name, side)

    def differs(self):
        return bool(self.only_in or self.drawn_changed or self.text_diffs or self.pages or self.pages_only_in)


class TopicResult:
    def __init__(self, name):
        self.name = name
        self.combos = []

    def differs(self):
        return any(c.differs() for c in self.combos)

    def drawn_changed(self):
        """Questions asking something else, of all questions, when any set was drawn anew."""
        if not any(c.redrawn for c in self.combos):
            return 0, 0
        return sum(c.drawn_changed for c in self.combos), sum(c.questions for c in self.combos)

    def summary(self):
        if not self.differs():
            return "the same"
        changed, total = self.drawn_changed()
        parts = []
        if changed:
            parts.append("random draws changed: %d of %d questions differ" % (changed, total))
        only = [c for c in self.combos if c.only_in]
        if only:
            parts.append("%d forms only in %s" % (len(only), "/".join(sorted({c.only_in for c in only}))))
        texts = sum(1 for c in self.combos if c.text_diffs)
        if texts:
            parts.append("texts differ in %d forms" % texts)
        pages = sum(len(c.pages) + len(c.pages_only_in) for c in self.combos)
        if pages:
            parts.append("%d pages differ" % pages)
        return "; ".join(parts)


def compare_combo(base, head, combo, report_dir, topic):
    result = ComboResult(combo)
    a_dir, b_dir = os.path.join(base, topic, combo), os.path.join(head, topic, combo)
    if not os.path.isdir(a_dir) or not os.path.isdir(b_dir):
        result.only_in = "head" if not os.path.isdir(a_dir) else "base"
        return result
    a_texts = read_lines(os.path.join(a_dir, "texts.txt"))
    b_texts = read_lines(os.path.join(b_dir, "texts.txt"))
    result.drawn_changed, result.questions = drawn_differently(a_texts, b_texts)
    a_draw, b_draw = next_draw(a_texts), next_draw(b_texts)
    if a_draw is not None and b_draw is not None:
        result.redrawn = result.drawn_changed > 0 and a_draw != b_draw
    else:
        result.redrawn = 2 * result.drawn_changed > result.questions
    for name in ("pages.txt", "texts.txt"):
        diff = text_diff(without_next_draw(read_lines(os.path.join(a_dir, name))),
                         without_next_draw(read_lines(os.path.join(b_dir, name))), name)
        if diff:
            result.text_diffs.append((name, diff))
    a_pics = {e for e in _entries(a_dir) if e.endswith(".png")}
    b_pics = {e for e in _entries(b_dir) if e.endswith(".png")}
    for name in sorted(a_pics ^ b_pics, key=_page_order):
        result.pages_only_in.append((name, "base" if name in a_pics else "head"))
    for name in sorted(a_pics & b_pics, key=_page_order):
        a_path, b_path = os.path.join(a_dir, name), os.path.join(b_dir, name)
        with open(a_path, "rb") as fa, open(b_path, "rb") as fb:
            if fa.read() == fb.read():
                continue
        a_pic, b_pic = read_png(a_path), read_png(b_path)
        if a_pic.width == b_pic.width and a_pic.rows == b_pic.rows:
            continue
        if result.redrawn:
            # Another draw differs everywhere; the count of questions says it.
            result.pages.append((name, None, None))
            continue
        differing, panels = pixel_difference(a_pic, b_pic)
        picture_name = "%s--%s--%s" % (topic, combo, name)
        os.makedirs(os.path.join(report_dir, "pages"), exist_ok=True)
        write_png(os.path.join(report_dir, "pages", picture_name), panels)
        result.pages.append((name, differing, "pages/" + picture_name))
    return result


def _page_order(name):
    stem = name[:-4]
    kind, _, number = stem.rpartition("-")
    return (kind, int(number) if number.isdigit() else 0, name)


def compare_topic(base, head, topic, report_dir):
    result = TopicResult(topic)
    for combo in sorted(_subfolders(os.path.join(base, topic)) | _subfolders(os.path.join(head, topic))):
        result.combos.append(compare_combo(base, head, combo, report_dir, topic))
    if not result.combos:
        # A topic one side does not offer at all.
        missing = ComboResult("(all)")
        missing.only_in = "head" if not os.path.isdir(os.path.join(base, topic)) else "base"
        result.combos.append(missing)
    return result


def compare_folders(base, head, report_dir, topics=None, jobs=1):
    """Every topic either side holds (or those named), in `jobs` processes at once."""
    os.makedirs(report_dir, exist_ok=True)
    names = topics if topics is not None else sorted(_subfolders(base) | _subfolders(head))
    if jobs <= 1 or len(names) <= 1:
        return [compare_topic(base, head, t, report_dir) for t in names]
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(compare_topic, [base] * len(names), [head] * len(names), names,
                             [report_dir] * len(names)))


# ---------------------------------------------------------------------------- the report

def last_line(results):
    differing = sum(1 for r in results if r.differs())
    return "%d topics compared, %d the same, %d differing" % (len(results), len(results) - differing, differing)


def _diff_html(lines):
    out = []
    for line in lines:
        cls = "add" if line.startswith("+") else "del" if line.startswith("-") else "hunk" if line.startswith("@@") else ""
        out.append('<span class="%s">%s</span>' % (cls, html.escape(line)))
    return "<pre>" + "\n".join(out) + "</pre>"


STYLE = """<style>
body { font-family: sans-serif; margin: 1.5em; }
td, th { padding: 0.2em 0.8em; text-align: left; vertical-align: top; }
tr.differs td:first-child a { font-weight: bold; }
pre { background: #f6f6f6; padding: 0.5em; overflow-x: auto; font-size: 90%; }
.add { color: #056b05; } .del { color: #b00; } .hunk { color: #666; }
img { border: 1px solid #999; max-width: 100%; }
</style>"""


def topic_page(result):
    parts = ["<!DOCTYPE html><html><head><meta charset='utf-8'><title>%s</title>%s</head><body>"
             % (html.escape(result.name), STYLE),
             "<p><a href='index.html'>all topics</a></p><h1>%s</h1><p>%s</p>"
             % (html.escape(result.name), html.escape(result.summary()))]
    for combo in result.combos:
        if not combo.differs():
            continue
        parts.append("<h2>%s</h2>" % html.escape(combo.name))
        if combo.only_in:
            parts.append("<p>only in %s</p>" % combo.only_in)
            continue
        if combo.redrawn:
            parts.append("<p>random draws changed: %d of %d questions differ; the pages are not set side by side.</p>"
                         % (combo.drawn_changed, combo.questions))
        for name, diff in combo.text_diffs:
            if combo.redrawn:
                # Another draw's texts differ throughout: shown on request.
                parts.append("<details><summary>%s (%d lines of diff)</summary>%s</details>"
                             % (html.escape(name), len(diff), _diff_html(diff)))
            else:
                parts.append("<h3>%s</h3>%s" % (html.escape(name), _diff_html(diff)))
        for name, side in combo.pages_only_in:
            parts.append("<p>page %s only in %s</p>" % (html.escape(name), side))
        redrawn_pages = [name for name, _, picture in combo.pages if picture is None]
        if redrawn_pages:
            parts.append("<p>pages of another draw: %s</p>" % html.escape(", ".join(redrawn_pages)))
        for name, differing, picture in combo.pages:
            if picture is not None:
                parts.append("<h3>%s: %d pixels differ</h3><p>base | head | differing pixels marked</p>"
                             "<a href='%s'><img src='%s' alt='%s'></a>"
                             % (html.escape(name), differing, html.escape(picture), html.escape(picture),
                                html.escape(name)))
    parts.append("</body></html>")
    return "\n".join(parts)


def topic_page_name(topic):
    return "topic-%s.html" % topic


def write_report(results, report_dir, base_label="base", head_label="head"):
    rows, differing_rows = [], []
    for r in results:
        if r.differs():
            with open(os.path.join(report_dir, topic_page_name(r.name)), "w", encoding="utf-8") as f:
                f.write(topic_page(r))
            link = "<a href='%s'>%s</a>" % (html.escape(topic_page_name(r.name)), html.escape(r.name))
            row = "<tr class='differs'><td>%s</td><td>%s</td></tr>" % (link, html.escape(r.summary()))
            differing_rows.append(row)
        else:
            row = "<tr><td>%s</td><td>the same</td></tr>" % html.escape(r.name)
        rows.append(row)
    differing = [r for r in results if r.differs()]
    index = ["<!DOCTYPE html><html><head><meta charset='utf-8'><title>Output compared</title>%s</head><body>" % STYLE,
             "<h1>Output of %s and %s compared</h1>" % (html.escape(base_label), html.escape(head_label)),
             "<p>%s</p>" % html.escape(last_line(results)),
             "<h2>Differing</h2><table>%s</table>" % "".join(differing_rows) if differing_rows
             else "<p>Nothing differs.</p>",
             "<h2>Every topic</h2><table>%s</table>" % "".join(rows),
             "</body></html>"]
    with open(os.path.join(report_dir, "index.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(index))
    lines = ["%s: %s" % (r.name, r.summary()) for r in differing] + [last_line(results)]
    with open(os.path.join(report_dir, "summary.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return lines


def main(argv):
    args = list(argv[1:])
    jobs = 1
    if len(args) >= 2 and args[0] == "--jobs" and args[1].isdigit():
        jobs = int(args[1])
        args = args[2:]
    if len(args) not in (3, 5):
        sys.stderr.write("usage: compare_output.py [--jobs N] BASE_DIR HEAD_DIR REPORT_DIR [BASE_LABEL HEAD_LABEL]\n")
        return 2
    base, head, report_dir = args[:3]
    labels = args[3:5] if len(args) == 5 else ["base", "head"]
    results = compare_folders(base, head, report_dir, jobs=jobs)
    for line in write_report(results, report_dir, *labels):
        print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
