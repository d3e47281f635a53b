"""World portals: the portal to the second world opens at its level and stays open, the second world's open portal
leads back, and a new start restores the world the player was last in."""
import json
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"


def texts(answers, level):
    return [line["text"] for a in answers for line in a["log"] if line["level"] == level]


class PortalTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY)

    def tearDown(self):
        self.game.close()

    def enter(self, world):
        def ready(_):
            state = self.game.send(do="state")
            return state["world"] == world and state["ad"] is None and "LoadingGUI" not in state["screens"]
        seen = self.game.step_until(ready, seconds=20)
        self.game.send(do="step", seconds=0.5)
        self.assertEqual(texts(seen, "error"), [])
        return seen

    def portal(self, world_prefix):
        found = self.game.send(do="find", type="WorldPortal")["found"]
        return next(p for p in found if p["path"].startswith("Portals/" + world_prefix))

    def walk_into(self, portal, target):
        """Stands the runner 4 m in front of the portal's gate and walks it in with the forward key."""
        x, _, z = portal["position"]
        self.game.send(do="place", position=[x, 0.35, z - 4])
        self.game.send(do="key", key="W", down=True)
        def arrived(_):
            state = self.game.send(do="state")
            return state["world"] == target and "LoadingGUI" not in state["screens"]
        seen = self.game.step_until(arrived, seconds=20)
        self.game.send(do="key", key="W", down=False)
        self.game.send(do="step", seconds=0.5)
        return seen

    def test_a_level_opens_the_portal_for_good_and_the_worlds_lead_there_and_back(self):
        self.enter("world_01")
        portal = self.portal("World02Portal")
        self.assertFalse(portal["fields"]["isUnlocked"])
        requirement = next(u for u in self.game.send(do="find", type="WorldText")["found"]
                           if u["path"] == "Portals/World02Portal/Requirement")
        self.assertTrue(requirement["active"])

        # Walking into the locked portal keeps the player in this world.
        x, _, z = portal["position"]
        self.game.send(do="place", position=[x, 0.35, z - 4])
        self.game.send(do="key", key="W", down=True)
        self.game.send(do="step", seconds=2.5)
        self.game.send(do="key", key="W", down=False)
        self.assertEqual(self.game.send(do="state")["world"], "world_01")

        # The speed service's development action stands in for an hour of running.
        speed = self.game.send(do="find", type="SpeedSystem")["found"][0]["path"]
        self.game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=9)
        self.assertFalse(self.portal("World02Portal")["fields"]["isUnlocked"])
        self.game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=10)
        self.assertTrue(self.portal("World02Portal")["fields"]["isUnlocked"])
        saved = json.loads(self.game.send(do="state")["prefs"][KEY])
        self.assertEqual(saved["worldPortals"]["unlockedIds"], ["world_02"])

        seen = self.walk_into(self.portal("World02Portal"), "world_02")
        entered = [e["params"] for a in seen for e in a["analytics"] if e["name"] == "enter_world"]
        self.assertEqual(entered, [{"world_id": "world_02", "scene_name": "world_02"}])
        state = self.game.send(do="state")
        self.assertEqual(state["player"]["stageIndex"], 0)
        self.assertEqual(texts(seen, "error"), [])

        # The way back is open and gives nothing.
        back = self.portal("World01Portal")
        self.assertTrue(back["fields"]["isUnlocked"])
        self.assertEqual(back["fields"]["requiredLevel"], 0)
        self.walk_into(back, "world_01")
        # Back at level 1 the portal stays open: the save remembers it.
        self.game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=1)
        self.assertTrue(self.portal("World02Portal")["fields"]["isUnlocked"])
        self.walk_into(self.portal("World02Portal"), "world_02")

        self.assertTrue(self.game.send(do="quit")["ok"])
        self.assertEqual(self.game.close(), 0)
        again = Game(BINARY, data_dir=self.game.data_dir)
        try:
            seen = again.step_until(lambda a: again.send(do="state")["world"] is not None, seconds=20)
            self.assertEqual(again.send(do="state")["world"], "world_02")
            self.assertEqual(texts(seen, "error") + texts(seen, "warning"), [])
        finally:
            again.close()

    def close_notices(self):
        for e in self.game.send(do="ui")["elements"]:
            if e["path"].endswith("AudioNotifyGUI/Panel/Ok"):
                self.assertTrue(self.game.send(do="tap", path=e["path"])["ok"])
                self.game.send(do="step", seconds=1)

    def ad_button(self):
        buttons = [e for e in self.game.send(do="ui")["elements"]
                   if e["kind"] == "button" and e["path"].endswith("World Followers/Layer/WorldAdButton")]
        return buttons[0] if buttons else None

    def test_ads_open_the_portal_one_credit_an_ad_and_the_second_world_has_one_way_back(self):
        self.enter("world_01")
        self.close_notices()
        portal = self.portal("World02Portal")
        x, _, z = portal["position"]
        self.game.send(do="place", position=[x, 0.35, z - 3])  # before the gate, at its ad button
        self.game.send(do="step", seconds=0.5)
        for watched in range(1, 4):
            button = self.ad_button()
            self.assertIsNotNone(button, "no ad button by the locked portal")
            self.assertEqual(button["text"], "\u25b6 %d/3" % (watched - 1))
            answer = self.game.send(do="tap", path=button["path"])
            self.assertTrue(answer["ok"], answer.get("error"))
            shown = [answer] + self.game.step_until(lambda a: self.game.send(do="state")["ad"] is not None, seconds=5)
            show = [c for a in shown for c in a["ads"] if c["call"] == "show"][0]
            self.assertEqual((show["format"], show["placement"]), ("rewarded", "world_portal_unlock"))
            self.game.step_until(lambda a: self.game.send(do="state")["ad"] is None, seconds=10)
            self.game.send(do="step", seconds=0.5)
        self.assertTrue(self.portal("World02Portal")["fields"]["isUnlocked"])
        self.assertIsNone(self.ad_button(), "the ad button stays up once the portal is open")
        state = self.game.send(do="state")
        self.assertEqual(json.loads(state["prefs"][KEY])["worldPortals"]["unlockedIds"], ["world_02"])
        self.assertEqual(state["prefs"].get("ads_watch_count_", 0), 0)  # three credits in, three paid

        self.walk_into(self.portal("World02Portal"), "world_02")
        portals = self.game.send(do="find", type="WorldPortal")["found"]
        back = [p for p in portals if p["fields"]["targetScene"] == "world_01"]
        self.assertEqual(len(back), 1)  # one way back; the other portal leads on
        self.assertEqual(texts(self.walk_into(back[0], "world_01"), "error"), [])

    def test_the_highest_stage_portal_takes_the_player_to_the_furthest_stage_for_an_ad(self):
        self.enter("world_01")
        self.close_notices()
        self.game.send(do="place", position=[0, 0.35, 190])  # on stage 2: the highest reached
        self.game.send(do="step", seconds=0.5)
        self.assertEqual(self.game.send(do="state")["player"]["stageIndex"], 2)
        self.game.send(do="place", position=[0, 0.35, -10])
        self.game.send(do="step", seconds=0.5)
        labels = {t["path"]: t["fields"]["text"] for t in self.game.send(do="find", type="WorldText")["found"]}
        self.assertEqual(labels["Portals/HighestStagePortal/Title"], "Teleport to Stage 2")

        portal = next(p for p in self.game.send(do="find", type="HighestStagePortal")["found"])
        x, _, z = portal["position"]
        self.game.send(do="place", position=[x, 0.35, z - 2])
        self.game.send(do="step", seconds=0.5)
        button = self.ad_button()
        self.assertIsNotNone(button, "no ad button at the highest-stage portal")
        answer = self.game.send(do="tap", path=button["path"])
        self.assertTrue(answer["ok"], answer.get("error"))
        shown = [answer] + self.game.step_until(lambda a: self.game.send(do="state")["ad"] is not None, seconds=5)
        show = [c for a in shown for c in a["ads"] if c["call"] == "show"][0]
        self.assertEqual(show["placement"], "world_01/teleport_highest_stage")
        self.game.step_until(lambda a: self.game.send(do="state")["ad"] is None, seconds=10)
        self.game.step_until(lambda a: self.game.send(do="state")["player"]["position"][2] > 150, seconds=5)
        self.game.send(do="step", seconds=2)  # through the blink
        state = self.game.send(do="state")
        self.assertEqual(state["player"]["stageIndex"], 2)
        self.assertAlmostEqual(state["player"]["position"][2], 185, delta=1)  # stage 2's teleport point
        self.assertEqual(state["prefs"].get("ads_watch_count_", 0), 0)


if __name__ == "__main__":
    unittest.main()
