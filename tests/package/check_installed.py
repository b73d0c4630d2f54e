#!/usr/bin/env python3
"""Checks the Debian package as a player's machine would have it, without installing it.

Usage: check_installed.py DEB

The package is unpacked into a temporary root (dpkg-deb -x), and from there:
  - the menu entry, icons, metainfo, man page and copyright file are where desktops look;
  - the installed binary plays a scripted minute headless on its installed assets;
  - the menu entry's command starts the game in a window (Xvfb) for a fresh user, which saves
    under the user's XDG data folder and caches pictures under the XDG cache folder, and a second
    start continues from those saves;
  - lintian finds no errors.
Prints one line per check and a closing count; exits 1 when any check fails.
"""
import configparser
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
APP_ID = "org.dogweek.dogweek"
passed, failed = 0, 0


def check(ok, what, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print("package: ok   " + what)
    else:
        failed += 1
        print("package: FAIL " + what + (": " + detail if detail else ""))
    return ok


def probes(stdout):
    out = {}
    for line in stdout.splitlines():
        if line.startswith("PROBE "):
            j = json.loads(line[6:])
            out[j["frame"]] = j
    return out


def run(cmd, env, timeout=120):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, timeout=timeout)


def at(p, frame, key):
    return p.get(frame, {}).get(key)


