"""The add-on catalogue of the online service: our own plug-ins and skins.

The picture and sound generators draw each add-on's content into a folder per
add-on (CONTENT/plugins/<name>/..., CONTENT/skins/<name>/...) and a preview per
add-on (CONTENT/previews/<name>.png). This module adds the text files an add-on
carries (character names and descriptions, skin settings, taunts), packs every
add-on into a zip that is the same byte for byte on every build (sorted names,
fixed times), and writes beside it the description (<name>.txt), the preview
(<name>.png) and the list the add-on manager reads (listing.txt).
"""
import os
import zipfile

# One time for every entry, so an unchanged add-on packs to the same bytes.
ZIP_TIME = (2024, 1, 1, 0, 0, 0)
SKIN_VERSION = 7

# The built-in characters in their personality slots; a skin that keeps them says "<default>".
BUILT_IN = ["Pella", "Rook", "Nadia", "Orla", "Tad", "Lumi", "Pip", "Gusto"]

# The harbour folk: name, description. Each plays with the levels of the slot it stands in
# (0-1 beginners, 2-4 intermediate, 5-7 experts), as the built-in characters do.
HARBOUR_FOLK = [
    ("Marlow", "Marlow ferried passengers across the bay for thirty years and still wears the cap. He plays by feel "
               "rather than memory, forgets what went by and knocks the moment the water looks calm."),
    ("Wren", "Wren mends nets on the quay and learned gin from the fishermen waiting out the weather. She is new to "
             "counting cards, plays a cheerful scattered game and laughs off every undercut."),
    ("Bosun", "Bosun ran a tidy deck and runs a tidy hand. He keeps a steady eye on the discards, plays the same "
              "sound way every time and grumbles into his pipe when the cards turn against him."),
    ("Calla", "Calla keeps the harbour's lighthouse and has long quiet nights to practise. She reads the pile well, "
              "mixes her play to keep you guessing and likes to wait for gin."),
    ("Ezra", "Ezra sails the mail boat to the islands and plays a quick game between landings. He remembers every "
             "card, chooses the sensible play and knocks as soon as the tide allows."),
    ("Nell", "Nell runs the harbour's tea room and hears every bit of gossip across the tables. An expert who counts "
             "every card, she plays a careful, patient game behind her spectacles."),
    ("Otto", "Otto built half the boats in the harbour and plays gin the way he builds: nothing wasted. He counts "
             "every card, rarely gives away a thing and knocks with a thump on the table."),
    ("Signe", "Signe came north with the herring fleet and never left. She is the sharpest player on the quay, "
              "hard to read and quick to knock, and she keeps a tally of every win in chalk."),
]

SOUND_SLOTS = 18
# Slots a skin never changes (the applier always plays the game's own sound in them).
FIXED_SOUND_SLOTS = {4, 5, 11, 13, 16, 17}

SKINS = {
    "Skin - Harbour Night": {
        "cards": "HarbourCards.png", "startup": "HarbourStartup.png", "table": "HarbourFelt.png",
        "deck": "HarbourBack.png", "taunts": "HarbourTaunts.txt",
        "sounds": {0: "HarbourBells.wav", 1: "ShipBell.wav", 2: "FogHorn.wav", 12: "Gulls.wav"},
        "taunts_text": {
            2: "The tide turned against me.",
            3: "Fair winds and a full net!",
        },
    },
    "Skin - Autumn Parlour": {
        "cards": "AutumnCards.png", "startup": "AutumnStartup.png", "table": "AutumnFelt.png",
        "deck": "AutumnBack.png", "taunts": "AutumnTaunts.txt",
        "sounds": {0: "AutumnWelcome.wav", 1: "HarpsiWin.wav", 10: "LeafRustle.wav", 12: "TeaCup.wav"},
        "taunts_text": {
            2: "Blown away like a leaf in the wind.",
            3: "Warm as a fire in October!",
        },
    },
}

# Name, description, date it was last changed. The lower-cased name carries the
# kind ("deck", "tables", "player", "music"), which tells the manager what to open
# after installing it.
PLUGINS = [
    ("Decks - Parlour Two-Colour",
     "Card faces in the two colours of the old card rooms: red hearts and diamonds, black clubs and spades, "
     "with large serif indices on warm ivory.  Choose them under Change decks.", "March 2, 2024"),
    ("Decks - Harbour Backs",
     "Three deck backs from the waterfront: a lighthouse in the night, a brass anchor on sailcloth and a rope knot.",
     "March 2, 2024"),
    ("Tables - Midnight Felt", "A deep midnight-blue felt for late games under a low lamp.", "March 9, 2024"),
    ("Tables - Burgundy Baize", "A wine-red baize with the fine diagonal weave of a club's card table.", "March 9, 2024"),
    ("Players - Harbour Folk",
     "Eight new characters from the harbour, each with a face of their own and a short story: Marlow, Wren, Bosun, "
     "Calla, Ezra, Nell, Otto and Signe.", "April 6, 2024"),
    ("Music - Parlour Tunes",
     "Three public-domain pieces arranged for the jukebox: Drunken Sailor, Scarborough Fair and the Minuet in G.",
     "April 13, 2024"),
]
SKIN_LIST = [
    ("Skin - Harbour Night",
     "The table at night by the water: blue felt, lighthouse backs, cards in navy and red, ship's bells and a fog horn.",
     "May 4, 2024"),
    ("Skin - Autumn Parlour",
     "A warm parlour in autumn: amber baize, falling-leaf backs, russet cards and the clink of a tea cup.",
     "May 4, 2024"),
]
AUTHOR = "Crestmark Gin makers"


