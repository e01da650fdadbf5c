"""Runs the benchmark programs and prints the game's figures beside the baseline's.

usage: report.py BUILD_FOLDER   (under xvfb-run)
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])


def run(home, program, *words):
    environment = dict(os.environ, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    output = subprocess.run([f"{BUILD}/{program}", *words], env=environment, check=True, text=True,
                            stdout=subprocess.PIPE, timeout=900).stdout
    figures = {name: float(value) for name, value in map(str.split, output.splitlines())}
    if "first_frame_at" in figures:
        figures["first_frame_ms"] = 1000 * (figures["first_frame_at"] - started)
    return figures


def row(name, value, goal, baseline=None):
    beside = "" if baseline is None else f"{baseline:.1f}"
    print(f"{name:<44}{value:>8.1f}{beside:>10}{goal:>8.1f}  {'met' if value <= goal else 'MISSED'}")


def main(home):
    game = run(home, "bench_game", "window")
    sprites = str(int(game["sprites"]))
    bare = [run(home, "bench_baseline", sprites) for _ in range(5)]
    bare = {name: statistics.median(each[name] for each in bare) for name in bare[0]}
    game["first_frame_ms"] = statistics.median(
        run(home, "bench_game", "first")["first_frame_ms"] for _ in range(5))
    memory = run(home, "bench_game", "games", home + "/games")

    print(f"{'':<44}{'Plumage':>8}{'baseline':>10}{'goal':>8}")
    for name, key in [("First frame (ms)", "first_frame_ms"),
                      (f"Full field, {sprites} sprites: median frame (ms)", "frame_ms"),
                      ("Full field: CPU (% of a core)", "cpu_percent")]:
        row(name, game[key], 2 * bare[key], bare[key])
    row(f"Whole game, {game['frames']:.0f} frames: 99.9th pct. (ms)", game["slow_frame_ms"], 16)
    row("Most resident (MB)", game["resident_mb"], 40, bare["resident_mb"])
    print(f"Slowest frame: {game['slowest_frame_ms']:.1f} ms")
    print(f"Resident without a window: {memory['resident_mb_10']:.1f} MB after 10 games, "
          f"{memory['resident_mb_200']:.1f} MB after 200")


with tempfile.TemporaryDirectory() as folder:
    main(folder)