def main(deb):
    work = tempfile.mkdtemp(prefix="dogweek-package-")
    try:
        root = os.path.join(work, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        usr = os.path.join(root, "usr")
        share = os.path.join(usr, "share")
        binary = os.path.join(usr, "games", "dogweek")
        check(os.access(binary, os.X_OK), "the binary is /usr/games/dogweek")
        check(os.path.isfile(os.path.join(share, "games", "dogweek", "scenes", "build.json")),
              "the assets are in /usr/share/games/dogweek")

        # ---- what desktops read -------------------------------------------------------------
        desktop_file = os.path.join(share, "applications", APP_ID + ".desktop")
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop_file)
        command = entry.get("Desktop Entry", "Exec", fallback="").split()
        check(command == ["dogweek"], "the menu entry starts dogweek from the PATH", " ".join(command))
        icon = entry.get("Desktop Entry", "Icon", fallback="")
        hicolor = os.path.join(share, "icons", "hicolor")
        for size in (16, 32, 48, 64, 128, 256, 512):
            png = os.path.join(hicolor, f"{size}x{size}", "apps", icon + ".png")
            ok = os.path.isfile(png)
            if ok:
                with open(png, "rb") as f:
                    head = f.read(24)
                ok = head[:8] == b"\x89PNG\r\n\x1a\n" and int.from_bytes(head[16:20], "big") == size \
                    and int.from_bytes(head[20:24], "big") == size
            check(ok, f"the menu icon '{icon}' is a {size}x{size} PNG")
        check(os.path.isfile(os.path.join(hicolor, "scalable", "apps", icon + ".svg")), "the menu icon is there as SVG")
        v = subprocess.run(["desktop-file-validate", desktop_file], capture_output=True, text=True)
        check(v.returncode == 0 and not v.stdout.strip(), "desktop-file-validate accepts the menu entry", v.stdout)
        metainfo = os.path.join(share, "metainfo", APP_ID + ".metainfo.xml")
        v = subprocess.run(["appstreamcli", "validate", "--no-net", metainfo], capture_output=True, text=True)
        check(v.returncode == 0, "appstreamcli validates the metainfo", v.stdout + v.stderr)
        check(os.path.isfile(os.path.join(share, "man", "man6", "dogweek.6.gz")), "the man page is in section 6")
        copyright_file = os.path.join(share, "doc", "dogweek", "copyright")
        text = open(copyright_file).read() if os.path.isfile(copyright_file) else ""
        check("License: bitstream-vera" in text, "the copyright file carries the font's licence")

        # ---- a scripted minute headless, from an empty folder, on the installed assets ------
        home = os.path.join(work, "home")
        os.makedirs(home)
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DOGWEEK_", "SDL_"))}
        env.update(HOME=home, XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
                   PATH=os.path.join(usr, "games") + os.pathsep + env.get("PATH", "/usr/bin:/bin"),
                   SDL_AUDIODRIVER="dummy")
        snaps = os.path.join(work, "snaps")
        r = subprocess.run([binary, "--headless", "--frames", "3600", "--script", os.path.join(HERE, "minute.txt"),
                            "--snapshot-dir", snaps], env=env, cwd=work, capture_output=True, text=True, timeout=300)
        check(r.returncode == 0, "the installed game plays a minute headless", r.stderr[-2000:])
        p = probes(r.stdout)
        route = [(f, at(p, f, "scene")) for f in (1100, 1130, 1150, 1700, 2100, 3600)]
        want = [(1100, "house"), (1130, "mainMenu"), (1150, "house"), (1700, "neighborhood"), (2100, "house"),
                (3600, "house")]
        check(route == want, "it goes from the title through the story, the house and the neighbourhood", str(route))
        check(at(p, 3600, "day") == 2 and (at(p, 3600, "hour") or 0) > 6,
              "Wednesday's clock runs", str((at(p, 3600, "day"), at(p, 3600, "hour"))))
        placeholders = [line for line in r.stdout.splitlines() if "placeholder" in line]
        check(not placeholders, "every picture of the installed assets draws", "\n".join(placeholders[:5]))
        shot = os.path.join(snaps, "installed-minute.png")
        check(os.path.isfile(shot) and os.path.getsize(shot) > 20000, "its last frame is a picture", shot)
        check(not os.path.exists(os.path.join(home, "data")), "a headless run keeps away from the user's saves")

        # ---- the menu entry's command, in a window, for a fresh user ------------------------
        xvfb = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24"]
        r = run(xvfb + command + ["--screen", "1280x720", "--script", os.path.join(HERE, "desktop-first.txt"),
                                  "--frames", "700", "--snapshot", os.path.join(work, "desktop.png")], env)
        check(r.returncode == 0, "the menu entry's command opens the game", r.stderr[-2000:])
        p = probes(r.stderr + r.stdout)
        check(at(p, 700, "scene") == "neighborhood", "in the window the dog goes out through the gate",
              str(at(p, 700, "scene")))
        saves = os.path.join(home, "data", "dogweek")
        saved = sorted(os.listdir(saves)) if os.path.isdir(saves) else []
        check("data_player.dat" in saved and "data_1.dat" in saved, "the saves are under $XDG_DATA_HOME/dogweek",
              str(saved))
        raster = os.path.join(home, "cache", "dogweek", "raster")
        check(os.path.isdir(raster) and len(os.listdir(raster)) > 10, "drawn pictures are cached under $XDG_CACHE_HOME/dogweek")
        stray = sorted(set(os.listdir(home)) - {"data", "cache"})
        check(not stray, "nothing else is written into the user's home", str(stray))
        r = run(xvfb + command + ["--screen", "1280x720", "--script", os.path.join(HERE, "desktop-again.txt"),
                                  "--frames", "20"], env)
        p = probes(r.stderr + r.stdout)
        check(r.returncode == 0 and at(p, 20, "scene") == "house" and at(p, 20, "day") == 2,
              "a second start continues on Wednesday from the saves", str((at(p, 20, "scene"), at(p, 20, "day"))))

        # ---- lintian --------------------------------------------------------------------------
        r = subprocess.run(["lintian", "--fail-on", "error", "--suppress-tags", "spelling-error-in-binary", deb],
                           capture_output=True, text=True, timeout=300)
        tags = [line for line in r.stdout.splitlines() if line[:2] in ("E:", "W:", "I:")]
        for t in tags:
            print("package:      lintian " + t)
        check(r.returncode == 0 and not any(t.startswith("E:") for t in tags), "lintian finds no errors",
              r.stderr[-1000:])
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"package: {passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
