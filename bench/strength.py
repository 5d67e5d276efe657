#!/usr/bin/env python3
"""How the eight characters play against each other, two players.

Every pair plays N seeded games in each seating (South/North swapped, the same
seed both ways, so both get the same deals to start from) through
`crestgin --autoplay N --seed S --south A --north B`. The table gives the row
character's share of games won against the column character, with the half
width of its 95% interval (normal approximation over the 2N games), and, last,
each character's share over all its games. With --readme FILE the table replaces
the one between the strength-table marker comments in FILE.

Usage: bench/strength.py [--bin build/crestgin] [--games 2000] [--seed 1]
                         [--jobs 2] [--readme README.md]
"""

import argparse
import concurrent.futures
import itertools
import json
import math
import os
import re
import subprocess
import sys
import tempfile

# In skill order, two Beginners, three Average, three Expert (README "Characters
# and autoplay seats").
CHARACTERS = [
    ("Pella", "Beginner"), ("Rook", "Beginner"),
    ("Orla", "Average"), ("Nadia", "Average"), ("Tad", "Average"),
    ("Pip", "Expert"), ("Lumi", "Expert"), ("Gusto", "Expert"),
]
START = "<!-- strength-table:start -->"
END = "<!-- strength-table:end -->"


def play(binary, games, seed, south, north):
    """South's and North's wins over `games` games."""
    with tempfile.TemporaryDirectory() as home, tempfile.TemporaryDirectory() as config:
        out = subprocess.run(
            [binary, "--home", home, "--config", config, "--autoplay", str(games), "--seed", str(seed),
             "--south", south, "--north", north],
            check=True, capture_output=True, text=True).stdout
    summary = json.loads(out.strip().splitlines()[-1])
    if not summary.get("ok"):
        raise SystemExit(f"autoplay {south} against {north} failed: {summary}")
    return summary["wins"]["South"], summary["wins"]["North"]


def interval(wins, games):
    """Share won and the half width of its 95% interval, in percent."""
    p = wins / games
    return 100 * p, 100 * 1.96 * math.sqrt(p * (1 - p) / games)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/crestgin")
    parser.add_argument("--games", type=int, default=2000, help="games per pair and seating")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--readme", help="README to write the table into")
    args = parser.parse_args()

    names = [name for name, _ in CHARACTERS]
    wins = {(a, b): 0 for a in names for b in names}
    runs = [(a, b) for a, b in itertools.permutations(names, 2)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = pool.map(lambda ab: (ab, play(args.bin, args.games, args.seed, ab[0], ab[1])), runs)
        for (south, north), (south_wins, north_wins) in results:
            wins[(south, north)] += south_wins
            wins[(north, south)] += north_wins

    per_pair = 2 * args.games
    level = dict(CHARACTERS)
    header = "| Character | " + " | ".join(names) + " | All |"
    lines = [header, "|" + "---|" * (len(names) + 2)]
    for a in names:
        cells = []
        for b in names:
            if a == b:
                cells.append("")
                continue
            share, half = interval(wins[(a, b)], per_pair)
            cells.append(f"{share:.0f} ±{half:.0f}")
        total = sum(wins[(a, b)] for b in names if b != a)
        share, half = interval(total, per_pair * (len(names) - 1))
        lines.append(f"| {a} ({level[a]}) | " + " | ".join(cells) + f" | {share:.1f} ±{half:.1f} |")

    # The levels against each other: every game between a character of one level
    # and one of the other.
    summary = []
    levels = ["Beginner", "Average", "Expert"]
    for x, y in itertools.combinations(levels, 2):
        xs = [n for n in names if level[n] == x]
        ys = [n for n in names if level[n] == y]
        won = sum(wins[(b, a)] for a in xs for b in ys)
        share, half = interval(won, per_pair * len(xs) * len(ys))
        summary.append(f"{y} against {x}: {share:.1f}% ±{half:.1f} of {per_pair * len(xs) * len(ys)} games")

    command = f"bench/strength.py --games {args.games} --seed {args.seed}"
    table = "\n".join(lines)
    text = (f"Share of games won (%) by the row character against the column character, "
            f"{per_pair} games a pair ({args.games} in each seating, `{command}`), "
            f"with the half width of the 95% interval:\n\n{table}\n\n" +
            "".join(f"- {s}\n" for s in summary))
    print(text)
    if args.readme:
        with open(args.readme, encoding="utf-8") as f:
            readme = f.read()
        pattern = re.compile(re.escape(START) + ".*?" + re.escape(END), re.S)
        if not pattern.search(readme):
            sys.exit(f"{args.readme} has no {START} ... {END} markers")
        readme = pattern.sub(lambda _: f"{START}\n{text}{END}", readme)
        with open(args.readme, "w", encoding="utf-8") as f:
            f.write(readme)


if __name__ == "__main__":
    main()
