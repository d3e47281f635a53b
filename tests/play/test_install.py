"""The installed game: it runs from its own prefix, moved and far from the source tree, and a desktop can list it."""
import configparser
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BUILD = os.path.dirname(os.path.dirname(os.environ["CLACKRUN_PLAYTEST"]))
FONTS = ("CherryBomb-Regular.otf", "Quicksand-Bold.ttf", "NotoColorEmoji.ttf")


def mapped_files(pid):
    """The files the process has mapped, as the font loader reads its fonts."""
    with open(f"/proc/{pid}/maps") as f:
        return {line.split(None, 5)[5].strip() for line in f if len(line.split(None, 5)) == 6}


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="clackrun-install-")
        first = os.path.join(cls.root, "first")
        subprocess.run(["cmake", "--install", BUILD, "--prefix", first], check=True, stdout=subprocess.DEVNULL)
        # Moved after installing: nothing may point back at where it was put, nor at the source tree.
        cls.prefix = os.path.join(cls.root, "moved")
        os.rename(first, cls.prefix)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def test_the_installed_playtest_loads_its_own_content_and_fonts_and_steps_a_world(self):
        os.chdir(self.root)
        data = tempfile.mkdtemp(dir=self.root)
        game = Game(os.path.join(self.prefix, "bin", "clackrun-playtest"), data_dir=data)
        self.addCleanup(game.close)
        game.step_until(lambda a: any(l["text"] == "World Loaded" for l in a["log"]), seconds=10)
        self.assertEqual(game.send(do="state")["world"], "world_01")
        self.assertTrue(game.send(do="step", seconds=2)["ok"])
        # The interface is laid out with the shipped fonts, which stay mapped while the game runs.
        self.assertTrue(game.send(do="ui")["elements"])
        fonts = [f for f in mapped_files(game.proc.pid) if os.path.basename(f) in FONTS]
        self.assertEqual({os.path.basename(f) for f in fonts}, set(FONTS))
        for font in fonts:
            self.assertEqual(os.path.dirname(font), os.path.join(self.prefix, "share", "clackrun", "fonts"))
        self.assertEqual(game.close(), 0)
        with open(os.path.join(data, "game.log")) as f:
            log = f.read().splitlines()
        self.assertEqual([l for l in log if l.startswith("error")], [])
        content = os.path.join(self.prefix, "share", "clackrun", "content")
        self.assertEqual(len([l for l in log if f"Started 'Boot' with content from {content} and" in l]), 1)

    def test_every_font_ships_with_its_licence(self):
        folder = os.path.join(self.prefix, "share", "clackrun", "fonts")
        for font in FONTS:
            self.assertTrue(os.path.isfile(os.path.join(folder, font)), font)
            with open(os.path.join(folder, os.path.splitext(font)[0] + ".licence")) as f:
                text = f.read()
            self.assertRegex(text, r"\nLicense: +(OFL-1\.1|Apache-2\.0)\n", font)
            self.assertRegex(text, r"Open Font License|Apache License", font)  # the text, not only its name

    def test_the_desktop_entry_starts_an_installed_program_and_names_an_installed_icon(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(os.path.join(self.prefix, "share", "applications", "clackrun.desktop"))
        fields = entry["Desktop Entry"]
        self.assertEqual(fields["Type"], "Application")
        self.assertIn("Game;", fields["Categories"])
        program = fields["Exec"].split()[0]
        self.assertTrue(os.access(os.path.join(self.prefix, "bin", program), os.X_OK), program)
        icon = os.path.join(self.prefix, "share", "icons", "hicolor", "256x256", "apps", fields["Icon"] + ".png")
        with open(icon, "rb") as f:
            head = f.read(26)
        self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
        width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
        self.assertEqual((width, height, depth, colour), (256, 256, 8, 6))  # RGBA, as a theme's icon wants


if __name__ == "__main__":
    unittest.main()