def crlf(lines):
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def pers_text(names, bios=None, comment=None):
    lines = []
    if comment:
        lines.append("; " + comment)
    for i, name in enumerate(names):
        lines.append("Name%d = %s" % (i, name))
    if bios:
        lines.append("")
        lines.append("; Who they are: key name + \"Bio\", value the personality slot, a comma and the story.")
        for i, (name, bio) in enumerate(bios):
            lines.append("%sBio = %d,%s" % (name, i, bio))
    return crlf(lines)


def thm_text(name, release, help_address, skin):
    """The skin settings file: 43 values in their fixed order, as the game writes and reads it."""
    entries = [name.upper() + " skin version " + str(SKIN_VERSION) + " built using Crestmark Gin " + release +
               " on " + "%04d-%02d-%02d" % ZIP_TIME[:3]]
    entries += ["<default>"] * 8                      # the characters keep their names
    entries += ["<default>"]                          # picture frame
    entries += ["<default>"] * 4                      # pointer arrows
    entries += [skin["cards"], "<default>", "<default>", skin["startup"], "<default>", "<default>", "<default>",
                skin["table"], skin["deck"], skin["taunts"], "<default>"]
    for slot in range(SOUND_SLOTS):
        entries.append(skin["sounds"].get(slot, "<default>"))
    assert len(entries) == 43
    arrows = ["down", "left", "up", "right"]
    comments = [""] + ["unique name/picture for robot personality #%d" % (i + 1) for i in range(8)] + [
        "filename of picture frame that goes behind player faces"] + [
        "filename of %s arrow" % a for a in arrows] + [
        "filename of card faces to use (not the backs)", "filename for the pie during throw",
        "filename for the pie after splatting on player's face", "filename for the startup splash screen (Gin)",
        "filename for bidding cards (should match Table.m_strPicCardFrontFname)",
        "filename for scorepad and trickcard background images", "filename for chatcard and tutorial background",
        "filename for table selection (you can install more)", "filename for deck selection (your can install more)",
        "unique filename for textual taunt balloons if no sound",
        "directory or file for MIDI music.  Probably <default>."] + [
        "WAV file for sound slot %d sound." % slot for slot in range(SOUND_SLOTS)]
    lines = ["; You can enter a description or any comments about your skin file here. ",
             "; Comments always have a semicolon (;) in front of them.  These lines are ignored",
             "; but allow you to add your name, date, tips, and such anywhere in the skin file.",
             "; You can add blanks/comments anywhere, but everything else MUST be in order.",
             "; For details on creating a skin and packaging it, see our Skin Help Center at",
             ";" + help_address]
    for i, (value, comment) in enumerate(zip(entries, comments), start=1):
        if i == 1:
            lines.append(value)
            continue
        if i == 25:
            lines += ["", "; Note the <default> entry on the line below means that it uses the game default ",
                      "; (which is sometimes different)  If you are not changing a particular value,",
                      "; it is best to put <default>, that way your skin will work in every Gin game."]
        lines.append(value.ljust(24) + " ;" + comment)
    return crlf(lines)


def taunts_text(skin):
    lines = ["; What the characters say with this skin when a hand goes their way (3) or not (2)."]
    for name in BUILT_IN:
        for number in (2, 3):
            lines.append("%s%d = %s" % (name, number, skin["taunts_text"][number]))
    return crlf(lines)


def folder_files(folder):
    """Every file under folder as archive name -> bytes."""
    files = {}
    for base, dirs, names in os.walk(folder):
        for n in names:
            path = os.path.join(base, n)
            arc = os.path.relpath(path, folder).replace(os.sep, "/")
            with open(path, "rb") as f:
                files[arc] = f.read()
    return files


def write_zip(path, files):
    tmp = path + ".part"
    with zipfile.ZipFile(tmp, "w") as z:
        for arc in sorted(files):
            info = zipfile.ZipInfo(arc, date_time=ZIP_TIME)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            info.create_system = 3
            z.writestr(info, files[arc])
    os.replace(tmp, path)


