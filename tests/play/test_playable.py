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

    def field(self, type_name, name):
        return self.game.send(do="find", type=type_name)["found"][0]["fields"][name]

    def test_the_on_screen_stick_jump_button_and_ad_button_play_the_main_road(self):
        def in_control(_):
            state = self.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:  # the run's one sound notice, over the HUD
                self.game.dismiss_sound_notice()
                return False
            return state["world"] == "world_01" and state["ad"] is None and state["screens"] == ["HUDGUI"]

        self.game.step_until(in_control, seconds=15)
        self.game.send(do="step", seconds=0.5)
        start = self.game.send(do="state")["player"]["position"]
        # A thumb on the left half is the floating stick: pushing it up runs forward.
        self.game.send(do="touch", id=1, phase="down", x=200, y=520)
        self.game.send(do="step", frames=2)
        self.game.send(do="touch", id=1, phase="move", x=200, y=430)
        run = [self.game.send(do="step", seconds=0.25) for _ in range(8)]
        ran = self.game.send(do="state")["player"]["position"]
        self.assertGreater(ran[2] - start[2], 3, "the stick runs the player forward")
        popups = [e["text"] for e in self.game.send(do="ui")["elements"] if "SpeedPointPopup" in e["path"]]
        self.assertTrue(any(t.startswith("+") for t in popups), popups)
        self.assertTrue(any(a["sounds"] for a in run), "no key clicked")

        # The jump button leaves the ground while the stick is held.
        tapped = self.game.send(do="tap", path="TouchControls/Jump")
        self.assertTrue(tapped["ok"], tapped.get("error"))
        airborne = False
        for _ in range(20):
            self.game.send(do="step", frames=2)
            airborne = airborne or not self.game.send(do="state")["player"]["grounded"]
        self.assertTrue(airborne, "the jump button jumps")
        self.game.send(do="touch", id=1, phase="up", x=200, y=430)

        # The HUD's ad button pays the level's requirement: the level rises and the run gets faster.
        slow = self.field("PlayerMotor", "currentMoveSpeed")
        hud = "[JV Extension] GUIController/HUDGUI"
        self.assertTrue(self.game.send(do="tap", path=hud + "/AddSpeed")["ok"])
        self.game.step_until(lambda a: self.field("SpeedSystem", "level") == 2, seconds=10)
        labels = {e["path"]: e["text"] for e in self.game.send(do="ui")["elements"]}
        self.assertEqual(labels[hud + "/LevelPanel/Level"], "Level 2")
        self.game.send(do="key", key="W", down=True)
        self.game.send(do="step", seconds=1)
        self.assertGreater(self.field("PlayerMotor", "currentMoveSpeed"), slow)

    def test_a_player_placed_on_the_first_stage_reaches_it(self):
        self.game.step_until(lambda a: self.game.send(do="state")["world"] == "world_01", seconds=15)
        self.assertTrue(self.game.send(do="place", position=[0, 0.5, 25])["ok"])
        seen = [self.game.send(do="step", seconds=0.5)]
        self.assertEqual(self.game.send(do="state")["player"]["stageIndex"], 1)
        reached = [e["params"]["stage_id"] for a in seen for e in a["analytics"] if e["name"] == "first_reach_stage"]
        self.assertEqual(reached, ["world_01_stage_01"])


if __name__ == "__main__":
    unittest.main()
