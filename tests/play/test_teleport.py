"""Stage jumps from the teleport screen in the first world, paid in Wins and in ad credits, and given back when they cannot start."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
GUI = "[JV Extension] GUIController/"
CARD = GUI + "TeleportGUI/Panel/List/Viewport/Content/Stage%d/"
HUD_BUTTON = GUI + "HUDGUI/TeleportButton"
STAGE_1_Z = 23


def errors(answers):
    return [line["text"] for a in answers for line in a["log"] if line["level"] == "error"]


class TeleportTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, services={"ads": {"appOpen": {"fill": False}, "rewarded": {"seconds": 0.5}}})
        self.seen = self.game.step_until(lambda a: "HUDGUI" in self.game.send(do="state")["screens"], seconds=20)
        self.step(0.5)
        if "AudioNotifyGUI" in self.game.send(do="state")["screens"]:
            self.send(do="tap", path=GUI + "AudioNotifyGUI/Panel/Ok")
            self.step(0.5)

    def tearDown(self):
        self.assertEqual(self.game.close(), 0)

    def send(self, **request):
        answer = self.game.send(**request)
        self.seen.append(answer)
        self.assertTrue(answer["ok"], answer)
        return answer

    def step(self, seconds):
        self.seen.append(self.game.send(do="step", seconds=seconds))

    def wins(self):
        """The Wins balance as the save holds it, once written."""
        self.step(0.3)
        return json.loads(self.game.send(do="state")["prefs"][KEY])["economy"]["wins"]

    def hud_wins(self):
        return {e["path"]: e["text"] for e in self.game.send(do="ui")["elements"]}[GUI + "HUDGUI/WinsPanel/Wins"]

    def credits(self):
        return self.game.send(do="state")["prefs"].get("ads_watch_count_", 0)

    def player(self):
        return self.game.send(do="state")["player"]

    def open_screen(self):
        self.send(do="tap", path=HUD_BUTTON)
        self.step(0.5)
        self.assertIn("TeleportGUI", self.game.send(do="state")["screens"])

    def test_a_jump_paid_in_wins_lands_on_the_stage_and_one_refused_gives_the_wins_back(self):
        for _ in range(12):
            self.send(do="action", path="Services/WinsSystem", type="WinsSystem", name="DebugAddWins")
        self.assertEqual(self.wins(), "12|0")
        self.send(do="tap", path=GUI + "HUDGUI/Treadmill")  # a belt summoned under the runner
        self.step(0.3)
        belts = len(self.game.send(do="find", type="Treadmill")["found"])
        self.open_screen()
        labels = {e["path"]: e["text"] for e in self.game.send(do="ui")["elements"]}
        self.assertEqual(labels[CARD % 0 + "WinsButton"], "Free")
        self.assertIn("5 Wins", labels[CARD % 1 + "WinsButton"])
        self.assertEqual(labels[CARD % 1 + "AdsButton"].split()[-1], "0/1")

        self.send(do="tap", path=CARD % 1 + "WinsButton")
        self.assertEqual(self.hud_wins(), "7")
        self.step(0.15)
        # While the first jump is still behind the blink, a second one is paid and cannot start.
        self.send(do="tap", path=HUD_BUTTON)
        self.step(0.1)
        self.send(do="tap", path=CARD % 1 + "WinsButton")
        self.assertEqual(self.hud_wins(), "2")
        self.step(1.5)
        self.assertEqual(self.wins(), "7|0", "the refused jump's Wins come back")
        self.assertNotIn("TeleportGUI", self.game.send(do="state")["screens"])
        jumps = [e["params"] for a in self.seen for e in a["analytics"] if e["name"] == "teleport"]
        self.assertEqual(jumps, [{"world_id": "world_01", "stage_id": "world_01_stage_01"}])
        self.assertEqual(len(self.game.send(do="find", type="Treadmill")["found"]), belts - 1, "the summoned belt is gone")
        self.assertIn("teleport", [s["clip"] for a in self.seen for s in a["sounds"]])
        player = self.player()
        self.assertAlmostEqual(player["position"][2], STAGE_1_Z, delta=0.5)
        self.assertEqual(player["stageIndex"], 1)
        self.assertEqual(errors(self.seen), [])

        # The jump ended: the runner moves again, and the free lobby jump brings it home.
        self.send(do="key", key="W", down=True)
        self.step(1)
        self.send(do="key", key="W", down=False)
        self.assertGreater(self.player()["position"][2], STAGE_1_Z + 1)
        self.open_screen()
        self.send(do="tap", path=CARD % 0 + "WinsButton")
        self.step(1.5)
        self.assertAlmostEqual(self.player()["position"][2], -10, delta=0.5)
        self.assertEqual(self.wins(), "7|0")

        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "teleport_screen.png")
        self.open_screen()
        self.assertTrue(self.send(do="screenshot", file=shot)["ok"])

    def test_a_jump_paid_in_ad_credits_shows_one_ad_and_takes_the_credit(self):
        self.open_screen()
        answer = self.send(do="tap", path=CARD % 1 + "AdsButton")
        shows = [c for a in self.seen for c in a["ads"] if c["call"] == "show" and c["format"] == "rewarded"]
        self.assertEqual([c["placement"] for c in shows], ["world_01/teleport/world_01_stage_01"], answer["ads"])
        self.seen += self.game.step_until(lambda a: self.player()["stageIndex"] == 1, seconds=10)
        self.step(1)
        self.assertEqual(self.credits(), 0)
        self.assertAlmostEqual(self.player()["position"][2], STAGE_1_Z, delta=0.5)
        jumps = [e["params"]["stage_id"] for a in self.seen for e in a["analytics"] if e["name"] == "teleport"]
        self.assertEqual(jumps, ["world_01_stage_01"])
        mrec = [c["call"] for a in self.seen for c in a["ads"] if c["format"] == "mrec"]
        self.assertEqual(mrec[-2:], ["show", "hide"], "the medium rectangle shows while the screen is open")
        self.assertEqual(errors(self.seen), [])

    def test_a_blink_cut_off_half_way_still_ends_the_jump_once(self):
        for _ in range(5):
            self.send(do="action", path="Services/WinsSystem", type="WinsSystem", name="DebugAddWins")
        self.open_screen()
        self.send(do="tap", path=CARD % 1 + "WinsButton")
        self.seen += self.game.step_until(lambda a: abs(self.player()["position"][2] - STAGE_1_Z) < 0.5, 2, 1 / 60)
        self.assertNotIn("teleport", [s["clip"] for a in self.seen for s in a["sounds"]], "still behind the blink")
        self.send(do="action", path=GUI + "HUDGUI/TeleportBlink", type="TeleportBlinkScreen", name="HideImmediately")
        self.step(2)
        sounds = [s["clip"] for a in self.seen for s in a["sounds"]]
        self.assertEqual(sounds.count("teleport"), 1, "the end ran once")
        self.send(do="key", key="W", down=True)
        self.step(0.5)
        self.send(do="key", key="W", down=False)
        self.assertGreater(self.player()["position"][2], STAGE_1_Z + 0.5, "the runner moves again")
        self.assertEqual(errors(self.seen), [])


if __name__ == "__main__":
    unittest.main()
