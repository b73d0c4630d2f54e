#!/usr/bin/env python3
"""Plays the whole week the way a player would: it sees only the probe lines of the runner's pipe
mode and answers with taps and clicks. From an empty data folder it starts at the main menu,
watches the opening story, and each day fetches Iris's morning worry before work, the evening
worries of both after work, picks flowers in the neighbourhood once the gate is open, takes the
training when Iris calls, goes to its bed at night, and at last follows Iris to the cave, plays
the rescue, watches the closing story and reaches the credits. Then it checks the week.

usage: week_bot.py DOGWEEK_BINARY [--seed N] [--quiet]
Prints the week one event a line; exits 1 with the failed checks listed if the week went wrong.
"""
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipe_game import BotFailed, Game  # noqa: E402

DT_FRAMES = 6                 # frames between looks at the screen while walking
TRICK_BUTTONS = {'JUMP': 'Jump', 'SIT': 'Sit', 'CRAWL': 'Crawl', 'ROLL': 'Roll', 'BARK': 'Bark'}
TRICK_UI = 'Tricks/Canvas/Ui'
HELP_CLOSE = 'HudGroup/Container/HelpPanel/Panel/Close'
DAY_NAMES = ('Mon', 'Tue', 'Wed', 'Thu', 'Fri', 'Sat')


def dist(a, b):
    return ((a[0] - b[0]) ** 2 + (a[1] - b[1]) ** 2) ** 0.5


