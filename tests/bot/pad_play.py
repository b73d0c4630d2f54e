#!/usr/bin/env python3
"""Monday played by a gamepad alone through the runner's pipe, from the main menu to Tuesday
morning: the keys player with a pad for hands. Every walk is the left stick pushed the way the
keys player holds its arrows (through the house's doorways), every click the d-pad moving the focus
and then A, a trick button its pad button, a put-down A at the dog, the help panel closed with B.
The run refuses to send any pointer or key line at all. On the way it checks that the stick walks
the dog and letting go stops it, that A barks, that Start pauses (the pause button showing Start)
and B plays on, and it pulls the pad out mid-walk (the dog stops) and plugs it back in. At the end,
from the probe: the day turned to Tuesday at home with the mouth empty, every worry of Monday was
met, each delivery buzzed the pad, the trick buttons showed their pad buttons, and the day-end mood
beats a Monday nobody helps. Then the trick game alone, answered by the pad to its recap.

usage: pad_play.py DOGWEEK_BINARY [--seed N] [--quiet]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from keys_play import POINTER, TIMED_STORY_FRAMES, MondayKeyBot, check_monday  # noqa: E402
from pipe_game import BotFailed, Game  # noqa: E402
from week_bot import TRICK_BUTTONS, TRICK_UI  # noqa: E402

PAD = 0
# The trick buttons' pad buttons, as the runner names them and as the probe's glyphs name them.
TRICK_PAD = {'JUMP': 'up', 'SIT': 'down', 'CRAWL': 'right', 'ROLL': 'x', 'BARK': 'b'}
TRICK_GLYPHS = {'Jump': 'DPAD_UP', 'Sit': 'DPAD_DOWN', 'Crawl': 'DPAD_RIGHT', 'Roll': 'X', 'Bark': 'B'}
KEYS = ('key', 'key-down', 'key-up')


class PadOnly(Game):
    def send(self, *lines):
        for line in lines:
            if line.split(' ', 1)[0] in POINTER + KEYS:
                raise BotFailed(f'a pointer or key event in a game played by pad: {line}')
        super().send(*lines)


class PadBot(MondayKeyBot):
    def __init__(self, game, quiet=False):
        super().__init__(game, quiet)
        self.stick = (0.0, 0.0)
        self.replug_at = None    # the look of a walk at which the pad is pulled out, once
        self.replugged = False
        self.trick_glyphs = None

    def button(self, name):
        self.g.send(f'pad-button {PAD} {name}')

    def push(self, x, y):
        """The left stick at (x, y), y downwards; the dead zone is the pad's business."""
        if (x, y) != self.stick:
            self.g.send(f'pad-axis {PAD} left-x {x:.3f}', f'pad-axis {PAD} left-y {y:.3f}')
            self.stick = (x, y)

    def hold(self, keys):
        """The arrows the keys player would hold, as the stick pushed that way to the edge."""
        x = ('right' in keys or 'd' in keys) - ('left' in keys or 'a' in keys)
        y = ('down' in keys or 's' in keys) - ('up' in keys or 'w' in keys)
        d = math.hypot(x, y) or 1
        self.push(x / d, y / d)
        self.held = set(keys)

    def look(self, n=6):
        p = super().look(n)
        if self.replug_at is not None and not self.replugged and p['dog'] and p['dog']['state'] == 'WALKING':
            self.replug_at -= 1
            if self.replug_at <= 0:
                self.replug()
        return self.g.p

    def replug(self):
        """Pulled out mid-walk the dog stops; plugged back in, the stick walks it again."""
        self.replugged = True
        self.g.send(f'pad-disconnect {PAD}')
        p = super().look(3)
        self.expect(p['pad']['connected'] == 0, 'the pad pulled out is gone')
        self.expect(p['dog']['state'] != 'WALKING', f'a pad pulled out lets go of the stick: the dog is '
                                                    f'{p["dog"]["state"]}')
        self.g.send(f'pad-connect {PAD}')
        self.stick = (0.0, 0.0)
        self.note('pad pulled out and plugged back in mid-walk')

    def click(self, path):
        trick = next((k for k, b in TRICK_BUTTONS.items() if path == f'{TRICK_UI}/Buttons/{b}'), None)
        if trick:
            if self.trick_glyphs is None:
                self.trick_glyphs = {g['path'].rsplit('/', 1)[-1]: g['button'] for g in self.g.p['pad']['glyphs']
                                     if '/Buttons/' in g['path']}
            self.button(TRICK_PAD[trick])
            return
        if any(g['path'] == path and g['button'] == 'A' for g in self.g.p['pad']['glyphs']):
            self.button('a')  # the control says A presses it (the trick text's Next)
            return
        for _ in range(40):
            if self.g.p['focus'] == path:
                self.button('a')
                return
            if not any(c['path'] == path for c in self.g.p['controls']):
                return  # gone (the text moved on by itself): nothing to press
            self.button('down')
            self.look(1)
        raise BotFailed(f'the d-pad never reached {path}')

    def put_card_away(self, card):
        self.button('a')  # A is the pad's press: the day's card takes it as Space or Enter

    def read_story(self):
        """The story moved on by A, as a quick reader does."""
        start = self.g.p['frame']
        while self.g.p['scene'] == 'cutscene1' and self.g.p['frame'] - start < 4000:
            self.button('a')
            self.look(30)
        read = self.g.p['frame'] - start
        self.expect(read < TIMED_STORY_FRAMES / 2, f'A moves the story on: read in {read} frames')
        self.wait_until(lambda p: p['scene'] == 'house' and p['hud'] == 'READY', 400, 'the house after the story')

    def close_help(self):
        if self.g.p.get('help'):
            self.button('b')
            self.look(3)
            self.expect(not self.g.p.get('help'), 'B closes the help panel')

    def drop(self):
        self.hold(set())
        self.look(1)
        self.button('a')
        self.look(3)


