"""Runs the benchmark programs and prints the game's figures beside the baseline's.

usage: report.py BUILD_FOLDER

It starts its own virtual displays: one on which the game opens a 540 x 960 window, and one as large
as a 4K screen, on which it opens a 1080 x 1920 window.
"""

import contextlib
import os
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = os.path.abspath(sys.argv[1])
SCREENS = {"540 x 960": "1920x1080x24", "1080 x 1920": "3840x2160x24"}
# The most that each screen may cost, as a share of the bare program, in a 540 x 960 window; a
# 1080 x 1920 window may cost twice as much.
STILL_GOALS = [("Title", "title", 0.15), ("First wave", "first_wave", 0.15),
               ("Pause panel", "pause", 0.05), ("Full field", "full_field", 0.25)]
# The most resident memory in a 540 x 960 window. A larger window may hold more by its own pixels
# only, which the display shares with the game (four bytes each): at 1080 x 1920 that is 6 MB.
RESIDENT_GOAL_MB = 40


def resident_goal(size):
    width, height = map(int, size.split(" x "))
    return RESIDENT_GOAL_MB + 4 * (width * height - 540 * 960) / (1 << 20)


@contextlib.contextmanager
def display(screen):
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen, "-nolisten",
                               "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as answer:
        number = answer.readline().strip()
    try:
        yield f":{number}"
    finally:
        server.terminate()
        server.wait()


def run(home, shown_on, program, *words):
    environment = dict(os.environ, XDG_DATA_HOME=home, SDL_AUDIODRIVER="dummy", DISPLAY=shown_on)
    environment.pop("WAYLAND_DISPLAY", None)
    started = time.monotonic()
    output = subprocess.run([f"{BUILD}/{program}", *words], env=environment, check=True, text=True,
                            stdout=subprocess.PIPE, timeout=900).stdout
    figures = {name: float(value) for name, value in map(str.split, output.splitlines())}
    if "first_frame_at" in figures:
        figures["first_frame_ms"] = 1000 * (figures["first_frame_at"] - started)
    return figures


def row(name, value, goal, baseline=None):
    beside = "" if baseline is None else f"{baseline:.2f}"
    print(f"{name:<46}{value:>8.2f}{beside:>10}{goal:>8.2f}  {'met' if value <= goal else 'MISSED'}")


def slowest(game):
    """Lines that tell what each of the slowest frames did, from the slowest on."""
    lines = []
    for n in range(1, 6):
        if f"slowest_{n}_ms" not in game:
            break
        did = {name[len(f"slowest_{n}_"):]: value for name, value in game.items()
               if name.startswith(f"slowest_{n}_")}
        def count(key, one, many):
            return "" if not did[key] else one if did[key] == 1 else f"{did[key]:.0f} {many}"
        made = [count("scenes_loaded", "a scene loaded", "scenes loaded"),
                count("objects_made", "an object made", "objects made"),
                count("texts_laid_out", "a text laid out", "texts laid out"),
                count("texts_rasterized", "a text rasterized", "texts rasterized")]
        made = ", ".join(part for part in made if part)
        whole = " (a whole repaint the window asked for)" if did["repainted_all"] else ""
        lines.append(f"{did['ms']:.1f} ms, {did['cpu_ms']:.1f} of them on the processor"
                     f"{': ' + made if made else ''}; step {did['step_ms']:.1f}"
                     f", gather {did['gather_ms']:.1f}, trace {did['trace_ms']:.1f}"
                     f", paint {did['paint_ms']:.1f} of {did['painted_pixels'] / 1e6:.2f} Mpx{whole}"
                     f", show {did['show_ms']:.1f}")
    return lines


def loops():
    """The pixel loops' figures: each build's milliseconds beside those of copying the pixels."""
    figures = run("", "", "bench_loops")
    builds = [build for build in ("baseline", "avx2") if f"loops_540_plain_{build}_ms" in figures]
    print("Pixel loops, a whole painting of a full field: ms, and as a multiple of copying its pixels")
    print(f"{'':<24}{'copy':>8}" + "".join(f"{build:>16}" for build in builds))
    for size, name in (("540", "540 x 960"), ("1080", "1080 x 1920")):
        for kind in ("plain", "gray", "turned"):
            copy = figures[f"loops_{size}_{kind}_copy_ms"]
            cells = "".join(f"{figures[f'loops_{size}_{kind}_{build}_ms']:>8.2f} "
                            f"({figures[f'loops_{size}_{kind}_{build}_ms'] / copy:.2f}x)"
                            for build in builds)
            print(f"  {name + ', ' + kind:<22}{copy:>8.2f}{cells}")


def main(home):
    with display(SCREENS["540 x 960"]) as small, display(SCREENS["1080 x 1920"]) as large:
        games = {size: run(f"{home}/{index}", shown_on, "bench_game", "window")
                 for index, (size, shown_on) in enumerate([("540 x 960", small),
                                                           ("1080 x 1920", large)])}
        sprites = str(int(games["540 x 960"]["sprites"]))
        bare = [run(home, small, "bench_baseline", sprites) for _ in range(5)]
        bare = {name: statistics.median(each[name] for each in bare) for name in bare[0]}
        first_frame = statistics.median(
            run(home, small, "bench_game", "first")["first_frame_ms"] for _ in range(5))
    memory = run(home, "", "bench_game", "games", home + "/games")

    print(f"Bare SDL program, {sprites} sprites: {bare['cpu_percent']:.1f}% of a core, "
          f"{bare['frame_ms']:.2f} ms a frame")
    print(f"{'':<46}{'Plumage':>8}{'baseline':>10}{'goal':>8}")
    row("First frame (ms)", first_frame, 2 * bare["first_frame_ms"], bare["first_frame_ms"])
    for size, game in games.items():
        print(f"In a {size} window")
        share = 1 if size == "540 x 960" else 2
        for name, key, goal in STILL_GOALS:
            row(f"  {name}: CPU, share of the bare program's", game[f"{key}_cpu_percent"] /
                bare["cpu_percent"], share * goal)
            print(f"    median frame {game[f'{key}_frame_ms']:.2f} ms, "
                  f"99.9th pct. {game[f'{key}_slow_frame_ms']:.2f} ms")
        row(f"  Whole game, {game['frames']:.0f} frames: 99.9th pct. (ms)", game["slow_frame_ms"],
            16)
        row("  Most resident (MB)", game["resident_mb"], resident_goal(size), bare["resident_mb"])
        print(f"  Slowest frame: {game['slowest_frame_ms']:.1f} ms; the slowest, by what they did:")
        for line in slowest(game):
            print(f"    {line}")
    print(f"Resident without a window: {memory['resident_mb_10']:.1f} MB after 10 games, "
          f"{memory['resident_mb_200']:.1f} MB after 200")
    loops()


with tempfile.TemporaryDirectory() as folder:
    main(folder)
