#!/usr/bin/env python3
"""Makes the browser build (scripts/web's site folder) into one archive for any static host.

Usage: webdist.py SITE OUT_DIR ARCHIVE COPYRIGHT

Every file is renamed after its contents (NAME.HASH.EXT), so a host may let browsers cache it for
ever: a new build brings new names, never a stale file under an old one. Two files keep their
names, since they are asked for by name: index.html (the page) and sw.js (the service worker,
whose URL must not change for the browser to find its updates). The page learns the new names
from files.HASH.js (window.DOGWEEK_SITE: build name -> published name), which index.html loads
first; the service worker's list of files to keep offline names them as published.

OUT_DIR receives the published site, ARCHIVE (.zip) the same files; README.txt tells a host the
headers it wants, and COPYRIGHT carries the licences (the font's among them).
"""
import hashlib
import json
import os
import re
import shutil
import sys
import zipfile

FIXED = ("index.html", "sw.js")
# Rewritten here with the published names instead of copied.
FILE_LIST = "sw-files.js"
MAP_SCRIPT = "files.js"
HASH_LENGTH = 10


class DistError(Exception):
    pass


def read_site(site):
    files = {}
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, site).replace(os.sep, "/")
            with open(path, "rb") as f:
                files[rel] = f.read()
    return files


def hashed_name(rel, data):
    folder, name = os.path.split(rel)
    stem, ext = os.path.splitext(name)
    digest = hashlib.sha256(data).hexdigest()[:HASH_LENGTH]
    return (folder + "/" if folder else "") + f"{stem}.{digest}{ext}"


def rewrite_manifest(data, names, rel):
    manifest = json.loads(data)
    for icon in manifest.get("icons", []):
        src = icon.get("src", "")
        if src not in names:
            raise DistError(f"{rel}: icon '{src}' is not a file of the build")
        icon["src"] = names[src]
    return (json.dumps(manifest, indent=2) + "\n").encode()


# References the page makes in its own markup: src="..", href="..", url("..").
REFERENCE = re.compile(r'''(\b(?:src|href)=")([^"#?:]+)(")|(url\(")([^"#?:]+)("\))''')


def rewrite_page(html, names):
    unknown = []

    def swap(m):
        pre, ref, post = (m.group(1), m.group(2), m.group(3)) if m.group(1) else (m.group(4), m.group(5), m.group(6))
        if ref in names:
            return pre + names[ref] + post
        if ref not in FIXED:
            unknown.append(ref)
        return m.group(0)

    out = REFERENCE.sub(swap, html)
    if unknown:
        raise DistError("index.html refers to files the build does not have: " + ", ".join(sorted(set(unknown))))
    first_script = out.find("<script src=")
    if first_script < 0:
        raise DistError("index.html loads no script: there is nowhere to put the file map before it")
    tag = f'<script src="{names[MAP_SCRIPT]}"></script>\n'
    return out[:first_script] + tag + out[first_script:]


def publish(site_files):
    """The published site: {name: bytes}."""
    for fixed in FIXED:
        if fixed not in site_files:
            raise DistError(f"the build has no {fixed}")
    if FILE_LIST not in site_files:
        raise DistError(f"the build has no {FILE_LIST} (the service worker's list of files)")
    if MAP_SCRIPT in site_files:
        raise DistError(f"the build has a file named {MAP_SCRIPT}, the name the file map is published under")
    names = {}
    out = {}
    leaves = [r for r in site_files if r not in FIXED and r not in (FILE_LIST, "manifest.webmanifest")]
    for rel in sorted(leaves):
        names[rel] = hashed_name(rel, site_files[rel])
        out[names[rel]] = site_files[rel]
    if "manifest.webmanifest" in site_files:
        data = rewrite_manifest(site_files["manifest.webmanifest"], names, "manifest.webmanifest")
        names["manifest.webmanifest"] = hashed_name("manifest.webmanifest", data)
        out[names["manifest.webmanifest"]] = data

    mapping = "window.DOGWEEK_SITE = " + json.dumps(dict(sorted(names.items())), separators=(",", ":")) + ";\n"
    names[MAP_SCRIPT] = hashed_name(MAP_SCRIPT, mapping.encode())
    out[names[MAP_SCRIPT]] = mapping.encode()

    out["index.html"] = rewrite_page(site_files["index.html"].decode(), names).encode()

    # The offline list: the page under both of its URLs, then every published file. Its version
    # changes with any file, so a new build replaces the old offline copy.
    keep = ["./", "index.html"] + sorted(n for n in out if n != "index.html")
    digest = hashlib.sha256()
    for name in sorted(out):
        digest.update(name.encode() + b"\0" + out[name])
    file_list = ("self.DOGWEEK_VERSION = %s;\nself.DOGWEEK_FILES = %s;\n" %
                 (json.dumps(digest.hexdigest()[:12]), json.dumps(keep))).encode()
    list_name = hashed_name(FILE_LIST, file_list)
    worker = site_files["sw.js"].decode()
    if worker.count(f'"{FILE_LIST}"') != 1:
        raise DistError(f'sw.js must name "{FILE_LIST}" exactly once, in its importScripts')
    out["sw.js"] = worker.replace(f'"{FILE_LIST}"', f'"{list_name}"').encode()
    out[list_name] = file_list
    return out