class Bot:
    def __init__(self, game, quiet=False):
        self.g = game
        self.quiet = quiet
        self.events = []
        self.seen = {}
        self.day_end_mood = {}
        self.flowers_done = False
        self.day_changes = []   # (day, next day, mood before, mood after)
        self.answers = True     # answers the trainer's gestures (the idle week only reads on)
        self.taps = 0           # taps on the world, one per goal
        self.cards = {}         # day -> the day's end card as the probe told it
        self.delivered = {}     # day -> {(who, kind)} brought and taken or welcomed
        self.failures = []

    # ---- what it sees -------------------------------------------------------------------------
    def note(self, text):
        p = self.g.p
        clock = f'{DAY_NAMES[p["day"]] if isinstance(p.get("day"), int) and 0 <= p["day"] < 6 else "---"} ' \
                f'{p["hour"]:02d}:{p["minute"]:02d}'
        line = f'{p["frame"]:>7} {clock} mood {p["mood"]!s:>3}  {text}'
        self.events.append(line)
        if not self.quiet:
            print(line, flush=True)

    def look(self, n=DT_FRAMES):
        before = self.g.p
        p = self.g.step(n)
        self.watch(before, p)
        card = p.get('dayCard')
        if card:
            # The day's end card waits for a tap; the bot reads it and taps it away.
            if card['day'] not in self.cards:
                self.cards[card['day']] = card
                self.note(f'day card: brought {card["brought"]}, mood {card["mood"]}, '
                          f'{DAY_NAMES[card["nextDay"]]} morning {card["morningChange"]:+d}, '
                          f'"{card["line"]}" ({card["speaker"].capitalize()})')
            self.put_card_away(card)
        return p

    def put_card_away(self, card):
        self.g.send(f'click {card["dismiss"]}')

    def watch(self, a, p):
        if a is None:
            self.note(f'scene {p["scene"]}')
            return
        if a['scene'] != p['scene']:
            self.note(f'scene {p["scene"]}')
            if p['scene'] == 'cutscene2':
                self.day_end_mood[4] = a['mood']
        if a['hud'] != p['hud'] and p['hud'] in ('DAY_CHANGE', 'MORNING_STARTS'):
            self.note(f'controller {p["hud"]}')
        if a.get('day') != p.get('day') and a.get('day') is not None and p.get('day') is not None:
            self.day_changes.append((a['day'], p['day'], a['mood'], p['mood']))
            self.note(f'day change {DAY_NAMES[a["day"]]} -> {DAY_NAMES[p["day"]]}, mood {a["mood"]} -> {p["mood"]}')
        for who in ('iris', 'grant'):
            sa, sp = (a.get(who) or {}), (p.get(who) or {})
            if sp.get('present') and sa.get('state') != sp.get('state') and sp['state'] in (
                    'WAKE_UP', 'FRONT_DOOR_LEAVE', 'FRONT_DOOR_GOODBYE', 'GONE_TO_WORK', 'BACK_HOME_HELLO',
                    'BEDTIME_SLEEPING', 'TRAINING_PREP', 'CAVE_PREP', 'GOT_CORRECT_ITEM',
                    'GOT_CORRECT_ITEM_AFTER_WORK'):
                self.note(f'{who} {sp["state"]}')
            if sp.get('present') and sp.get('thought') and sa.get('thought') != sp.get('thought'):
                self.note(f'{who} thinks of {sp["thought"]}')
        # In a trick game the gain is summed up when it ends, not told trick by trick.
        if a.get('mood') is not None and p.get('mood') is not None and a['mood'] != p['mood'] \
                and a.get('day') == p.get('day') and not p['scene'].startswith('tricks'):
            self.note(f'mood {a["mood"]} -> {p["mood"]} ({p["mood"] - a["mood"]:+d})')
        if (a.get('dog') or {}).get('mouth') != (p.get('dog') or {}).get('mouth'):
            m = p['dog']['mouth'] if p.get('dog') else None
            if m and m != 'NONE':
                self.note(f'dog picks up {m}')

    def dog(self):
        d = self.g.p['dog']
        return (d['x'], d['y'])

    def mouth(self):
        d = self.g.p.get('dog')
        return d['mouth'] if d else 'NONE'

    def taken(self, kind):
        """The item was taken from the dog (hidden), not dropped or kept."""
        return self.mouth() != kind and all(it['type'] != kind for it in self.g.p.get('items') or [])

    def item_pos(self, kind):
        for it in self.g.p.get('items') or []:
            if it['type'] == kind and not it['inMouth']:
                return (it['x'], it['y'])
        return None

    def npc(self, who):
        n = self.g.p.get(who)
        return n if n and n.get('present') else None

    def door_to(self, scene):
        for pl in self.g.p.get('places') or []:
            if pl['kind'] == 'door' and pl['to'] == scene:
                return (pl['x'], pl['y'])
        return None

    # ---- what it does -------------------------------------------------------------------------
    def tap(self, x, y):
        self.g.send(f'tap-world {x:.2f} {y:.2f}')

    def click(self, path):
        self.g.send(f'click {path}')

    def wait_until(self, cond, limit, what):
        for _ in range(limit):
            if cond(self.g.p):
                return self.g.p
            self.look()
        raise BotFailed(f'waited too long for {what} (frame {self.g.p["frame"]}, scene {self.g.p["scene"]})')

    def walk_to(self, target, stop=None, radius=0.6, limit=400):
        """One tap on `target` (a point, or a function giving one each look, for someone who walks);
        the dog finds its own way round the walls. A walker that moved on is tapped again where
        it is now: a new goal. A still goal not reached by its one tap is a failed check."""
        get = target if callable(target) else (lambda: target)
        tapped = None
        for _ in range(limit):
            if stop and stop(self.g.p):
                return True
            goal = get()
            if goal is None:
                return False
            here = self.dog()
            if dist(here, goal) < radius:
                return True
            walking = self.g.p['dog']['state'] == 'WALKING'
            if tapped is None or (dist(tapped, goal) > 1.5 and callable(target)) or \
                    (not walking and callable(target) and dist(tapped, goal) > 0.3):
                # A press close beside a dog with something in its mouth would put it down.
                if dist(here, goal) < 1.6:
                    dx, dy = goal[0] - here[0], goal[1] - here[1]
                    d = max(dist(here, goal), 1e-3)
                    goal = (here[0] + dx / d * 1.7, here[1] + dy / d * 1.7)
                self.tap(*goal)
                self.taps += 1
                tapped = goal
                self.look(3)
                continue
            if not walking:
                if not callable(target):
                    self.expect(False, f'one tap on ({goal[0]:.1f}, {goal[1]:.1f}) left the dog at '
                                       f'({here[0]:.1f}, {here[1]:.1f})')
                    return False
            self.look()
        return False

    def drop(self):
        """Puts down whatever is in the mouth: a press close beside the dog, away from the walls."""
        x, y = self.dog()
        self.tap(x + (1.2 if x < 30 else -1.2), y)
        self.look(3)

    def fetch(self, kind, who, until, deadline):
        """Brings item `kind` to `who` until `until(probe)` holds; gives up when `deadline(probe)`."""
        stop_all = lambda p: until(p) or deadline(p) or p['scene'] != 'house'
        for _attempt in range(4):
            if stop_all(self.g.p):
                break
            if self.mouth() not in ('NONE', kind):
                self.drop()
            if self.mouth() != kind:
                if self.item_pos(kind) is None:
                    return False
                self.walk_to(lambda: self.item_pos(kind), radius=0.2, limit=80,
                             stop=lambda p: p['dog']['mouth'] != 'NONE' or stop_all(p))
                if self.mouth() != kind:
                    continue
                self.look(2)  # the pointer is lifted once, so a press beside the dog can put it down later

            def where():
                n = self.npc(who)
                return (n['x'], n['y'] + 0.3) if n else None

            self.walk_to(where, stop=lambda p: stop_all(p) or p['dog']['mouth'] != kind, radius=0.3, limit=120)
            self.look(4)
        return until(self.g.p)

    def close_help(self):
        if self.g.p.get('help'):
            self.click(HELP_CLOSE)
            self.look(3)

    # ---- the week -----------------------------------------------------------------------------
    def menu_to_house(self):
        self.g.step(3)
        self.watch(None, self.g.p)
        self.expect(self.g.p['scene'] == 'mainMenu', 'the game opens at the main menu')
        self.click('Menu/Play')
        self.wait_until(lambda p: p['scene'] != 'mainMenu', 50, 'the play button')
        self.expect(self.g.p['scene'] == 'cutscene1', 'a new game opens with the first story')
        self.read_story()
        self.look(2)
        self.close_help()

    def read_story(self):
        self.wait_until(lambda p: p['scene'] == 'house' and p['hud'] == 'READY', 4000, 'the story to end')

    def morning(self):
        p = self.wait_until(lambda p: (self.npc('iris') or {}).get('thought') or
                            (p['hour'] >= 9 and p['hour'] < 21), 3000, "Iris's morning worry")
        iris = self.npc('iris')
        worry = iris and iris.get('thought')
        if worry and p['hour'] < 9:
            ok = self.fetch(worry, 'iris', lambda p: not (self.npc('iris') or {}).get('thought'),
                            deadline=lambda p: p['hour'] >= 10)
            self.note(f'morning: brought {worry} to Iris' if ok else f'morning: could not bring {worry}')
            if ok and self.taken(worry):
                self.delivered.setdefault(p['day'], set()).add(('iris', worry))
        self.wait_until(lambda p: (p.get('iris') or {}).get('state') in ('GONE_TO_WORK',) or p['hour'] >= 11,
                        4000, 'the household to leave')

    def evening(self, day):
        self.wait_until(lambda p: p['hour'] >= 18 or (p['hour'] == 17 and p['minute'] >= 35), 4000,
                        'the household to come home')
        done = set()
        for _ in range(200):
            p = self.g.p
            if p['scene'].startswith('tricks'):
                self.training()
                continue
            if p['scene'] in ('cutscene2', 'neighborhood_Ending'):
                break  # Friday evening: the ending has begun
            if p['scene'] != 'house':
                self.look()
                continue
            if p['hour'] >= 21 or p['hour'] < 6:
                break
            handled = False
            for who in ('iris', 'grant'):
                n = self.npc(who)
                if n and n.get('thought') and (who, n['thought']) not in done:
                    kind = n['thought']
                    ok = self.fetch(kind, who, lambda p, w=who, k=kind: (self.npc(w) or {}).get('thought') != k,
                                    deadline=lambda p: p['hour'] >= 21 or p['hour'] < 6)
                    done.add((who, kind))
                    if ok and self.taken(kind):
                        self.delivered.setdefault(day, set()).add((who, kind))
                    self.note(f'evening: brought {kind} to {who.capitalize()}' if ok else
                              f'evening: could not bring {kind} to {who.capitalize()}')
                    handled = True
            if not handled and day >= 2 and not self.flowers_done and p['hour'] >= 19 and self.door_to('neighborhood'):
                self.flowers()
                handled = True
            if not handled:
                self.look(30)

    def flowers(self):
        self.flowers_done = True
        self.walk_to(lambda: self.door_to('neighborhood'), stop=lambda p: p['scene'] == 'neighborhood')
        self.wait_until(lambda p: p['scene'] == 'neighborhood' and p['hud'] == 'READY', 200, 'the neighbourhood')
        kinds = [it['type'] for it in self.g.p['items'] if it['type'].startswith('FLOWERS')]
        if not kinds:
            return
        kind = kinds[0]
        self.walk_to(lambda: self.item_pos(kind), stop=lambda p: p['dog']['mouth'] == kind, radius=0.2)
        self.note(f'neighbourhood: picked {kind}')
        self.look(2)
        self.walk_to(lambda: self.door_to('house'), stop=lambda p: p['scene'] == 'house')
        self.wait_until(lambda p: p['scene'] == 'house' and p['hud'] == 'READY', 200, 'the way home')
        self.look(2)
        if self.mouth() == kind:
            ok = self.fetch(kind, 'iris', lambda p: p['dog']['mouth'] != kind,
                            deadline=lambda p: p['hour'] >= 21 or p['hour'] < 6)
            self.note('evening: gave the flowers to Iris' if ok else 'evening: the flowers stayed with the dog')
            if ok and self.taken(kind):
                self.delivered.setdefault(self.g.p['day'], set()).add(('iris', kind))

    def training(self):
        cave = self.g.p['scene'] == 'tricksCave'
        self.note('rescue starts' if cave else 'training starts')
        mood_before = self.g.p['mood']
        right = 0
        answered = None
        for _ in range(3000):
            p = self.look(4)
            t = p.get('tricks')
            if not p['scene'].startswith('tricks'):
                break
            if not t:
                continue
            # In the cave the recap is a short film that moves on by itself; its text box is hidden.
            if t['state'] in ('STARTING', 'ENDING') or (t['state'] == 'RECAP' and not cave):
                self.click(f'{TRICK_UI}/TextBox/Next')
                answered = None
            elif self.answers and t['state'] == 'PLAY' and t['trick'] != 'NONE' and \
                    answered != (t['group'], t['trick'], p['frame'] // 60):
                self.click(f'{TRICK_UI}/Buttons/{TRICK_BUTTONS[t["trick"]]}')
                answered = (t['group'], t['trick'], p['frame'] // 60)
                right += 1
        self.note(f'{"rescue" if cave else "training"} over: {right} tricks answered, '
                  f'mood {mood_before} -> {self.g.p["mood"]}')

    def night(self, day):
        # The whole household to bed: the dog goes to its own bed once the clock says bedtime.
        self.wait_until(lambda p: p['hour'] >= 21 or p['scene'] != 'house' or p['hud'] != 'READY', 4000,
                        'bedtime')
        if self.g.p['scene'] == 'house' and self.g.p['hud'] == 'READY':
            bed = next((pl for pl in self.g.p['places'] if pl['kind'] == 'dogBed'), None)
            if bed:
                if self.mouth() != 'NONE':
                    self.drop()  # put it down first
                self.walk_to((bed['x'], bed['y']), stop=lambda p: p['dog']['state'].startswith('SLEEP'), radius=0.3)
                self.note(f'dog goes to bed ({self.g.p["dog"]["state"]})')
        start_day = self.g.p['day']
        self.wait_until(lambda p: p['day'] != start_day and p['hud'] == 'READY', 6000, 'the next morning')
        self.day_end_mood[day] = self.day_changes[-1][2]

    def run_day(self, day):
        self.note(f'--- {DAY_NAMES[day]} ---')
        self.morning()
        self.evening(day)
        if day < 4:
            self.night(day)

    def ending(self):
        self.wait_until(lambda p: p['scene'] in ('cutscene2', 'neighborhood_Ending'), 6000, 'the Friday story')
        self.wait_until(lambda p: p['scene'] == 'neighborhood_Ending' and p['hud'] == 'READY', 4000,
                        'the walk to the cave')
        # Follow Iris along the street.
        for _ in range(600):
            p = self.look(10)
            if p['scene'] != 'neighborhood_Ending':
                break
            iris = self.npc('iris')
            if iris and dist(self.dog(), (iris['x'], iris['y'])) > 3:
                self.tap(iris['x'] - 1.5, iris['y'] + 0.8)
        self.wait_until(lambda p: p['scene'] == 'tricksCave', 600, 'the rescue')
        self.training()
        self.wait_until(lambda p: p['scene'] == 'creditsScene', 4000, 'the credits')

    # ---- checks ---------------------------------------------------------------------------------
    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)
            self.note(f'CHECK FAILED: {what}')


class IdleBot(Bot):
    """The same week with nobody helping: only the menu, the story, the help panel and the rescue
    are clicked through. Its day-end moods are the floor the helping bot must beat."""

    def __init__(self, game, quiet=False):
        super().__init__(game, quiet)
        self.answers = False

    def run_day(self, day):
        self.note(f'--- {DAY_NAMES[day]} (idle) ---')
        if day == 4:
            return
        start = self.g.p['day']
        while not (self.g.p['day'] != start and self.g.p['hud'] == 'READY'):
            if self.g.p['scene'].startswith('tricks'):
                self.training()
            self.look(60)
        self.day_end_mood[day] = self.day_changes[-1][2]


def play(cls, binary, seed, quiet):
    g = Game(binary, seed=seed)
    bot = cls(g, quiet)
    started = time.monotonic()
    try:
        bot.menu_to_house()
        for day in range(5):
            bot.run_day(day)
        bot.ending()
        bot.files_after_ending = sorted(os.listdir(g.data))
        # The next play of a finished game opens the first story again.
        bot.click('Credits/Back')
        bot.wait_until(lambda p: p['scene'] == 'mainMenu', 100, 'the main menu after the credits')
        bot.look(3)
        bot.click('Menu/Play')
        bot.wait_until(lambda p: p['scene'] != 'mainMenu', 100, 'the play button after the ending')
        bot.next_play = bot.g.p['scene']
        bot.note(f'next play opens {bot.next_play}')
    except BotFailed as e:
        bot.failures.append(str(e))
        bot.note(f'STOPPED: {e}')
    g.close()
    return bot, time.monotonic() - started


def check(bot, idle):
    f = bot.failures
    expected_penalty = {1: -5, 2: -10, 3: -25, 4: -35}
    for day in range(4):
        text = ' '.join(e for e in bot.events if f' {DAY_NAMES[day]} ' in e)
        for what in ('iris WAKE_UP', 'grant WAKE_UP', 'iris GONE_TO_WORK', 'iris BACK_HOME_HELLO',
                     'iris BEDTIME_SLEEPING', 'dog goes to bed'):
            if what not in text:
                f.append(f'{DAY_NAMES[day]}: no "{what}"')
    changes = {c[0]: c for c in bot.day_changes}
    for day in range(4):
        c = changes.get(day)
        if not c or c[1] != day + 1:
            f.append(f'{DAY_NAMES[day]}: no day change to {DAY_NAMES[day + 1]}')
        elif max(0, min(100, c[2] + expected_penalty[day + 1])) != c[3]:
            f.append(f'{DAY_NAMES[day + 1]} starts with mood {c[3]}, not {c[2]} {expected_penalty[day + 1]:+d}')
    # Each night's card tells the day as it went: the mood it ended with, the next morning's fall and
    # what the bot brought; the idle week's cards tell of nothing brought.
    for day in range(4):
        card, c = bot.cards.get(day), changes.get(day)
        if not card:
            f.append(f'{DAY_NAMES[day]}: no day card')
            continue
        if c and card['mood'] != c[2]:
            f.append(f'{DAY_NAMES[day]}: the card says mood {card["mood"]}, the day ended at {c[2]}')
        if card['nextDay'] != day + 1 or card['morningChange'] != expected_penalty[day + 1]:
            f.append(f'{DAY_NAMES[day]}: the card tells {card["nextDay"]} {card["morningChange"]:+d}')
        for who, kind in sorted(bot.delivered.get(day, ())):
            if kind not in card['brought'][who]:
                f.append(f'{DAY_NAMES[day]}: {kind} brought to {who} is not on the card {card["brought"]}')
        idle_card = idle.cards.get(day)
        if not idle_card or idle_card['brought'] != {'iris': [], 'grant': []}:
            f.append(f'{DAY_NAMES[day]}: the idle week\'s card is {idle_card}')
    for day in range(5):
        mine, floor = bot.day_end_mood.get(day), idle.day_end_mood.get(day)
        if mine is None or floor is None or not mine > floor:
            f.append(f'{DAY_NAMES[day]}: day-end mood {mine} is not above the idle week\'s {floor}')
    for scene in ('cutscene2', 'neighborhood_Ending', 'tricksCave', 'cutscene3', 'creditsScene'):
        if not any(e.endswith(f'scene {scene}') for e in bot.events):
            f.append(f'the ending never showed {scene}')
    leftover = [n for n in getattr(bot, 'files_after_ending', ['(not reached)']) if n.startswith('data_')]
    if leftover:
        f.append(f'progress not wiped: {leftover}')
    if getattr(bot, 'next_play', None) != 'cutscene1':
        f.append(f'the next play opens {getattr(bot, "next_play", None)}, not cutscene1')
    return f


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    binary = argv[1]
    seed = int(argv[argv.index('--seed') + 1]) if '--seed' in argv else 1
    quiet = '--quiet' in argv
    idle, idle_wall = play(IdleBot, binary, seed, True)
    bot, wall = play(Bot, binary, seed, quiet)
    if quiet:
        print('\n'.join(bot.events))
    print(f'idle week: day-end moods {[idle.day_end_mood.get(d) for d in range(5)]}, {idle_wall:.1f} s')
    print(f'bot week: day-end moods {[bot.day_end_mood.get(d) for d in range(5)]}, '
          f'{bot.g.frames} frames, {bot.taps} taps on the world, {wall:.1f} s wall')
    failures = check(bot, idle)
    for x in failures:
        print('FAILED:', x)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
