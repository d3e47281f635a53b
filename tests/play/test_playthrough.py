"""Each stage of every world is won from the save with which the automatic player first won it, by that player,
with touches and keys only and no rewarded ad. The whole run from an empty data folder is `./dev playthrough`; it
also writes the saves this test starts from (tests/play/stage_saves.json)."""
import json
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from autoplayer import SAVE, Runner  # noqa: E402
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
SAVES = os.path.join(os.path.dirname(__file__), "stage_saves.json")


def prepared(save_text):
    data_dir = tempfile.mkdtemp(prefix="clackrun-stage-")
    with sqlite3.connect(os.path.join(data_dir, "prefs.db")) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        db.execute("INSERT INTO prefs VALUES (?, ?)", (SAVE, save_text))
    return data_dir


class StagePlayTest(unittest.TestCase):
    def test_every_stage_is_won_from_its_save(self):
        with open(SAVES) as f:
            saves = json.load(f)
        only = os.environ.get("CLACKRUN_STAGES")  # e.g. "world_02" for one world's stages
        lost = []
        for key in sorted(saves):
            if only and not key.startswith(only):
                continue
            world, stage = key.split("/")
            game = Game(BINARY, "--fps", "20", data_dir=prepared(saves[key]))
            runner = Runner(game, log=lambda text: None)
            try:
                won = runner.claim_stage(int(stage))
            except AssertionError as fault:
                won = False
                lost.append("%s: %s" % (key, fault))
            finally:
                game.close()
            if not won and not any(l.startswith(key) for l in lost):
                lost.append("%s: not won" % key)
        self.assertEqual(lost, [])


if __name__ == "__main__":
    unittest.main()
