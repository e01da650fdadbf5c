"""Kills the game in mid-play, on a sound disk and on a full one, and checks each restart.

usage: kill_test.py BUILD_FOLDER COUNT [SEED]   (COUNT kills on each kind of disk)

playtest's trace lists every state that the game had in memory. A restart must load one of them, no
older than the last that the game said it had saved, without an integrity reset or a damaged file.
"""

import collections
import concurrent.futures
import json
import os
import random
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# A player's folder starts empty and lives through this many kills, wreckage and all.
CAREER_LENGTH = 10
JOBS = 3
PATIENCE = 120
ALARM = re.compile(r"ABUSING|is damaged|Cannot read|Sanitizer|runtime error")
SAVE_REFUSED = re.compile(r"Cannot write \S*preferences\.db")


class Failure(Exception):
    pass


class Ended(Exception):
    pass


class Game:
    """One run of playtest, and all that it has said."""

    def __init__(self, build, folder, seed, **faults):
        environment = dict(os.environ)
        if faults:
            environment.update({f"FAULTY_DISK_{name.upper()}": str(value)
                                for name, value in dict(faults, folder=folder).items()},
                               LD_PRELOAD=f"{build}/libfaulty_disk.so",
                               ASAN_OPTIONS="verify_asan_link_order=0")
        # One pipe keeps the trace and the answers in order. SIGXFSZ stays ignored, as in Python.
        self.process = subprocess.Popen(
            [f"{build}/playtest", "--data", folder, "--seed", str(seed), "--trace"],
            env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=subprocess.STDOUT, restore_signals=False)
        self.loaded = None
        self.states = []
        # How many states there were when the game last answered with all of them saved.
        self.saved = 0
        self.refused = False
        self.hung = False
        self.log = []
        self.watchdog = threading.Timer(PATIENCE, self.give_up)
        self.watchdog.start()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.watchdog.cancel()
        self.process.kill()
        self.process.wait()
        while self.read_answer():
            pass
        self.process.stdout.close()
        self.process.stdin.close()
        alarms = [line for line in self.log if ALARM.search(line)]
        if alarms:
            raise Failure(alarms[0])
        if self.hung or self.process.returncode != -signal.SIGKILL:
            raise Failure(f"the game hung or ended by itself ({self.process.returncode}): "
                          + "\n".join(self.log[-10:]))

    def give_up(self):
        self.hung = True
        self.process.kill()

    def read_answer(self):
        while (line := self.process.stdout.readline().decode(errors="replace")).endswith("\n"):
            kind, _, rest = line.rstrip().partition(": ")
            if line.startswith("{"):
                if not self.refused:
                    self.saved = len(self.states)
                return json.loads(line)
            if kind == "Loaded":
                self.loaded = rest
            elif kind == "State":
                self.states.append(tuple(rest.split(" ", 1)))
            else:
                self.log.append(line.rstrip())
                self.refused |= bool(SAVE_REFUSED.search(line))
        return None

    def do(self, command):
        try:
            os.write(self.process.stdin.fileno(), command.encode() + b"\n")
        except BrokenPipeError:
            raise Ended from None
        answer = self.read_answer()
        if not answer:
            raise Ended
        return answer

    def start_state(self):
        """The save as it was read, and what the player owned after the first frame."""
        return self.loaded, self.states[0][1]


def coin_changes(states):
    coins = [int(re.match(r"coins=(-?\d+)", belongings)[1]) for _, belongings in states]
    return [after - before for before, after in zip(coins, coins[1:])]


def has_paid(game):
    return any(change < 0 for change in coin_changes(game.states))


def play(game, rng):
    """Yields after each command. The monkey alone seldom has the coins to buy anything."""
    screen = game.do("wait 0")
    while True:
        at_home = screen["scene"] == "Title" and len(screen["panels"]) == 1
        if "btnXX_Y" in screen["buttons"]:
            commands = ["tap btnXX_Y", "wait 1"]
        elif screen["scene"] == "Splash" or screen["blocker"] and not has_paid(game):
            commands = ["wait 1"]
        elif screen["scene"] == "Title" and not at_home and not has_paid(game):
            commands = ["back", "wait 1"]
        elif not at_home:
            commands = [f"monkey {rng.randint(1, 4 if screen['scene'] == 'Title' else 10)}"]
        elif screen["coins"] < 1000:
            commands = ["console", "tap btnTestCoin", "tap btnClose"]
        else:
            buy_item = ["tap btnShop", "wait 1", f"tap btnBuyItem{rng.randint(1, 3)}", "wait 1",
                        "back", "wait 1", "tap btnClose", "wait 1"]
            commands = buy_item if not has_paid(game) else rng.choice([
                ["tap btnShop", "wait 1", "tap btnStickers", "wait 1", "tap btnBuyCoin", "wait 1",
                 "tap btnYes", "wait 1", "tap btnClose", "wait 1"],
                ["tap btnPlayMulti", "wait 1", "tap btnLeague1", "wait 8"],
                ["tap btnPlaySingle", "wait 2"],
                ["monkey 5"]])
        for command in commands:
            screen = game.do(command)
            yield


def play_for(moves, count):
    for _ in range(count):
        next(moves)


def play_past_a_payment(game, rng):
    moves = play(game, rng)
    while not has_paid(game):
        next(moves)
    play_for(moves, rng.randrange(40))
    return moves


