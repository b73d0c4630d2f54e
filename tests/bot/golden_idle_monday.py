#!/usr/bin/env python3
"""The probe stream of a seeded idle Monday in the house, reduced to one hash. Any change in what
the game does on a day nobody helps (the clock, the household's walks and states, the mood, the
sounds) changes the hash. After a change that is meant, accept the new stream with
scripts/accept-golden and say in the commit why the day is different now.

usage: golden_idle_monday.py DOGWEEK_BINARY [--accept]
"""
import hashlib
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
GOLDEN = os.path.join(HERE, 'idle_monday.sha256')
# 1/20 s frames from 6:00 through the household's leaving and homecoming to Iris's training call,
# which leaves the untrained dog waiting in the trick game; the first-time help is closed at once,
# as a player would, so the clock runs.
SCRIPT = '3 click HudGroup/Container/HelpPanel/Panel/Close\n'
ARGS = ['--headless', '--scene', 'house', '--seed', '7', '--dt', '0.05', '--frames', '5200', '--probe-every', '4']


def stream(binary):
    with tempfile.NamedTemporaryFile('w', suffix='.txt', delete=False) as f:
        f.write(SCRIPT)
    try:
        out = subprocess.run([binary] + ARGS + ['--script', f.name], capture_output=True, text=True, check=True).stdout
    finally:
        os.unlink(f.name)
    return [canonical(line[6:]) for line in out.splitlines() if line.startswith('PROBE ')]


def canonical(text):
    # Positions to a thousandth of a unit: what the game does, not the last bits of a float,
    # which an optimizer may round differently in the sanitizer build.
    def walk(v):
        if isinstance(v, float):
            return round(v, 3)
        if isinstance(v, dict):
            return {k: walk(x) for k, x in v.items()}
        if isinstance(v, list):
            return [walk(x) for x in v]
        return v
    return json.dumps(walk(json.loads(text)), sort_keys=True)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    lines = stream(argv[1])
    digest = hashlib.sha256('\n'.join(lines).encode()).hexdigest()
    if '--accept' in argv:
        with open(GOLDEN, 'w') as f:
            f.write(digest + '\n')
        print(f'accepted {digest} ({len(lines)} probe lines)')
        return 0
    want = open(GOLDEN).read().strip() if os.path.exists(GOLDEN) else '(none recorded)'
    if digest != want:
        print(f'idle Monday changed: {digest}, recorded {want} ({len(lines)} probe lines).\n'
              f'Last line: {lines[-1] if lines else "(none)"}\n'
              'If the change is meant, run scripts/accept-golden.')
        return 1
    print(f'idle Monday unchanged ({len(lines)} probe lines)')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
