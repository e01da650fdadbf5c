"""Runs the real game in a real window, on a virtual X server, with a real mouse.

usage: window_test.py BUILD_FOLDER   (under xvfb-run)
"""

import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = os.path.abspath(sys.argv.pop(1))


def xdotool(*words):
    return subprocess.run(["xdotool", *map(str, words)], check=True, capture_output=True,
                          text=True, timeout=60).stdout


WIDTH, HEIGHT = 540, 960
FIELD_ROWS = range(340, 860, 4)
SKIP_BUTTON = (430, 44)
# The bright top edge of a green button, and the face of an orange one.
BUTTON_COLORS = [bytes.fromhex("c2e86b"), bytes.fromhex("f77f2a")]
# Either side of a picture that is narrower than the window.
SIDE_BAR_COLOR = bytes.fromhex("2b1d2e")


def screenshot(window):
    return subprocess.run(["ffmpeg", "-v", "error", "-f", "x11grab", "-draw_mouse", "0",
                           "-window_id", window, "-i", os.environ["DISPLAY"], "-frames:v", "1",
                           "-f", "rawvideo", "-pix_fmt", "rgb24", "-"],
                          check=True, capture_output=True, timeout=60).stdout


def where_to_click(pixels):
    """Goes by the picture alone: a gray bird of the field, else the main button, else Skip."""
    def is_gray(x, y):
        red, green, blue = pixels[3 * (y * WIDTH + x):][:3]
        return red == green == blue and 64 < red < 224

    pixels = memoryview(pixels)
    birds = [(x, y) for y in FIELD_ROWS for x in range(0, WIDTH, 4) if is_gray(x, y)]
    if len(birds) > 50:
        return random.choice(birds)
    for color in BUTTON_COLORS:
        if run := re.search(re.escape(color * 200), pixels[3 * WIDTH * FIELD_ROWS.start:]):
            y, x = divmod(run.start() // 3, WIDTH)
            return x + 100, FIELD_ROWS.start + y + 16
    return SKIP_BUTTON


def first_difference(shown, whole, width):
    """Where two screenshots of one size differ first, as x, y and both pixels; None if nowhere."""
    at = next((i for i in range(0, len(whole), 3) if shown[i:i + 3] != whole[i:i + 3]), None)
    if at is None:
        return None
    y, x = divmod(at // 3, width)
    return x, y, shown[at:at + 3].hex(), whole[at:at + 3].hex()


def saved_coins(folder):
    answer = subprocess.run([BUILD + "/playtest", "--data", folder], input="wait 0.1\n", text=True,
                            check=True, capture_output=True, timeout=60).stdout
    return json.loads(answer)["coins"]


class WindowTest(unittest.TestCase):
    def setUp(self):
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        self.data = os.path.join(home.name, "plumage")
        self.environment = dict(os.environ, XDG_DATA_HOME=home.name, LC_ALL="en_US.UTF-8",
                                SDL_AUDIODRIVER="none-such", ASAN_OPTIONS="detect_leaks=0")

    def start(self, **changes):
        environment = {k: v for k, v in {**self.environment, **changes}.items() if v is not None}
        game = subprocess.Popen([BUILD + "/plumage"], env=environment, stderr=subprocess.PIPE,
                                text=True)
        self.addCleanup(lambda: (game.kill(), game.wait(), game.stderr.close()))
        return game

    def open_window(self):
        game = self.start()
        self.window = xdotool("search", "--sync", "--onlyvisible", "--pid", game.pid).split()[0]
        return game

    def assert_quits_cleanly(self, game, how):
        game.send_signal(how)
        log = game.communicate(timeout=30)[1]
        self.assertEqual(game.returncode, 0, log)
        self.assertNotRegex(log, "Error:|Exception:")

    def assert_refuses(self, game, reason):
        lines = game.communicate(timeout=30)[1].splitlines()
        self.assertEqual(game.returncode, 1)
        self.assertEqual(len(lines), 1, lines)
        self.assertIn(reason, lines[0])

    def has_saved_a_coin(self):
        # The running game holds its folder, so a copy is read.
        with tempfile.TemporaryDirectory() as copy:
            try:
                shutil.copytree(self.data, copy, dirs_exist_ok=True)
            except shutil.Error:
                return False
            return saved_coins(copy) > 0

    def test_a_new_player_clicks_through_to_a_found_bird(self):
        game = self.open_window()
        deadline = time.monotonic() + 240
        while not self.has_saved_a_coin():
            self.assertLess(time.monotonic(), deadline, "no find has paid its coin")
            self.assertIsNone(game.poll(), "the game has ended")
            pixels = screenshot(self.window)
            self.assertEqual(len(pixels), 3 * WIDTH * HEIGHT)
            xdotool("mousemove", "--window", self.window, *where_to_click(pixels), "click", 1)
            time.sleep(0.5)
        self.assert_quits_cleanly(game, signal.SIGTERM)
        self.assertGreater(saved_coins(self.data), 0)

    def test_what_the_window_shows_after_resizes_is_a_whole_painting(self):
        # The window paints only what changed. After each resize, with side bars and without, the
        # game runs on for a while; then it loses the focus, which pauses it, and is mapped again,
        # which has it paint all of the window. Both pictures must be the same, and the bars plain.
        game = self.open_window()
        root = xdotool("search", "--maxdepth", "0", "").split()[0]
        xdotool("windowmove", "--sync", self.window, 0, 0)
        time.sleep(3)
        # Past the agreement, to the title, where more moves.
        xdotool("mousemove", "--window", self.window, *where_to_click(screenshot(self.window)),
                "click", 1)
        time.sleep(1)
        for width, height in [(800, 960), (540, 1060), (700, 900), (540, 960)]:
            with self.subTest(size=f"{width}x{height}"):
                xdotool("windowfocus", "--sync", self.window)
                xdotool("windowsize", "--sync", self.window, width, height)
                time.sleep(1.5)
                self.assertTrue(screenshot(self.window) != screenshot(self.window),
                                "nothing moves, so nothing is painted in parts")
                xdotool("windowfocus", "--sync", root)
                time.sleep(1)
                shown = screenshot(self.window)
                xdotool("windowunmap", "--sync", self.window)
                xdotool("windowmap", "--sync", self.window)
                time.sleep(1)
                whole = screenshot(self.window)
                self.assertEqual(len(whole), 3 * width * height)
                self.assertIsNone(first_difference(shown, whole, width))
                picture = min(width, height * 9 // 16)
                left, right = (width - picture) // 2, (width - picture + 1) // 2
                rows = [whole[3 * width * y:3 * width * (y + 1)] for y in range(height)]
                self.assertTrue(all(row[:3 * left] == SIDE_BAR_COLOR * left and
                                    row[3 * (width - right):] == SIDE_BAR_COLOR * right
                                    for row in rows), "the side bars are not plain")
        self.assertIsNone(game.poll(), "the game has ended")
        self.assert_quits_cleanly(game, signal.SIGTERM)

    def test_a_start_on_the_machines_own_sound_says_nothing(self):
        # Whether or not the machine has a sound card, the terminal stays clean.
        game = self.start(SDL_AUDIODRIVER=None)
        xdotool("search", "--sync", "--onlyvisible", "--pid", game.pid)
        time.sleep(3)
        game.send_signal(signal.SIGTERM)
        log = game.communicate(timeout=30)[1]
        self.assertEqual(game.returncode, 0, log)
        self.assertEqual(log, "")

    def test_without_a_display_it_says_so(self):
        self.assert_refuses(self.start(DISPLAY=None, WAYLAND_DISPLAY=None), "no display")

    def test_a_second_copy_leaves_the_first_alone(self):
        first = self.open_window()
        self.assert_refuses(self.start(), "already running")
        self.assert_quits_cleanly(first, signal.SIGINT)


if __name__ == "__main__":
    unittest.main()
