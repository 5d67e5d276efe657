#!/usr/bin/env python3
"""The include-direction checker against small trees where the answer is known."""
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import include_direction  # noqa: E402

RULES = """\
[pure]
core/cards
[parts]
core/engine_turn.cpp core/clsEngRummy
[largest circle]
3
[allowed]
"""


class Tree:
    """A throw-away repository: files under src/ and the rules file."""

    def __init__(self, files, rules=RULES):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        for path, text in files.items():
            full = os.path.join(self.root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(textwrap.dedent(text))
        self.rules = os.path.join(self.root, "rules.txt")
        with open(self.rules, "w", encoding="utf-8") as f:
            f.write(rules)

    def run(self):
        out = io.StringIO()
        try:
            rc = include_direction.check(self.root, self.rules, list_circle=True, out=out)
        finally:
            self.dir.cleanup()
        return rc, out.getvalue()


# A clean tree: the engine and the board need each other (a circle of two, one
# of its files a part of the engine), cards stay pure, the window sits on top.
CLEAN = {
    "core/cards.h": "#include <string>\n",
    "core/cards.cpp": '#include "core/cards.h"\n#include <array>\n',
    "core/clsEngRummy.h": "",
    "core/clsEngRummy.cpp": '#include "core/clsEngRummy.h"\n',
    "core/engine_turn.cpp": '#include "core/clsBoard.h"\n#include "core/cards.h"\n',
    "core/clsBoard.h": "",
    "core/clsBoard.cpp": '#include "clsBoard.h"\n#include "core/clsEngRummy.h"\n',
    "table/clsTable.h": "",
    "table/clsTable.cpp": '#include "core/clsBoard.h"\n',
    "table/frmView.h": "#include <QWidget>\n",
    "table/frmView.cpp": '#include "table/frmView.h"\n#include "table/clsTable.h"\n',
}


class IncludeDirectionTest(unittest.TestCase):
    def test_a_clean_tree_passes_and_reports_its_circle(self):
        rc, out = Tree(CLEAN).run()
        self.assertEqual(rc, 0, out)
        self.assertIn("largest circle: 2 units (5 files) across 1 folders: core 2", out)
        self.assertIn("note: the largest circle is down to 2", out)

    def test_each_forbidden_edge_fails(self):
        cases = [
            ("core/cards.cpp", '#include "core/clsBoard.h"\n', "core/cards.cpp -> core/clsBoard.h", "pure unit"),
            ("core/cards.h", "#include <QString>\n", "core/cards.h -> <QString>", "pure unit"),
            ("core/cards.h", "#include <SDL2/SDL.h>\n", "core/cards.h -> <SDL2/SDL.h>", "pure unit"),
            ("core/clsBoard.cpp", '#include "table/frmView.h"\n', "core/clsBoard.cpp -> table/frmView.h", "window"),
            ("core/clsBoard.cpp", "#include <QTimer>\n", "core/clsBoard.cpp -> <QTimer>", "Qt or SDL"),
            ("core/clsBoard.cpp", '#include "table/clsTable.h"\n', "core/clsBoard.cpp -> table/clsTable.h", "table"),
        ]
        for path, added, edge, why in cases:
            with self.subTest(edge=edge):
                files = dict(CLEAN)
                files[path] = files[path] + added
                rc, out = Tree(files).run()
                self.assertEqual(rc, 1, out)
                self.assertIn(f"forbidden include {edge}", out)
                self.assertIn(why, out)

    def test_windows_and_the_table_itself_may_include_anything(self):
        files = dict(CLEAN)
        files["table/clsTable.cpp"] += '#include "core/clsEngRummy.h"\n'
        files["table/frmView.cpp"] += '#include <QPainter>\n#include "core/clsEngRummy.h"\n'
        rc, out = Tree(files).run()
        self.assertEqual(rc, 0, out)

    def test_a_listed_edge_passes_and_a_stale_one_fails(self):
        files = dict(CLEAN)
        files["core/clsBoard.cpp"] += '#include "table/clsTable.h"\n'
        listed = RULES + "core/clsBoard.cpp -> table/clsTable.h\n"
        rc, out = Tree(files, listed).run()
        self.assertEqual(rc, 0, out)
        rc, out = Tree(CLEAN, listed).run()
        self.assertEqual(rc, 1, out)
        self.assertIn("'core/clsBoard.cpp -> table/clsTable.h' is gone or no longer forbidden; delete the line", out)

    def test_a_circle_past_its_bound_fails(self):
        files = dict(CLEAN)
        # The table and the engine now need each other: engine, board and table.
        files["core/clsEngRummy.cpp"] += '#include "table/clsTable.h"\n'
        rules = RULES.replace("[largest circle]\n3", "[largest circle]\n2") + \
            "core/clsEngRummy.cpp -> table/clsTable.h\n"
        rc, out = Tree(files, rules).run()
        self.assertEqual(rc, 1, out)
        self.assertIn("largest circle: 3 units", out)
        self.assertIn("the largest circle grew to 3 units, past 2", out)

    def test_an_include_of_a_missing_file_fails(self):
        files = dict(CLEAN)
        files["core/clsBoard.cpp"] += '#include "core/nowhere.h"\n'
        rc, out = Tree(files).run()
        self.assertEqual(rc, 1, out)
        self.assertIn('#include "core/nowhere.h" names no file', out)


if __name__ == "__main__":
    unittest.main()
