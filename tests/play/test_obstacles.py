"""The first stage's obstacles move by themselves, and running into one kills the runner."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]


class ObstaclesTest(unittest.TestCase):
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

    def tearDown(self):
        self.game.close()

    def positions(self, type_name):
        return {f["path"]: f["position"] for f in self.game.send(do="find", type=type_name)["found"]}

    def test_obstacles_move_and_the_spike_strip_kills(self):
        # The first stage's pair; later stages have their own.
        walls = [w for w in self.game.send(do="find", type="CrushWallPair")["found"] if w["path"].startswith("Obstacles/")]
        self.assertEqual(len(walls), 1)
        self.assertTrue(walls[0]["fields"]["isPlaying"])
        before = {**self.positions("WaypointMover"), **self.positions("DamageTrigger")}
        self.game.send(do="step", seconds=1.3)
        after = {**self.positions("WaypointMover"), **self.positions("DamageTrigger")}
        moved = [p for p in after if p in before and after[p] != before[p]]
        self.assertIn("Obstacles/SpikeBoulder/Ball", moved)
        self.assertIn("Obstacles/SweeperBlock/Block", moved)

        # Just short of the spikes, running on.
        self.game.send(do="place", position=[0, 0.35, 73.5])
        self.game.send(do="step", seconds=0.3)
        self.assertFalse(self.game.send(do="state")["player"]["killed"])
        self.game.send(do="key", key="W", down=True)
        seen = self.game.step_until(lambda a: self.game.send(do="state")["player"]["killed"], seconds=5)
        self.game.send(do="key", key="W", down=False)
        seen.append(self.game.send(do="step", frames=3))
        died = [e for a in seen for e in a["analytics"] if e["name"] == "player_die"]
        self.assertEqual(len(died), 1, died)
        self.assertEqual(died[0]["params"]["stage_id"], "world_01_stage_01")
        self.assertLess(self.game.send(do="state")["player"]["position"][2], 76.8, "stopped at the spikes")


if __name__ == "__main__":
    unittest.main()
