"""The same seed, start date and inputs give the same save text and the same analytics events, twice."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
GUI = "[JV Extension] GUIController/"
CARDS = GUI + "TrailsGUI/Panel/List/Viewport/Content/"
INPUTS = [
    {"do": "step", "seconds": 6},
    {"do": "tap", "path": GUI + "AudioNotifyGUI/Panel/Ok"},
    {"do": "step", "seconds": 1},
    {"do": "key", "key": "W", "down": True},
    {"do": "step", "seconds": 2},
    {"do": "key", "key": "D", "down": True},
    {"do": "step", "seconds": 0.7},
    {"do": "key", "key": "D", "down": False},
    {"do": "key", "key": "Space", "down": True},
    {"do": "step", "frames": 3},
    {"do": "key", "key": "Space", "down": False},
    {"do": "step", "seconds": 1.5},
    {"do": "key", "key": "W", "down": False},
] + [{"do": "action", "path": "Services/WinsSystem", "type": "WinsSystem", "name": "DebugAddWins"}] * 20 + [
    {"do": "tap", "path": GUI + "HUDGUI/Shops/Trails"},
    {"do": "step", "seconds": 1},
    {"do": "buy"},  # the first card Wins can buy, found the same way in both runs
    {"do": "step", "seconds": 1},
    {"do": "app", "event": "pause"},
    {"do": "app", "event": "resume"},
    {"do": "step", "seconds": 3},
]


def play(seed):
    game = Game(BINARY, "--seed", str(seed), "--now", "2026-03-04T05:06:07Z")
    events, answers = [], []
    for request in INPUTS:
        if request["do"] == "buy":
            buttons = [e["path"] for e in game.send(do="ui")["elements"]
                       if e["path"].startswith(CARDS) and e["path"].endswith("/WinsButton") and e.get("reachable")]
            request = {"do": "tap", "path": buttons[0]} if buttons else {"do": "step", "frames": 2}
        answer = game.send(**request)
        answers.append(answer)
        events += answer["analytics"]
    save = game.send(do="state")["prefs"][KEY]
    game.send(do="quit")
    game.close()
    return save, events, answers


class DeterminismTest(unittest.TestCase):
    def test_two_runs_with_the_same_seed_and_inputs_agree(self):
        first_save, first_events, first_answers = play(7)
        trails = json.loads(first_save)["trails"]["ownedTrailIds"]
        self.assertGreaterEqual(len(trails), 2, "the run bought a trail with its Wins")
        self.assertTrue(first_events, "the run sends analytics")
        second_save, second_events, second_answers = play(7)
        self.assertEqual(second_save, first_save)
        self.assertEqual(second_events, first_events)
        self.assertEqual([a["ok"] for a in second_answers], [a["ok"] for a in first_answers])


if __name__ == "__main__":
    unittest.main()
