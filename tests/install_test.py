#!/usr/bin/env python3
"""The installed program and its Debian package, as a person gets them.

Usage: install_test.py BUILD_DIR CHECK

CHECK is one of:
  prefix    install into a temporary prefix, then start the installed program
            from another folder with HOME and the XDG folders pointed at
            temporary ones: /test, a moved copy, a copy without its data, and a
            real start that plays until the first hand and is closed
  desktop   desktop-file-validate on the installed desktop entry
  metainfo  appstreamcli validate on the installed AppStream file
  package   cpack -G DEB into a temporary folder: the package's files and
            dependencies, then the program unpacked from it started with /test

Every file the checks write goes into a temporary folder that is removed.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

APP_ID = "io.github.crestmark.Gin"
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def install(build, prefix):
    r = run(["cmake", "--install", str(build), "--prefix", str(prefix)])
    if r.returncode != 0:
        fail("cmake --install failed:\n" + r.stdout + r.stderr)


def player_env(tmp):
    """An environment whose every per-user folder lies under tmp."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("CRESTGIN_HOME", "CRESTGIN_CONFIG", "DISPLAY", "WAYLAND_DISPLAY")}
    env.update({
        "HOME": str(tmp / "home"),
        "XDG_DATA_HOME": str(tmp / "data"),
        "XDG_CONFIG_HOME": str(tmp / "config"),
        "XDG_CACHE_HOME": str(tmp / "cache"),
        "XDG_RUNTIME_DIR": str(tmp / "runtime"),
        "QT_QPA_PLATFORM": "offscreen",
        "SDL_AUDIODRIVER": "dummy",
    })
    for k in ("home", "data", "config", "cache", "runtime"):
        (tmp / k).mkdir(mode=0o700, exist_ok=True)
    return env


