#!/usr/bin/env python3
"""Monday played by a gamepad alone through the runner's pipe: the week bot's player, with every
tap turned into the left stick and every click into the d-pad (moving the focus) and A, the help
panel closed with B. From an empty data folder it plugs a pad in at the main menu, opens the game,
watches the first story, brings Iris her morning worry and the household their evening worries by
stick, pressing A beside the dog to put a wrong thing down, plays the training by the face buttons
and the d-pad, walks the dog to its bed and sleeps into Tuesday. It pulls the pad out and plugs it
back in mid-walk on the way, and checks what the pad shows and buzzes. Then the trick game alone,
answered by the pad to its recap. The checks read the probe: the day, the mood, the items.

usage: pad_play.py DOGWEEK_BINARY [--seed N] [--quiet]
"""
import math
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipe_game import BotFailed, PipeGame  # noqa: E402
from week_bot import Bot, Game, dist  # noqa: E402

PAD = 0
TRICK_PAD = {'JUMP': 'up', 'SIT': 'down', 'CRAWL': 'right', 'ROLL': 'x', 'BARK': 'b'}
TRICK_GLYPHS = {'Jump': 'DPAD_UP', 'Sit': 'DPAD_DOWN', 'Crawl': 'DPAD_RIGHT', 'Roll': 'X', 'Bark': 'B'}