def play_until_killed(game, moves, rng):
    """The kill comes from another thread, a few commands' time away on a machine of any speed."""
    began = time.monotonic()
    play_for(moves, 3)
    threading.Timer(rng.uniform(0, time.monotonic() - began), game.process.kill).start()
    for _ in moves:
        pass


def kill_at_any_time(start, rng, _folder):
    with start() as game:
        play_until_killed(game, play_past_a_payment(game, rng), rng)


def kill_inside_a_write(start, rng, _folder):
    # The first steps make a new save, or recover the one that the last kill left.
    with start(kill_at=rng.randrange(rng.choice([50, 150]))) as game:
        for _ in play(game, rng):
            pass


def kill_while_quitting(start, rng, _folder):
    """Leaving folds the log into the main file, in a write, a truncation and a sync at least."""
    with start(only="preferences.db", kill_at=rng.randrange(3)) as game:
        play_past_a_payment(game, rng)
        game.process.stdin.close()
        game.read_answer()
        game.process.wait()


def play_on_a_full_disk(game, moves, rng, make_room):
    while not game.refused:
        next(moves)
    play_for(moves, rng.randrange(20))
    if rng.random() < 0.3:
        make_room()
        # From its next answer on, the game must have saved everything again.
        game.refused = False
    play_until_killed(game, moves, rng)


def run_out_of_space(start, rng, folder):
    with start(full_at=rng.randrange(rng.choice([1, 50, 150]))) as game:
        play_on_a_full_disk(game, play(game, rng), rng, lambda: os.mkdir(folder + ".freed"))


def reach_the_file_size_limit(start, rng, _folder):
    """The kernel's own refusal, which can cut a write at any byte."""
    with start() as game:
        def limit_files(size):
            hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
            resource.prlimit(game.process.pid, resource.RLIMIT_FSIZE, (size or hard, hard))

        moves = play_past_a_payment(game, rng)
        limit_files(rng.randrange(1, 50_000))
        play_on_a_full_disk(game, moves, rng, lambda: limit_files(None))


DISKS = {"sound disk": [kill_at_any_time, kill_inside_a_write, kill_while_quitting],
         "full disk": [run_out_of_space, reach_the_file_size_limit]}


def restart(build, folder):
    """What the game loads. It runs on a copy, which leaves the recovery to the next victim."""
    copy = shutil.copytree(folder, folder + ".copy")
    with Game(build, copy, 1) as game:
        game.do("wait 0")
    if game.refused:
        raise Failure("the restarted game cannot save: " + "\n".join(game.log))
    shutil.rmtree(copy)
    return game.start_state()


def kill_and_restart(build, folder, before, mishap, rng, figures):
    """Returns the state that the restart loaded."""
    game = None

    def start(**faults):
        nonlocal game
        game = Game(build, folder, rng.randrange(1 << 32), **faults)
        return game

    try:
        mishap(start, rng, folder)
    except Ended:
        shutil.rmtree(folder + ".freed", ignore_errors=True)
    if game.states and game.start_state() != before:
        raise Failure(f"the game started from {game.start_state()}, not from {before}")

    history = [before] + game.states
    after = restart(build, folder)
    if after not in history[game.saved:]:
        fault = "older than its last save" if after in history else "that it never had"
        raise Failure(f"the game loaded a state {fault}:\n  {after}\nsince that save it had:\n  "
                      + "\n  ".join(map(str, history[game.saved:])))

    changes = coin_changes(history)
    figures.update({mishap.__name__.replace("_", " "): 1,
                    "states traced": len(game.states),
                    "coin gains": sum(change > 0 for change in changes),
                    "coin payments": sum(change < 0 for change in changes),
                    "restarts behind the last frame": after != history[-1],
                    "killed while unable to save": game.refused})
    return after


def career(build, disk, seed, length):
    rng = random.Random(f"{disk} {seed}")
    figures = collections.Counter()
    home = os.path.realpath(tempfile.mkdtemp(prefix="plumage-kills-"))
    folder = home + "/data"
    os.mkdir(folder)
    state = restart(build, folder)
    for kill in range(length):
        mishap = DISKS[disk][(seed + kill) % len(DISKS[disk])]
        try:
            state = kill_and_restart(build, folder, state, mishap, rng, figures)
        except Failure as failure:
            print(f"FAILED: {disk}, seed {seed}, kill {kill + 1}, {mishap.__name__}, in {home}:"
                  f"\n{failure}", flush=True)
            figures["failures"] += 1
            return figures
    shutil.rmtree(home)
    return figures


def main(build, count, seed="1"):
    build, count = os.path.abspath(build), int(count)
    lengths = [min(CAREER_LENGTH, count - done) for done in range(0, count, CAREER_LENGTH)]
    passed = True
    with concurrent.futures.ThreadPoolExecutor(JOBS) as pool:
        careers = {disk: [pool.submit(career, build, disk, int(seed) + i, length)
                          for i, length in enumerate(lengths)] for disk in DISKS}
        for disk, results in careers.items():
            figures = sum((result.result() for result in results), collections.Counter())
            print(f"{disk}: {figures['failures']} failures")
            for name in sorted(figures.keys() - {"failures"}):
                print(f"  {figures[name]:7} {name}", flush=True)
            traded = figures["coin gains"] and figures["coin payments"]
            if not traded:
                print("FAILED: the play did not both earn and spend coins")
            passed = passed and traded and not figures["failures"]
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) in (3, 4) else __doc__)
