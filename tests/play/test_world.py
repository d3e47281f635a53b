"""The first world: booted from an empty data folder, loaded, entered and remembered for the next start."""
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


class WorldTest(unittest.TestCase):
    def test_a_first_start_enters_world_01_and_the_next_start_restores_it(self):
        game = Game(BINARY)
        self.assertIsNone(game.send(do="state")["world"])
        seen = game.step_until(lambda a: any(l["text"] == "World Loaded" for l in a["log"]), seconds=10)
        self.assertEqual(texts(seen, "error"), [])
        entered = [e for a in seen for e in a["analytics"] if e["name"] == "enter_world"]
        self.assertEqual(entered, [{"name": "enter_world", "params": {"world_id": "world_01", "scene_name": "world_01"}}])

        state = game.send(do="state")
        self.assertEqual(state["world"], "world_01")
        game.send(do="step", seconds=0.5)  # the dirty save is written within 0.25 s
        app = json.loads(game.send(do="state")["prefs"][KEY])["app"]
        self.assertEqual((app["lastWorldScene"], app["lastWorldId"]), ("world_01", "world_01"))
        contexts = game.send(do="find", type="WorldContext")["found"]
        self.assertEqual([c["path"] for c in contexts], ["World"])
        self.assertEqual(game.send(do="quit")["ok"], True)
        self.assertEqual(game.close(), 0)

        again = Game(BINARY, data_dir=game.data_dir)
        seen = again.step_until(lambda a: any(l["text"] == "World Loaded" for l in a["log"]), seconds=10)
        self.assertEqual(texts(seen, "error") + texts(seen, "warning"), [])  # restored, no fall-back
        self.assertEqual(again.send(do="state")["world"], "world_01")
        self.assertEqual(again.close(), 0)


if __name__ == "__main__":
    unittest.main()
