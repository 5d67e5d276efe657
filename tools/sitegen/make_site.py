#!/usr/bin/env python3
"""Writes the game's online service: a static web site any web server can serve.

Usage: make_site.py OUT_DIR RELEASE [--address URL] [--catalogue CONTENT_DIR]

RELEASE is the release the configuration announces (the game's own, normally).
ADDRESS is where the site will be served from; the tournament file points into
it. CONTENT_DIR holds the add-ons our picture and sound generators drew
(see catalogue.py); with it the site carries the add-on catalogue under
plugins/ and skins/. Everything here is our own text and our own drawing.
"""
import argparse
import datetime
import os
import struct
import sys
import zlib

# The source tree stays as checked out: no compiled copy of the catalogue module beside it.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import catalogue  # noqa: E402


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if isinstance(data, bytes) else {"newline": "\r\n", "encoding": "utf-8"})) as f:
        f.write(data)


def png(width, height, pixel):
    """A plain RGB PNG, drawn pixel by pixel."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


# The letters of the banner's words, five by seven.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01111", "10000", "10000", "10000", "10000", "10000", "01111"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01111", "10000", "10000", "10011", "10001", "10001", "01111"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "W": ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    " ": ["00000"] * 7,
}
BANNER_WORDS = "CRESTMARK GIN NEWS"
BANNER_SCALE = 4


def banner_pixel(x, y):
    # Felt green fading into brass, a thin gold rule along both edges, and the
    # words across the middle in cream with a dark shadow.
    if y < 2 or y > 57:
        return (201, 162, 39)
    width = len(BANNER_WORDS) * 6 * BANNER_SCALE - BANNER_SCALE
    left, top = (468 - width) // 2, (60 - 7 * BANNER_SCALE) // 2

    def ink(px, py):
        col, row = (px - left) // BANNER_SCALE, (py - top) // BANNER_SCALE
        if px < left or py < top or row >= 7 or col >= len(BANNER_WORDS) * 6 or col % 6 == 5:
            return False
        return GLYPHS[BANNER_WORDS[col // 6]][row][col % 6] == "1"

    if ink(x, y):
        return (252, 240, 200)
    if ink(x - 2, y - 2):
        return (20, 30, 16)
    t = x / 467.0
    g = (22 + int(60 * (1 - t)), 92 + int(40 * (1 - t)), 44)
    b = (170, 135, 40)
    return tuple(int(g[i] * (1 - t) + b[i] * t) for i in range(3))


def page(title, body):
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + title +
            "</title></head>\n<body style=\"font-family: sans-serif; max-width: 40em; margin: 2em auto\">\n<h1>" + title +
            "</h1>\n" + body + "\n</body></html>\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("release")
    ap.add_argument("--address", default="http://127.0.0.1:8080")
    ap.add_argument("--catalogue")
    args = ap.parse_args()
    out, release, address = args.out, args.release, args.address.rstrip("/")
    host = address.split("://", 1)[-1].split("/", 1)[0]
    today = datetime.date.today()
    date = today.strftime("%B ") + str(today.day) + today.strftime(", %Y")

    news = (date + "|Welcome to Crestmark Gin's own online service.|"
            "Release " + release + " is the newest.  Choose Change players to meet all eight characters.")
    write(os.path.join(out, "config", "pro.shtml"),
          "; The game's online configuration.  Keys as the game reads them.\n"
          "GinVersion=" + release + "\n"
          "MinGinVersionToPatch=" + release + "\n"
          "News=" + news + "\n"
          "Banners=1\n"
          "TOSLastUpdated=1.0\n"
          "ZoneServer=" + host + "\n"
          "AddinServer=" + host + "\n"
          "ProEmail=support@" + host.split(":")[0] + "\n"
          "IsPauseDisabled=False\n"
          "EOF=Validated\n")
    write(os.path.join(out, "tos.txt"),
          "Terms of Service\n\n"
          "This service hands out the game's configuration, its news and add-ons as plain files.\n"
          "It asks for no account and keeps no record of who reads them beyond the web server's own log.\n"
          "The add-ons are made for the game and may be shared freely with it.\n")
    write(os.path.join(out, "config", "tourneycfg.txt"), "; The next tournament.\nG-Info=" + address + "/tournament.html\n")
    write(os.path.join(out, "tournament.html"),
          page("The next tournament", "<p>Tournaments are played at the table against the computer characters: "
               "win three games in a row against Gusto to take the title.</p>"))
    write(os.path.join(out, "releases.html"),
          page("Releases", "<p>Release " + release + " is the newest.  Build it from its source with ./play.sh, "
               "or install the Debian package built from the same source.</p>"))
    write(os.path.join(out, "firewall.html"),
          page("Reaching the service", "<p>The game fetches plain files over HTTP or HTTPS from the address set under "
               "Online service address.  A firewall must let the game open connections to that address.</p>"))
    write(os.path.join(out, "newsletter.html"),
          page("Free Gin Tips Newsletter",
               "<p>Keep your deadwood low early: a hand of small unmatched cards can knock sooner and loses "
               "less when the other side knocks first.</p>"
               "<p>Watch the discards.  A card the other player threw away tells you which melds they are not "
               "building, and a card they took from the pile tells you which they are.</p>"
               "<p>Knock as soon as you may in the first turns; wait for gin only when the stock is still deep "
               "and your unmatched cards are few.</p>"
               "<p>Ask the coach for a hint (Ctrl+H) to read why a character would make a move.</p>"))
    write(os.path.join(out, "support.html"), page("Support", "<p>Write to the address given in the configuration.</p>"))
    write(os.path.join(out, "images", "monthlybanner.gif"), png(468, 60, banner_pixel))
    write(os.path.join(out, "banners", "news.gif"), png(468, 60, banner_pixel))
    write(os.path.join(out, "banners", "news.html"), page("News", "<p>" + news.replace("|", "</p><p>") + "</p>"))
    if args.catalogue:
        catalogue.write_catalogue(out, args.catalogue, release, address, page)


if __name__ == "__main__":
    main()
