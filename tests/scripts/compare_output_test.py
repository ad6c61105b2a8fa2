#!/usr/bin/env python3
"""The logic of scripts/compare_output.py on small fixture folders: matching the two sides,
the text diff, telling new draws from changed texts, the marked pixels and the report."""

import contextlib
import io
import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import compare_output as co  # noqa: E402

WHITE, BLACK, RED = b"\xff\xff\xff", b"\x00\x00\x00", b"\xff\x00\x00"


def picture(width, height, ink=()):
    """White, with the given (x, y, colour) pixels."""
    rows = [bytearray(WHITE * width) for _ in range(height)]
    for x, y, colour in ink:
        rows[y][3 * x:3 * x + 3] = colour
    return co.Picture(width, height, [bytes(r) for r in rows])


def filtered_png(pic, kinds):
    """The picture as a PNG whose row y is filtered with kinds[y % len(kinds)], as another
    encoder may write it."""
    bpp, stride = 3, 3 * pic.width
    raw = b""
    previous = bytes(stride)
    for y, row in enumerate(pic.rows):
        kind = kinds[y % len(kinds)]
        out = bytearray(stride)
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up = previous[i]
            up_left = previous[i - bpp] if i >= bpp else 0
            predictor = [0, left, up, (left + up) >> 1, co._paeth(left, up, up_left)][kind]
            out[i] = (row[i] - predictor) & 0xFF
        raw += bytes([kind]) + bytes(out)
        previous = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", pic.width, pic.height, 8, 2, 0, 0, 0)
    return co.PNG_SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def texts(asks, spoken="said", directions="Solve.", next_draw=None):
    lines = [] if next_draw is None else ["next-draw: %d" % next_draw]
    lines += ["set1.directions: " + directions, "set1.questions: %d" % len(asks)]
    for i, a in enumerate(asks):
        lines += ["=== question 1.%d" % (i + 1), "asks: " + a, "question.latex: \\(%s\\)" % a,
                  "heard-with-answer: %s %d" % (spoken, i)]
    return "\n".join(lines) + "\n"


def write_combo(root, topic, combo, text, pages=(), page_text="worksheet 1\n"):
    folder = os.path.join(root, topic, combo)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "texts.txt"), "w", encoding="utf-8") as f:
        f.write(text)
    with open(os.path.join(folder, "pages.txt"), "w", encoding="utf-8") as f:
        f.write(page_text)
    for name, pic in pages:
        co.write_png(os.path.join(folder, name), pic)


class Pictures(unittest.TestCase):
    def test_written_picture_reads_back(self):
        pic = picture(5, 4, [(0, 0, RED), (4, 3, BLACK), (2, 1, b"\x10\x20\x30")])
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "p.png")
            co.write_png(path, pic)
            back = co.read_png(path)
        self.assertEqual((back.width, back.height, back.rows), (5, 4, pic.rows))

    def test_every_row_filter_is_undone(self):
        pic = picture(6, 5, [(x, y, bytes([40 * x, 50 * y, 200 - 30 * x])) for x in range(6) for y in range(5)])
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "f.png")
            with open(path, "wb") as f:
                f.write(filtered_png(pic, [0, 1, 2, 3, 4]))
            self.assertEqual(co.read_png(path).rows, pic.rows)

    def test_differing_pixels_are_counted_and_marked_in_the_third_panel(self):
        base = picture(4, 3, [(1, 1, BLACK)])
        head = picture(4, 3, [(2, 1, BLACK)])
        differing, panels = co.pixel_difference(base, head)
        self.assertEqual(differing, 2)
        self.assertEqual((panels.width, panels.height), (3 * 4 + 8, 3))
        row = panels.rows[1]
        third = row[3 * (2 * 4 + 8):]
        self.assertEqual(row[:12], base.rows[1])
        self.assertEqual(row[3 * (4 + 4):3 * (8 + 4)], head.rows[1])
        self.assertEqual([third[3 * x:3 * x + 3] == co.MARK_COLOUR for x in range(4)], [False, True, True, False])
        # Unchanged ink shows pale, white stays white.
        self.assertEqual(panels.rows[0][3 * (2 * 4 + 8):], WHITE * 4)

    def test_pixels_apart_on_a_wide_row_are_each_found(self):
        base = picture(40, 2)
        head = picture(40, 2, [(0, 1, BLACK), (17, 1, BLACK), (39, 1, RED)])
        differing, panels = co.pixel_difference(base, head)
        self.assertEqual(differing, 3)
        third = panels.rows[1][3 * (2 * 40 + 8):]
        self.assertEqual([x for x in range(40) if third[3 * x:3 * x + 3] == co.MARK_COLOUR], [0, 17, 39])

    def test_pixels_outside_the_smaller_page_differ(self):
        differing, panels = co.pixel_difference(picture(2, 2), picture(3, 2))
        self.assertEqual(differing, 2)
        self.assertEqual(panels.width, 3 * 3 + 8)

    def test_equal_pictures_have_no_differing_pixel(self):
        self.assertEqual(co.pixel_difference(picture(3, 3, [(1, 1, RED)]), picture(3, 3, [(1, 1, RED)]))[0], 0)


