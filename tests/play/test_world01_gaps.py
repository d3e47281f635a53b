"""The first world's gap stages hold a runner below the speed level their signs ask for, and let one at it across.

Each gap is tried on its own: the runner starts a few steps before the edge, runs and jumps the moment its feet
leave the ground, the longest jump there is at that speed. A gap is crossed when the runner stands, alive,
past its far edge.
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]

# (near edge, far edge) of each gap, along the course
STAGE_2 = [(196.0, 197.2), (205.3, 206.8), (214.9, 216.9), (225.9, 228.3)]
STAGE_6 = [(540.25, 542.8), (550.0, 552.7), (561.7, 564.5), (571.7, 574.55)]


class SpeedGapsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.game = Game(BINARY, services={"ads": {"appOpen": {"fill": False}}})

        def in_control(_):
            state = cls.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:
                cls.game.send(do="tap", path="[JV Extension] GUIController/AudioNotifyGUI/Panel/Ok")
                cls.game.send(do="step", seconds=0.5)
                return False
            return state["world"] == "world_01" and state["ad"] is None and state["screens"] == ["HUDGUI"]

        cls.game.step_until(in_control, seconds=20)
        cls.speed = cls.game.send(do="find", type="SpeedSystem")["found"][0]["path"]

    @classmethod
    def tearDownClass(cls):
        cls.game.close()

    def player(self):
        return self.game.send(do="state")["player"]

    def crosses(self, level, near, far):
        game = self.game
        game.step_until(lambda a: not self.player()["killed"], seconds=10)
        self.assertTrue(game.send(do="action", path=self.speed, type="SpeedSystem", name="SetLevel", argument=level)["ok"])
        game.send(do="place", position=[1.5, 0.35, near - 2.5])
        game.send(do="step", seconds=0.4)
        self.assertTrue(self.player()["grounded"])
        game.send(do="key", key="W", down=True)
        for _ in range(180):
            if not self.player()["grounded"]:
                break
            game.send(do="step", frames=1)
        game.send(do="key", key="Space", down=True)
        game.send(do="step", frames=1)
        game.send(do="key", key="Space", down=False)
        crossed = False
        for _ in range(180):
            game.send(do="step", frames=1)
            p = self.player()
            if p["killed"] or p["position"][1] < -0.5:
                break
            if p["grounded"]:
                crossed = p["position"][2] > far
                break
        game.send(do="key", key="W", down=False)
        game.send(do="step", seconds=0.3)
        return crossed

    def test_each_gap_stage_is_closed_below_its_level_and_open_at_it(self):
        for stage, gaps, below, signed in [(2, STAGE_2, 1, 15), (6, STAGE_6, 15, 30)]:
            with self.subTest(stage=stage):
                at = [self.crosses(signed, *gap) for gap in gaps]
                self.assertEqual(at, [True] * len(gaps), f"at level {signed}")
                short = [self.crosses(below, *gap) for gap in gaps]
                self.assertIn(False, short, f"every gap crossed at level {below}")
                self.assertFalse(short[-1], "the last gap is the widest")


if __name__ == "__main__":
    unittest.main()
