#!/usr/bin/env python3
"""Measures the game against the bare SDL2 yardstick in bench/yardstick, side by side in one run.

Every figure is taken in pairs (yardstick, game, yardstick, game, ...) on the same display and
audio driver, and the ratio is taken pair by pair; the table shows the median of each side and the
median and best ratio. The headline rows are the game in motion (the dog walking to and fro, the
camera scrolling after it); the rows at rest, start-up and the rest follow.
Usage: bench/compare.py GAME YARDSTICK [--wide-yardstick YARDSTICK_2400x1080] [--rounds N]
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SPRITE = os.path.join(HERE, "yardstick", "sprite.png")
MEASURED_FRAMES = 600
# The game's frames are measured as the CPU difference of two runs; a frame costs a fraction of
# the yardstick's, so it takes more of them for the difference to stand above a start's noise.
GAME_MEASURED_FRAMES = 2400
WARM_FRAMES = 60
# Walking: frames measured after the warm-up, and the frames between the taps that send the dog
# to the other end of the scene (it never arrives, so the camera never rests).
WALK_FRAMES = 1200
WALK_LEG = 200
# Where the dog is sent in each scene that it walks in (world x, y).
WALK_ENDS = {"house": ((36, 0), (12, 0)), "neighborhood": ((15, 0), (-15, 0))}
SCREENS = ("1280x720", "2400x1080")
# The frames a start's time line covers (the desktop notes its first four).
START_FRAMES = 4
FRAME_BUDGET_MS = 1000 / 60


def env(extra=None):
    e = dict(os.environ)
    e.setdefault("SDL_AUDIODRIVER", "dummy")
    # The game picks SDL's own software path where there is no GPU; the yardstick gets the same.
    e["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
    e.setdefault("DOGWEEK_RENDERER", "software")
    if extra:
        e.update(extra)
    return e


def spawn(args, extra_env=None, until=None, kill_on_match=False):
    """Runs args; returns (seconds from spawn until a stdout line matches `until` (or exit),
    user+sys CPU seconds of the whole run, peak RSS in KB, stdout text)."""
    start = time.monotonic()
    p = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env(extra_env), text=True)
    seen = None
    out = []
    for line in p.stdout:
        out.append(line)
        if until and seen is None and until(line):
            seen = time.monotonic() - start
            if kill_on_match:
                p.kill()
                break
    _, status, ru = os.wait4(p.pid, 0)
    p.returncode = os.waitstatus_to_exitcode(status)
    end = time.monotonic() - start
    if p.returncode != 0 and not (kill_on_match and seen is not None):
        raise RuntimeError(f"{args[0]} exited with {p.returncode}")
    return (seen if seen is not None else end), ru.ru_utime + ru.ru_stime, ru.ru_maxrss, "".join(out)


# A new game's house opens with the help panel, which holds the game until it is closed; the
# figures are of the game being played.
HELP_CLOSE = "3 click HudGroup/Container/HelpPanel/Panel/Close\n"


def percentile(values, q):
    v = sorted(values)
    return v[min(len(v) - 1, max(0, int(round(q / 100 * (len(v) - 1)))))]


def dir_bytes(path):
    return sum(os.path.getsize(os.path.join(d, f)) for d, _, fs in os.walk(path) for f in fs)


class Game:
    def __init__(self, binary, data_dir):
        self.binary = binary
        self.data = data_dir
        self.play = os.path.join(data_dir, "play.txt")
        with open(self.play, "w") as f:
            f.write(HELP_CLOSE)
        self.warm_cache = os.environ.get("DOGWEEK_CACHE_DIR") or tempfile.mkdtemp(prefix="dogweek-bench-cache-")

    def script(self, name, lines):
        path = os.path.join(self.data, name)
        with open(path, "w") as f:
            f.write("".join(lines))
        return path

    def walk_script(self, scene, frames):
        there, back = WALK_ENDS[scene]
        lines = [HELP_CLOSE] if scene == "house" else []
        for i, at in enumerate(range(5, frames, WALK_LEG)):
            x, y = there if i % 2 == 0 else back
            lines.append(f"{at} tap-world {x} {y}\n")
        return self.script(f"walk-{scene}.txt", lines)

    def timed_rows(self, args, cache=None, paced=False):
        """Runs the desktop game (unpaced unless asked) with a line per frame; returns
        ([(frame, wall_us, cpu_us, end_us, presented)], peak RSS KB). A frame held while its
        pictures are made has a line per turn of the wait, each with that turn's work, not presented."""
        times = os.path.join(self.data, "frames.txt")
        extra = {"DOGWEEK_UNPACED": "0" if paced else "1", "DOGWEEK_FRAME_TIMES": times,
                 "DOGWEEK_CACHE_DIR": cache or self.warm_cache}
        _, _, rss, _ = spawn(self.args(*args), extra)
        with open(times) as f:
            rows = [line.split() for line in f if line.strip()]
        return [(int(r[0]), float(r[1]), float(r[2]), float(r[3]), r[4] == "1") for r in rows], rss

    def timed(self, args, cache=None, paced=False, from_frame=1):
        """([(wall_us, cpu_us)] of every line of the frames from `from_frame` on, peak RSS KB)."""
        rows, rss = self.timed_rows(args, cache, paced)
        return [(w, c) for f, w, c, _, _ in rows if f >= from_frame], rss

    def walk(self, scene, screen, cache=None):
        """The dog walking and the camera following, after the warm-up: (CPU per frame, the time
        from each presented frame to the next, peak RSS). A frame held while its pictures are made
        is one frame however many turns its wait took: its CPU is all of theirs, and the player sees
        the window stand still from the frame before it to it."""
        frames = WARM_FRAMES + WALK_FRAMES
        rows, rss = self.timed_rows(["--scene", scene, "--screen", screen, "--frames", str(frames),
                                     "--script", self.walk_script(scene, frames)], cache)
        measured = [(f, c) for f, _, c, _, _ in rows if f > WARM_FRAMES]
        cpu = sum(c for _, c in measured) / max(1, len({f for f, _ in measured}))
        shown = [end for f, _, _, end, presented in rows if presented and f >= WARM_FRAMES]
        return cpu, [b - a for a, b in zip(shown, shown[1:])], rss

    def walk_cpu(self, scene, screen):
        cpu, walls, rss = self.walk(scene, screen)
        return cpu, rss, walls

    def fresh_cache(self):
        return tempfile.mkdtemp(prefix="dogweek-bench-cache-", dir=self.data)

    def scene_change_ms(self, screen, cache):
        """The longest frame from the main menu's choice of a day to a second into the house, at the
        display's pace as a player sees it (the loading cover's frames take their real time), and
        the longest the window stood still meanwhile (from one presented frame to the next: a
        frame held while its pictures are made shows as this wait, not as a frame)."""
        click = 10
        rows, _ = self.timed_rows(["--scene", "mainMenu", "--screen", screen, "--frames", str(click + 60),
                                   "--script", self.script("change.txt", [f"{click} click Menu/Tue\n"])], cache,
                                  paced=True)
        longest = max(w for f, w, _, _, _ in rows if f >= click)
        shown = [end for f, _, _, end, presented in rows if presented and f >= click - 1]
        still = max(b - a for a, b in zip(shown, shown[1:]))
        return longest / 1e3, still / 1e3

    def week_cache_bytes(self, screen, scenes):
        """What the picture cache holds after every scene of the week has been shown and walked in."""
        cache = self.fresh_cache()
        days = ("Mon", "Tue", "Wed", "Thu", "Fri")
        for day in days:
            self.timed(["--scene", "mainMenu", "--screen", screen, "--frames", "40",
                        "--script", self.script("day.txt", [f"5 click Menu/{day}\n"])], cache)
        for scene in scenes + ["mainMenu", "optionsMenu", "creditsScene", "cutscene1", "cutscene2", "cutscene3"]:
            frames = 2 * WALK_LEG + 20 if scene in WALK_ENDS else 30
            script = ["--script", self.walk_script(scene, frames)] if scene in WALK_ENDS else []
            self.timed(["--scene", scene, "--screen", screen, "--frames", str(frames), *script], cache)
        return dir_bytes(cache)

    def played(self, scene):
        """The script that starts the scene's play (nothing where nothing holds it)."""
        return ["--script", self.play] if scene == "house" else []

    def args(self, *more):
        return [self.binary, "--data-dir", self.data, *more]

    def first_frame(self, scene, cache=None):
        """Seconds from spawn until the first frame showing the scene ready to play (the probe's
        hud READY) is on the screen. The probe of a frame is printed when its update ends, before
        its pictures are made and it is presented (a frame lacking pictures is held), so the time
        is read from the start's own time line: that frame's present, on the monotonic clock."""
        marks = os.path.join(self.data, "start-times.txt")
        if os.path.exists(marks):
            os.remove(marks)
        begun = time.monotonic()
        _, _, rss, out = spawn(self.args("--scene", scene, "--frames", str(START_FRAMES), "--probe-every", "1"),
                               {"DOGWEEK_UNPACED": "1", "DOGWEEK_CACHE_DIR": cache or self.warm_cache,
                                "DOGWEEK_START_TIMES": marks})
        ready = next((p["frame"] for p in (json.loads(line[6:]) for line in out.splitlines() if line.startswith("PROBE "))
                      if p.get("hud") == "READY"), None)
        with open(marks) as f:
            lines = [line.split(" ", 1) for line in f.read().splitlines()]
        process = float(re.search(r"monotonic ([0-9.]+) ms", lines[0][1]).group(1))
        presents = [float(ms) for ms, step in lines[1:] if step.startswith("presented")]
        if ready is None or ready > len(presents):
            raise RuntimeError(f"{scene}: no frame ready to play within the first {len(presents)} frames")
        return (process + presents[ready - 1]) / 1e3 - begun, rss

    def frame_cpu(self, scene, screen):
        # Two runs that differ only in the number of frames: their CPU difference is the frames'.
        base = self.args("--scene", scene, "--screen", screen, *self.played(scene))
        _, c0, _, _ = spawn(base + ["--frames", str(WARM_FRAMES)], {"DOGWEEK_UNPACED": "1"})
        _, c1, rss, _ = spawn(base + ["--frames", str(WARM_FRAMES + GAME_MEASURED_FRAMES)], {"DOGWEEK_UNPACED": "1"})
        return max(0.0, c1 - c0) / GAME_MEASURED_FRAMES * 1e6, rss

    def idle_cpu(self, scene, seconds=4.0):
        frames = int(seconds * 60)
        t, c, _, _ = spawn(self.args("--scene", scene, "--frames", str(frames), *self.played(scene)))
        return c / t * 100.0

    def headless_frame_us(self, scene, frames):
        base = [self.binary, "--headless", "--scene", scene, *self.played(scene)]
        _, c0, _, _ = spawn(base + ["--frames", "100"])
        _, c1, _, _ = spawn(base + ["--frames", str(100 + frames)])
        return (c1 - c0) / frames * 1e6

    def frames_per_day(self, scene):
        _, _, _, out = spawn([self.binary, "--headless", "--scene", scene, "--frames", "60000", "--probe-every", "100",
                              *self.played(scene)])
        # The day in the scene lasts until the game moves on (to the evening's training) or the
        # next day begins.
        for line in out.splitlines():
            if line.startswith("PROBE "):
                p = json.loads(line[6:])
                if p.get("day", 0) >= 1 or p.get("scene", scene) != scene:
                    return p["frame"]
        return None

    def snapshot_ms(self, scene, count=20):
        d = tempfile.mkdtemp(prefix="dogweek-bench-")
        try:
            def script(n):
                path = os.path.join(d, f"shots{n}.txt")
                with open(path, "w") as f:
                    if scene == "house":
                        f.write(HELP_CLOSE)
                    for i in range(n):
                        f.write(f"{10 + i} snapshot s{i}\n")
                return path
            base = [self.binary, "--headless", "--scene", scene, "--frames", str(12 + count), "--snapshot-dir", d]
            # The first snapshot also rasterises every picture; the figure is for the ones after it.
            _, one, _, _ = spawn(base + ["--script", script(1)])
            _, many, _, _ = spawn(base + ["--script", script(count)])
            return (many - one) / (count - 1) * 1e3
        finally:
            shutil.rmtree(d, ignore_errors=True)


