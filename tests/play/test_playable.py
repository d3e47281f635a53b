"""The first world played from a fresh start: running forward over the keycaps clicks them and earns Speed Points."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"


def texts(answers, level):
    return [line["text"] for a in answers for line in a["log"] if line["level"] == level]


class PlayableTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY)

    def tearDown(self):
        self.game.close()

    def gain(self):
        return self.game.send(do="find", type="SpeedGainSystem")["found"][0]

    def test_running_in_the_first_world_clicks_keys_and_earns_points(self):
        seen = self.game.step_until(lambda a: self.game.send(do="state")["world"] == "world_01", seconds=15)
        self.game.send(do="step", seconds=0.5)  # the HUD opens a frame after the world's first
        self.assertEqual(texts(seen, "error"), [])
        start = self.game.send(do="state")["player"]
        self.assertIsNotNone(start)
        self.assertEqual(start["stageIndex"], 0)
        self.assertAlmostEqual(start["position"][2], -10, delta=0.01)  # at the lobby's entry point
        self.assertEqual(self.gain()["fields"]["trainingSeconds"], 0)

        self.game.send(do="key", key="W", down=True)
        run = [self.game.send(do="step", seconds=0.1) for _ in range(30)]
        gain = self.gain()["fields"]
        self.game.send(do="key", key="W", down=False)

        self.assertEqual(texts(run, "error"), [])
        end = self.game.send(do="state")["player"]
        moved = sum((a - b) ** 2 for a, b in zip(end["position"], start["position"])) ** 0.5
        self.assertGreater(moved, 3)
        self.assertTrue(end["grounded"])
        self.assertFalse(end["killed"])
        self.assertTrue(any(a["sounds"] for a in run), "no key clicked")
        self.assertTrue(gain["isGainActive"])
        self.assertGreater(gain["trainingSeconds"], 1)
        self.game.send(do="step", seconds=0.5)  # the dirty save is written within 0.25 s
        speed = json.loads(self.game.send(do="state")["prefs"][KEY])["speed"]
        self.assertGreater(float(speed["currentSpeed"].split("|")[0]), 0, speed)

        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "playable_world_01.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        self.assertGreater(os.path.getsize(shot), 1000)
        labels = [e["text"] for e in self.game.send(do="ui")["elements"] if e["kind"] == "label"]
        self.assertTrue(any("Lv" in t or "Level" in t for t in labels), labels)

    def test_a_player_placed_on_the_first_stage_reaches_it(self):
        self.game.step_until(lambda a: self.game.send(do="state")["world"] == "world_01", seconds=15)
        self.assertTrue(self.game.send(do="place", position=[0, 0.5, 25])["ok"])
        seen = [self.game.send(do="step", seconds=0.5)]
        self.assertEqual(self.game.send(do="state")["player"]["stageIndex"], 1)
        reached = [e["params"]["stage_id"] for a in seen for e in a["analytics"] if e["name"] == "first_reach_stage"]
        self.assertEqual(reached, ["world_01_stage_01"])


if __name__ == "__main__":
    unittest.main()
