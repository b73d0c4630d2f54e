#!/usr/bin/env python3
"""The keys' way through every menu and panel: in each state where a control can be pressed (the
same walk as controls_on_screen.py: menus, the quit question, options and the reset question,
credits, the help panel, play, pause, the training's intro, play, recap and end, the rescue, the
ending), at a window and at phone shapes held both ways, it checks from the probe's `focus` that

  - the first move of the focus lands on the state's default (the table below),
  - Tab visits every control a press reaches, once each, in reading order as laid out at that
    shape (rows top to bottom, left to right in a row), and comes round from the last to the first,
  - Shift+Tab goes the same way back, and so do the arrows where no dog walks by them,
  - the focus is never on a control that is hidden, covered or off the screen,
  - after each key the ring shows round the focused control and stays on the screen,
  - Escape over the options' reset question answers it by its safe button.

usage: focus_order.py DOGWEEK_BINARY [--verbose]
Exits 1 listing every state and shape where the focus goes wrong.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import controls_on_screen  # noqa: E402
from controls_on_screen import Walk  # noqa: E402

SHAPES = [(1280, 720), (360, 640), (2400, 1080), (1080, 2400)]

# Where the first move lands, by the state's name in the walk (the first match wins); None: the
# first control in reading order.
PAUSE = 'HudGroup/Container/PauseMenu/Panel/Resume'
DEFAULTS = [
    ('quit question', 'HudGroup/QuitConfirm/Panel/Stay'),
    ('reset question', 'Options/ResetConfirm/Panel/Cancel'),
    ('main menu', 'Menu/Play'),
    ('credits', 'Credits/Back'),
    ('help', 'HudGroup/Container/HelpPanel/Panel/Close'),
    ('pause', PAUSE),
    (', intro', 'Tricks/Canvas/Ui/TextBox/Next'),
    (', play', None),
    ('tricks', 'Tricks/Canvas/Ui/TextBox/Next'),
]
TRICK_PLAY_DEFAULT = 'Tricks/Canvas/Ui/Buttons/Jump'


def reading_order(controls):
    """Rows top to bottom: a control starts a new row unless its middle lies within the height of
    the row's first control; left to right within a row."""
    rows = []
    for c in sorted(controls, key=lambda c: c['y']):
        middle = c['y'] + c['h'] / 2
        if rows and rows[-1][0]['y'] <= middle <= rows[-1][0]['y'] + rows[-1][0]['h']:
            rows[-1].append(c)
        else:
            rows.append([c])
    return [c['path'] for row in rows for c in sorted(row, key=lambda c: c['x'])]


def default_for(state, p):
    if p['tricks'] and p['tricks']['state'] == 'PLAY' and ', play' in state:
        return TRICK_PLAY_DEFAULT
    for key, path in DEFAULTS:
        if key in state:
            return path
    return None


def ring_fault(p):
    """What is wrong with the focus ring as the player sees it after a key moved the focus: it
    shows, lies on the screen and goes round the focused control's part on the screen; None when
    all is well or nothing is focused."""
    c = next((c for c in p['controls'] if c['path'] == p['focus']), None)
    if c is None:
        return None
    ring, sw, sh = p['focusRing'], p['screen']['w'], p['screen']['h']
    if ring is None:
        return f'no ring shows round {c["path"]}'
    if ring['x'] < 0 or ring['y'] < 0 or ring['x'] + ring['w'] > sw + 0.5 or ring['y'] + ring['h'] > sh + 0.5:
        return f'the ring round {c["path"]} leaves the screen ({ring})'
    x0, y0 = max(0, c['x']), max(0, c['y'])
    x1, y1 = min(sw, c['x'] + c['w']), min(sh, c['y'] + c['h'])
    if (ring['x'] > x0 + 0.5 or ring['y'] > y0 + 0.5 or
            ring['x'] + ring['w'] < x1 - 0.5 or ring['y'] + ring['h'] < y1 - 0.5):
        return f'the ring {ring} does not go round {c["path"]}'
    return None


