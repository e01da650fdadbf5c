"""Runs the real game in a real window, on a virtual X server, with a real mouse.

usage: window_test.py BUILD_FOLDER   (under xvfb-run)
"""

import json
import os
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import unittest

BUILD = os.path.abspath(sys.argv.pop(1))


def xdotool(*words):
    return subprocess.run(["xdotool", *map(str, words)], check=True, capture_output=True,
                          text=True, timeout=60).stdout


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

    def test_without_a_display_it_says_so(self):
        self.assert_refuses(self.start(DISPLAY=None, WAYLAND_DISPLAY=None), "no display")

    def test_a_second_copy_leaves_the_first_alone(self):
        first = self.open_window()
        self.assert_refuses(self.start(), "already running")
        self.assert_quits_cleanly(first, signal.SIGINT)


if __name__ == "__main__":
    unittest.main()