def pad_checks(bot):
    """The stick walks and letting go stops, A barks, Start pauses and B plays on."""
    walks = [((1, 0), 0, 1), ((-1, 0), 0, -1), ((0, -1), 1, 1), ((0, 1), 1, -1), ((0.7, -0.7), 0, 1)]
    for (x, y), axis, sign in walks:
        before = bot.dog()
        bot.push(x, y)
        bot.look(12)
        moved = (bot.dog()[axis] - before[axis]) * sign
        bot.expect(moved > 0.5, f'the stick at ({x}, {y}) walks the dog that way ({moved:+.2f})')
        bot.push(0.1, -0.1)  # let go: a stick rests a little off centre, inside its dead zone
        bot.look(2)
        bot.expect(bot.g.p['dog']['state'] == 'IDLE', f'the dog stops when the stick at ({x}, {y}) is let go')
    bot.push(0, 0)
    bot.button('a')
    bot.look(1)
    bot.expect(bot.g.p['dog']['state'] == 'BARK', 'A with no control focused barks')
    bot.look(30)
    bot.button('start')
    bot.look(2)
    bot.expect(bot.g.p['paused'], 'Start pauses play')
    shown = {g['path']: g['button'] for g in bot.g.p['pad']['glyphs']}
    bot.expect(shown.get('HudGroup/Container/PauseButton') == 'START', f'the pause button shows Start: {shown}')
    bot.button('b')
    bot.look(2)
    bot.expect(not bot.g.p['paused'], 'B plays on')


def monday_by_pad(binary, seed, quiet):
    g = PadOnly(binary, seed=seed)
    bot = PadBot(g, quiet)
    try:
        g.send(f'pad-connect {PAD}')
        g.step(3)
        bot.watch(None, g.p)
        bot.expect(g.p['pad']['connected'] == 1 and g.p['pad']['glyphs'] == [],
                   f'a pad plugged in, no badges before it is used: {g.p["pad"]}')
        bot.menu_to_house()
        pad_checks(bot)
        bot.replug_at = 20
        bot.run_day(0)
        check_monday(bot, binary, seed, 'pad')
        p = bot.g.p
        got = sum(e.endswith('GOT_CORRECT_ITEM') for e in bot.events)
        bot.expect(p['pad']['rumbles'] >= got, f'each delivery buzzed the pad ({p["pad"]["rumbles"]} for {got})')
        bot.expect(bot.replugged, 'the pad was pulled out and plugged back in on the way')
        bot.expect(bot.trick_glyphs == TRICK_GLYPHS, f'the trick buttons show their pad buttons: {bot.trick_glyphs}')
    except BotFailed as e:
        bot.failures.append(str(e))
        bot.note(f'STOPPED: {e}')
    g.close()
    return bot


def tricks_by_pad(binary, quiet):
    """The trick game alone: no badges before a pad is there; plugged in mid-game, the pad answers
    every trick to the recap, its text moved on by A."""
    g = PadOnly(binary, scene='tricksMinigame')
    bot = PadBot(g, quiet)
    asked = None
    try:
        g.step(3)
        bot.expect(g.p['pad']['connected'] == 0 and g.p['pad']['glyphs'] == [], 'no pad, no badges')
        g.send(f'pad-connect {PAD}')
        for _ in range(1500):
            p = bot.look(4)
            t = p.get('tricks')
            if not t:
                continue
            if t['state'] == 'RECAP':
                break
            if t['state'] in ('STARTING', 'ENDING'):
                bot.click(f'{TRICK_UI}/TextBox/Next')
            elif t['state'] == 'PLAY' and t['trick'] != 'NONE' and asked != (t['group'], t['trick'], p['frame'] // 60):
                asked = (t['group'], t['trick'], p['frame'] // 60)
                bot.click(f'{TRICK_UI}/Buttons/{TRICK_BUTTONS[t["trick"]]}')
        t = g.p.get('tricks') or {}
        bot.expect(t.get('state') == 'RECAP', f'the pad plays the trick game to its recap ({t.get("state")})')
        bot.expect(g.p['mood'] > 70, f'answered right by the pad, the tricks raised the mood ({g.p["mood"]})')
    except BotFailed as e:
        bot.failures.append(str(e))
    g.close()
    return bot.failures


def main(argv):
    binary = argv[1]
    seed = int(argv[argv.index('--seed') + 1]) if '--seed' in argv else 1
    quiet = '--quiet' in argv
    failures = tricks_by_pad(binary, quiet)
    bot = monday_by_pad(binary, seed, quiet)
    failures += bot.failures
    if quiet and failures:
        print('\n'.join(bot.events))
    for f in failures:
        print('FAILED:', f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
