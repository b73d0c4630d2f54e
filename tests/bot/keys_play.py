#!/usr/bin/env python3
"""Monday played by keys alone through the runner's pipe, from the main menu to Tuesday morning:
the week bot's player with keys for hands. Every click is Tab presses until the probe's focus is on
the control and then Enter, a trick button its key 1-5, the story moved on by Space, the help panel
closed with Escape, a walk arrows held toward the goal through the house's doorways, a put-down
Space at the dog. The run
refuses to send any pointer line at all. On the way it checks that held arrows and letters walk the
dog and letting go stops it, that Space barks and Escape pauses and plays on; at the end, from the
probe, that the day turned to Tuesday at home with the mouth empty, that every worry of Monday was
met and Iris seen off, and that the day-end mood beats a Monday nobody helps. Then the trick game
alone, answered by 1-5 to its recap.

usage: keys_play.py DOGWEEK_BINARY [--seed N] [--quiet]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipe_game import BotFailed, Game  # noqa: E402
from week_bot import TRICK_BUTTONS, TRICK_UI, Bot, IdleBot, dist  # noqa: E402


# Lines that stand for a pointer: a game played by keys sends none of them.
POINTER = ('tap', 'tap-world', 'down', 'down-world', 'move', 'up', 'click')


class KeysOnly(Game):
    def send(self, *lines):
        for line in lines:
            if line.split(' ', 1)[0] in POINTER:
                raise BotFailed(f'a pointer event in a game played by keys: {line}')
        super().send(*lines)


# The house as a player who has walked it knows it: three rooms a side of the hall, each with its
# doorway in the middle of its wall, and the backyard at the hall's east end. A walk by keys goes
# doorway to doorway; the dog finds no way round a wall by itself.
ROOM_WIDTH, YARD_X = 12, 36.3
# The opening story left to its own timing lasts about this long (frames of 1/60 s).
TIMED_STORY_FRAMES = 970
DOOR_HALF = 0.5  # how far from a doorway's middle the dog passes its posts


def house_region(x, y):
    if x > YARD_X:
        return 'yard'
    band = min(2, max(0, int(x // ROOM_WIDTH)))
    return ('N', band) if y > 1.0 else ('S', band) if y < -1.3 else 'hall'


def house_way(here, goal):
    """The points to walk through from `here` to `goal` in the house, `goal` last: through each
    doorway as near the straight line as its posts let the dog."""
    a, b = house_region(*here), house_region(*goal)
    if a == b:
        return [goal]

    def door(region, x):
        side, band = region
        middle = ROOM_WIDTH / 2 + ROOM_WIDTH * band
        x = min(max(x, middle - DOOR_HALF), middle + DOOR_HALF)
        return [(x, 2.6), (x, 0.1)] if side == 'N' else [(x, -3.4), (x, -0.4)]

    way = []
    if a == 'yard':
        way += [(37.5, 0), (35, 0)]
    elif a != 'hall':
        way += door(a, goal[0] if b == 'hall' else here[0])
    if b == 'yard':
        way += [(35, 0), (37.5, 0)]
    elif b != 'hall':
        way += reversed(door(b, goal[0]))
    return way + [goal]


class KeyBot(Bot):
    """The week bot's player with keys for hands: every click is Tab presses until the probe's
    focus is on the control and then Enter, a trick button its key 1-5, a walk arrows held toward
    the goal, a put-down Space at the dog."""

    def __init__(self, game, quiet=False):
        super().__init__(game, quiet)
        self.held = set()

    def hold(self, keys):
        for k in sorted(self.held - keys):
            self.g.send(f'key-up {k}')
        for k in sorted(keys - self.held):
            self.g.send(f'key-down {k}')
        self.held = set(keys)

    def click(self, path):
        trick = next((k for k, b in TRICK_BUTTONS.items() if path == f'{TRICK_UI}/Buttons/{b}'), None)
        if trick:
            self.g.send(f'key {TRICK_KEYS[trick]}')
            return
        for _ in range(40):
            if self.g.p['focus'] == path:
                self.g.send('key enter')
                return
            if not any(c['path'] == path for c in self.g.p['controls']):
                return  # gone (the text moved on by itself): nothing to press
            self.g.send('key tab')
            self.look(1)
        raise BotFailed(f'Tab never reached {path}')

    def put_card_away(self, card):
        self.g.send('key space')  # the card takes Space (and Enter, Escape) without the focus on it

    def tap(self, x, y):
        raise BotFailed(f'the keys player tapped the world at ({x:.1f}, {y:.1f})')

    def read_story(self):
        """The story moved on by Space, as a quick reader does."""
        start = self.g.p['frame']
        while self.g.p['scene'] == 'cutscene1' and self.g.p['frame'] - start < 4000:
            self.g.send('key space')
            self.look(30)
        read = self.g.p['frame'] - start
        self.expect(read < TIMED_STORY_FRAMES / 2, f'Space moves the story on: read in {read} frames')
        self.wait_until(lambda p: p['scene'] == 'house' and p['hud'] == 'READY', 400, 'the house after the story')

    def close_help(self):
        if self.g.p.get('help'):
            self.g.send('key escape')
            self.look(3)
            self.expect(not self.g.p.get('help'), 'Escape closes the help panel')

    def drop(self):
        self.hold(set())
        self.g.send('key space')
        self.look(3)

    def steer(self, goal):
        x, y = self.dog()
        keys = set()
        if goal[0] - x > 0.12:
            keys.add('right')
        elif x - goal[0] > 0.12:
            keys.add('left')
        if goal[1] - y > 0.12:
            keys.add('up')
        elif y - goal[1] > 0.12:
            keys.add('down')
        return keys

    def walk_to(self, target, stop=None, radius=0.6, limit=400):
        """Arrows held toward `target` (a point, or a function giving one each look) through the
        house's doorways; a dog stuck on furniture is nudged sideways and steered again."""
        get = target if callable(target) else (lambda: target)
        stuck, last, way, planned, close = 0, None, [], None, 0
        try:
            for _ in range(limit * 3):
                p = self.g.p
                if stop and stop(p):
                    return True
                goal = get()
                if goal is None or p['paused'] or p['dog'] is None:
                    return False
                here = self.dog()
                if dist(here, goal) < radius:
                    return True
                # The way is planned once for a goal: a doorway passed is not walked back to.
                if not way or planned != house_region(*goal):
                    way = house_way(here, goal) if p['scene'] == 'house' else [goal]
                    planned = house_region(*goal)
                way[-1] = goal
                while len(way) > 1 and dist(here, way[0]) < 0.6:
                    way.pop(0)
                keys = self.steer(way[0])
                if last and dist(last, here) < 0.02 and keys:
                    stuck += 1
                else:
                    stuck = 0
                last = here
                # Pressed against someone busy talking, the dog is not taken from: a player steps
                # back and comes again, a fresh touch.
                close = close + 1 if callable(target) and dist(here, goal) < 1.6 else 0
                if close >= 12:
                    self.hold({'right' if goal[0] < here[0] else 'left'})
                    self.look(10)
                    close = 0
                    continue
                if stuck >= 3:
                    way = []
                    side = {'up', 'down'} if keys & {'left', 'right'} else {'left', 'right'}
                    self.hold({sorted(side)[p['frame'] % 2]})
                    self.look(8)
                    stuck = 0
                    continue
                self.hold(keys)
                self.look(2)
            return False
        finally:
            self.hold(set())
            self.look(1)