def start(binary, args, env, cwd, timeout=60):
    try:
        return subprocess.run([str(binary)] + args, env=env, cwd=str(cwd), stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        fail(f"{binary} {' '.join(args)} did not end")


def snapshot(root):
    """Every file under root with its size and time, to prove nothing was written there."""
    out = {}
    for p in sorted(root.rglob("*")):
        st = p.lstat()
        out[str(p.relative_to(root))] = (p.is_dir(), st.st_size, st.st_mtime_ns)
    return out


def make_read_only(root):
    for p in [root] + list(root.rglob("*")):
        if not p.is_symlink():
            p.chmod(p.stat().st_mode & ~0o222)


def make_writable(root):
    for p in [root] + list(root.rglob("*")):
        if not p.is_symlink():
            p.chmod(p.stat().st_mode | 0o200)


def check_test_switch(binary, tmp, expect_code, expect_text=""):
    env = player_env(tmp)
    elsewhere = tmp / "elsewhere"
    elsewhere.mkdir(exist_ok=True)
    r = start(binary, ["/test"], env, elsewhere)
    if r.returncode != expect_code:
        fail(f"{binary} /test ended with {r.returncode}, not {expect_code}:\n{r.stdout}{r.stderr}")
    if expect_text and expect_text not in r.stderr:
        fail(f"{binary} /test did not say {expect_text!r}:\n{r.stderr}")
    return env


def check_prefix(build):
    with tempfile.TemporaryDirectory() as t:
        tmp = Path(t)
        prefix = tmp / "prefix"
        install(build, prefix)
        binary = prefix / "bin" / "crestgin"
        data = prefix / "share" / "crestgin" / "Gin"
        for need in [binary, data / "Images" / "BrassFrame.png", data / "help" / "contents.md",
                     data / "SaveGame" / "G101Hand.txt", data / "Pers.txt"]:
            if not need.exists():
                fail(f"the install lacks {need.relative_to(prefix)}")

        # A copy moved elsewhere as a whole still finds its data; one without it says so and ends with 1.
        moved = tmp / "moved"
        shutil.copytree(prefix, moved, symlinks=True)
        broken = tmp / "broken"
        shutil.copytree(prefix, broken, symlinks=True)
        shutil.rmtree(broken / "share" / "crestgin")
        cases = [
            (binary, 0, ""),
            (moved / "bin" / "crestgin", 0, ""),
            (broken / "bin" / "crestgin", 1, "pictures were not found"),
        ]
        for exe, code, text in cases:
            run_dir = tmp / ("run-" + exe.parent.parent.name)
            run_dir.mkdir()
            check_test_switch(exe, run_dir, code, text)

        # A real start with an empty writable folder, from a prefix nobody may write to.
        make_read_only(prefix)
        before = snapshot(prefix)
        run_dir = tmp / "run-full"
        run_dir.mkdir()
        env = player_env(run_dir)
        config = run_dir / "config" / "CrestGin"
        config.mkdir(parents=True)
        # A returning player, so no question holds the start.
        (config / "settings.ini").write_text("[Player Options]\nSouth=Tester\nMenuOnStartup=N\n")
        home = run_dir / "data" / "CrestGin" / "Gin"
        elsewhere = run_dir / "elsewhere"
        elsewhere.mkdir()
        p = subprocess.Popen([str(binary)], env=env, cwd=str(elsewhere), stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, text=True)
        log = home / "StartupLog.txt"
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and p.poll() is None:
            if log.exists() and "NEWGAME: Entering NewHand" in log.read_text(errors="replace"):
                break
            time.sleep(0.1)
        reached = log.exists() and "NEWGAME: Entering NewHand" in log.read_text(errors="replace")
        # The game keeps nothing until its first hand is dealt; then the hand is saved.
        autosave = home / "SaveGame" / "Gin" / "Tester.txt"
        while reached and time.monotonic() < deadline and p.poll() is None and not autosave.exists():
            time.sleep(0.1)
        if p.poll() is None:
            p.send_signal(signal.SIGTERM)
        try:
            out, err = p.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            p.kill()
            out, err = p.communicate()
            fail("the installed program did not close on SIGTERM")
        make_writable(prefix)
        if not reached:
            fail(f"the installed program never reached its first hand (exit {p.returncode}):\n{out}{err}")
        if p.returncode != 0:
            fail(f"the installed program ended with {p.returncode}:\n{out}{err}")
        if snapshot(prefix) != before:
            fail("the installed program wrote into its installation")
        for need in [home / "SaveGame" / "Gin" / "Tester.txt", run_dir / "data" / "CrestGin" / "Common Files" / "Skins"]:
            if not need.exists():
                fail(f"the player's folder lacks {need.relative_to(run_dir)}")
        if list(elsewhere.iterdir()):
            fail("the installed program wrote into the folder it was started from")


def check_validator(build, which):
    with tempfile.TemporaryDirectory() as t:
        prefix = Path(t) / "prefix"
        install(build, prefix)
        if which == "desktop":
            cmd = ["desktop-file-validate", str(prefix / "share" / "applications" / f"{APP_ID}.desktop")]
        else:
            cmd = ["appstreamcli", "validate", "--no-net", "--pedantic",
                   str(prefix / "share" / "metainfo" / f"{APP_ID}.metainfo.xml")]
        if not shutil.which(cmd[0]):
            fail(f"{cmd[0]} is not installed")
        r = run(cmd)
        # desktop-file-validate prints only what it finds wrong; appstreamcli also its verdict.
        if r.returncode != 0 or (which == "desktop" and (r.stdout + r.stderr).strip()):
            fail(" ".join(cmd[:-1]) + ":\n" + r.stdout + r.stderr)


def check_package(build):
    with tempfile.TemporaryDirectory() as t:
        tmp = Path(t)
        r = run(["cpack", "-G", "DEB", "-B", str(tmp / "out")], cwd=str(build))
        if r.returncode != 0:
            fail("cpack failed:\n" + r.stdout + r.stderr)
        debs = list((tmp / "out").glob("*.deb"))
        if len(debs) != 1:
            fail(f"cpack left {[d.name for d in debs]}, not one package")
        deb = debs[0]

        info = run(["dpkg-deb", "-f", str(deb), "Package", "Depends"]).stdout
        fields = dict(line.split(": ", 1) for line in info.strip().splitlines() if ": " in line)
        depends = [d.strip() for d in fields.get("Depends", "").split(",")]
        if fields.get("Package") != "crestgin":
            fail("the package is named " + repr(fields.get("Package")))
        for lib in ["libqt6widgets6", "libsdl2-mixer-2.0-0", "libzip4", "libqt6network6", "fonts-liberation",
                    "timgm6mb-soundfont"]:
            if not any(d.split(" ")[0] == lib for dep in depends for d in dep.split(" | ")):
                fail(f"Depends does not name {lib}: {fields.get('Depends')}")

        listing = run(["dpkg-deb", "-c", str(deb)]).stdout
        names = {line.split()[-1].lstrip(".") for line in listing.splitlines() if line.strip()}
        wanted = ["/usr/bin/crestgin", "/usr/share/crestgin/Gin/Images/BrassFrame.png",
                  f"/usr/share/applications/{APP_ID}.desktop", f"/usr/share/metainfo/{APP_ID}.metainfo.xml",
                  f"/usr/share/mime/packages/{APP_ID}.xml", f"/usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg"]
        wanted += [f"/usr/share/icons/hicolor/{n}x{n}/apps/{APP_ID}.png" for n in ICON_SIZES]
        for w in wanted:
            if w not in names:
                fail(f"the package lacks {w}")
        if any("/SaveGame/Gin/" in n and n.endswith(".txt") for n in names):
            fail("the package carries a saved game")

        root = tmp / "root"
        r = run(["dpkg", "-x", str(deb), str(root)])
        if r.returncode != 0:
            fail("dpkg -x failed:\n" + r.stderr)
        run_dir = tmp / "run"
        run_dir.mkdir()
        env = check_test_switch(root / "usr" / "bin" / "crestgin", run_dir, 0)
        if not (Path(env["XDG_DATA_HOME"]) / "CrestGin" / "Gin").is_dir():
            fail("the unpacked program made no folder for the player")


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    build, check = Path(sys.argv[1]).resolve(), sys.argv[2]
    if check == "prefix":
        check_prefix(build)
    elif check in ("desktop", "metainfo"):
        check_validator(build, check)
    elif check == "package":
        check_package(build)
    else:
        fail("unknown check " + check)
    print("ok")


if __name__ == "__main__":
    main()
