"""The second world's speed gaps: each gap that a sign gates by level is crossed at that level and not well below it.

The runner takes the longest jump there is: it runs at the gap and jumps the moment it walks off the edge."""
import json
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"

# gap, its lane (x), near and far edge along the course, the floor's top on either side, the signed level and a
# level well below it
GAPS = [
    ("stage 3, last gap", 0, (253.25, 255.85), (2.09, 2.09), 30, 10),
    ("stage 6, end gap", 0, (435.35, 438.35), (2.09, 2.09), 40, 20),
    ("stage 7, up from stone 4 to 5", 0.75, (492.85, 496.35), (4.09, 4.59), 50, 30),
    ("stage 8, end gap", 0, (580.65, 584.5), (4.59, 4.59), 60, 40),
]


def save_in_second_world():
    folder = tempfile.mkdtemp(prefix="clackrun-play-")
    with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        document = {"tutorial": {"starterTutorialCompleted": True}, "app": {"lastWorldScene": "world_02"}}
        db.execute("INSERT INTO prefs VALUES(?, ?)", (KEY, json.dumps(document)))
    return folder


class SpeedGapTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, data_dir=save_in_second_world(), services={"ads": {"appOpen": {"fill": False}}})

        def ready(_):
            state = self.game.send(do="state")
            return state["world"] == "world_02" and state["ad"] is None and "LoadingGUI" not in state["screens"]
        self.game.step_until(ready, seconds=25)
        self.game.send(do="step", seconds=0.5)
        # Only the gap decides: nothing hunts or crowds the runner.
        for root in ("Enemies", "Bots"):
            self.game.send(do="object", path=root, active=False)
        self.speed = self.game.send(do="find", type="SpeedSystem")["found"][0]["path"]

    def tearDown(self):
        self.game.close()

    def jump(self, level, x, edges, tops):
        """True when the runner, at this level, lands on the far side of the gap."""
        (near, far), (top, landing) = edges, tops
        self.game.send(do="action", path=self.speed, type="SpeedSystem", name="SetLevel", argument=level)
        self.game.send(do="place", position=[x, top + 0.06, near - 2.5])
        self.game.send(do="step", seconds=0.3)
        self.game.send(do="key", key="W", down=True)
        for _ in range(300):
            self.game.send(do="step", frames=1)
            if not self.game.send(do="state")["player"]["grounded"]:
                break
        self.game.send(do="key", key="Space", down=True)
        self.game.send(do="step", frames=2)
        self.game.send(do="key", key="Space", down=False)
        landed = False
        for _ in range(60):
            self.game.send(do="step", frames=2)
            player = self.game.send(do="state")["player"]
            if player["killed"] or player["position"][1] < top - 1.5:
                break
            if player["grounded"] and player["position"][2] > far:
                landed = abs(player["position"][1] - landing) < 0.3
                break
        self.game.send(do="key", key="W", down=False)
        if not landed:  # the fall ends on the desk, and the recovery brings the runner back to the lobby
            player = lambda: self.game.send(do="state")["player"]
            self.game.step_until(lambda a: player()["killed"], seconds=10)
            self.game.step_until(lambda a: not player()["killed"] and player()["grounded"], seconds=10)
        self.game.send(do="step", seconds=0.5)
        return landed

    def test_each_gated_gap_is_crossed_at_its_signed_level_and_not_well_below(self):
        for name, x, edges, tops, signed, below in GAPS:
            with self.subTest(gap=name):
                self.assertTrue(self.jump(signed, x, edges, tops), f"not crossed at level {signed}")
                self.assertFalse(self.jump(below, x, edges, tops), f"crossed at level {below}")


if __name__ == "__main__":
    unittest.main()