TRICK_KEYS = {'JUMP': '1', 'SIT': '2', 'CRAWL': '3', 'ROLL': '4', 'BARK': '5'}


def tricks_by_keys(binary, quiet):
    """The trick game answered by keys 1-5, its text moved on by Tab and Enter, to its recap."""
    g = Game(binary, scene='tricksMinigame')
    bot = KeyBot(g, quiet)
    answered, asked = set(), None
    try:
        g.step(3)
        for _ in range(1500):
            p = bot.look(4)
            t = p.get('tricks')
            if not t:
                continue
            if t['state'] == 'RECAP':
                break
            if t['state'] in ('STARTING', 'ENDING'):
                bot.click('Tricks/Canvas/Ui/TextBox/Next')
            elif t['state'] == 'PLAY' and t['trick'] != 'NONE' and asked != (t['group'], t['trick'], p['frame'] // 60):
                asked = (t['group'], t['trick'], p['frame'] // 60)
                g.send(f'key {TRICK_KEYS[t["trick"]]}')
                answered.add((t['group'], t['trick']))
        bot.expect(g.p['tricks'] and g.p['tricks']['state'] == 'RECAP',
                   f'keys 1-5 play the trick game to its recap ({len(answered)} tricks asked)')
    except BotFailed as e:
        bot.failures.append(str(e))
    g.close()
    return bot.failures


class MondayKeyBot(KeyBot):
    def __init__(self, game, quiet=False):
        super().__init__(game, quiet)
        self.deliveries = []

    def fetch(self, kind, who, until, deadline):
        ok = super().fetch(kind, who, until, deadline)
        self.deliveries.append((kind, who, ok))
        return ok


def keys_checks(bot):
    """Walks by held arrows and letters, a bark by Space, the pause menu by Escape."""
    walks = [({'right'}, 0, 1), ({'left'}, 0, -1), ({'w'}, 1, 1), ({'down'}, 1, -1), ({'d', 'w'}, 0, 1)]
    for keys, axis, sign in walks:
        before = bot.dog()
        bot.hold(keys)
        bot.look(12)
        moved = (bot.dog()[axis] - before[axis]) * sign
        bot.expect(moved > 0.5, f'{sorted(keys)} held walks the dog that way ({moved:+.2f})')
        bot.hold(set())
        bot.look(2)
        bot.expect(bot.g.p['dog']['state'] == 'IDLE', f'the dog stops when {sorted(keys)} are let go')
    bot.g.send('key space')
    bot.look(1)
    bot.expect(bot.g.p['dog']['state'] == 'BARK', 'Space with no control focused barks')
    bot.look(30)
    bot.g.send('key escape')
    bot.look(2)
    bot.expect(bot.g.p['paused'], 'Escape pauses play')
    bot.g.send('key escape')
    bot.look(2)
    bot.expect(not bot.g.p['paused'], 'Escape again plays on')


def idle_monday(binary, seed):
    """The day-end mood of a Monday nobody helps: the floor a Monday played by keys must beat."""
    g = Game(binary, seed=seed)
    bot = IdleBot(g, True)
    try:
        bot.menu_to_house()
        bot.run_day(0)
    finally:
        g.close()
    return bot.day_end_mood.get(0)


def check_monday(bot, binary, seed, by):
    """What a Monday played by `by` (keys, a pad) comes to, read from the probe on Tuesday morning:
    at home with the mouth empty, every worry met, Iris seen off, the mood above an idle Monday's."""
    p = bot.g.p
    bot.expect(p['scene'] == 'house' and p['day'] == 1, f'Monday ends in Tuesday at home, not day {p["day"]} '
                                                         f'in {p["scene"]}')
    bot.expect(p['dog']['mouth'] == 'NONE', f'the dog carries {p["dog"]["mouth"]} into Tuesday')
    got = sum(e.endswith('GOT_CORRECT_ITEM') for e in bot.events)
    bot.expect(bot.deliveries and got == len(bot.deliveries),
               f'every worry of Monday is met by {by}: {bot.deliveries}, {got} thanked for')
    bot.expect(any(e.endswith('iris FRONT_DOOR_GOODBYE') for e in bot.events),
               'the dog sees Iris off at the front door')
    for kind, who, ok in bot.deliveries:
        bot.expect(ok, f'{kind} brought to {who.capitalize()} by {by}')
        carried = [it for it in p['items'] if it['type'] == kind and it['inMouth']]
        bot.expect(not carried, f'{kind} still in the mouth after it was given')
    floor = idle_monday(binary, seed)
    mine = bot.day_end_mood.get(0)
    bot.expect(mine is not None and floor is not None and mine > floor,
               f'Monday by {by} ends at mood {mine}, above the idle Monday\'s {floor}')
    bot.note(f'Monday by {by}: {len(bot.deliveries)} deliveries, day-end mood {mine} (idle {floor})')


def monday_by_keys(binary, seed, quiet):
    """From the main menu to Tuesday morning with keys only: the menu and the story, the help
    panel, every worry of Monday brought, the training answered, the dog to its bed."""
    g = KeysOnly(binary, seed=seed)
    bot = MondayKeyBot(g, quiet)
    try:
        g.step(3)
        bot.watch(None, g.p)
        bot.menu_to_house()
        keys_checks(bot)
        bot.run_day(0)
        check_monday(bot, binary, seed, 'keys')
    except BotFailed as e:
        bot.failures.append(str(e))
        bot.note(f'STOPPED: {e}')
    g.close()
    return bot


def main(argv):
    binary = argv[1]
    seed = int(argv[argv.index('--seed') + 1]) if '--seed' in argv else 1
    quiet = '--quiet' in argv
    bot = monday_by_keys(binary, seed, quiet)
    failures = bot.failures + tricks_by_keys(binary, quiet)
    if quiet and failures:
        print('\n'.join(bot.events))
    for f in failures:
        print('FAILED:', f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
