"""Ambient bots over a long run: half an hour of game time in the first world at 20 frames a second, with the player
standing in the lobby. Afterwards every Entry point's bots are alive, none stands stuck, bots were replaced after
their wins and deaths, and neither the save nor analytics heard of them. Screenshots show bots in the lobby and on a
stage: dressed in player skins, with their names over their heads."""
import json
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
# The whole half hour in the plain build; a third of it under the sanitizers, which run the game ten times slower.
FULL_RUN = os.environ.get("CLACKRUN_SANITIZED") != "1"
KEY = "QZL.Save.Primary"
# States that stand still on a timer: running on a treadmill, standing at a win point, dying.
TIMED = ("BotRunTreadmillState", "BotWinsCollectState", "BotDieState")


def shot(name):
    return os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), name)


class BotTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, "--fps", "20")
        self.game.step_until(lambda a: self.game.send(do="state")["world"] == "world_01", seconds=60, every=0.5)
        self.game.dismiss_sound_notice()

    def tearDown(self):
        self.assertEqual(self.game.close(), 0)

    def save(self):
        doc = json.loads(self.game.send(do="state")["prefs"][KEY])
        doc.pop("lastSavedUtc", None)
        return doc

    def bots(self):
        """Live bots by name: position and the state last changed to."""
        names = {t["path"].rsplit("/", 1)[0]: t["fields"]["debugAssignedName"]
                 for t in self.game.send(do="find", type="BotNameTag")["found"]}
        out = {}
        for b in self.game.send(do="find", type="BotBrain")["found"]:
            if b["active"] and names.get(b["path"]):
                out[names[b["path"]]] = (b["position"], b["fields"]["debugState"].rsplit("::", 1)[-1])
        return out

    def test_bots_live_half_an_hour_without_getting_stuck_or_touching_progress(self):
        system = self.game.send(do="find", type="BotSystem")["found"][0]["fields"]
        desired = system["debugDesiredBotCount"]
        self.assertGreaterEqual(desired, 8)
        self.assertLessEqual(desired, 12)
        before = self.save()
        analytics, errors, names = [], [], set()
        history = []  # one sample of every bot each 5 s
        for _ in range(360 if FULL_RUN else 120):
            answer = self.game.send(do="step", seconds=5)
            analytics += [e["name"] for e in answer["analytics"]]
            errors += [line["text"] for line in answer["log"] if line["level"] == "error"]
            history.append(self.bots())
            names |= set(history[-1])
        self.assertEqual(errors, [])
        self.assertEqual(len(history[-1]), desired)
        self.assertEqual(self.game.send(do="find", type="BotSystem")["found"][0]["fields"]["debugActiveBotCount"],
                         desired)
        self.assertGreater(len(names), (3 if FULL_RUN else 1) * desired)  # bots won or died and were replaced all along

        # Every bot that has lived the last 20 s moved in them, or stands on a timer now. (A name that was not
        # there all along belongs to a bot spawned since.)
        for name, (position, state) in history[-1].items():
            earlier = [sample[name][0] for sample in history[-5:-1] if name in sample]
            if len(earlier) < 4:
                continue
            moved = any(sum((a - b) ** 2 for a, b in zip(p, position)) > 0.25 for p in earlier)
            self.assertTrue(moved or state in TIMED, f"{name} stands at {position} in {state}")

        # Progress is the player's alone: the same save and no stage, win or death events.
        self.assertEqual(self.save(), before)
        for event in ("reach_stage", "first_reach_stage", "player_die", "teleport", "go_back"):
            self.assertNotIn(event, analytics)

        # A look at them: in the lobby, and on the first stage from behind.
        self.game.send(do="place", position=[0, 0.35, -16])
        self.game.send(do="step", seconds=2)
        self.assertTrue(self.game.send(do="screenshot", file=shot("bots_lobby.png"))["ok"])
        self.game.send(do="place", position=[0, 0.35, 22])
        self.game.send(do="step", seconds=1)
        self.assertTrue(self.game.send(do="screenshot", file=shot("bots_stage.png"))["ok"])


if __name__ == "__main__":
    unittest.main()