def extra_files(name, release, help_address):
    if name == "Players - Harbour Folk":
        return {"Pers.txt": pers_text([n for n, _ in HARBOUR_FOLK], HARBOUR_FOLK,
                                      "The harbour folk, one for each personality slot.")}
    skin = SKINS.get(name)
    if skin is None:
        return {}
    return {
        "Skins/" + name + ".thm": thm_text(name, release, help_address, skin),
        "Pers.txt": pers_text(BUILT_IN, comment="This skin keeps the game's own characters."),
        "Taunts/" + skin["taunts"]: taunts_text(skin),
    }


def help_page(page):
    rows = ["skin title: the skin's name in capitals, \"skin version 7\", what built it and when"]
    rows += ["name of computer character %d" % i for i in range(1, 9)]
    rows += ["picture frame behind the faces (Images)", "down arrow (Images)", "left arrow (Images)",
             "up arrow (Images)", "right arrow (Images)", "card faces (Cards)", "flying pie (Images)",
             "splatted pie (Images)", "start-up picture (Images)", "bidding cards (not read; write <default>)",
             "score pad background (Images)", "chat card background (not read; write <default>)",
             "table background (Tables)", "deck back (Decks)", "taunt text file (Taunts)",
             "music folder or file; a leading ! turns music off; <done> ends the file here"]
    rows += ["sound slot %d (Sounds); a leading - switches it off; no extension means .wav" % s
             for s in range(SOUND_SLOTS)]
    items = "\n".join("<li>" + r + "</li>" for r in rows)
    return page("Making a skin", (
        "<p>A skin changes the whole table in one step: pictures, pointer arrows, the start-up picture, sounds, "
        "taunts and the names of the eight computer characters.  It is a zip archive whose name begins with "
        "<code>Skin - </code>, for example <code>Skin - Harbour Night.zip</code>; other names do not show up "
        "on the manager's Skins tab.</p>\n"
        "<h2>What the zip holds</h2>\n<ul>\n"
        "<li><code>Skins/&lt;name&gt;.thm</code>: the skin settings file, named like the zip.</li>\n"
        "<li><code>Pers.txt</code>: eight lines <code>Name0=</code> to <code>Name7=</code> with the characters' names.</li>\n"
        "<li>The pictures and sounds the settings file names, in the folders <code>Images</code>, <code>Cards</code>, "
        "<code>Decks</code>, <code>Tables</code>, <code>Sounds</code> and <code>Taunts</code>; character faces "
        "in <code>Faces</code>.</li>\n</ul>\n"
        "<h2>The settings file</h2>\n"
        "<p>A line starting with <code>;</code> is a comment; blank lines are skipped.  Every other line holds one "
        "value: the text before its first <code>;</code>.  The 43 values come in this order, and a missing one "
        "shifts every later value, so keep them all:</p>\n<ol>\n" + items + "\n</ol>\n"
        "<p><code>&lt;default&gt;</code> in any place keeps the game's own choice for it; it is the safe value for "
        "everything you do not change.  Sound slots 4, 5, 11, 13, 16 and 17 always play the game's own sounds.</p>\n"
        "<h2>Versions</h2>\n<p>The title line carries the skin version.  The game reads version "
        + str(SKIN_VERSION) + " skins and refuses older ones; Export on the manager's Skins tab writes a current "
        "settings file from the table as it looks now.</p>\n"
        "<h2>Sharing</h2>\n<p>Put a description beside the zip as <code>&lt;name&gt;.txt</code> with the keys "
        "<code>Desc</code>, <code>Author</code> and <code>Updated</code>, and a preview picture as "
        "<code>&lt;name&gt;.png</code>.</p>"))


def write_catalogue(out, content, release, address, page):
    help_address = address + "/skins/help.html"
    for kind, entries in (("plugins", PLUGINS), ("skins", SKIN_LIST)):
        target = os.path.join(out, kind)
        os.makedirs(target, exist_ok=True)
        for name, desc, updated in entries:
            source = os.path.join(content, kind, name)
            if not os.path.isdir(source):
                raise SystemExit("make_site: no content for the add-on " + name + " in " + source)
            files = folder_files(source)
            files.update(extra_files(name, release, help_address))
            write_zip(os.path.join(target, name + ".zip"), files)
            with open(os.path.join(target, name + ".txt"), "wb") as f:
                f.write(crlf(["Desc=" + desc, "Author=" + AUTHOR, "Updated=" + updated]))
            with open(os.path.join(content, "previews", name + ".png"), "rb") as src, \
                    open(os.path.join(target, name + ".png"), "wb") as dst:
                dst.write(src.read())
        with open(os.path.join(target, "listing.txt"), "wb") as f:
            f.write(crlf([name for name, _, _ in entries]))
    with open(os.path.join(out, "skins", "help.html"), "w", encoding="utf-8") as f:
        f.write(help_page(page))
