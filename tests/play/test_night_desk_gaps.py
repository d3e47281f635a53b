"""The night desk's speed gaps: each gated gap is crossed by a run and a jump at the level its sign asks for, and
not at half that level, where the runner falls to the desk's hazard."""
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

# (the slab or wall the jump leaves, the slab it lands on, the signed level)
GAPS = [
    ("KeycapFloor/Stage1Step2Block", "KeycapFloor/Stage1Step3Block", 40),
    ("KeycapFloor/Stage5AlleyBlock", "KeycapFloor/Stage5EndBlock", 75),
    ("KeycapFloor/Stage7YardBlock", "KeycapFloor/Stage7EndBlock", 100),
    ("ClimbWalls/Stage8Wall", "KeycapFloor/Stage8FinishBlock", 125),
]


def save_in_the_third_world():
    folder = tempfile.mkdtemp(prefix="clackrun-play-")
    with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        document = {"tutorial": {"starterTutorialCompleted": True},
                    "app": {"lastWorldScene": "world_03", "lastWorldId": "world_03"}}
        db.execute("INSERT INTO prefs VALUES(?, ?)", (KEY, json.dumps(document)))
    return folder


class NightDeskGapsTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, data_dir=save_in_the_third_world(), services={"ads": {"appOpen": {"fill": False}}})

        def ready(_):
            state = self.game.send(do="state")
            return state["world"] == "world_03" and state["ad"] is None and "LoadingGUI" not in state["screens"]
        self.game.step_until(ready, seconds=30)
        # Only the gap is tested: the stages' enemies, obstacles and bots are switched off.
        for path in ("Enemies", "Course Objects", "Bots"):
            self.game.send(do="object", path=path, active=False)
        self.speed = self.game.send(do="find", type="SpeedSystem")["found"][0]["path"]

    def tearDown(self):
        self.game.close()

    def edges(self, near, far):
        """The z where the jump leaves, the z where the landing slab begins, and the height of both tops."""
        a = self.game.send(do="object", path=near)["object"]
        b = self.game.send(do="object", path=far)["object"]
        if near.startswith("ClimbWalls/"):  # a wall stands on its base, its scale its size
            leave, top = a["position"][2] + a["scale"][2] / 2, a["position"][1] + a["scale"][1]
        else:  # a slab's block hangs from its top, 0.15 m wider than its keys on each side
            leave, top = a["position"][2] + (a["scale"][2] - 0.3) / 2, a["position"][1] + 0.31
        land = b["position"][2] - (b["scale"][2] - 0.3) / 2
        return leave, land, top

    def run_and_jump(self, near, far, level):
        """Runs at the level from 5 m before the edge, jumps at it; True once standing on the far slab."""
        leave, land, top = self.edges(near, far)
        self.game.send(do="action", path=self.speed, type="SpeedSystem", name="SetLevel", argument=level)
        self.game.send(do="place", position=[0, top + 0.06, leave - 5])
        self.game.send(do="step", seconds=0.4)
        self.game.send(do="key", key="W", down=True)
        jumped, crossed = False, False
        for _ in range(240):
            self.game.send(do="step", frames=1)
            player = self.game.send(do="state")["player"]
            if player["killed"]:
                break
            z = player["position"][2]
            if not jumped and z >= leave - 0.2:
                self.game.send(do="key", key="Space", down=True)
                jumped = True
            elif jumped:
                self.game.send(do="key", key="Space", down=False)
            if player["grounded"] and z > land + 0.3 and abs(player["position"][1] - top) < 0.3:
                crossed = True
                break
        self.game.send(do="key", key="W", down=False)
        self.assertTrue(jumped, "never reached the edge")
        return crossed

    def test_each_gated_gap_needs_its_level(self):
        for near, far, level in GAPS:
            with self.subTest(gap=far, level=level):
                self.assertTrue(self.run_and_jump(near, far, level), "not crossed at the signed level")

    def test_half_the_level_falls_short(self):
        for near, far, level in GAPS:
            with self.subTest(gap=far, level=level // 2):
                self.assertFalse(self.run_and_jump(near, far, level // 2), "crossed well below the signed level")
                self.game.step_until(lambda a: not self.game.send(do="state")["player"]["killed"], seconds=15)


if __name__ == "__main__":
    unittest.main()
