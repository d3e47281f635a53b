"""The speed gaps of every world: each gap a sign gates by level is crossed at that level, and the ones that hold a
slower runner back are not crossed well below it.

The runner takes the longest jump there is: it runs at the gap and jumps the moment its feet leave the edge. A gap
is crossed when the runner stands, alive, past its far edge at the height of the far side."""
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

# world: (what else is switched off, so that only the gap decides;
#         [(gap, lane x, (near edge, far edge) along the course, (take-off top, landing top), signed level,
#           a level well below it that must fall short, or None where a slower runner may still make it)])
WORLDS = {
    "world_01": (("Enemies", "Bots"), [
        ("stage 2, gap 1", 1.5, (196.0, 197.2), (0.29, 0.29), 15, None),
        ("stage 2, gap 2", 1.5, (205.3, 206.8), (0.29, 0.29), 15, None),
        ("stage 2, gap 3", 1.5, (214.9, 216.9), (0.29, 0.29), 15, None),
        ("stage 2, gap 4", 1.5, (225.9, 228.3), (0.29, 0.29), 15, 1),
        ("stage 6, gap 1", 1.5, (540.25, 542.8), (0.29, 0.29), 30, None),
        ("stage 6, gap 2", 1.5, (550.0, 552.7), (0.29, 0.29), 30, None),
        ("stage 6, gap 3", 1.5, (561.7, 564.5), (0.29, 0.29), 30, None),
        ("stage 6, gap 4", 1.5, (571.7, 574.55), (0.29, 0.29), 30, 15),
    ]),
    "world_02": (("Enemies", "Bots"), [
        ("stage 3, last gap", 0, (253.25, 255.85), (2.09, 2.09), 30, 10),
        ("stage 6, end gap", 0, (435.35, 438.35), (2.09, 2.09), 40, 20),
        ("stage 7, up from stone 4 to 5", 0.75, (492.85, 496.35), (4.09, 4.59), 50, 30),
        ("stage 8, end gap", 0, (580.65, 584.5), (4.59, 4.59), 60, 40),
    ]),
    "world_03": (("Enemies", "Bots", "Course Objects"), [
        ("stage 1, third step", 0, (60.2, 63.2), (0.29, 0.29), 40, 10),
        ("stage 5, alley end", 0, (324.5, 328.8), (0.29, 0.29), 75, 37),
        ("stage 7, yard end", 0, (479.6, 484.9), (0.29, 0.29), 100, 50),
        ("stage 8, off the wall", 0, (568.4, 574.7), (4.29, 4.29), 125, 62),
    ]),
}


def save_in(world):
    folder = tempfile.mkdtemp(prefix="clackrun-play-")
    with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        document = {"tutorial": {"starterTutorialCompleted": True},
                    "app": {"lastWorldScene": world, "lastWorldId": world}}
        db.execute("INSERT INTO prefs VALUES(?, ?)", (KEY, json.dumps(document)))
    return folder


class SpeedGapsTest(unittest.TestCase):
    def enter(self, world, off):
        self.game = Game(BINARY, data_dir=save_in(world), services={"ads": {"appOpen": {"fill": False}}})
        self.addCleanup(self.game.close)

        def ready(_):
            state = self.game.send(do="state")
            return state["world"] == world and state["ad"] is None and "LoadingGUI" not in state["screens"]
        self.game.step_until(ready, seconds=30)
        self.game.send(do="step", seconds=0.5)
        for root in off:
            self.game.send(do="object", path=root, active=False)
        self.speed = self.game.send(do="find", type="SpeedSystem")["found"][0]["path"]

    def player(self):
        return self.game.send(do="state")["player"]

    def crosses(self, level, x, edges, tops):
        (near, far), (top, landing) = edges, tops
        game = self.game
        game.send(do="action", path=self.speed, type="SpeedSystem", name="SetLevel", argument=level)
        game.send(do="place", position=[x, top + 0.06, near - 2.5])
        game.send(do="step", seconds=0.3)
        game.send(do="key", key="W", down=True)
        for _ in range(300):
            game.send(do="step", frames=1)
            if not self.player()["grounded"]:
                break
        game.send(do="key", key="Space", down=True)
        game.send(do="step", frames=2)
        game.send(do="key", key="Space", down=False)
        landed = False
        for _ in range(90):
            game.send(do="step", frames=2)
            p = self.player()
            if p["killed"] or p["position"][1] < top - 1.5:
                break
            if p["grounded"] and p["position"][2] > far:
                landed = abs(p["position"][1] - landing) < 0.3
                break
        game.send(do="key", key="W", down=False)
        if not landed:  # the fall ends in a hazard, and the recovery brings the runner back
            game.step_until(lambda a: self.player()["killed"], seconds=10)
            game.step_until(lambda a: not self.player()["killed"] and self.player()["grounded"], seconds=15)
        game.send(do="step", seconds=0.5)
        return landed

    def test_each_gated_gap_is_crossed_at_its_signed_level_and_not_well_below(self):
        for world, (off, gaps) in WORLDS.items():
            with self.subTest(world=world):
                self.enter(world, off)
                for name, x, edges, tops, signed, below in gaps:
                    with self.subTest(gap=name):
                        self.assertTrue(self.crosses(signed, x, edges, tops), f"not crossed at level {signed}")
                        if below is not None:
                            self.assertFalse(self.crosses(below, x, edges, tops), f"crossed at level {below}")
                self.game.close()


if __name__ == "__main__":
    unittest.main()
