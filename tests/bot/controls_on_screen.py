#!/usr/bin/env python3
"""Every control of every scene state lies on the screen, big enough for a finger and clear of the
others, at the screen shapes of the phones and windows the game is played on.

It walks each scene through each state where a control can be pressed (menus, the quit question,
options and the reset question, credits, the stories, the help panel, play, pause, the help opened
from the pause menu, the day's end card, the training's intro, play, recap and end, the rescue, the
ending) by the runner's pipe, as a player would, and in
each state turns the screen through every shape below (the runner's `screen` command) and reads the
probe's `controls`. Each control a press can reach must be:
  - reached over all of it (nothing, panel or control, covers part of it),
  - wholly inside the safe area of the screen,
  - at least 48 CSS px each way (44 on a phone narrower than 360 CSS px),
  - clear of every other reachable control.
A control under a layer that takes every press on the screen (the menu under the quit question's
dimming) is not pressable in that state and is left out.

CSS px and the runner's pixels: the runner has no device pixel ratio. A phone named by its CSS size
(320x568 .. 412x915) runs at one pixel per CSS px; 2400x1080 and 1080x2400 are a Pixel 7's device
pixels at its ratio of 2.625 (915x412 CSS), with and without the insets of its camera cut-out and
gesture bar; 1280x720 is a desktop window at ratio 1. The game's layout scales with the screen, so
a shape's ratio only turns pixels into CSS px for the size check.

usage: controls_on_screen.py DOGWEEK_BINARY [--verbose]
Exits 1 listing every control out of place.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipe_game import Game  # noqa: E402

# name, width, height, device pixel ratio, safe-area insets (left, top, right, bottom) in pixels
SHAPES = [
    ('320x568', 320, 568, 1, (0, 0, 0, 0)),
    ('568x320', 568, 320, 1, (0, 0, 0, 0)),
    ('360x640', 360, 640, 1, (0, 0, 0, 0)),
    ('640x360', 640, 360, 1, (0, 0, 0, 0)),
    ('390x844', 390, 844, 1, (0, 0, 0, 0)),
    ('844x390', 844, 390, 1, (0, 0, 0, 0)),
    ('412x915', 412, 915, 1, (0, 0, 0, 0)),
    ('915x412', 915, 412, 1, (0, 0, 0, 0)),
    ('1280x720', 1280, 720, 1, (0, 0, 0, 0)),
    ('2400x1080', 2400, 1080, 2.625, (0, 0, 0, 0)),
    ('1080x2400', 1080, 2400, 2.625, (0, 0, 0, 0)),
    ('2400x1080 cut-out', 2400, 1080, 2.625, (126, 0, 0, 63)),
    ('1080x2400 cut-out', 1080, 2400, 2.625, (0, 126, 0, 63)),
]
EPS = 0.5  # pixels: rounding of the layout


def least_css(w, h, dpr):
    return 44 if min(w, h) / dpr < 360 else 48


def overlap(a, b):
    w = min(a['x'] + a['w'], b['x'] + b['w']) - max(a['x'], b['x'])
    h = min(a['y'] + a['h'], b['y'] + b['h']) - max(a['y'], b['y'])
    return w > EPS and h > EPS


def faults(p, shape):
    """What is wrong with the controls of one probe line at one screen shape."""
    _, w, h, dpr, (left, top, right, bottom) = shape
    # Left out: under a layer that takes every press (the dimming of a pause menu or a question).
    live = [c for c in p['controls'] if not c['underLayer']]
    out = []
    least = least_css(w, h, dpr) * dpr
    for c in live:
        name = c['path']
        if c['reach'] < 1:
            out.append(f'{name}: {int((1 - c["reach"]) * 100)}% covered by {c["coveredBy"]}')
        if c['x'] < left - EPS or c['y'] < top - EPS or c['x'] + c['w'] > w - right + EPS or \
                c['y'] + c['h'] > h - bottom + EPS:
            out.append(f'{name}: at ({c["x"]:.0f},{c["y"]:.0f}) {c["w"]:.0f}x{c["h"]:.0f}, outside the safe area '
                       f'({left},{top})..({w - right},{h - bottom})')
        if min(c['w'], c['h']) < least - EPS:
            out.append(f'{name}: {c["w"] / dpr:.1f}x{c["h"] / dpr:.1f} CSS px, under {least_css(w, h, dpr)}')
    for i, a in enumerate(live):
        for b in live[i + 1:]:
            if overlap(a, b):
                out.append(f'{a["path"]} and {b["path"]} overlap')
    return out, len(live)


class Walk:
    def __init__(self, binary, verbose):
        self.binary = binary
        self.verbose = verbose
        self.failures = []
        self.states = 0

    def check(self, g, state, need_control=True):
        """Turns the screen through every shape in this state and checks the controls."""
        self.states += 1
        seen = []
        for shape in SHAPES:
            name, w, h, _, (left, top, right, bottom) = shape
            g.send(f'screen {w} {h} {left} {top} {right} {bottom}')
            p = g.step(1)
            bad, n = faults(p, shape)
            seen.append(n)
            for f in bad:
                self.failures.append(f'{state} ({p["scene"]}) at {name}: {f}')
        g.send('screen 1280 720')
        g.step(1)
        if need_control and max(seen) == 0:
            self.failures.append(f'{state}: no control to press')
        if self.verbose:
            print(f'{state:<34} controls {min(seen)}..{max(seen)}')

    def menus(self):
        g = Game(self.binary, scene='mainMenu')
        try:
            g.step(10)
            self.check(g, 'main menu')
            g.send('key escape')
            g.step(3)
            self.check(g, 'main menu, quit question')
            g.send('key escape')
            g.step(3)
            g.click('Menu/Options', 10)
            self.check(g, 'options')
            g.click('Options/Reset', 5)
            self.check(g, 'options, reset question')
            g.click('Options/ResetConfirm/Panel/Cancel', 5)
            g.click('Options/Credits', 10)
            self.check(g, 'credits')
        finally:
            g.close()

    def story(self, scene):
        g = Game(self.binary, scene=scene)
        try:
            g.step(60)
            self.check(g, f'{scene}, a panel', need_control=False)
        finally:
            g.close()

    def day_scene(self, scene):
        g = Game(self.binary, scene=scene)
        try:
            g.step(5)
            if g.p['help']:
                self.check(g, f'{scene}, help')
                g.click('HudGroup/Container/HelpPanel/Panel/Close')
            g.step(30)
            self.check(g, f'{scene}, play')
            g.send('key escape')
            g.step(3)
            self.check(g, f'{scene}, pause')
            g.click('HudGroup/Container/PauseMenu/Panel/Help')
            if not g.p['help'] or not g.p['paused']:
                self.failures.append(f'{scene}: the pause menu\'s help did not open over it')
            self.check(g, f'{scene}, help from pause')
            g.send('key escape')
            g.step(3)
            if g.p['help'] or not g.p['paused'] or g.p['timeScale'] != 0:
                self.failures.append(f'{scene}: back from the help did not return to the paused menu')
        finally:
            g.close()

    def day_card(self):
        # A chosen Tuesday (no training) played through at half a second a frame to its end.
        g = Game(self.binary, scene='mainMenu', args=('--dt', '0.5'))
        try:
            g.step(5)
            g.click('Menu/Tue', 10)
            if g.p['help']:
                g.click('HudGroup/Container/HelpPanel/Panel/Close')
            g.until(lambda p: p['dayCard'], 4000, 20, "the day's card")
            self.check(g, 'house, day card')
        finally:
            g.close()

    def training(self, scene):
        g = Game(self.binary, scene=scene)
        ui = 'Tricks/Canvas/Ui'
        buttons = {'JUMP': 'Jump', 'SIT': 'Sit', 'CRAWL': 'Crawl', 'ROLL': 'Roll', 'BARK': 'Bark'}
        try:
            g.until(lambda p: p['tricks'] and p['tricks']['state'] == 'STARTING', 300, 5, 'the intro')
            self.check(g, f'{scene}, intro')
            seen = set()
            for _ in range(3000):
                p = g.step(4)
                t = p['tricks']
                if not p['scene'].startswith('tricks') or not t:
                    break
                if t['state'] not in seen and t['state'] != 'STARTING':
                    seen.add(t['state'])
                    self.check(g, f'{scene}, {t["state"].lower()}')
                    if t['state'] == 'PLAY':
                        g.send('key escape')
                        g.step(3)
                        self.check(g, f'{scene}, pause')
                        g.send('key escape')
                        g.step(3)
                t = g.p['tricks']
                if not t:
                    break
                next_shown = any(c['path'] == f'{ui}/TextBox/Next' for c in g.p['controls'])
                if t['state'] in ('STARTING', 'RECAP', 'ENDING') and next_shown:
                    g.click(f'{ui}/TextBox/Next', 1)
                elif t['state'] == 'PLAY' and t['trick'] in buttons:
                    g.click(f'{ui}/Buttons/{buttons[t["trick"]]}', 1)
            for state in ('PLAY', 'RECAP'):
                if state not in seen:
                    self.failures.append(f'{scene}: the training never reached {state}')
        finally:
            g.close()

    def run(self):
        self.menus()
        for scene in ('cutscene1', 'cutscene2', 'cutscene3'):
            self.story(scene)
        for scene in ('house', 'neighborhood', 'neighborhood_Ending'):
            self.day_scene(scene)
        self.day_card()
        for scene in ('tricksMinigame', 'tricksCave'):
            self.training(scene)


def main(walk_class=Walk, shapes=SHAPES):
    if len(sys.argv) < 2:
        print(sys.modules[walk_class.__module__].__doc__)
        return 2
    walk = walk_class(sys.argv[1], '--verbose' in sys.argv)
    walk.run()
    for f in walk.failures:
        print(f)
    print(f'{walk.states} states at {len(shapes)} screen shapes: {len(walk.failures)} faults')
    return 1 if walk.failures else 0


if __name__ == '__main__':
    sys.exit(main())
