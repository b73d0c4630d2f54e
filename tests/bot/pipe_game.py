"""The runner in pipe mode, as every bot script drives it: commands in, probe lines (and the game's
log) out. Shared by the week bot, the keys player and the walk over the controls on screen."""
import json
import shutil
import subprocess
import tempfile


class BotFailed(Exception):
    pass


class Game:
    """One `dogweek --headless --pipe` run. Without a `data_dir` it plays on a fresh data folder of
    its own, removed when it closes; `scene` opens a scene of the build list instead of the first."""

    def __init__(self, binary, data_dir=None, seed=1, scene=None, args=()):
        self.own_data = data_dir is None
        self.data = tempfile.mkdtemp(prefix='dogweek-bot-') if self.own_data else data_dir
        cmd = [binary, '--headless', '--pipe', '--data-dir', self.data, '--seed', str(seed)]
        if scene:
            cmd += ['--scene', scene]
        self.proc = subprocess.Popen(cmd + list(args), stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     bufsize=1)
        self.log = []
        self.p = None
        self.frames = 0

    def send(self, *lines):
        self.proc.stdin.write(''.join(line + '\n' for line in lines))

    def step(self, n=1):
        self.send(f'step {n}', 'probe')
        self.proc.stdin.flush()
        self.frames += n
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise BotFailed(f'the runner stopped at frame {self.frames}')
            if line.startswith('PROBE '):
                self.p = json.loads(line[6:])
                return self.p
            self.log.append(line.rstrip('\n'))

    def click(self, path, frames=3):
        self.send(f'click {path}')
        return self.step(frames)

    def until(self, test, most, every=5, what='a state'):
        for _ in range(most // every):
            if test(self.step(every)):
                return self.p
        raise BotFailed(f'{what} never came (scene {self.p["scene"]})')

    def close(self):
        try:
            self.send('quit')
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        self.proc.wait(timeout=30)
        if self.own_data:
            shutil.rmtree(self.data, ignore_errors=True)
