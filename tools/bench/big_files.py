"""Times the start of a save of many rows shaped like the game's keys, and the opening of the medals
and records screens on a records file of many medals and scores, each beside the same on a played
folder of the usual size, with the peak memory of each run. Then the same for files that another
program could have left: a save of many keys that share no family, a save whose table has no key,
a records file whose player's own best is of the wrong type, and files whose columns are computed
as they are read, each run under a time and a memory limit, so that a start that does not bound
what it reads shows as the limit that it hit.

usage: big_files.py BUILD_FOLDER [SAVE_ROWS [MEDALS]]

The sizes default to 4,000,000 rows and 2,000,000 medals; the records file with the wrong-typed
best has as many. Every run starts on a fresh copy of its folder, as the game may rewrite what it
cannot use, but for the second session on a save, which starts where the first left it.
"""

import contextlib
import os
import resource
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

from other_programs import change, count_to, rewrite

BUILD = os.path.abspath(sys.argv[1])
ROWS = int(sys.argv[2]) if len(sys.argv) > 2 else 4_000_000
MEDALS = int(sys.argv[3]) if len(sys.argv) > 3 else 2_000_000
PROGRAM = f"{BUILD}/bench_big_files"
# The plain runs are short, so they take the median of a few.
PLAIN_RUNS = 5
# What a run on the files of another program may take, far more than a start that bounds its work
# needs, and far less than what an unbounded one would take.
LIMIT_SECONDS = 60
LIMIT_BYTES = 1 << 30


def figures(*words):
    output = subprocess.run([PROGRAM, *words], check=True, text=True, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, timeout=1800).stdout
    return {name: float(value) for name, value in map(str.split, output.splitlines())}


def timed(folder, mode, runs):
    results = []
    for _ in range(runs):
        copy = folder + "-run"
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(folder, copy, symlinks=True)
        results.append(figures(mode, copy))
        shutil.rmtree(copy)
    return {name: statistics.median(each[name] for each in results) for name in results[0]}


def main(home):
    plain, big = f"{home}/plain", f"{home}/big"
    figures("make", plain, "0", "0")
    figures("make", big, str(ROWS), str(MEDALS))
    print(f"Big files, beside a played folder{'':<30}{'ms':>10}{'ratio':>8}{'peak MB':>10}"
          f"{'plain MB':>10}")
    runs = {mode: (timed(plain, mode, PLAIN_RUNS), timed(big, mode, 1))
            for mode in ("start", "medals", "records")}
    for mode, key, name in (
            ("start", "start_ms", f"Save of {ROWS:,} more rows: start"),
            ("start", "session_ms", "  start, 10 frames that each change it, and quit"),
            ("medals", "open_ms", f"{MEDALS:,} medals and as many scores: medals screen"),
            ("records", "open_ms", "  records screen")):
        usual, large = runs[mode]
        print(f"  {name:<62}{large[key]:>10.0f}{large[key] / usual[key]:>8.1f}"
              f"{large['peak_mb']:>10.1f}{usual['peak_mb']:>10.1f}")
    hostile(home, plain, big, {mode: usual for mode, (usual, _) in runs.items()})


# What bench_big_files says by its exit status.
FAILURES = {2: "lost the player's coins", 3: "the screen failed"}


def limit_memory():
    resource.setrlimit(resource.RLIMIT_AS, (LIMIT_BYTES, LIMIT_BYTES))


def bounded(*words):
    """The figures of one run under the limits, and what it hit or how it failed, if it did."""
    with tempfile.TemporaryFile("w+", errors="replace") as log:
        try:
            run = subprocess.run([PROGRAM, *words], text=True, stdout=subprocess.PIPE, stderr=log,
                                 timeout=LIMIT_SECONDS, preexec_fn=limit_memory)
        except subprocess.TimeoutExpired:
            return {}, f"hit the limit of {LIMIT_SECONDS} s"
        log.seek(0)
        said = log.read()
    found = {name: float(value) for name, value in map(str.split, run.stdout.splitlines())}
    if run.returncode == 0:
        return found, None
    if "bad_alloc" in said or "out of memory" in said.lower():
        return found, f"hit the limit of {LIMIT_BYTES >> 20} MB"
    if run.returncode < 0:
        return found, f"ended by {signal.Signals(-run.returncode).name}"
    return found, FAILURES.get(run.returncode, f"failed with {run.returncode}")


