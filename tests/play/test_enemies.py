"""Stage enemies in the first world (none on its first stage, the starter tutorial's): one walks up to a player on its stage and swings, and the death goes to the
recovery offer as any other; a player standing in the stage's safe zone is never attacked."""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
CRUSHER = "Enemies/Stage4Crusher"


class EnemiesTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, services={"ads": {"appOpen": {"fill": False}}})

        def in_control(_):
            state = self.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:  # the run's one sound notice, over the HUD
                self.game.send(do="tap", path="[JV Extension] GUIController/AudioNotifyGUI/Panel/Ok")
                self.game.send(do="step", seconds=0.5)
                return False
            return state["world"] == "world_01" and state["ad"] is None and state["screens"] == ["HUDGUI"]

        self.game.step_until(in_control, seconds=20)
        # Enemies go for the nearest target on their stage, bots too; with the bots away, only the player draws them.
        self.assertFalse(self.game.send(do="object", path="Bots", active=False)["object"]["active"])

    def tearDown(self):
        self.game.close()

    def enemy(self, path):
        found = {f["path"]: f for f in self.game.send(do="find", type="EnemyActor")["found"]}
        return found[path]

    def test_enemies_guard_their_stages_only(self):
        actors = self.game.send(do="find", type="EnemyActor")["found"]
        self.assertGreaterEqual(len(actors), 4)
        self.assertGreaterEqual(len({a["fields"]["currentStage"] for a in actors}), 2)  # at least two stages a world
        for a in actors:
            self.assertNotIn("Lobby", a["fields"]["currentStage"])
            self.assertEqual(a["fields"]["homeTransform"], a["path"] + "Home")

    def test_an_enemy_kills_a_player_on_its_stage_and_recovery_follows(self):
        home = self.enemy(CRUSHER)["position"]
        self.game.send(do="place", position=[home[0], 0.35, home[2] - 5])
        self.assertTrue(self.game.step_until(lambda a: self.game.send(do="state")["player"]["killed"], seconds=8))
        at = self.enemy(CRUSHER)["position"]
        player = self.game.send(do="state")["player"]["position"]
        self.assertLess(math.dist(at, player), 2.5)  # it walked up, and the hit came from close by
        self.assertGreater(math.dist(at, home), 2)
        self.assertTrue(self.game.step_until(lambda a: "ShieldGUI" in self.game.send(do="state")["screens"], seconds=5))
        # The enemy goes back to where it stands guard.
        self.assertTrue(self.game.step_until(lambda a: math.dist(self.enemy(CRUSHER)["position"], home) < 0.6,
                                             seconds=15))

    def test_a_player_in_the_safe_zone_is_never_attacked(self):
        # The stage's second enemy stands closest to its safe zone (z 430 to 442).
        stinger = "Enemies/Stage4Stinger"
        home = self.enemy(stinger)["position"]
        self.game.send(do="place", position=[home[0], 0.35, 432.5])
        self.game.send(do="step", seconds=6)
        state = self.game.send(do="state")
        self.assertFalse(state["player"]["killed"])
        self.assertLess(math.dist(self.enemy(stinger)["position"], home), 0.6)


if __name__ == "__main__":
    unittest.main()
