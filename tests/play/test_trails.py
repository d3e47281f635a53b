"""Trails played by touches: one bought with an ad and one with Wins from the HUD's trail shop, each worn behind the
runner with its factor in the gain; both are kept after a restart and in another world. The shop is looked at in
three screen shapes: nothing lies under the ads or off the screen."""
import json
import os
import sqlite3
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
GUI = "[JV Extension] GUIController/"
SHOP = GUI + "TrailsGUI/Panel"
CARDS = SHOP + "/List/Viewport/Content/"
BUILD = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "build.json")


class TrailTest(unittest.TestCase):
    def setUp(self):
        self.game = None

    def tearDown(self):
        if self.game:
            self.game.close()

    def start(self, *args, data_dir=None):
        if self.game:
            self.assertEqual(self.game.close(), 0)
        self.game = Game(BINARY, *args, data_dir=data_dir)

        def in_control(_):
            state = self.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:  # the run's one sound notice, over the HUD
                self.game.send(do="step", seconds=0.5)  # let it finish coming in
                self.game.send(do="tap", path=GUI + "AudioNotifyGUI/Panel/Ok")
                self.game.send(do="step", seconds=1)
                return False
            return (state["world"] is not None and state["ad"] is None and "HUDGUI" in state["screens"]
                    and "LoadingGUI" not in state["screens"])
        self.game.step_until(in_control, seconds=40)
        self.game.send(do="step", seconds=1)

    def elements(self):
        return {e["path"]: e for e in self.game.send(do="ui")["elements"]}

    def tap(self, path):
        answer = self.game.send(do="tap", path=path)
        self.assertTrue(answer["ok"], answer.get("error"))
        return answer

    def open_shop(self):
        self.tap(GUI + "HUDGUI/Shops/Trails")
        self.game.send(do="step", seconds=1)
        self.assertIn("TrailsGUI", self.game.send(do="state")["screens"])

    def close_shop(self):
        self.tap(SHOP + "/Close")
        self.game.step_until(lambda _: "TrailsGUI" not in self.game.send(do="state")["screens"], seconds=5)

    def card(self, name):
        """The card whose name label reads name: its path and its labels and buttons by child name."""
        found = self.elements()
        for path, e in found.items():
            if path.startswith(CARDS) and path.endswith("/Name") and e["text"] == name:
                root = path[: -len("/Name")]
                return root, {p[len(root) + 1:]: v for p, v in found.items() if p.startswith(root + "/")}
        self.fail("no card " + name)

    def saved(self):
        return json.loads(self.game.send(do="state")["prefs"][KEY])["trails"]

    def trail_fx(self):
        found = self.game.send(do="find", type="TrailVfxController")["found"]
        return [f for f in found if f["path"].startswith("Player/")]

    def test_an_ad_and_wins_buy_trails_that_are_worn_kept_and_followed_into_another_world(self):
        self.start()
        self.open_shop()
        _, breeze = self.card("Breeze")
        self.assertEqual(breeze["MainButton"]["text"], "Equipped")
        self.assertNotIn("WinsButton", breeze)

        # One rewarded ad pays Bubblegum's single credit: it is owned and worn at once.
        root, bubblegum = self.card("Bubblegum")
        self.assertIn("0/1", bubblegum["AdsButton"]["text"])
        ads = self.tap(root + "/AdsButton")["ads"]
        self.assertIn({"call": "show", "format": "rewarded", "placement": "get_trail_shop_lv1"}, ads)
        self.game.step_until(lambda _: self.game.send(do="state")["ad"] is None, seconds=10)
        self.game.send(do="step", seconds=0.5)
        _, bubblegum = self.card("Bubblegum")
        self.assertEqual(bubblegum["MainButton"]["text"], "Equipped")
        self.assertEqual(self.saved()["equippedTrailId"], "trail_02")
        self.assertIn("x1.2", self.elements()[GUI + "HUDGUI/Multipliers/Trail/Value"]["text"])
        self.close_shop()

        # Wins buy Stardust; the shop opens on the worn card, so the next one is in view.
        for _ in range(20):
            self.game.send(do="action", path="Services/WinsSystem", type="WinsSystem", name="DebugAddWins")
        self.open_shop()
        root, stardust = self.card("Stardust")
        self.assertTrue(stardust["WinsButton"]["reachable"], stardust["WinsButton"])
        self.assertIn("15", stardust["WinsButton"]["text"])
        self.tap(root + "/WinsButton")
        self.game.send(do="step", seconds=0.3)
        _, stardust = self.card("Stardust")
        self.assertEqual(stardust["MainButton"]["text"], "Equipped")
        self.assertEqual(json.loads(self.game.send(do="state")["prefs"][KEY])["economy"]["wins"], "5|0")
        self.close_shop()

        # Worn: its effect rides the player's anchor, and its factor multiplies the gain.
        multipliers = self.game.send(do="find", type="MultiplierSystem")["found"][0]["fields"]
        self.assertAlmostEqual(multipliers["totalMultiplier"], 1.5)
        self.assertIn("x1.5", self.elements()[GUI + "HUDGUI/Multipliers/Trail/Value"]["text"])
        fx = self.trail_fx()
        self.assertEqual(len(fx), 1)
        self.assertIn("TrailStardust", fx[0]["path"])
        self.game.send(do="key", key="W", down=True)
        self.game.send(do="step", seconds=1.5)
        runner = self.game.send(do="state")["player"]["position"]
        sprites = [s for s in self.game.send(do="find", type="SpriteRenderer")["found"]
                   if s["path"].startswith("TrailParticles/") and s["active"]]
        self.assertGreaterEqual(len(sprites), 3, "stars and sparks are left along the path")
        self.game.send(do="screenshot", file=os.path.join(self.game.data_dir, "trail.png"))
        self.game.send(do="key", key="W", down=False)
        self.assertTrue(all(s["position"] != runner for s in sprites))

        # A new start keeps both, worn and paid for, in the world it enters.
        data_dir = self.game.data_dir
        self.start(data_dir=data_dir)
        self.assertEqual(self.saved()["equippedTrailId"], "trail_03")
        self.assertIn("trail_02", self.saved()["ownedTrailIds"])
        self.assertEqual(len(self.trail_fx()), 1)
        multipliers = self.game.send(do="find", type="MultiplierSystem")["found"][0]["fields"]
        self.assertAlmostEqual(multipliers["totalMultiplier"], 1.5)

        # Another world, where the build has one: the next start enters it with the trail still worn.
        with open(BUILD) as f:
            worlds = [s for s in json.load(f)["scenes"] if s.startswith("world_") and s != "world_01"]
        if not worlds:
            return
        self.assertEqual(self.game.close(), 0)
        self.game = None
        db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
        save = json.loads(db.execute("SELECT value FROM prefs WHERE key = ?", (KEY,)).fetchone()[0])
        save["app"]["lastWorldScene"] = worlds[0]
        db.execute("UPDATE prefs SET value = ? WHERE key = ?", (json.dumps(save), KEY))
        db.commit()
        db.close()
        self.start(data_dir=data_dir)
        self.assertEqual(self.game.send(do="state")["world"], worlds[0])
        self.assertEqual(len(self.trail_fx()), 1)
        self.assertIn("TrailStardust", self.trail_fx()[0]["path"])

    def test_the_shop_stays_clear_of_the_ads_and_the_screen_in_three_shapes(self):
        for size in ("1024x768", "1280x720", "2400x1080"):
            width, height = (int(v) for v in size.split("x"))
            self.start("--size", size)
            self.open_shop()
            found = self.elements()
            mrec = next(e["rect"] for e in found.values() if "medium rectangle" in e["text"])
            shop = [e for p, e in found.items() if p.startswith(SHOP)]
            self.assertGreater(len(shop), 10)
            for e in shop:
                x, y, w, h = e["rect"]
                if e["kind"] == "button" and e.get("reachable"):
                    self.assertGreaterEqual(min(w, h), 56, e["path"])
                    self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, (size, e["path"]))
                    mx, my, mw, mh = mrec
                    self.assertFalse(x < mx + mw and mx < x + w and y < my + mh and my < y + h,
                                     (size, e["path"], "under the medium rectangle"))
            self.game.send(do="screenshot", file=os.path.join(self.game.data_dir, "shop_%s.png" % size))


if __name__ == "__main__":
    unittest.main()
