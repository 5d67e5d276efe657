#!/usr/bin/env python3
"""Keeps the includes under src/ pointing one way.

Reads every `#include "..."` and `#include <...>` line under src/ and fails on
an edge the layering forbids:
  - a pure unit (listed under [pure] in the rules file) includes anything but the
    standard library and other pure units;
  - a logic file (any file not named frm*, qt_* or sdl_*, outside src/app)
    includes a window or speaker file (frm*, qt_*, sdl_*) or a Qt or SDL header;
  - a logic file outside src/table includes src/table (the table's input and
    layout).
Edges that break these rules today are listed under [allowed]; the list may only
shrink. An edge missing from it fails, and so does a listed edge that no longer
exists, so the list always says exactly what is left to undo.

It also prints the largest circle of units (a unit is a header with its source
files; strongly connected over the include graph) and fails when it grows past
the bound under [largest circle].

Usage: include_direction.py [REPO_ROOT] [--rules FILE] [--list-circle]
"""
import collections
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
WINDOW_PREFIXES = ("frm", "qt_", "sdl_")


def is_window_file(path):
    name = os.path.basename(path)
    return name.startswith(WINDOW_PREFIXES) or path.startswith("app/")


def is_standard_header(name):
    # The standard library's headers have no extension and no folder; the C
    # library's own are reached through their <cxxx> names.
    return "." not in name and "/" not in name and not name.startswith("Q")


def is_foreign_ui_header(name):
    return name.startswith(("Q", "SDL"))


def read_rules(path):
    sections = collections.defaultdict(list)
    current = None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1].strip()
                continue
            if current is None:
                raise SystemExit(f"{path}:{number}: a line before any [section]")
            sections[current].append((number, line))
    return sections


def scan(src):
    files = []
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                files.append(os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/"))
    files.sort()
    known = set(files)
    local = collections.defaultdict(list)     # file -> [included project file]
    angled = collections.defaultdict(list)    # file -> [<header>]
    unresolved = []
    for f in files:
        with open(os.path.join(src, f), encoding="utf-8", errors="replace") as text:
            for line in text:
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, target = m.groups()
                if kind == "<":
                    angled[f].append(target)
                    continue
                beside = os.path.normpath(os.path.join(os.path.dirname(f), target)).replace(os.sep, "/")
                if beside in known:
                    local[f].append(beside)
                elif target in known:
                    local[f].append(target)
                else:
                    unresolved.append(f"{f}: #include \"{target}\" names no file under src/")
    return files, local, angled, unresolved


def unit_of(path, headers, parts):
    """A header and its sources are one unit: x.h with x.cpp and x_*.cpp, or a
    source the rules file names as part of another unit."""
    if path in parts:
        return parts[path]
    stem = path.rsplit(".", 1)[0]
    if stem + ".h" in headers:
        return stem
    folder, _, name = stem.rpartition("/")
    best = None
    while "_" in name:
        name = name.rsplit("_", 1)[0]
        candidate = f"{folder}/{name}" if folder else name
        if candidate + ".h" in headers:
            best = candidate
            break
    return best or stem


def strongly_connected(nodes, edges):
    """Tarjan's algorithm, iterative so a deep tree never hits the recursion limit."""
    index = {}
    low = {}
    on_stack = set()
    stack = []
    result = []
    counter = 0
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(sorted(edges[root])))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(edges[child]))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def check(root, rules_path, list_circle=False, out=sys.stdout):
    src = os.path.join(root, "src")
    rules = read_rules(rules_path)
    files, local, angled, problems = scan(src)
    headers = {f for f in files if f.endswith(".h")}

    parts = {}
    for number, line in rules.get("parts", []):
        fields = line.split()
        if len(fields) != 2 or fields[0] not in files:
            problems.append(f"{rules_path}:{number}: [parts] wants 'file unit' with an existing file: {line}")
            continue
        parts[fields[0]] = fields[1]
    pure = set()
    for number, line in rules.get("pure", []):
        if line.endswith((".h", ".cpp")):
            # A pure source beside impure ones of the same name stands alone.
            parts.setdefault(line, line.rsplit(".", 1)[0])
        pure.add(line)
    units = {f: unit_of(f, headers, parts) for f in files}
    for number, line in rules.get("pure", []):
        if not any(u == line or f == line for f, u in units.items()):
            problems.append(f"{rules_path}:{number}: pure unit {line} has no file under src/")

    def is_pure(f):
        return units[f] in pure or f in pure

    # Every edge the layering forbids, as "from -> to" lines.
    forbidden = {}
    for f in files:
        logic = not is_window_file(f)
        for target in local[f]:
            edge = f"{f} -> {target}"
            if is_pure(f) and not is_pure(target):
                forbidden[edge] = "a pure unit includes only the standard library and pure units"
            elif logic and is_window_file(target):
                forbidden[edge] = "game logic includes no window or speaker file"
            elif logic and not f.startswith("table/") and target.startswith("table/"):
                forbidden[edge] = "game logic outside the table includes none of the table's input or layout"
        for header in angled[f]:
            edge = f"{f} -> <{header}>"
            if is_pure(f) and not is_standard_header(header):
                forbidden[edge] = "a pure unit includes only the standard library and pure units"
            elif logic and is_foreign_ui_header(header):
                forbidden[edge] = "game logic includes no Qt or SDL header"

    allowed = {}
    for number, line in rules.get("allowed", []):
        edge = " ".join(line.split())
        if edge in allowed:
            problems.append(f"{rules_path}:{number}: listed twice: {edge}")
        allowed[edge] = number

    for edge, why in sorted(forbidden.items()):
        if edge not in allowed:
            problems.append(f"forbidden include {edge}: {why}")
    for edge, number in sorted(allowed.items()):
        if edge not in forbidden:
            problems.append(f"{rules_path}:{number}: '{edge}' is gone or no longer forbidden; delete the line")

    # The include graph over units, and its largest circle.
    graph = collections.defaultdict(set)
    for f in files:
        for target in local[f]:
            if units[target] != units[f]:
                graph[units[f]].add(units[target])
    nodes = sorted(set(units.values()))
    components = strongly_connected(nodes, graph)
    largest = max(components, key=len)
    size = len(largest) if len(largest) > 1 else 0
    member_files = sorted(f for f in files if units[f] in set(largest)) if size else []
    spread = collections.Counter(u.split("/")[0] for u in largest) if size else {}
    spread_text = ", ".join(f"{folder} {count}" for folder, count in sorted(spread.items()))
    print(f"largest circle: {size} units ({len(member_files)} files) across "
          f"{len(spread)} folders: {spread_text}", file=out)
    if list_circle:
        for u in largest if size else []:
            print(f"  {u}", file=out)

    bounds = rules.get("largest circle", [])
    if bounds:
        number, text = bounds[0]
        bound = int(text)
        if size > bound:
            problems.append(f"the largest circle grew to {size} units, past {bound}; "
                            f"break the new edge (run with --list-circle to see its members)")
        elif size < bound:
            print(f"note: the largest circle is down to {size}; lower the bound in {rules_path}:{number}", file=out)

    if problems:
        for p in problems:
            print(p, file=out)
        return 1
    print(f"{len(forbidden)} edges against the direction remain, all listed", file=out)
    return 0


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    rules_path = os.path.join(root, "scripts", "include_direction.txt")
    if "--rules" in argv:
        rules_path = argv[argv.index("--rules") + 1]
        args = [a for a in args if a != rules_path]
        root = args[0] if args else root
    return check(root, rules_path, list_circle="--list-circle" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
