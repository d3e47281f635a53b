"""The protocol's framing, errors and the commands whose subjects exist."""
import os
import signal
import sqlite3
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]


class ProtocolTest(unittest.TestCase):
    def test_every_answer_reports_time_and_streams(self):
        # No start-up ad: under one the game runs no frames.
        game = Game(BINARY, "--fps", "50", services={"ads": {"appOpen": {"fill": False}}})
        answer = game.send(do="step", frames=25)
        self.assertTrue(answer["ok"])
        self.assertEqual(answer["frame"], 25)
        self.assertAlmostEqual(answer["gameTime"], 0.5, places=5)
        for stream in ("log", "analytics", "ads", "sounds", "device"):
            self.assertIsInstance(answer[stream], list)
        self.assertAlmostEqual(game.send(do="step", seconds=1)["realTime"], 1.5, places=4)
        self.assertEqual(game.close(), 0)

    def test_bad_lines_say_what_is_wrong_and_the_game_goes_on(self):
        game = Game(BINARY)
        cases = [
            ("{not json", "not JSON"),
            ("[1, 2]", "a JSON object"),
            ('{"do": "fly"}', 'unknown command "fly"'),
            ('{"do": "step", "frames": -3}', '"frames"'),
            ('{"do": "key", "key": "Hyper", "down": true}', 'unknown key "Hyper"'),
            ('{"do": "touch", "id": 0, "phase": "hover", "x": 1, "y": 1}', 'unknown phase'),
            ('{"do": "find", "type": "Nothing"}', 'unknown class'),
            ('{"do": "action", "path": "Nowhere", "type": "Transform", "name": "X"}', 'no object'),
            ('{"do": "app", "event": "sleep"}', 'unknown event'),
        ]
        for line, expected in cases:
            answer = game.raw(line)
            self.assertFalse(answer["ok"], line)
            self.assertIn(expected, answer["error"], line)
        self.assertTrue(game.send(do="step", frames=1)["ok"])
        self.assertEqual(game.close(), 0)

    def test_find_state_and_stats(self):
        game = Game(BINARY)
        found = game.send(do="find", type="Transform")["found"]
        self.assertTrue(any(f["path"] == "Boot" for f in found))
        state = game.send(do="state")
        self.assertIsNone(state["world"])
        self.assertIsInstance(state["prefs"], dict)
        game.send(do="step", frames=5)
        stats = game.send(do="stats")
        self.assertGreaterEqual(stats["objects"], 1)
        self.assertGreaterEqual(stats["frameMs"]["max"], stats["frameMs"]["p50"])
        self.assertEqual(game.close(), 0)

    def test_a_second_game_on_the_same_folder_is_refused(self):
        first = Game(BINARY)
        first.send(do="step", frames=1)
        second = subprocess.run([BINARY, "--data-dir", first.data_dir], input="", capture_output=True, text=True,
                                timeout=30)
        self.assertNotEqual(second.returncode, 0)
        self.assertEqual(len(second.stderr.strip().splitlines()), 1)
        self.assertIn("already running", second.stderr)
        self.assertEqual(first.close(), 0)

    def test_sigterm_is_a_normal_quit_that_writes_the_store(self):
        game = Game(BINARY)
        game.send(do="step", frames=2)
        game.proc.send_signal(signal.SIGTERM)
        game.proc.stdin.close()
        self.assertEqual(game.proc.wait(timeout=30), 0)
        with sqlite3.connect(os.path.join(game.data_dir, "prefs.db")) as db:
            db.execute("SELECT key, value FROM prefs").fetchall()

    def test_bad_options_give_one_line_and_fail(self):
        for args in (["--size", "big"], ["--now", "yesterday"], ["--fps", "0"], ["--content", "/nonexistent"]):
            result = subprocess.run([BINARY, "--data-dir", "/tmp/clackrun-bad-options", *args], input="",
                                    capture_output=True, text=True, timeout=30)
            self.assertNotEqual(result.returncode, 0, args)
            self.assertEqual(len(result.stderr.strip().splitlines()), 1, (args, result.stderr))


if __name__ == "__main__":
    unittest.main()
