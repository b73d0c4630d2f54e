#!/usr/bin/env python3
"""Measures the game against the bare SDL2 yardstick in bench/yardstick, side by side in one run.

Every figure is taken in pairs (yardstick, game, yardstick, game, ...) on the same display and
audio driver, and the ratio is taken pair by pair; the table shows the median of each side and the
median and best ratio. Usage: bench/compare.py GAME YARDSTICK [--rounds N] [--quick]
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


class Game:
    def __init__(self, binary, data_dir):
        self.binary = binary
        self.data = data_dir
        self.play = os.path.join(data_dir, "play.txt")
        with open(self.play, "w") as f:
            f.write(HELP_CLOSE)

    def played(self, scene):
        """The script that starts the scene's play (nothing where nothing holds it)."""
        return ["--script", self.play] if scene == "house" else []

    def args(self, *more):
        return [self.binary, "--data-dir", self.data, *more]

    def first_frame(self, scene):
        def ready(line):
            if not line.startswith("PROBE "):
                return False
            return json.loads(line[6:]).get("hud") == "READY"
        t, _, rss, _ = spawn(self.args("--scene", scene, "--frames", "400", "--probe-every", "1"),
                             {"DOGWEEK_UNPACED": "1"}, ready, kill_on_match=True)
        return t, rss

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
    def __init__(self, binary):
        self.binary = binary

    def first_frame(self):
        t, _, rss, _ = spawn([self.binary, "software", SPRITE], {"FRAMES": "0"}, lambda l: l.startswith("FIRSTFRAME"))
        return t, rss

    def frame_cpu(self):
        _, _, rss, out = spawn([self.binary, "software", SPRITE], {"FRAMES": str(MEASURED_FRAMES)})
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
    ap.add_argument("--rounds", type=int, default=5)
    # Every scene the player plays in; the first one also gives the start, memory, idle, headless
    # and snapshot figures.
    ap.add_argument("--scenes", default="house,neighborhood,neighborhood_Ending,tricksMinigame,tricksCave")
    args = ap.parse_args()

    data = tempfile.mkdtemp(prefix="dogweek-bench-data-")
    game, ys = Game(args.game, data), Yardstick(args.yardstick)
    rows = []
    ok = True

    def row(figure, unit, g, y, ratio, best, target, target_text):
        nonlocal ok
        met = ratio <= target
        ok = ok and met
        rows.append((figure, f"{g:.1f} {unit}", f"{y:.1f} {unit}" if y is not None else "-",
                     f"{ratio:.2f}" if y is not None else "-", f"{best:.2f}" if y is not None else "-",
                     target_text, "met" if met else "MISSED"))

    try:
        scenes = args.scenes.split(",")
        y, g, r, b = pairs(args.rounds, lambda: ys.first_frame()[0] * 1e3, lambda: game.first_frame(scenes[0])[0] * 1e3)
        row(f"first frame showing the {scenes[0]}", "ms", g, y, r, b, 1.5, "<= 1.5x")
        for scene in scenes:
            for screen in ("1280x720", "2400x1080"):
                y, g, r, b = pairs(args.rounds, lambda: ys.frame_cpu()[0], lambda: game.frame_cpu(scene, screen)[0])
                row(f"CPU per frame, {scene} {screen}", "us", g, y, r, b, 1.3, "<= 1.3x")
        y, g, r, b = pairs(args.rounds, lambda: ys.frame_cpu()[1] / 1024, lambda: game.frame_cpu(scenes[0], "1280x720")[1] / 1024)
        row(f"peak memory, {scenes[0]}", "MB", g, y, r, b, 2.5, "<= 2.5x")
        idle = statistics.median(game.idle_cpu(scenes[0]) for _ in range(3))
        row(f"idle desktop CPU, {scenes[0]}", "% core", idle, None, idle, idle, 15.0, "<= 15 %")
        per_frame = statistics.median(game.headless_frame_us(scenes[0], 3000) for _ in range(3))
        row(f"headless frame, {scenes[0]}", "us", per_frame, None, per_frame, per_frame, 15.0, "<= 15 us")
        fpd = game.frames_per_day(scenes[0])
        if fpd:
            day_s = per_frame * fpd / 1e6
            rows.append((f"headless day in the {scenes[0]} ({fpd} frames)", f"{day_s:.2f} s", "-", "-", "-", "-", "-"))
        snap = statistics.median(game.snapshot_ms(scenes[0]) for _ in range(3))
        row(f"snapshot after the first, {scenes[0]}", "ms", snap, None, snap, snap, 20.0, "<= 20 ms")
    finally:
        shutil.rmtree(data, ignore_errors=True)

    head = ("figure", "game", "yardstick", "ratio (median)", "ratio (best)", "target", "")
    widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
    for r in [head] + rows:
        print("  ".join(str(c).ljust(w) for c, w in zip(r, widths)))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