class PadBot(Bot):
    def __init__(self, game, quiet=False):
        super().__init__(game, quiet)
        self.stick = (0.0, 0.0)
        self.replugs = 0
        self.deliveries = 0

    # ---- the pad --------------------------------------------------------------------------------
    def push(self, x, y):
        """The left stick at (x, y), y downwards on the screen (world y grows upwards)."""
        if (x, y) != self.stick:
            self.g.send(f'pad-axis {PAD} left-x {x:.3f}', f'pad-axis {PAD} left-y {y:.3f}')
            self.stick = (x, y)

    def button(self, name):
        self.g.send(f'pad-button {PAD} {name}')

    def tap(self, x, y):
        raise BotFailed('a pad player has no pointer to tap with')

    def click(self, path):
        """The d-pad moves the focus until it is on `path`, then A presses it."""
        for _ in range(40):
            if self.g.p['focus'] == path:
                self.button('a')
                return
            self.button('down')
            self.look(1)
        raise BotFailed(f'the d-pad never reached {path}')

    def close_help(self):
        if self.g.p.get('help'):
            self.button('b')
            self.look(3)
            self.expect(not self.g.p.get('help'), 'B closes the help panel')

    def drop(self):
        """A with nothing focused is a press on the dog itself: what it carries goes down."""
        self.push(0, 0)
        self.look(2)
        self.button('a')
        self.look(3)

    def replug(self):
        """Pulled out mid-walk the dog stops; plugged back in, the stick walks it again."""
        self.g.send(f'pad-disconnect {PAD}')
        p = self.look(3)
        self.expect(p['pad']['connected'] == 0, 'the pad pulled out is gone')
        self.expect(p['dog']['state'] != 'WALKING', 'a pad pulled out lets go of the stick: the dog stops')
        self.g.send(f'pad-connect {PAD}')
        self.stick = (0.0, 0.0)
        self.replugs += 1

    def walk_to(self, target, stop=None, radius=0.6, limit=400):
        """Steers the dog with the stick towards `target` (a point, or a function giving one each
        look). The stick walks straight; where a wall stops the dog it tries along the wall, one
        way and then the other, as a player feeling round a corner does."""
        get = target if callable(target) else (lambda: target)
        detour, detour_left, last, still = None, 0, None, 0
        for i in range(limit):
            if stop and stop(self.g.p):
                self.push(0, 0)
                return True
            goal = get()
            if goal is None:
                self.push(0, 0)
                return False
            here = self.dog()
            if dist(here, goal) < radius:
                self.push(0, 0)
                return True
            if self.replugs == 0 and i == 10 and self.g.p['scene'] == 'house':
                self.replug()
                continue
            dx, dy = goal[0] - here[0], goal[1] - here[1]
            if last is not None and dist(here, last) < 0.05:
                still += 1
            else:
                still = 0
            last = here
            if still >= 2 and detour_left == 0:
                # Along the wall: the turn that heads least away from the goal, then the other.
                side = 1 if detour is None or detour < 0 else -1
                detour, detour_left = side, 12
            if detour_left > 0:
                detour_left -= 1
                dx, dy = -dy * detour, dx * detour
            d = math.hypot(dx, dy) or 1
            self.push(dx / d, -dy / d)
            self.look(4 if dist(here, goal) < 1.5 else 6)
        self.push(0, 0)
        if not callable(target):
            self.expect(False, f'the stick never brought the dog to ({goal[0]:.1f}, {goal[1]:.1f})')
        return False

    def training(self):
        """The face buttons and the d-pad answer; A moves the trick text on."""
        mood_before = self.g.p['mood']
        glyphs_seen = False
        answered, right = None, 0
        for _ in range(3000):
            p = self.look(4)
            t = p.get('tricks')
            if not p['scene'].startswith('tricks'):
                break
            if not t:
                continue
            if t['state'] in ('STARTING', 'ENDING', 'RECAP'):
                self.button('a')
                answered = None
            elif t['state'] == 'PLAY' and t['trick'] != 'NONE' and answered != (t['group'], t['trick'], p['frame'] // 60):
                if not glyphs_seen:
                    shown = {g['path'].rsplit('/', 1)[-1]: g['button'] for g in p['pad']['glyphs']
                             if '/Buttons/' in g['path']}
                    self.expect(shown == TRICK_GLYPHS, f'the trick buttons show the pad buttons: {shown}')
                    glyphs_seen = True
                self.button(TRICK_PAD[t['trick']])
                answered = (t['group'], t['trick'], p['frame'] // 60)
                right += 1
        self.note(f'training by pad over: {right} tricks answered, mood {mood_before} -> {self.g.p["mood"]}')
        self.expect(right > 0 and glyphs_seen, 'the training was played by the pad')

    def training_to_recap(self):
        """The trick game alone, by the face buttons and the d-pad, to its recap."""
        for _ in range(1500):
            p = self.look(4)
            t = p.get('tricks')
            if t and t['state'] == 'RECAP':
                break
            if t and t['state'] in ('STARTING', 'ENDING'):
                self.button('a')
            elif t and t['state'] == 'PLAY' and t['trick'] != 'NONE':
                self.button(TRICK_PAD[t['trick']])
                self.look(20)
        t = self.g.p.get('tricks') or {}
        self.expect(t.get('state') == 'RECAP', f'the pad plays the trick game to its recap ({t.get("state")})')
        self.expect(self.g.p['mood'] > 70, f'answered right, the tricks raised the mood ({self.g.p["mood"]})')

    def menu_to_house(self):
        self.g.send(f'pad-connect {PAD}')
        self.g.step(3)
        self.watch(None, self.g.p)
        self.expect(self.g.p['scene'] == 'mainMenu', 'the game opens at the main menu')
        self.expect(self.g.p['pad']['connected'] == 1, 'the pad is plugged in')
        self.click('Menu/Play')
        self.wait_until(lambda p: p['scene'] != 'mainMenu', 50, 'the play button')
        self.expect(self.g.p['scene'] == 'cutscene1', 'a new game opens with the first story')
        # A moves the story on, as a tap does.
        for _ in range(400):
            if self.g.p['scene'] == 'house' and self.g.p['hud'] == 'READY':
                break
            if self.g.p['scene'] == 'cutscene1':
                self.button('a')
            self.look(10)
        self.wait_until(lambda p: p['scene'] == 'house' and p['hud'] == 'READY', 400, 'the story to end')
        self.look(2)
        self.close_help()


def monday(binary, seed, quiet):
    data = tempfile.mkdtemp(prefix='dogweek-pad-')
    g = Game(binary, data, seed)
    bot = PadBot(g, quiet)
    try:
        bot.menu_to_house()
        start_mood = g.p['mood']
        bot.g.send(f'pad-button {PAD} start')
        bot.look(2)
        bot.expect(bot.g.p['paused'], 'Start pauses play')
        shown = [x['path'] for x in bot.g.p['pad']['glyphs']]
        bot.expect('HudGroup/Container/PauseButton' in shown, f'the pause button shows Start: {shown}')
        bot.g.send(f'pad-button {PAD} b')
        bot.look(2)
        bot.expect(not bot.g.p['paused'], 'B plays on')
        bot.run_day(0)
        p = bot.g.p
        bot.expect(p['day'] == 1, f'Monday ends in Tuesday by the pad alone (day {p["day"]})')
        bot.expect(bot.replugs == 1, 'the pad was pulled out and plugged back in on the way')
        text = ' '.join(bot.events)
        for what in ('iris GOT_CORRECT_ITEM', 'training by pad over', 'dog goes to bed'):
            bot.expect(what in text, f'Monday by pad: "{what}"')
        monday_end = bot.day_changes[-1][2] if bot.day_changes else None
        bot.expect(monday_end is not None and monday_end > start_mood,
                   f'Monday ends with the mood up from {start_mood} (at {monday_end})')
        bot.expect(p['pad']['rumbles'] >= 2, f'each delivery buzzed the pad ({p["pad"]["rumbles"]})')
        bot.expect(bot.mouth() == 'NONE' or bot.mouth() is None, 'the dog went to bed with nothing in its mouth')
        bot.expect(all(not it['inMouth'] for it in p.get('items') or []), 'no item is left in the mouth overnight')
    except BotFailed as e:
        bot.failures.append(str(e))
        bot.note(f'STOPPED: {e}')
    g.close()
    shutil.rmtree(data, ignore_errors=True)
    return bot


def tricks_by_pad(quiet, binary):
    """The trick game on its own: answered by the pad to its recap, a pad plugged in mid-game."""
    g = PipeGame(binary, scene='tricksMinigame')
    bot = PadBot(g, quiet)
    try:
        g.step(3)
        bot.expect(g.p['pad']['glyphs'] == [], 'no pad, no badges')
        g.send(f'pad-connect {PAD}')
        bot.training_to_recap()
    except BotFailed as e:
        bot.failures.append(str(e))
    g.close()
    return bot.failures


def main(argv):
    binary = argv[1]
    seed = int(argv[argv.index('--seed') + 1]) if '--seed' in argv else 1
    quiet = '--quiet' in argv
    failures = tricks_by_pad(quiet, binary)
    bot = monday(binary, seed, quiet)
    if quiet:
        print('\n'.join(bot.events))
    failures += bot.failures
    for f in failures:
        print('FAILED:', f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
