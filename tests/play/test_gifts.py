"""The free gift popup reached in play: a trip home chosen on the teleport screen opens it, a Get button
claims a skin and the popup closes behind its interstitial; the next offer reaches the rate prompt; the gift is
worn after a restart. The popup and the rate prompt after it are also looked at in three window sizes."""
import json
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402
from test_ui import layout_faults  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
SHOTS = os.environ.get("CLACKRUN_SHOTS")  # a folder to keep the screenshots in, when set


def errors(answers):
    return [line["text"] for a in answers for line in a["log"] if line["level"] == "error"]


def played_for_a_while(gifts_seen=0):
    """A data folder whose player has played long enough for gifts, and has seen some offers already."""
    folder = tempfile.mkdtemp(prefix="clackrun-gifts-")
    with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        db.execute("INSERT INTO prefs VALUES('play_time', 1000.0)")
        if gifts_seen:
            db.execute("INSERT INTO prefs VALUES('open_gift_count', ?)", (gifts_seen,))
    return folder


class GiftTest(unittest.TestCase):
    def tearDown(self):
        for game in getattr(self, "games", []):
            if game.proc.poll() is None:
                game.proc.kill()
                game.proc.wait(timeout=30)

    def start(self, data_dir, *args):
        game = Game(BINARY, *args, data_dir=data_dir)
        self.games = getattr(self, "games", []) + [game]
        seen = game.step_until(lambda a: game.send(do="state")["world"] == "world_01", seconds=15)
        # The run's sound notice comes first.
        seen += game.step_until(lambda a: self.button(game, "/AudioNotifyGUI/Panel/Ok") is not None, seconds=15)
        self.tap(game, "/AudioNotifyGUI/Panel/Ok")
        seen += game.step_until(lambda a: self.button(game, "/TeleportButton") is not None, seconds=5)
        self.assertEqual(errors(seen), [])
        return game

    @staticmethod
    def button(game, suffix):
        for element in game.send(do="ui")["elements"]:
            if element["kind"] == "button" and element["path"].endswith(suffix) and element.get("reachable"):
                return element["path"]
        return None

    @staticmethod
    def screens(game):
        return game.send(do="state")["screens"]

    def tap(self, game, suffix):
        path = self.button(game, suffix)
        self.assertIsNotNone(path, suffix)
        answer = game.send(do="tap", path=path)
        self.assertTrue(answer["ok"], answer)
        return answer

    def open_gift(self, game):
        """Waits out the interstitial pacing, then takes the teleport screen's trip to the lobby's entry."""
        game.send(do="step", seconds=65)
        self.tap(game, "/TeleportButton")
        game.send(do="step", seconds=1)
        self.tap(game, "/Stage0/WinsButton")
        seen = game.step_until(lambda a: "InterstitialGUI" in self.screens(game), seconds=10)
        seen.append(game.send(do="step", seconds=0.5))  # the popup grows in on real time
        self.assertEqual(errors(seen), [])

    def skin(self, game):
        found = game.send(do="find", type="PlayerSkinController")["found"]
        return found[0]["fields"]["equippedSkinId"] if found else None

    def test_a_claimed_gift_closes_behind_its_interstitial_reaches_the_rate_prompt_and_stays(self):
        folder = played_for_a_while()
        game = self.start(folder)
        self.open_gift(game)
        state = game.send(do="state")
        self.assertIsNone(state["ad"])
        self.assertEqual(game.send(do="step", seconds=1)["gameTime"], state["gameTime"], "the popup pauses the game")

        answer = self.tap(game, "/BTN_Get")
        seen = [answer] + game.step_until(lambda a: game.send(do="state")["ad"] == "interstitial", seconds=3)
        self.assertIn({"call": "show", "format": "interstitial", "placement": "close_gift"},
                      [c for a in seen for c in a["ads"]])
        game.step_until(lambda a: "InterstitialGUI" not in self.screens(game), seconds=10)
        gifted = self.skin(game)
        self.assertNotEqual(gifted, "skin_runner")
        stored = json.loads(game.send(do="state")["prefs"][KEY])["shop"]
        self.assertEqual(stored["equippedSkinId"], gifted)
        self.assertIn(gifted, stored["ownedSkinIds"])

        # The second offer (sounds now) also counts the second passed check: the rate prompt follows it.
        self.open_gift(game)
        self.assertNotIn("RateGUI", self.screens(game))
        self.tap(game, "/InterstitialGUI/Panel/Close")
        game.step_until(lambda a: "InterstitialGUI" not in self.screens(game), seconds=10)
        self.assertIn("RateGUI", self.screens(game))
        self.assertEqual(game.send(do="state")["prefs"]["rate_count"], 1)
        if SHOTS:
            game.send(do="step", seconds=0.5)
            game.send(do="screenshot", file=os.path.join(SHOTS, "rate.png"))
        self.assertTrue(game.send(do="quit")["ok"])
        self.assertEqual(game.close(), 0)

        again = self.start(folder)
        self.assertEqual(self.skin(again), gifted)
        self.assertEqual(again.close(), 0)

    def test_the_popup_fits_every_screen(self):
        for size in ("1024x768", "1280x720", "2400x1080"):
            with self.subTest(size=size):
                # One offer seen before, so the rate prompt follows this one and is looked at too.
                game = self.start(played_for_a_while(gifts_seen=1), "--size", size)
                self.open_gift(game)
                width, height = (int(v) for v in size.split("x"))
                cards = [e for e in game.send(do="ui")["elements"] if "/FreeGiftItem_" in e["path"]
                         and e["path"].endswith("/BTN_Get")]
                self.assertEqual(len(cards), 3)
                for card in cards:
                    x, y, w, h = card["rect"]
                    self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, (size, card))
                    self.assertTrue(card["reachable"], (size, card))
                    self.assertGreaterEqual(h, 56 * height / 720 - 1)
                # Above the medium rectangle at the bottom centre: 250 of 720 design points, with a margin.
                lowest = max(e["rect"][1] + e["rect"][3] for e in game.send(do="ui")["elements"]
                             if "/InterstitialGUI/" in e["path"])
                self.assertLess(lowest, height - 250 * height / 720, size)
                # Nothing of the popup overlaps, leaves the window or lies under an ad view.
                answer = game.send(do="ui")
                views = game.send(do="state")["adViews"]
                self.assertEqual(layout_faults(answer, views, "[JV Extension] GUIController/InterstitialGUI/",
                                               width, height), [], size)
                shot = os.path.join(SHOTS or tempfile.mkdtemp(), "gift_%s.png" % size)
                self.assertTrue(game.send(do="screenshot", file=shot)["ok"])
                self.tap(game, "/InterstitialGUI/Panel/Close")
                game.step_until(lambda a: "RateGUI" in self.screens(game), seconds=10)
                game.send(do="step", seconds=0.8)  # it grows in
                answer = game.send(do="ui")
                views = game.send(do="state")["adViews"]
                self.assertEqual(layout_faults(answer, views, "[JV Extension] GUIController/RateGUI/", width, height),
                                 [], size)
                if SHOTS:
                    game.send(do="screenshot", file=os.path.join(SHOTS, "rate_%s.png" % size))
                self.assertEqual(game.close(), 0)


if __name__ == "__main__":
    unittest.main()