README = """dogweek for the browser: a static site
======================================

Copy every file of this archive, as they are, into one folder of any static web host (the folder
may be the site's root or any path below it) and open that folder's URL. Nothing runs on the
server. The game keeps its saves in the browser, and after its first visit it plays offline.

What the host must do
---------------------
- Serve it over https (a page on localhost works over plain http too): browsers start the offline
  copy (the service worker) only on secure pages.
- Serve these types (most hosts already do):
    .wasm          application/wasm   (without it the game still starts, a little later)
    .js            text/javascript
    .html          text/html
    .svg           image/svg+xml
    .webmanifest   application/manifest+json
    .ttf           font/ttf
    .json          application/json
    .wav .ogg      audio/wav, audio/ogg
    .data .score   any type (application/octet-stream, text/plain)

Caching
-------
Every file except index.html and sw.js carries a hash of its contents in its name, so a new
version never reuses an old name. Those files may be cached for ever:
    Cache-Control: public, max-age=31536000, immutable
index.html and sw.js keep their names from version to version; let browsers check them again:
    Cache-Control: no-cache
To update the game, copy the new version's files over the old ones (old hashed files may stay or
be removed; no file of the new version refers to them).

Ready-made settings
-------------------
For nginx:

    types { application/wasm wasm; application/manifest+json webmanifest; }
    location ~ ^(.*/)?(index\\.html|sw\\.js)?$ { add_header Cache-Control "no-cache"; }
    location ~ \\.[0-9a-f]{10}\\.[a-z]+$ { add_header Cache-Control "public, max-age=31536000, immutable"; }

For Apache (.htaccess):

    AddType application/wasm .wasm
    AddType application/manifest+json .webmanifest
    <FilesMatch "\\.[0-9a-f]{10}\\.[a-z]+$">
      Header set Cache-Control "public, max-age=31536000, immutable"
    </FilesMatch>
    <FilesMatch "^(index\\.html|sw\\.js)$">
      Header set Cache-Control "no-cache"
    </FilesMatch>

To try it on your own machine: python3 -m http.server 8000 --bind 127.0.0.1 in this folder,
then open http://localhost:8000/ in a browser.

Licences: see COPYRIGHT (the game, and the DejaVu Sans font it carries in fonts/).
"""


def write(out, out_dir, archive, copyright_text):
    extras = {"README.txt": README.encode(), "COPYRIGHT": copyright_text}
    for name in extras:
        if name in out:
            raise DistError(f"the build has a file named {name}, which the archive keeps for the host")
    files = dict(out, **extras)
    shutil.rmtree(out_dir, ignore_errors=True)
    for name, data in files.items():
        path = os.path.join(out_dir, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    tmp = archive + ".part"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        # The same build gives the same archive: fixed order and times.
        for name in sorted(files):
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            info.external_attr = 0o644 << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, files[name])
    os.replace(tmp, archive)


def main(argv):
    if len(argv) != 5:
        print("usage: webdist.py SITE OUT_DIR ARCHIVE COPYRIGHT", file=sys.stderr)
        return 2
    site, out_dir, archive, copyright_path = argv[1:]
    try:
        with open(copyright_path, "rb") as f:
            copyright_text = f.read()
        out = publish(read_site(site))
        write(out, out_dir, archive, copyright_text)
    except (DistError, OSError, ValueError) as e:
        print(f"webdist: {e}", file=sys.stderr)
        return 1
    print(f"webdist: {archive} ({len(out) + 2} files, {os.path.getsize(archive) / 1048576:.2f} MB)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
