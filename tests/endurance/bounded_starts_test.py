"""Starts the game on files that another program could have left, far larger than any that the game
writes or with columns computed as they are read, and checks that each start shows its screen and
quits holding at most 200 MB more than a start on a played folder, that the player's coins are
still there where the save holds them, and that a second session on such a save starts without an
error.

usage: bounded_starts_test.py BUILD_FOLDER

It never looks at the time that a start takes: scripts/bench does.
"""

import contextlib
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

# The harms that the bench does to a played folder too.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tools/bench"))
from kill_test import go_home  # noqa: E402
from other_programs import change, count_to, rewrite  # noqa: E402

# Above a start on the played folder, whose own size depends on the build and its sanitizers.
ALLOWANCE_MB = 200
PATIENCE = 600
ALARM = re.compile(r"Sanitizer|runtime error")
FAILED_RECORDS = "The records could not be read."
# Each value of such a column is made as it is read, here a text of 300,000,000 bytes.
COMPUTED = "AS (printf('%.*c', 300000000, 'x'))"


class Failure(Exception):
    pass


def resident_mb(pid):
    with contextlib.suppress(OSError):
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    return 0


class Session:
    """One run of playtest on a folder, killed once it holds more memory than the limit allows or
    runs out of patience."""

    def __init__(self, build, folder, limit_mb):
        self.limit_mb = limit_mb
        self.log = tempfile.TemporaryFile("w+", errors="replace")
        # AddressSanitizer holds on to freed memory for a while, which would count as the game's.
        options = os.environ.get("ASAN_OPTIONS", "")
        environment = dict(os.environ, ASAN_OPTIONS=f"{options}:" * bool(options)
                           + "quarantine_size_mb=8:thread_local_quarantine_size_kb=64")
        self.process = subprocess.Popen([f"{build}/playtest", "--data", folder],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.log, text=True, env=environment)
        self.began = time.monotonic()
        self.said = []
        self.peak_mb = 0
        self.fault = None
        self.quitting = threading.Event()
        self.watcher = threading.Thread(target=self.watch)
        self.watcher.start()

    def check_limits(self):
        self.peak_mb = max(self.peak_mb, resident_mb(self.process.pid))
        if self.peak_mb > self.limit_mb:
            self.fault = f"it held {self.peak_mb:.0f} MB, over the limit of {self.limit_mb:.0f} MB"
        elif time.monotonic() - self.began > PATIENCE:
            self.fault = f"it ran for more than {PATIENCE} s"
        if self.fault:
            # The process is only reaped by quit(), so its id is still its own.
            os.kill(self.process.pid, signal.SIGKILL)
        return not self.fault

    def watch(self):
        while not self.quitting.wait(0.02) and self.check_limits():
            pass

    def do(self, command):
        with contextlib.suppress(BrokenPipeError):
            self.process.stdin.write(command + "\n")
            self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            self.quit()
            raise Failure("the game ended by itself")
        return json.loads(line)

    def quit(self):
        """Closes the game's input, as a player would quit it, and waits for it to end."""
        if self.process.returncode is not None:
            return
        self.quitting.set()
        self.watcher.join()
        with contextlib.suppress(BrokenPipeError):
            self.process.stdin.close()
        # Only the game's own figures count: the peak that the system keeps for a child includes
        # what this script held when it started the game.
        while not self.fault:
            pid, status = os.waitpid(self.process.pid, os.WNOHANG)
            if pid:
                self.process.returncode = os.waitstatus_to_exitcode(status)
                break
            self.check_limits()
            time.sleep(0.005)
        self.process.wait()
        self.log.seek(0)
        said = self.said = self.log.read().splitlines()
        if alarms := [line for line in said if ALARM.search(line)]:
            raise Failure(alarms[0])
        if self.fault or self.process.returncode != 0 or self.peak_mb > self.limit_mb:
            raise Failure((self.fault or f"it ended with {self.process.returncode}"
                           + f" and held {self.peak_mb:.0f} MB at most") + ":\n  "
                          + "\n  ".join(said[-10:]))


def records_screen(game):
    game.do("tap btnLeaderboard")
    screen = game.do("wait 1")
    game.do("back")
    return screen


