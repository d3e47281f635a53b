"""The key sound and skin shops, played by touches: preview, unlock with ads, equip, and all of it after a restart
and in another world."""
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
ROOT = "[JV Extension] GUIController/"
HUD = ROOT + "HUDGUI"
SERVICES = {"ads": {"rewarded": {"seconds": 0.5}, "loadSeconds": 0.1}}


def start(*args, data_dir=None, world="world_01"):
    game = Game(BINARY, *args, data_dir=data_dir, services=SERVICES if data_dir is None else None)

    noticed = []

    def in_control(_):
        state = game.send(do="state")
        if "AudioNotifyGUI" in state["screens"]:  # the run's one sound notice, over the HUD: Ok once
            if not noticed:
                noticed.append(game.send(do="tap", path=ROOT + "AudioNotifyGUI/Panel/Ok"))
            return False
        return state["world"] == world and state["ad"] is None and state["screens"] == ["HUDGUI"]

    game.step_until(in_control, seconds=20)
    game.send(do="step", seconds=1)  # the rewarded ad loads
    return game


def shop_section(game):
    return json.loads(game.send(do="state")["prefs"][KEY])["shop"]


def elements(game, screen):
    return {e["path"][len(ROOT + screen) + 1:]: e for e in game.send(do="ui")["elements"]
            if e["path"].startswith(ROOT + screen + "/")}