class FocusWalk(Walk):
    def check(self, g, state, need_control=True):
        self.states += 1
        for n, (w, h) in enumerate(SHAPES):
            g.send(f'screen {w} {h}')
            p = g.step(1)
            where = f'{state} ({p["scene"]}) at {w}x{h}'
            live = [c for c in p['controls'] if c['interactable'] and not c['underLayer'] and c['reach'] > 0]
            if not live:
                continue
            want = reading_order(live)
            if n == 0:
                self.first_move(g, where, want, default_for(state, p) or want[0])
            self.tab_round(g, where, want, live, w, h)
        g.send('screen 1280 720')
        g.step(1)
        if 'reset question' in state:
            self.escape_answers(g, state)

    def escape_answers(self, g, state):
        """Escape over a question the scene asks presses its safe answer, asking nothing over it."""
        g.send('key escape')
        p = g.step(5)
        shown = lambda p, name: any(name in c['path'] for c in p['controls'] if not c['underLayer'])
        if shown(p, 'ResetConfirm') or shown(p, 'QuitConfirm'):
            self.failures.append(f'{state}: Escape does not answer the question by its safe button')
        if shown(p, 'QuitConfirm'):
            g.send('key escape')  # stay
            p = g.step(5)
        if not shown(p, 'ResetConfirm'):
            g.click('Options/Reset', 5)  # open again, for the walk to go on from where it was

    def first_move(self, g, where, want, default):
        if default not in want:
            default = want[0]  # hidden in this state (the rescue's recap has no text to move on)
        p = g.p
        if p['focus'] != default:
            g.send('key tab')
            p = g.step(1)
        if p['focus'] != default:
            self.failures.append(f'{where}: the focus starts on {p["focus"] or "nothing"}, not {default}')

    def tab_round(self, g, where, want, live, w, h):
        # In play the markers of someone out of sight come and go: a round during which the
        # controls changed is played again on what is there now.
        for _ in range(4):
            bad = self.round(g, where, want, live, w, h)
            if bad is not None:
                self.failures += bad
                return
            live = [c for c in g.p['controls'] if c['interactable'] and not c['underLayer'] and c['reach'] > 0]
            want = reading_order(live)
        self.failures.append(f'{where}: the controls never held still for a round of Tab')

    def press(self, g, key):
        g.send(f'key {key}')
        p = g.step(1)
        self.changed |= sorted(c['path'] for c in p['controls'] if not c['underLayer']) != self.paths
        fault = ring_fault(p)
        if fault and fault not in self.ring_faults:
            self.ring_faults.append(fault)
        return p['focus']

    def round(self, g, where, want, live, w, h):
        """The faults of one round of Tab, Shift+Tab and the arrows; None when the controls changed."""
        self.paths = sorted(c['path'] for c in live)
        self.changed = False
        self.ring_faults = []
        out = []
        self.press(g, 'tab')  # after a pointer press the first key shows the ring where it is
        start = g.p['focus']
        if start not in want:
            return None if self.changed else [f'{where}: Tab does not take the focus to a control ({start!r})']
        i = want.index(start)
        expect = want[i:] + want[:i + 1]
        seen = [start] + [self.press(g, 'tab') for _ in range(len(want))]
        if seen != expect:
            out.append(f'{where}: Tab goes {seen}, not {expect}')
        back = [start] + [self.press(g, 'shift-tab') for _ in range(len(want))]
        if back != list(reversed(expect)):
            out.append(f'{where}: Shift+Tab goes {back}, not {list(reversed(expect))}')
        # Where no dog takes the arrows (menus, panels, pause, the training), they move the focus.
        if g.p['dog'] is None or g.p['paused'] or g.p['help']:
            arrows = [start] + [self.press(g, 'down' if k % 2 else 'right') for k in range(len(want))]
            if arrows != expect:
                out.append(f'{where}: down/right go {arrows}, not {expect}')
            up = [start] + [self.press(g, 'up' if k % 2 else 'left') for k in range(len(want))]
            if up != list(reversed(expect)):
                out.append(f'{where}: up/left go {up}, not {list(reversed(expect))}')
        by_path = {c['path']: c for c in live}
        for path in set(seen + back):
            c = by_path.get(path)
            if c is None:
                out.append(f'{where}: the focus went to {path!r}, which a press cannot reach')
            elif c['reach'] < 1 or c['x'] < 0 or c['y'] < 0 or c['x'] + c['w'] > w or c['y'] + c['h'] > h:
                out.append(f'{where}: the focus went to {path}, covered or off the screen')
        out += [f'{where}: {fault}' for fault in self.ring_faults]
        if self.changed:
            return None
        if self.verbose:
            print(f'{where}: {" > ".join(x.rsplit("/", 1)[-1] for x in seen)}')
        return out


if __name__ == '__main__':
    sys.exit(controls_on_screen.main(FocusWalk, SHAPES))