def session(build, folder, records, limit_mb=float("inf"), earn=False):
    """Starts the game, shows its title, with `earn` gets coins from the developer console, with
    `records` shows its records screen, and quits. Answers the coins, the error lines logged, and
    the most memory held."""
    game = Session(build, folder, limit_mb)
    try:
        coins = go_home(game)["coins"]
        if earn:
            game.do("console")
            coins = game.do("tap btnTestCoin")["coins"]
            game.do("tap btnClose")
        if records:
            screen = records_screen(game)
            if "Best score" not in screen["labels"] or FAILED_RECORDS in screen["labels"]:
                raise Failure(f"the records screen shows {screen['labels']}")
    finally:
        game.quit()
    return coins, [line for line in game.said if line.startswith("Error")], game.peak_mb


def keys_without_a_digit(folder):
    # Without a digit, each key is a family of its own.
    change(f"{folder}/preferences.db",
           count_to(150_000) + "INSERT INTO preferences SELECT '_AD_VIEW_PROD_' || "
           "char(65 + i % 26, 65 + i / 26 % 26, 65 + i / 676 % 26, 65 + i / 17576 % 26), i FROM n")


def a_table_without_a_key(folder):
    rewrite(f"{folder}/preferences.db", ["CREATE TABLE preferences (key, value)"],
            "INSERT INTO preferences SELECT key, value FROM old.preferences; " + count_to(1_000_000)
            + "INSERT INTO preferences SELECT printf('_AD_VIEW_PRODUCT_%d', i), i FROM n;")


def millions_of_records_and_a_wrong_best(folder):
    change(f"{folder}/games_service.db",
           count_to(2_000_000) + "INSERT INTO achievements SELECT printf('achv_%08d', i), i % 101 "
           "FROM n",
           count_to(2_000_000) + "INSERT INTO scores SELECT iif(i % 2, 'leader_best_scores', "
           "'leader_birds_found'), printf('player-%08d', i), i % 100000, i FROM n",
           "INSERT INTO scores VALUES ('leader_best_scores', 'local-player', 'many', 1800000000)")


def values_made_as_read(folder):
    rewrite(f"{folder}/preferences.db",
            [f"CREATE TABLE preferences (key TEXT PRIMARY KEY, value {COMPUTED}) WITHOUT ROWID"],
            "INSERT INTO preferences (key) SELECT key FROM old.preferences LIMIT 30;")
    rewrite(f"{folder}/games_service.db",
            [f"CREATE TABLE scores (leaderboard TEXT, player TEXT {COMPUTED}, "
             "value INTEGER NOT NULL, time INTEGER NOT NULL)",
             "CREATE TABLE achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL)"],
            "INSERT INTO scores (leaderboard, value, time) VALUES ('leader_best_scores', 1200, 0), "
            "('leader_birds_found', 70, 0);")


# Each case: how it harms a played folder, whether the records screen is opened, how many sessions
# run on the same folder, and whether the player's coins are still in the save.
CASES = [
    ("a save of 150,000 keys without a digit", keys_without_a_digit, False, 2, True),
    ("a save whose table has no key, of 1,000,000 rows", a_table_without_a_key, False, 1, True),
    ("2,000,000 records and medals, the player's own best a text",
     millions_of_records_and_a_wrong_best, True, 1, True),
    ("30 saved values and the records' players made as read, 300 MB each", values_made_as_read,
     True, 1, False),
]


def main(build):
    build = os.path.abspath(build)
    failures = 0
    with tempfile.TemporaryDirectory(prefix="plumage-bounded-") as home:
        played = f"{home}/played"
        os.mkdir(played)
        # A first session leaves the game's save, with coins, and its records file.
        earned, _, _ = session(build, played, True, earn=True)
        shutil.copytree(played, f"{home}/plain")
        kept, _, plain_mb = session(build, f"{home}/plain", True)
        if kept != earned:
            print(f"FAILED: the played folder has {kept} coins, not {earned}")
            return 1
        limit_mb = plain_mb + ALLOWANCE_MB
        for name, harm, records, sessions, keeps_coins in CASES:
            folder = f"{home}/case"
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(played, folder)
            harm(folder)
            try:
                for number in range(sessions):
                    coins, errors, _ = session(build, folder, records, limit_mb)
                    if keeps_coins and coins != earned:
                        raise Failure(f"session {number + 1} has {coins} coins, not {earned}")
                    if number > 0 and errors:
                        raise Failure(f"session {number + 1} logged errors:\n  " + "\n  ".join(
                            line[:300] for line in errors))
                print(f"ok: {name}", flush=True)
            except Failure as failure:
                print(f"FAILED: {name}: {failure}", flush=True)
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]) if len(sys.argv) == 2 else __doc__)
