"""Hint markers on the HUD once the starter tutorial is behind the player: the rebirth
marker while a rebirth is possible, the trail marker while an unowned trail is affordable."""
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
NO_OPEN_AD = {"ads": {"appOpen": {"fill": False}}}


def save_with_tutorial_done():
    folder = tempfile.mkdtemp(prefix="clackrun-play-")
    with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        document = {"tutorial": {"starterTutorialCompleted": True}}
        db.execute("INSERT INTO prefs VALUES(?, ?)", (KEY, json.dumps(document)))
    return folder


class HintsTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, data_dir=save_with_tutorial_done(), services=NO_OPEN_AD)

        def in_control(_):
            state = self.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:
                self.game.send(do="tap", path="[JV Extension] GUIController/AudioNotifyGUI/Panel/Ok")
                self.game.send(do="step", seconds=0.5)
                return False
            return state["world"] == "world_01" and state["ad"] is None and state["screens"] == ["HUDGUI"]

        self.game.step_until(in_control, seconds=20)

    def tearDown(self):
        self.game.close()

    def shown(self, marker):
        found = self.game.send(do="find", type=marker)["found"]
        self.assertEqual(len(found), 1, marker)
        return found[0]["fields"]["debugVisible"]

    def act(self, path, kind, name, **argument):
        answer = self.game.send(do="action", path=path, type=kind, name=name, **argument)
        self.assertTrue(answer["ok"], answer.get("error"))

    def test_markers_follow_rebirth_and_trail_chances(self):
        self.game.send(do="step", seconds=0.5)
        stored = json.loads(self.game.send(do="state")["prefs"][KEY])
        self.assertTrue(stored["tutorial"]["starterTutorialCompleted"])
        self.assertFalse(self.shown("RebirthHintView"))
        self.assertFalse(self.shown("TrailHintView"))

        self.act("Services/SpeedSystem", "SpeedSystem", "SetLevel", argument=15)
        self.game.send(do="step", frames=2)
        self.assertTrue(self.shown("RebirthHintView"))

        for _ in range(5):  # the cheapest trail for Wins costs 5
            self.act("Services/WinsSystem", "WinsSystem", "DebugAddWins")
        self.game.send(do="step", frames=2)
        self.assertTrue(self.shown("TrailHintView"))
        path = os.environ.get("CLACKRUN_HINT_SHOT")
        if path:
            self.game.send(do="step", seconds=0.3)
            self.game.send(do="screenshot", file=path)

        self.act("Services/WinsSystem", "WinsSystem", "ResetWins")
        self.game.send(do="step", frames=2)
        self.assertFalse(self.shown("TrailHintView"))


if __name__ == "__main__":
    unittest.main()
