"""The settings popup played by touches: each slider and the vibration toggle change what the player hears and feels,
and a new start keeps them."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
GUI = "[JV Extension] GUIController/"
PANEL = GUI + "SettingsGUI/Panel/"


class SettingsTest(unittest.TestCase):
    def start(self, data_dir=None):
        game = Game(BINARY, data_dir=data_dir)
        self.addCleanup(game.close)
        game.dismiss_sound_notice()
        return game

    @staticmethod
    def rects(game):
        return {e["path"]: e["rect"] for e in game.send(do="ui")["elements"]}

    def open_settings(self, game):
        tapped = game.send(do="tap", path=GUI + "HUDGUI/Settings")
        self.assertTrue(tapped["ok"], tapped.get("error"))
        game.step_until(lambda a: "SettingsGUI" in game.send(do="state")["screens"], seconds=2)
        game.send(do="step", seconds=0.5)  # the panel grows out of its point

    def slide(self, game, row, share):
        """Drags the row's slider from its middle to share of its length; past either end it stops there."""
        x, y, w, h = self.rects(game)[PANEL + row + "/Label"]
        # The bar sits to the right of its label: 270 px wide, ending 16 px inside the 540 px row.
        scale = h / 60
        right = x + 470 * scale
        left = right - 270 * scale
        mid_y = y + h / 2
        game.send(do="touch", id=3, phase="down", x=(left + right) / 2, y=mid_y)
        game.send(do="step", frames=2)
        game.send(do="touch", id=3, phase="move", x=left + (right - left) * share, y=mid_y)
        game.send(do="step", frames=2)
        game.send(do="touch", id=3, phase="up", x=left + (right - left) * share, y=mid_y)
        game.send(do="step", frames=2)

    def key_volumes(self, game):
        game.send(do="key", key="W", down=True)
        run = [game.send(do="step", seconds=0.25) for _ in range(8)]
        game.send(do="key", key="W", down=False)
        return [s["volume"] for a in run for s in a["sounds"]]

    def test_each_control_changes_what_is_heard_and_felt_and_is_kept(self):
        game = self.start()
        loud = self.key_volumes(game)
        self.assertTrue(loud, "no key clicked")
        self.open_settings(game)
        self.slide(game, "Sound", -0.5)
        self.slide(game, "Music", -0.5)
        self.slide(game, "Sensitivity", 1.5)
        prefs = game.send(do="state")["prefs"]
        self.assertEqual(prefs["qzl_sound_volume"], 0)
        self.assertEqual(prefs["qzl_music_volume"], 0)
        self.assertEqual(prefs["qzl_keyboard_sound_enabled"], 0)
        self.assertGreater(prefs["qzl_sensitivity_setting"], 0.95)
        camera = game.send(do="find", type="TPSCameraTarget")["found"][0]["fields"]
        self.assertGreater(camera["rotateStrength"], camera["baseRotateStrength"])

        # Vibration off gives no pulse; on again gives one light pulse as a preview.
        toggled = game.send(do="tap", path=PANEL + "Vibration/Toggle")
        self.assertEqual(toggled["device"], [])
        toggled = game.send(do="tap", path=PANEL + "Vibration/Toggle")
        pulses = toggled["device"] + game.send(do="step", frames=2)["device"]
        self.assertEqual([d["call"] for d in pulses], ["vibrate"])

        self.assertTrue(game.send(do="tap", path=PANEL + "Close")["ok"])
        game.step_until(lambda a: "SettingsGUI" not in game.send(do="state")["screens"], seconds=3)
        quiet = self.key_volumes(game)
        self.assertTrue(all(v == 0 for v in quiet), quiet)
        data = game.data_dir
        self.assertTrue(game.send(do="quit")["ok"])
        game.close()

        again = self.start(data_dir=data)
        self.open_settings(again)
        self.assertEqual(again.send(do="state")["prefs"]["qzl_sound_volume"], 0)
        self.assertTrue(all(v == 0 for v in self.key_volumes(again)), "the keys are heard again after a restart")


if __name__ == "__main__":
    unittest.main()
