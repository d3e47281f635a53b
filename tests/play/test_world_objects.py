"""The first world's lobby objects played through: a treadmill trains the runner and the HUD summons one, the
stage's Wins podium pays with its toast, a bonus pad picks a tier, and a locked treadmill's world ad button
unlocks it."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
HUD = "[JV Extension] GUIController/HUDGUI"
BELTS = "Lobby Objects/Treadmills/"
SUMMONED = "Lobby Objects/Summoned Treadmills/"


def errors(answers):
    return [line["text"] for a in answers for line in a["log"] if line["level"] == "error"]


class WorldObjectsTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY)
        seen = self.game.step_until(self.ready, seconds=30)
        self.assertEqual(errors(seen), [])

    def tearDown(self):
        self.game.close()

    def ready(self, _):
        state = self.game.send(do="state")
        if "AudioNotifyGUI" in state["screens"]:  # the run's one sound notice, over the HUD
            self.game.send(do="tap", path="[JV Extension] GUIController/AudioNotifyGUI/Panel/Ok")
            self.game.send(do="step", seconds=0.5)
            return False
        return state["world"] == "world_01" and state["ad"] is None and state["screens"] == ["HUDGUI"]

    def save(self):
        self.game.send(do="step", seconds=0.5)  # written within 0.25 s of a change
        return json.loads(self.game.send(do="state")["prefs"][KEY])

    def belts(self):
        return {t["path"]: t for t in self.game.send(do="find", type="Treadmill")["found"]}

    def labels(self, answers=None):
        return [e["text"] for e in self.game.send(do="ui")["elements"] if e["kind"] == "label"]

    def player(self):
        return self.game.send(do="state")["player"]

    def points(self):
        return float(self.save()["speed"]["currentSpeed"].split("|")[0])

    def drag_look(self, dx):
        """Drags on the look side of the screen, turning the camera."""
        self.game.send(do="touch", id=1, phase="down", x=800, y=300)
        self.game.send(do="step", frames=1)
        for i in range(1, 21):
            self.game.send(do="touch", id=1, phase="move", x=800 + dx * i // 20, y=300)
            self.game.send(do="step", frames=1)
        self.game.send(do="touch", id=1, phase="up", x=800 + dx, y=300)
        self.game.send(do="step", seconds=0.5)

    def test_a_treadmill_trains_a_runner_standing_still_and_the_hud_summons_one(self):
        use = self.belts()[BELTS + "Treadmill01"]["position"]
        self.game.send(do="place", position=[use[0], use[1] + 0.45, use[2] - 0.2])
        run = [self.game.send(do="step", seconds=0.5) for _ in range(6)]
        self.assertEqual(errors(run), [])
        gain = self.game.send(do="find", type="SpeedGainSystem")["found"][0]["fields"]
        self.assertTrue(gain["isGainActive"])
        self.assertFalse(gain["isMoving"])
        self.assertGreater(self.points(), 5)  # 0.3 s a gain for 3 s

        # Off the belt, on open keys: the HUD's button puts a copy of the best unlocked belt underfoot.
        self.game.send(do="place", position=[-4, 0.5, -12])
        self.game.send(do="step", seconds=0.5)
        answer = self.game.send(do="tap", path=HUD + "/Treadmill")
        self.assertTrue(answer["ok"], answer.get("error"))
        self.game.send(do="step", seconds=0.5)
        summoned = [t for p, t in self.belts().items() if p.startswith(SUMMONED)]
        self.assertEqual(len(summoned), 1)
        at = self.player()["position"]
        self.assertAlmostEqual(at[0], -4, delta=0.05)
        self.assertAlmostEqual(at[2], -12, delta=0.05)
        before = self.points()
        self.game.send(do="step", seconds=2)
        self.assertGreater(self.points(), before)
        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "summoned_treadmill.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])

        # A second press while standing on it is refused; walking off removes it.
        self.game.send(do="tap", path=HUD + "/Treadmill")
        self.game.send(do="step", seconds=0.3)
        self.assertEqual(len([p for p in self.belts() if p.startswith(SUMMONED)]), 1)
        self.game.send(do="place", position=[2, 0.5, -12])
        self.game.send(do="step", seconds=0.5)
        self.assertEqual([p for p in self.belts() if p.startswith(SUMMONED)], [])

    def test_the_stage_podium_pays_with_its_toast_and_the_wins_pick_a_bonus_tier(self):
        podium = self.game.send(do="find", type="WinsPodium")["found"][0]
        at = podium["position"]
        self.game.send(do="place", position=[at[0], at[1] + 0.6, at[2]])
        seen = self.game.step_until(lambda a: any("+3 Wins" == t for t in self.labels()), seconds=5)
        self.assertEqual(errors(seen), [])
        self.assertAlmostEqual(self.player()["position"][2], -10, delta=0.5)  # teleported home
        self.assertIn("0", self.labels())  # the counter waits for the toast's icons
        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "wins_toast.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        self.game.send(do="step", seconds=3)  # the icons land
        self.assertIn("3", self.labels())
        self.assertEqual(self.save()["economy"]["wins"], "3|0")

        pads = {p["path"].split("/")[-1]: p for p in self.game.send(do="find", type="BonusPodium")["found"]}
        for tier, expected in (("Tier03", "tier_01"), ("Tier02", "tier_02")):  # 15 Wins is out of reach
            at = pads[tier]["position"]
            self.game.send(do="place", position=[at[0], at[1] + 0.4, at[2]])
            self.game.send(do="step", seconds=1)
            self.assertEqual(self.save()["economy"]["selectedWinsSpeedBonusTierId"], expected, tier)

    def test_a_locked_treadmill_is_unlocked_through_its_world_ad_button(self):
        self.assertFalse(self.belts()[BELTS + "Treadmill02"]["fields"]["unlocked"])
        use = self.belts()[BELTS + "Treadmill02"]["position"]
        self.game.send(do="place", position=[use[0], use[1] + 0.45, use[2] - 0.2])
        self.game.send(do="step", seconds=0.5)
        buttons = [e for e in self.game.send(do="ui")["elements"]
                   if e["kind"] == "button" and e["path"].startswith("Lobby Objects/World Followers")]
        self.assertEqual(len(buttons), 1, buttons)
        self.assertIn("Watch", buttons[0]["text"])
        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "treadmill_ad_button.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        tap = self.game.send(do="tap", path=buttons[0]["path"])
        self.assertTrue(tap["ok"], tap.get("error"))
        shows = [c for c in tap["ads"] if c["call"] == "show"]
        seen = self.game.step_until(lambda a: self.belts()[BELTS + "Treadmill02"]["fields"]["unlocked"], seconds=10)
        shows += [c for a in seen for c in a["ads"] if c["call"] == "show"]
        self.assertEqual([c["placement"] for c in shows if c["format"] == "rewarded"], ["unlock_treadmill_treadmill_02"])
        self.assertIn("treadmill_02", self.save()["treadmills"]["unlockedIds"])
        self.assertEqual([e for e in self.game.send(do="ui")["elements"]
                          if e["path"].startswith("Lobby Objects/World Followers")], [])

    def test_the_vip_door_opens_for_one_ad_and_stays_open(self):
        def door():
            return [d for d in self.game.send(do="find", type="VipDoor")["found"]][0]
        def panel_y():
            found = self.game.send(do="find", type="TransformToggler")["found"]
            return [t for t in found if t["path"].endswith("VIP Room/Door")][0]["position"][1]
        closed = panel_y()
        self.game.send(do="place", position=[-7, 0.5, -11.8])
        self.game.send(do="step", seconds=0.3)
        self.drag_look(700)  # turn round to face the room behind the entry, to the left
        buttons = [e for e in self.game.send(do="ui")["elements"]
                   if e["kind"] == "button" and e["path"].startswith("Lobby Objects/World Followers")]
        self.assertEqual([b["text"] for b in buttons], ["▶ Watch"])
        self.assertTrue(buttons[0]["reachable"])
        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "vip_door.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        self.game.send(do="tap", path=buttons[0]["path"])
        self.game.step_until(lambda a: self.game.send(do="state")["prefs"].get("vip_unlocked_room_01") == 1,
                             seconds=10)
        self.game.send(do="step", seconds=0.5)
        self.assertGreater(panel_y(), closed + 2)
        self.assertEqual([e for e in self.game.send(do="ui")["elements"]
                          if e["path"].startswith("Lobby Objects/World Followers")], [])
        self.assertEqual(door()["fields"]["id"], "room_01")

        # Walking backwards through the open doorway, the camera turned back, enters the room.
        self.drag_look(-700)
        self.game.send(do="place", position=[-7, 0.5, -11.8])
        self.game.send(do="step", seconds=0.3)
        self.game.send(do="key", key="S", down=True)
        self.game.send(do="step", seconds=1.5)
        self.game.send(do="key", key="S", down=False)
        self.game.send(do="step", seconds=0.3)
        self.assertLess(self.game.send(do="state")["player"]["position"][2], -14.5)


if __name__ == "__main__":
    unittest.main()
