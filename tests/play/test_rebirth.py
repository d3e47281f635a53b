"""Rebirth in the first world, by touches: at the level, and skipped with a rewarded ad."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
QUICK_ADS = {"ads": {"appOpen": {"fill": False}, "rewarded": {"seconds": 1}}}


class RebirthTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, services=QUICK_ADS)

        def in_control(_):
            state = self.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:  # the run's one sound notice, over the HUD
                self.game.send(do="tap", path="[JV Extension] GUIController/AudioNotifyGUI/Panel/Ok")
                self.game.send(do="step", seconds=0.5)
                return False
            return state["world"] == "world_01" and state["ad"] is None and state["screens"] == ["HUDGUI"]

        self.game.step_until(in_control, seconds=20)
        self.game.send(do="step", seconds=0.5)
        self.seen = []

    def tearDown(self):
        self.game.close()

    def step(self, seconds):
        answer = self.game.send(do="step", seconds=seconds)
        self.seen.append(answer)
        return answer

    def element(self, ending):
        for e in self.game.send(do="ui")["elements"]:
            if e["path"].endswith(ending):
                return e
        return None

    def tap(self, ending):
        found = self.element(ending)
        self.assertIsNotNone(found, ending)
        answer = self.game.send(do="tap", path=found["path"])
        self.assertTrue(answer["ok"], answer.get("error"))
        self.seen.append(answer)
        self.step(0.6)  # the screen's open or close animation

    def state(self):
        return self.game.send(do="state")

    def rebirths(self):
        return json.loads(self.state()["prefs"][KEY])["rebirth"]["rebirthCount"]

    def credits(self):
        return self.state()["prefs"].get("ads_watch_count_", 0)

    def level(self, value):
        answer = self.game.send(do="action", path="Services/SpeedSystem", type="SpeedSystem", name="SetLevel",
                                argument=value)
        self.assertTrue(answer["ok"], answer.get("error"))

    def wait_out_the_ad(self):
        self.seen += self.game.step_until(lambda a: self.state()["ad"] == "rewarded", seconds=5)
        self.seen += self.game.step_until(lambda a: self.state()["ad"] is None, seconds=5)
        self.step(0.6)

    def test_rebirth_at_the_level_then_a_skip_paid_by_one_ad(self):
        self.game.send(do="place", position=[0, 0.35, 30])
        self.step(0.5)
        self.level(15)
        self.tap("HUDGUI/RebirthButton")
        self.assertIn("RebirthGUI", self.state()["screens"])
        self.assertEqual(self.element("Body/Rebirth")["text"], "Rebirth!")
        self.assertEqual(self.element("Body/Next/Value")["text"], "x2")

        self.tap("Body/Rebirth")
        self.step(1.5)  # the blink home
        state = self.state()
        self.assertNotIn("RebirthGUI", state["screens"])
        self.assertEqual(self.rebirths(), 1)
        self.assertAlmostEqual(state["player"]["position"][2], -10, delta=0.5)  # back at the lobby's entry
        self.assertEqual(self.element("Multipliers/Rebirth/Value")["text"], "x2")
        sent = [e for a in self.seen for e in a["analytics"] if e["name"] == "player_rebirth"]
        self.assertEqual(len(sent), 1, sent)
        self.assertEqual(sent[0]["params"]["rebirth_count"], 1)  # an integer parameter
        self.assertEqual(sent[0]["params"]["last_stage_id"], "world_01_stage_01")

        # Level 1 again, short of the next milestone: the skip costs one ad.
        self.tap("HUDGUI/RebirthButton")
        self.assertEqual(self.element("Body/Rebirth")["text"], "Not ready")
        self.assertEqual(self.element("Body/Skip")["text"], "▶ AD 0/1")
        self.tap("Body/Skip")
        self.wait_out_the_ad()
        self.assertEqual(self.rebirths(), 2)
        self.assertEqual(self.credits(), 0)
        self.assertNotIn("RebirthGUI", self.state()["screens"])
        self.assertEqual(self.element("Multipliers/Rebirth/Value")["text"], "x3")
        self.assertEqual([a for a in self.seen for line in a["log"] if line["level"] == "error"], [])

        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "rebirth_screen.png")
        self.tap("HUDGUI/RebirthButton")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])

    def test_a_skip_that_cannot_start_gives_its_credit_back(self):
        self.tap("HUDGUI/RebirthButton")
        self.tap("Body/Skip")
        self.seen += self.game.step_until(lambda a: self.state()["ad"] == "rewarded", seconds=5)
        # While the ad plays, a reward elsewhere takes the ladder to its top: the paid skip is refused.
        self.game.send(do="action", path="Services/RebirthSystem", type="RebirthSystem", name="SetRebirthCount",
                       argument=7)
        self.seen += self.game.step_until(lambda a: self.state()["ad"] is None, seconds=5)
        self.step(0.6)
        self.assertEqual(self.rebirths(), 7)
        self.assertEqual(self.credits(), 1, "the watched ad's credit stays in the pool")
        self.assertEqual(self.element("Goal/Required")["text"], "Max")
        self.assertIsNone(self.element("Body/Skip"), "no skip at the top of the ladder")


if __name__ == "__main__":
    unittest.main()
