"""webdist on a small made-up build: what is renamed, what is rewritten, and what it refuses.
Run: python3 -m unittest discover -s tools/webdist (scripts/test.d/webdist)."""
import json
import os
import re
import tempfile
import unittest
import zipfile

import webdist

PAGE = ('<link rel="manifest" href="manifest.webmanifest"><link rel="icon" href="icon.svg">'
        '<style>@font-face { src: url("fonts/f.ttf"); }</style>'
        '<a href="https://example.org/">x</a><img src="icon.svg">'
        '<script src="dogweek.js"></script><script src="engine.js" async></script>')
WORKER = 'importScripts("sw-files.js");\nconst CACHE = "dogweek-" + self.DOGWEEK_VERSION;\n'


def build(**changes):
    files = {
        "index.html": PAGE.encode(),
        "sw.js": WORKER.encode(),
        "sw-files.js": b'self.DOGWEEK_FILES = ["./"];\n',
        "manifest.webmanifest": json.dumps({"start_url": ".", "icons": [{"src": "icon.svg"}]}).encode(),
        "icon.svg": b"<svg/>",
        "dogweek.js": b"var a;",
        "engine.js": b"var b;",
        "fonts/f.ttf": b"font",
        "art/dog/idle.svg": b"<svg>dog</svg>",
    }
    files.update(changes)
    return {k: v for k, v in files.items() if v is not None}


def site_map(out):
    script = next(v for k, v in out.items() if k.startswith("files."))
    return json.loads(script.decode()[len("window.DOGWEEK_SITE = "):-2])


class Publish(unittest.TestCase):
    def test_every_file_but_the_page_and_worker_is_named_after_its_contents(self):
        out = webdist.publish(build())
        names = site_map(out)
        hashed = re.compile(r"\.[0-9a-f]{10}\.[a-z]+$")
        for name in out:
            if name in ("index.html", "sw.js"):
                continue
            self.assertRegex(name, hashed)
        self.assertEqual(out[names["art/dog/idle.svg"]], b"<svg>dog</svg>")
        self.assertTrue(names["art/dog/idle.svg"].startswith("art/dog/idle."))
        # The same contents give the same name; other contents another.
        again = site_map(webdist.publish(build()))
        self.assertEqual(again["dogweek.js"], names["dogweek.js"])
        changed = site_map(webdist.publish(build(**{"dogweek.js": b"var c;"})))
        self.assertNotEqual(changed["dogweek.js"], names["dogweek.js"])

    def test_references_point_at_the_published_names(self):
        out = webdist.publish(build())
        names = site_map(out)
        page = out["index.html"].decode()
        for built in ("manifest.webmanifest", "icon.svg", "fonts/f.ttf", "dogweek.js", "engine.js"):
            self.assertIn(names[built], page)
        self.assertEqual(page.count(names["icon.svg"]), 2)
        self.assertIn('href="https://example.org/"', page, "outside links stay as they are")
        map_name = next(k for k in out if k.startswith("files."))
        self.assertLess(page.index(map_name), page.index(names["dogweek.js"]), "the map loads first")
        manifest = json.loads(out[names["manifest.webmanifest"]])
        self.assertEqual(manifest["icons"][0]["src"], names["icon.svg"])
        self.assertEqual(manifest["start_url"], ".")

    def test_the_worker_keeps_every_published_file(self):
        def offline_list(out):
            name = re.search(r'importScripts\("([^"]+)"\)', out["sw.js"].decode()).group(1)
            text = out[name].decode()
            return name, re.search(r'VERSION = "(\w+)"', text).group(1), json.loads(
                re.search(r"DOGWEEK_FILES = (\[.*\]);", text).group(1))

        out = webdist.publish(build())
        name, version, kept = offline_list(out)
        # The worker and its list are kept by the browser itself.
        self.assertEqual(set(kept), {"./"} | set(out) - {"sw.js", name})
        _, other, _ = offline_list(webdist.publish(build(**{"fonts/f.ttf": b"other"})))
        self.assertNotEqual(version, other, "a changed file changes the offline copy's version")

    def test_a_build_it_cannot_publish_is_refused_with_the_reason(self):
        cases = [
            ("a page that names a missing file", {"index.html": b'<script src="gone.js"></script>'}, "gone.js"),
            ("a page without a script", {"index.html": b'<img src="icon.svg">'}, "loads no script"),
            ("no page", {"index.html": None}, "no index.html"),
            ("a file in the map's place", {"files.js": b"var m;"}, "files.js"),
            ("no worker list", {"sw-files.js": None}, "sw-files.js"),
            ("a worker that does not import its list", {"sw.js": b"self.x = 1;"}, "exactly once"),
            ("a manifest icon that is not there", {"manifest.webmanifest": b'{"icons": [{"src": "no.png"}]}'}, "no.png"),
        ]
        for what, change, reason in cases:
            with self.subTest(what):
                with self.assertRaises(webdist.DistError) as e:
                    webdist.publish(build(**change))
                self.assertIn(reason, str(e.exception))


class Archive(unittest.TestCase):
    def test_the_archive_holds_the_site_and_the_hosts_readme_and_is_the_same_each_time(self):
        with tempfile.TemporaryDirectory() as tmp:
            site = os.path.join(tmp, "site")
            for name, data in build().items():
                os.makedirs(os.path.dirname(os.path.join(site, name)), exist_ok=True)
                with open(os.path.join(site, name), "wb") as f:
                    f.write(data)
            copyright_file = os.path.join(tmp, "copyright")
            with open(copyright_file, "w") as f:
                f.write("License: bitstream-vera\n")
            archives = []
            for n in (1, 2):
                archive = os.path.join(tmp, f"site{n}.zip")
                self.assertEqual(webdist.main(["webdist", site, os.path.join(tmp, "out"), archive, copyright_file]), 0)
                with open(archive, "rb") as f:
                    archives.append(f.read())
            self.assertEqual(archives[0], archives[1])
            with zipfile.ZipFile(os.path.join(tmp, "site1.zip")) as z:
                names = z.namelist()
                self.assertIn("index.html", names)
                self.assertIn("sw.js", names)
                self.assertIn("application/wasm", z.read("README.txt").decode())
                self.assertIn("bitstream-vera", z.read("COPYRIGHT").decode())
            self.assertEqual(sorted(names), sorted(
                os.path.relpath(os.path.join(d, f), os.path.join(tmp, "out")).replace(os.sep, "/")
                for d, _, fs in os.walk(os.path.join(tmp, "out")) for f in fs))


if __name__ == "__main__":
    unittest.main()