def run_on_copy(folder, *words):
    copy = folder + "-run"
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(folder, copy, symlinks=True)
    try:
        return bounded(words[0], copy, *words[1:])
    finally:
        shutil.rmtree(copy)


# Each value of such a column is made as it is read, here a text of 300,000,000 bytes.
COMPUTED = "AS (printf('%.*c', 300000000, 'x'))"


def make_hostile(home, plain, big):
    """The folders, each a played one with one file that another program left."""
    folders = {}

    def beside(name):
        folders[name] = f"{home}/{name}"
        shutil.copytree(plain, folders[name], symlinks=True)
        return folders[name]

    # Keys of no family: without a digit, each is a family of its own.
    change(f"{beside('keys')}/preferences.db",
           count_to(150_000) + "INSERT INTO preferences SELECT '_AD_VIEW_PROD_' || "
           "char(65 + i % 26, 65 + i / 26 % 26, 65 + i / 676 % 26, 65 + i / 17576 % 26), i FROM n")
    rewrite(f"{beside('keyless')}/preferences.db", ["CREATE TABLE preferences (key, value)"],
            lambda database: database.executescript(
                "INSERT INTO preferences SELECT key, value FROM old.preferences; "
                + count_to(1_000_000)
                + "INSERT INTO preferences SELECT printf('_AD_VIEW_PRODUCT_%d', i), i FROM n;"))
    records = f"{beside('wrong best')}/games_service.db"
    for suffix in ("", "-wal"):
        with contextlib.suppress(FileNotFoundError):
            shutil.copyfile(f"{big}/games_service.db{suffix}", records + suffix)
    change(records, "UPDATE scores SET value = 'many' WHERE player = 'local-player' AND "
                    "leaderboard = 'leader_best_scores'")
    computed = beside("computed")
    rewrite(f"{computed}/preferences.db",
            [f"CREATE TABLE preferences (key TEXT PRIMARY KEY, value {COMPUTED}) WITHOUT ROWID"],
            lambda database: database.execute(
                "INSERT INTO preferences (key) SELECT key FROM old.preferences LIMIT 30"))
    rewrite(f"{computed}/games_service.db",
            [f"CREATE TABLE scores (leaderboard TEXT, player TEXT {COMPUTED}, "
             "value INTEGER NOT NULL, time INTEGER NOT NULL)",
             "CREATE TABLE achievements (id TEXT PRIMARY KEY, percent REAL NOT NULL)"],
            lambda database: database.executescript(
                "INSERT INTO scores (leaderboard, value, time) SELECT leaderboard, value, time "
                "FROM old.scores; INSERT INTO achievements SELECT * FROM old.achievements;"))
    return folders


def hostile(home, plain, big, usual):
    folders = make_hostile(home, plain, big)
    print(f"Files that another program left, beside a played folder{'':<16}{'ms':>10}{'ratio':>8}"
          f"{'peak MB':>10}{'plain MB':>10}")

    def row(name, key, mode, run):
        found, limit = run
        usual_mb = usual[mode]["peak_mb"]
        if key not in found or "peak_mb" not in found:
            print(f"  {name:<62}{limit or 'no figure':>28}{usual_mb:>10.1f}")
            return
        errors = int(found.get("errors", 0))
        notes = [limit] * bool(limit) + [f"{errors} error line{'s' * (errors > 1)}"] * bool(errors)
        print(f"  {name:<62}{found[key]:>10.0f}{found[key] / usual[mode][key]:>8.1f}"
              f"{found['peak_mb']:>10.1f}{usual_mb:>10.1f}"
              + "".join(f"  {note}" for note in notes))

    # Both sessions on one folder: the first must leave a save that the second starts on quietly.
    keys = folders["keys"]
    first = bounded("start", keys)
    row("Save of 150,000 keys without a digit: first session", "session_ms", "start", first)
    row("  second start, quiet", "start_ms", "start", bounded("start", keys))
    row("Save whose table has no key, of 1,000,000 rows: start", "start_ms", "start",
        run_on_copy(folders["keyless"], "start"))
    row(f"{MEDALS:,} records and medals, the own best a text: records screen", "open_ms",
        "records", run_on_copy(folders["wrong best"], "records", "anything"))
    row("30 saved values made as read, 300 MB each: start", "start_ms", "start",
        run_on_copy(folders["computed"], "start", "anything"))
    row("  records whose players are made likewise: records screen", "open_ms", "records",
        run_on_copy(folders["computed"], "records", "anything"))


with tempfile.TemporaryDirectory() as folder:
    main(folder)