class Yardstick:
    def __init__(self, binary, wide=None):
        self.binaries = {"1280x720": binary, "2400x1080": wide or binary}

    def first_frame(self):
        t, _, rss, _ = spawn([self.binaries["1280x720"], "software", SPRITE], {"FRAMES": "0"},
                             lambda l: l.startswith("FIRSTFRAME"))
        return t, rss

    def frame_cpu(self, screen="1280x720"):
        _, _, rss, out = spawn([self.binaries[screen], "software", SPRITE], {"FRAMES": str(MEASURED_FRAMES)})
        m = re.search(r"cpu_us_per_frame=([0-9.]+)", out)
        return float(m.group(1)), rss


def pairs(rounds, a, b):
    xs, ys, ratios = [], [], []
    for _ in range(rounds):
        x = a()
        y = b()
        xs.append(x)
        ys.append(y)
        ratios.append(y / x if x > 0 else float("inf"))
    return statistics.median(xs), statistics.median(ys), statistics.median(ratios), min(ratios)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("yardstick")
    ap.add_argument("--wide-yardstick", help="the yardstick built with a 2400x1080 window")
    ap.add_argument("--rounds", type=int, default=5)
    # Every scene the player plays in; the first one also gives the start, memory, idle, headless
    # and snapshot figures.
    ap.add_argument("--scenes", default="house,neighborhood,neighborhood_Ending,tricksMinigame,tricksCave")
    ap.add_argument("--motion-only", action="store_true", help="the rows in motion and the start only")
    args = ap.parse_args()

    data = tempfile.mkdtemp(prefix="dogweek-bench-data-")
    game, ys = Game(args.game, data), Yardstick(args.yardstick, args.wide_yardstick)
    rows = []
    ok = True

    def row(figure, unit, g, y, ratio, best, target, target_text):
        nonlocal ok
        met = ratio <= target
        ok = ok and met
        rows.append((figure, f"{g:.1f} {unit}", f"{y:.1f} {unit}" if y is not None else "-",
                     f"{ratio:.2f}" if y is not None else "-", f"{best:.2f}" if y is not None else "-",
                     target_text, "met" if met else "MISSED"))

    def info(figure, text):
        rows.append((figure, text, "-", "-", "-", "-", ""))

    def section(title):
        rows.append((f"-- {title}", "", "", "", "", "", ""))

    try:
        scenes = args.scenes.split(",")
        first = scenes[0]
        # Fills the warm cache, as a player's first start does.
        game.first_frame(first)
        section("in motion: the dog walking, the camera following")
        walk_times = {}
        for scene in [s for s in scenes if s in WALK_ENDS]:
            for screen in SCREENS:
                walls = []

                def walked():
                    cpu, _, w = game.walk_cpu(scene, screen)
                    walls.extend(w)
                    return cpu
                y, g, r, b = pairs(args.rounds, lambda: ys.frame_cpu(screen)[0], walked)
                row(f"CPU per frame walking, {scene} {screen}", "us", g, y, r, b, 1.3, "<= 1.3x")
                walk_times[(scene, screen)] = walls
        for screen in SCREENS:
            y, g, r, b = pairs(args.rounds, lambda: ys.frame_cpu(screen)[1] / 1024,
                               lambda: game.walk_cpu(first, screen)[1] / 1024)
            row(f"peak memory walking, {first} {screen}", "MB", g, y, r, b, 2.5, "<= 2.5x")
        hitch = statistics.median(max(game.walk(first, "2400x1080", game.fresh_cache())[1][10:]) / 1e3
                                  for _ in range(args.rounds))
        row(f"longest frame mid-walk, empty cache, {first} 2400x1080", "ms", hitch, None, hitch, hitch,
            FRAME_BUDGET_MS, "<= 16.7 ms")
        for (scene, screen), walls in walk_times.items():
            ms = [w / 1e3 for w in walls]
            info(f"frame times walking, {scene} {screen}",
                 "p50 {:.1f} / p95 {:.1f} / p99 {:.1f} / max {:.1f} ms".format(
                     percentile(ms, 50), percentile(ms, 95), percentile(ms, 99), max(ms)))

        section("start and scene change")
        y, g, r, b = pairs(args.rounds, lambda: ys.first_frame()[0] * 1e3,
                           lambda: game.first_frame(first, game.fresh_cache())[0] * 1e3)
        row(f"first frame showing the {first}, empty picture cache", "ms", g, y, r, b, 1.5, "<= 1.5x")
        y, g, r, b = pairs(args.rounds, lambda: ys.first_frame()[0] * 1e3, lambda: game.first_frame(first)[0] * 1e3)
        row(f"first frame showing the {first}, warm cache", "ms", g, y, r, b, 1.2, "<= 1.2x")
        game.scene_change_ms("2400x1080", game.warm_cache)  # the house's pictures at that size, cached
        for name, cache, target, text in (("warm", lambda: game.warm_cache, FRAME_BUDGET_MS, "<= 16.7 ms"),
                                          ("empty", game.fresh_cache, 33.0, "<= 33 ms")):
            runs = [game.scene_change_ms("2400x1080", cache()) for _ in range(args.rounds)]
            frame = statistics.median(f for f, _ in runs)
            row(f"longest frame at a scene change, 2400x1080, {name} cache", "ms", frame, None, frame, frame,
                target, text)
            info(f"the same, the longest the window stood still (menu, cover, house), {name} cache",
                 f"{statistics.median(s for _, s in runs):.1f} ms")
        week = game.week_cache_bytes("2400x1080", scenes) / 1e6
        row("picture cache on disk after a week, 2400x1080", "MB", week, None, week, week, 10.0, "<= 10 MB")

        if not args.motion_only:
            section("at rest")
            for scene in scenes:
                for screen in SCREENS:
                    y, g, r, b = pairs(args.rounds, lambda: ys.frame_cpu(screen)[0],
                                       lambda: game.frame_cpu(scene, screen)[0])
                    row(f"CPU per frame at rest, {scene} {screen}", "us", g, y, r, b, 1.3, "<= 1.3x")
            y, g, r, b = pairs(args.rounds, lambda: ys.frame_cpu()[1] / 1024,
                               lambda: game.frame_cpu(first, "1280x720")[1] / 1024)
            row(f"peak memory at rest, {first}", "MB", g, y, r, b, 2.5, "<= 2.5x")
            idle = statistics.median(game.idle_cpu(first) for _ in range(3))
            row(f"idle desktop CPU, {first}", "% core", idle, None, idle, idle, 15.0, "<= 15 %")
            per_frame = statistics.median(game.headless_frame_us(first, 3000) for _ in range(3))
            row(f"headless frame, {first}", "us", per_frame, None, per_frame, per_frame, 15.0, "<= 15 us")
            fpd = game.frames_per_day(first)
            if fpd:
                day_s = per_frame * fpd / 1e6
                info(f"headless day in the {first} ({fpd} frames)", f"{day_s:.2f} s")
            snap = statistics.median(game.snapshot_ms(first) for _ in range(3))
            row(f"snapshot after the first, {first}", "ms", snap, None, snap, snap, 20.0, "<= 20 ms")
    finally:
        shutil.rmtree(data, ignore_errors=True)
        if not os.environ.get("DOGWEEK_CACHE_DIR"):
            shutil.rmtree(game.warm_cache, ignore_errors=True)

    load = os.getloadavg()
    info("machine load (1 / 5 / 15 min)", f"{load[0]:.1f} / {load[1]:.1f} / {load[2]:.1f} on {os.cpu_count()} cores")
    head = ("figure", "game", "yardstick", "ratio (median)", "ratio (best)", "target", "")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
