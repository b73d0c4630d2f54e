#!/usr/bin/env python3
"""The game played by keys alone through the runner's pipe: the week bot's player, with every
click turned into Tab presses until the probe's focus is on the control and then Enter, the help
panel closed with Escape. From an empty data folder it checks the main menu's focus order against
the probe's controls, opens the game by keys, watches the first story, walks the dog by held
arrows and letters (and sees it stop when they are let go), barks with Space, and checks the
pause menu's focus order and Escape in and out of it.

usage: keys_play.py DOGWEEK_BINARY [--seed N] [--quiet]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pipe_game import BotFailed, Game  # noqa: E402
from week_bot import Bot  # noqa: E402


class KeyBot(Bot):
    def __init__(self, game, quiet=False):
        super().__init__(game, quiet)
        self.held = set()

    def hold(self, keys):
        for k in self.held - keys:
            self.g.send(f'key-up {k}')
        for k in keys - self.held:
            self.g.send(f'key-down {k}')
        self.held = set(keys)

    def focus_order(self):
        """Tab through the controls once round: the paths the focus visits, in order."""
        seen = []
        for _ in range(40):
            self.g.send('key tab')
            p = self.look(1)
            if p['focus'] in seen:
                return seen
            seen.append(p['focus'])
        raise BotFailed('the focus never came round')

    def click(self, path):
        for _ in range(40):
            if self.g.p['focus'] == path:
                self.g.send('key enter')
                return
            self.g.send('key tab')
            self.look(1)
        raise BotFailed(f'Tab never reached {path}')

    def close_help(self):
        if self.g.p.get('help'):
            self.g.send('key escape')
            self.look(3)
            self.expect(not self.g.p.get('help'), 'Escape closes the help panel')


def check_menu_order(bot):
    p = bot.g.p
    reachable = [c['path'] for c in p['controls']
                 if c['interactable'] and c['reach'] > 0 and c['underLayer'] is None]
    order = bot.focus_order()
    bot.expect(order == reachable, f'Tab visits the controls of {p["scene"]} in order: {order} vs {reachable}')
    bot.g.send('key shift-tab')
    back = bot.look(1)['focus']
    bot.expect(back == order[-1], f'Shift+Tab steps back from {order[0]} to {order[-1]}, not {back}')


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


def main(argv):
    binary = argv[1]
    seed = int(argv[argv.index('--seed') + 1]) if '--seed' in argv else 1
    g = Game(binary, seed=seed)
    bot = KeyBot(g, quiet='--quiet' in argv)
    try:
        g.step(3)
        bot.watch(None, g.p)
        check_menu_order(bot)
        bot.menu_to_house()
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
        # The pause menu by Escape; its buttons by Tab; Escape again plays on.
        bot.g.send('key escape')
        bot.look(2)
        bot.expect(bot.g.p['paused'], 'Escape pauses play')
        check_menu_order(bot)
        bot.g.send('key escape')
        bot.look(2)
        bot.expect(not bot.g.p['paused'], 'Escape again plays on')
    except BotFailed as e:
        bot.failures.append(str(e))
        bot.note(f'STOPPED: {e}')
    g.close()
    bot.failures += tricks_by_keys(binary, '--quiet' in argv)
    for f in bot.failures:
        print('FAILED:', f)
    return 1 if bot.failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