class Texts(unittest.TestCase):
    def test_new_draws_are_told_from_changed_texts(self):
        base = texts(["1+2", "3+4", "5+6"]).splitlines()
        self.assertEqual(co.drawn_differently(base, texts(["1+2", "3+4", "5+6"], spoken="heard").splitlines()), (0, 3))
        self.assertEqual(co.drawn_differently(base, texts(["1+2", "9+4", "5+7"]).splitlines()), (2, 3))
        # A question one side lacks counts as drawn differently.
        self.assertEqual(co.drawn_differently(base, texts(["1+2", "3+4"]).splitlines()), (1, 3))

    def test_the_diff_shows_the_changed_lines_only(self):
        diff = co.text_diff(["a: 1", "b: 2", "c: 3"], ["a: 1", "b: two", "c: 3"], "texts.txt")
        self.assertIn("-b: 2", diff)
        self.assertIn("+b: two", diff)
        self.assertFalse([l for l in diff if l.startswith(("-a", "+a", "-c", "+c"))])
        self.assertEqual(co.text_diff(["x"], ["x"], "texts.txt"), [])


class Folders(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        self.base, self.head, self.report = (os.path.join(d, n) for n in ("base", "head", "report"))
        page = picture(8, 6, [(3, 3, BLACK)])
        changed_page = picture(8, 6, [(3, 3, RED), (4, 3, RED)])
        for root in (self.base, self.head):
            write_combo(root, "MSame", "default-free-response", texts(["1+2", "3+4"]), [("sheet-1.png", page)])
        # A spoken text and one page changed, the draws the same.
        write_combo(self.base, "MSaid", "easy-free-response", texts(["1+2", "3+4"]), [("key-1.png", page)])
        write_combo(self.head, "MSaid", "easy-free-response", texts(["1+2", "3+4"], spoken="answer"),
                    [("key-1.png", changed_page)])
        write_combo(self.base, "MSaid", "easy-multiple-choice", texts(["8"]))
        write_combo(self.head, "MSaid", "easy-multiple-choice", texts(["8"]))
        # Three of four questions drawn anew: their pages are not set side by side.
        write_combo(self.base, "MDrawn", "hard-free-response", texts(["1", "2", "3", "4"], next_draw=5),
                    [("sheet-1.png", page)])
        write_combo(self.head, "MDrawn", "hard-free-response", texts(["1", "5", "6", "7"], next_draw=9),
                    [("sheet-1.png", changed_page)])
        # The generator drawn further, one question of four new: drawn anew.
        write_combo(self.base, "MDrawnLast", "easy-free-response", texts(["1", "2", "3", "4"], next_draw=5),
                    [("sheet-1.png", page)])
        write_combo(self.head, "MDrawnLast", "easy-free-response", texts(["1", "2", "3", "8"], next_draw=6),
                    [("sheet-1.png", changed_page)])
        # Every question says another number, the generator drawn alike: texts that changed.
        write_combo(self.base, "MNumbersSaid", "medium-free-response", texts(["1", "2"], next_draw=5),
                    [("sheet-1.png", page)])
        write_combo(self.head, "MNumbersSaid", "medium-free-response", texts(["1 of 10", "2 of 10"], next_draw=5),
                    [("sheet-1.png", changed_page)])
        # The generator drawn further, nothing else changed: no difference.
        write_combo(self.base, "MSame", "hard-free-response", texts(["1"], next_draw=5))
        write_combo(self.head, "MSame", "hard-free-response", texts(["1"], next_draw=7))
        # One question of four asks otherwise: a changed text, its pages still compared.
        write_combo(self.base, "MOneOfFour", "easy-free-response", texts(["1", "2", "3", "4"]), [("key-1.png", page)])
        write_combo(self.head, "MOneOfFour", "easy-free-response", texts(["1", "2", "3", "-4"]),
                    [("key-1.png", changed_page)])
        # A form only one side makes, a page only one side has, a topic only one side offers.
        write_combo(self.base, "MForms", "medium-free-response", texts(["2"]))
        write_combo(self.base, "MForms", "medium-multiple-choice", texts(["2"]))
        write_combo(self.head, "MForms", "medium-free-response", texts(["2"]), [("context-1.png", page)],
                    page_text="worksheet 1\nanswers in context 1\n")
        write_combo(self.head, "MNew", "default-free-response", texts(["7"]))

    def tearDown(self):
        self.dir.cleanup()

    def run_main(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            self.assertEqual(co.main(["compare_output.py", self.base, self.head, self.report]), 0)
        return out.getvalue().splitlines()

    def results(self):
        return {r.name: r for r in co.compare_folders(self.base, self.head, self.report)}

    def test_each_topic_says_what_differs(self):
        r = self.results()
        self.assertEqual(sorted(r), ["MDrawn", "MDrawnLast", "MForms", "MNew", "MNumbersSaid", "MOneOfFour", "MSaid",
                                     "MSame"])
        self.assertFalse(r["MSame"].differs())
        self.assertEqual(r["MSame"].summary(), "the same")
        self.assertEqual(r["MSaid"].summary(), "texts differ in 1 forms; 1 pages differ")
        self.assertEqual(r["MDrawn"].summary(),
                         "random draws changed: 3 of 4 questions differ; texts differ in 1 forms; 1 pages differ")
        self.assertEqual(r["MOneOfFour"].summary(), "texts differ in 1 forms; 1 pages differ")
        self.assertEqual(r["MDrawnLast"].summary(),
                         "random draws changed: 1 of 4 questions differ; texts differ in 1 forms; 1 pages differ")
        self.assertEqual(r["MNumbersSaid"].summary(), "texts differ in 1 forms; 1 pages differ")
        self.assertIn("only in base", r["MForms"].summary())
        self.assertEqual(r["MNew"].summary(), "1 forms only in head")

    def test_topics_compared_in_several_processes_say_the_same(self):
        alone = {n: r.summary() for n, r in self.results().items()}
        shared = co.compare_folders(self.base, self.head, self.report, jobs=3)
        self.assertEqual({r.name: r.summary() for r in shared}, alone)

    def test_a_changed_page_is_set_side_by_side_with_its_pixels_marked(self):
        said = self.results()["MSaid"].combos[0]
        self.assertEqual(said.name, "easy-free-response")
        [(name, differing, picture_file)] = said.pages
        self.assertEqual((name, differing), ("key-1.png", 2))
        panels = co.read_png(os.path.join(self.report, picture_file))
        self.assertEqual((panels.width, panels.height), (3 * 8 + 8, 6))
        [(diff_file, diff)] = said.text_diffs
        self.assertEqual(diff_file, "texts.txt")
        self.assertIn("-heard-with-answer: said 0", diff)
        self.assertIn("+heard-with-answer: answer 0", diff)

    def test_new_draws_bring_no_page_of_pixels(self):
        results = self.results()
        drawn = results["MDrawn"].combos[0]
        self.assertTrue(drawn.redrawn)
        self.assertEqual(drawn.pages, [("sheet-1.png", None, None)])
        self.assertEqual(results["MDrawnLast"].combos[0].pages, [("sheet-1.png", None, None)])
        # Without the generator's state a set is drawn anew when most of its questions are.
        one = results["MOneOfFour"].combos[0]
        self.assertEqual((one.redrawn, one.drawn_changed, one.questions), (False, 1, 4))
        self.assertEqual([(n, d) for n, d, _ in one.pages], [("key-1.png", 2)])
        said = results["MNumbersSaid"].combos[0]
        self.assertEqual((said.redrawn, said.drawn_changed), (False, 2))
        self.assertEqual([(n, d) for n, d, _ in said.pages], [("sheet-1.png", 2)])
        self.assertFalse([n for n in os.listdir(os.path.join(self.report, "pages")) if n.startswith("MDrawn")])

    def test_pages_and_forms_on_one_side_only_are_named(self):
        forms = {c.name: c for c in self.results()["MForms"].combos}
        self.assertEqual(forms["medium-free-response"].pages_only_in, [("context-1.png", "head")])
        self.assertEqual([n for n, _ in forms["medium-free-response"].text_diffs], ["pages.txt"])
        self.assertEqual(forms["medium-multiple-choice"].only_in, "base")

    def test_the_report_indexes_every_topic_and_ends_with_the_counts(self):
        lines = self.run_main()
        self.assertEqual(lines[-1], "8 topics compared, 1 the same, 7 differing")
        self.assertIn("MSaid: texts differ in 1 forms; 1 pages differ", lines)
        with open(os.path.join(self.report, "summary.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read().splitlines()[-1], lines[-1])
        with open(os.path.join(self.report, "index.html"), encoding="utf-8") as f:
            index = f.read()
        for topic in ("MDrawn", "MForms", "MNew", "MSaid"):
            self.assertIn("href='topic-%s.html'" % topic, index)
            self.assertTrue(os.path.exists(os.path.join(self.report, "topic-%s.html" % topic)))
        self.assertNotIn("topic-MSame.html", index)
        self.assertIn("MSame", index)
        with open(os.path.join(self.report, "topic-MSaid.html"), encoding="utf-8") as f:
            page = f.read()
        self.assertIn("<img src='pages/MSaid--easy-free-response--key-1.png'", page)
        self.assertIn('<span class="add">+heard-with-answer: answer 0</span>', page)

    def test_equal_folders_report_every_topic_the_same(self):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            co.main(["compare_output.py", self.base, self.base, self.report])
        self.assertEqual(out.getvalue().splitlines(), ["7 topics compared, 7 the same, 0 differing"])


if __name__ == "__main__":
    unittest.main()
