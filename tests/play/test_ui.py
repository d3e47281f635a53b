"""The ui and tap commands on a small menu: a reachable button and a covered one."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
CONTENT = os.path.join(os.path.dirname(__file__), "content")


class UiTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, "--content", CONTENT)
        self.game.send(do="step", frames=2)

    def tearDown(self):
        self.assertEqual(self.game.close(), 0)

    def test_lists_labels_and_buttons_with_reachability(self):
        elements = {e["path"]: e for e in self.game.send(do="ui")["elements"]}
        play = elements["Canvas/Play"]
        self.assertEqual(play["kind"], "button")
        self.assertEqual(play["text"], "Play")
        self.assertTrue(play["reachable"])
        x, y, w, h = play["rect"]
        self.assertAlmostEqual(x + w / 2, 640, delta=1)
        self.assertAlmostEqual(y + h / 2, 360, delta=1)
        self.assertFalse(elements["Canvas/Hidden"]["reachable"])

    def test_tap_presses_a_button_and_refuses_a_covered_one(self):
        answer = self.game.send(do="tap", path="Canvas/Play")
        self.assertTrue(answer["ok"], answer)
        self.assertEqual([s["clip"] for s in answer["sounds"]], ["ui_click"])
        covered = self.game.send(do="tap", path="Canvas/Hidden")
        self.assertFalse(covered["ok"])
        self.assertIn("Canvas/Cover", covered["error"])


    def test_screenshot_writes_the_frame_and_stats_count_its_draws(self):
        path = os.path.join(self.game.data_dir, "menu.png")
        answer = self.game.send(do="screenshot", file=path)
        self.assertTrue(answer["ok"], answer)
        with open(path, "rb") as f:
            header = f.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", header[16:24])
        self.assertEqual((width, height), (1280, 720))
        stats = self.game.send(do="stats")
        self.assertGreaterEqual(stats["drawCalls"], 1)  # the menu's canvas at least


if __name__ == "__main__":
    unittest.main()
