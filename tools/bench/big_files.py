"""Times the start of a save of many rows shaped like the game's keys, and the opening of the medals
and records screens on a records file of many medals and scores, each beside the same on a played
folder of the usual size, with the peak memory of each run.

usage: big_files.py BUILD_FOLDER [SAVE_ROWS [MEDALS]]

The sizes default to 4,000,000 rows and 2,000,000 medals. Every run starts on a fresh copy of its
folder, as the game may rewrite what it cannot use.
"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1])
ROWS = int(sys.argv[2]) if len(sys.argv) > 2 else 4_000_000
MEDALS = int(sys.argv[3]) if len(sys.argv) > 3 else 2_000_000
PROGRAM = f"{BUILD}/bench_big_files"
# The plain runs are short, so they take the median of a few.
PLAIN_RUNS = 5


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


with tempfile.TemporaryDirectory() as folder:
    main(folder)