class ShopsTest(unittest.TestCase):
    def tap(self, game, path):
        answer = game.send(do="tap", path=path)
        self.assertTrue(answer["ok"], answer.get("error"))
        return answer

    def watch_ad(self, game, action):
        """Taps the action button and sits through the rewarded ad; returns every answer meanwhile."""
        seen = [self.tap(game, action)]
        self.assertIn({"call": "show", "format": "rewarded", "placement": seen[0]["ads"][-1]["placement"]},
                      seen[0]["ads"])
        seen += game.step_until(lambda a: game.send(do="state")["ad"] is None, seconds=5)
        seen.append(game.send(do="step", seconds=0.6))  # the lock shakes off
        return seen

    def test_a_sound_and_a_skin_are_previewed_unlocked_with_ads_equipped_and_kept_after_a_restart(self):
        game = start()
        opened = self.tap(game, HUD + "/Shops/Sound")
        self.assertIn("SoundGUI", game.send(do="state")["screens"])
        shown = opened["ads"] + game.send(do="step", seconds=0.5)["ads"]  # the panel grows out of its button
        self.assertIn("mrec", [c["format"] for c in shown if c["call"] == "show"])
        # The HUD behind the shop takes no taps.
        self.assertFalse(game.send(do="tap", path=HUD + "/Shops/Skin")["ok"])

        cards = elements(game, "SoundGUI")
        self.assertEqual(cards["Panel/Grid/SoundItem_click"]["text"], "Click ✔")  # the free one, worn
        self.assertEqual(cards["Panel/Side/Action"]["text"].split()[0], "Equipped")

        # A tap previews the sound: it clicks again and again for a few seconds.
        self.tap(game, ROOT + "SoundGUI/Panel/Grid/SoundItem_thock")
        preview = [game.send(do="step", seconds=0.5) for _ in range(4)]
        plays = [s["clip"] for a in preview for s in a["sounds"] if s["clip"] == "key_thock"]
        self.assertGreaterEqual(len(plays), 3, "the preview repeats")
        cards = elements(game, "SoundGUI")
        self.assertEqual(cards["Panel/Side/Name"]["text"], "Thock")
        self.assertEqual(cards["Panel/Side/Action"]["text"], "Get ▶ AD")

        seen = self.watch_ad(game, ROOT + "SoundGUI/Panel/Side/Action")
        unlocked = [e["params"] for a in seen for e in a["analytics"] if e["name"] == "unlock_sound"]
        self.assertEqual(unlocked, [{"sound_id": "thock"}])
        shop = shop_section(game)
        self.assertEqual(shop["equippedSoundId"], "thock")
        self.assertIn({"key": "sound:thock", "watchedAds": 1}, shop["adProgress"])
        self.assertEqual(elements(game, "SoundGUI")["Panel/Grid/SoundItem_thock"]["text"], "Thock ✔")
        self.tap(game, ROOT + "SoundGUI/Panel/Close")
        game.send(do="step", seconds=0.5)
        self.assertNotIn("SoundGUI", game.send(do="state")["screens"])
        # The runner's feet now click with the new sound.
        game.send(do="key", key="W", down=True)
        clicks = {s["clip"] for _ in range(4) for s in game.send(do="step", seconds=0.25)["sounds"]}
        game.send(do="key", key="W", down=False)
        self.assertIn("key_thock", clicks)
        self.assertNotIn("key_click", clicks)

        # The skin shop: pick a locked skin, watch its ad, and the runner wears it.
        opened = self.tap(game, HUD + "/Shops/Skin")
        shown = opened["ads"] + game.send(do="step", seconds=0.5)["ads"]  # the panel grows out of its button
        self.assertIn("mrec", [c["format"] for c in shown if c["call"] == "show"])
        self.tap(game, ROOT + "SkinGUI/Panel/Grid/SkinItem_skin_ocean")
        self.assertEqual(elements(game, "SkinGUI")["Panel/Side/Name"]["text"], "Diver")
        seen = self.watch_ad(game, ROOT + "SkinGUI/Panel/Side/Action")
        owned = [e["params"] for a in seen for e in a["analytics"] if e["name"] == "own_skin"]
        self.assertEqual(owned, [{"skin_id": "skin_ocean"}])
        shop = shop_section(game)
        self.assertEqual(shop["equippedSkinId"], "skin_ocean")
        self.assertIn({"key": "skin:skin_ocean", "watchedAds": 1}, shop["adProgress"])
        skins = game.send(do="find", type="PlayerSkinController")["found"][0]["fields"]
        self.assertEqual(skins["currentSkin"], "Skin02")
        self.assertEqual(elements(game, "SkinGUI")["Panel/Side/Action"]["text"], "Equipped")
        self.assertTrue(game.send(do="quit")["ok"])
        self.assertEqual(game.close(), 0)

        again = start(data_dir=game.data_dir)
        skins = again.send(do="find", type="PlayerSkinController")["found"][0]["fields"]
        self.assertEqual(skins["currentSkin"], "Skin02")
        self.tap(again, HUD + "/Shops/Sound")
        again.send(do="step", seconds=0.5)
        cards = elements(again, "SoundGUI")
        self.assertEqual(cards["Panel/Grid/SoundItem_thock"]["text"], "Thock ✔")
        self.assertEqual(cards["Panel/Grid/SoundItem_click"]["text"], "Click")  # owned, no longer worn
        self.assertEqual(cards["Panel/Side/Action"]["text"], "Equipped")
        self.assertEqual(again.close(), 0)

        # The next start enters the second world: the skin is worn there and the sound still equipped.
        db = sqlite3.connect(os.path.join(game.data_dir, "prefs.db"))
        save = json.loads(db.execute("SELECT value FROM prefs WHERE key = ?", (KEY,)).fetchone()[0])
        save["app"]["lastWorldScene"] = "world_02"
        db.execute("UPDATE prefs SET value = ? WHERE key = ?", (json.dumps(save), KEY))
        db.commit()
        db.close()
        elsewhere = start(data_dir=game.data_dir, world="world_02")
        skins = elsewhere.send(do="find", type="PlayerSkinController")["found"][0]["fields"]
        self.assertEqual(skins["currentSkin"], "Skin02")
        self.tap(elsewhere, HUD + "/Shops/Sound")
        elsewhere.send(do="step", seconds=0.5)
        self.assertEqual(elements(elsewhere, "SoundGUI")["Panel/Grid/SoundItem_thock"]["text"], "Thock ✔")
        self.assertEqual(elsewhere.close(), 0)

    def test_the_shops_stay_clear_of_the_ads_on_every_screen_shape(self):
        shots = os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir())
        for width, height in ((1024, 768), (1280, 720), (2400, 1080)):
            game = start("--size", "%dx%d" % (width, height))
            # The medium rectangle: 300 x 250 points at the bottom centre, points scaled to fit 1280 x 720.
            ppp = min(width / 1280, height / 720)
            mrec = ((width - 300 * ppp) / 2, height - 250 * ppp, 300 * ppp, 250 * ppp)
            for screen, button in (("SoundGUI", "Sound"), ("SkinGUI", "Skin")):
                self.tap(game, HUD + "/Shops/" + button)
                game.send(do="step", seconds=0.6)
                game.send(do="screenshot", file=os.path.join(shots, "shop_%s_%dx%d.png" % (screen, width, height)))
                found = elements(game, screen)
                self.assertIn("Panel/Side/Action", found)
                for path, e in found.items():
                    x, y, w, h = e["rect"]
                    where = "%s at %dx%d" % (path, width, height)
                    self.assertTrue(x >= 0 and y >= 0 and x + w <= width and y + h <= height, where + " is cut off")
                    self.assertFalse(x < mrec[0] + mrec[2] and mrec[0] < x + w and y < mrec[1] + mrec[3]
                                     and mrec[1] < y + h, where + " lies under the medium rectangle")
                    if e["kind"] == "button":
                        self.assertTrue(e["reachable"], where)
                        self.assertGreaterEqual(min(w, h) / (height / 720), 56, where + " is too small")
                self.tap(game, ROOT + screen + "/Panel/Close")
                game.send(do="step", seconds=0.5)
            self.assertEqual(game.close(), 0)


if __name__ == "__main__":
    unittest.main()
