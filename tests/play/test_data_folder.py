"""A data folder in trouble: a second game on it, a garbage prefs.db, a folder that cannot be written, a full disk.
Each gets a clear message; play goes on where it can, and the earlier save survives."""
import json
import os
import resource
import signal
import sqlite3
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
NOBODY = 65534


def stored(data_dir):
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    try:
        return json.loads(db.execute("SELECT value FROM prefs WHERE key = ?", (KEY,)).fetchone()[0])
    finally:
        db.close()


class DataFolderTest(unittest.TestCase):
    def setUp(self):
        self.games = []

    def tearDown(self):
        for game in self.games:
            if game.proc.poll() is None:
                game.proc.kill()
                game.proc.wait(timeout=30)

    def start(self, data_dir=None, **popen):
        game = Game(BINARY, data_dir=data_dir, **popen)
        self.games.append(game)
        game.step_until(lambda a: game.send(do="state")["world"] == "world_01", seconds=20)
        return game

    def earlier_save(self, level):
        """A folder holding a save at the given speed level, from a game that quit normally."""
        game = self.start()
        speed = game.send(do="find", type="SpeedSystem")["found"][0]["path"]
        game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=level)
        game.send(do="step", seconds=0.5)
        self.assertTrue(game.send(do="quit")["ok"])
        self.assertEqual(game.close(), 0)
        self.assertEqual(stored(game.data_dir)["speed"]["level"], level)
        return game.data_dir

    def notice(self, game):
        """The HUD's word that progress is not being saved, or None while it is hidden."""
        return next((e["text"] for e in game.send(do="ui")["elements"] if "/SaveTrouble/" in e["path"]), None)

    def level(self, game):
        return game.send(do="find", type="SpeedSystem")["found"][0]["fields"]["level"]

    def test_a_second_game_on_the_folder_is_refused_and_the_first_plays_on(self):
        first = self.start()
        second = subprocess.run([BINARY, "--data-dir", first.data_dir], input="", capture_output=True, text=True,
                                timeout=60)
        self.assertNotEqual(second.returncode, 0)
        self.assertIn("another game is already running", second.stderr)
        self.assertEqual(len(second.stderr.strip().splitlines()), 1, second.stderr)
        self.assertTrue(first.send(do="step", seconds=1)["ok"])
        self.assertEqual(first.close(), 0)

    def test_a_garbage_store_is_set_aside_and_a_fresh_game_starts(self):
        data_dir = self.earlier_save(4)
        with open(os.path.join(data_dir, "prefs.db"), "r+b") as f:
            f.write(b"garbage!" * 64)  # over the header
        game = self.start(data_dir)
        self.assertEqual(self.level(game), 1)
        game.send(do="step", seconds=3)
        self.assertIsNone(self.notice(game))  # the fresh store writes
        self.assertEqual(game.close(), 0)
        self.assertIn("damaged", game.proc.stderr.read())
        with open(os.path.join(data_dir, "game.log")) as log:
            self.assertIn("damaged", log.read())
        self.assertTrue(os.path.exists(os.path.join(data_dir, "prefs.db.damaged")))
        self.assertEqual(stored(data_dir)["speed"]["level"], 1)

    def test_a_folder_that_cannot_be_written_still_plays_the_earlier_save_and_keeps_it(self):
        data_dir = self.earlier_save(5)
        for name in os.listdir(data_dir):
            os.chmod(os.path.join(data_dir, name), 0o644)
        os.chmod(data_dir, 0o555)
        try:
            as_other = {"user": NOBODY, "group": NOBODY} if os.geteuid() == 0 else {}
            game = self.start(data_dir, **as_other)
            self.assertEqual(self.level(game), 5)
            game.step_until(lambda _: self.notice(game), seconds=10)
            self.assertIn("can't be saved", self.notice(game))
            speed = game.send(do="find", type="SpeedSystem")["found"][0]["path"]
            game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=6)
            self.assertEqual(game.send(do="step", seconds=3)["ok"], True)
            self.assertEqual(self.level(game), 6)  # play goes on in memory
            self.assertTrue(game.send(do="quit")["ok"])
            self.assertEqual(game.close(), 0)
            self.assertIn("cannot be written", game.proc.stderr.read())
        finally:
            os.chmod(data_dir, 0o755)
        self.assertEqual(stored(data_dir)["speed"]["level"], 5)

    def test_a_full_disk_keeps_the_earlier_save_and_play_goes_on(self):
        data_dir = self.earlier_save(3)

        def full_disk():  # no file of the game's may grow
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1, resource.RLIM_INFINITY))

        game = self.start(data_dir, preexec_fn=full_disk)
        self.assertEqual(self.level(game), 3)
        speed = game.send(do="find", type="SpeedSystem")["found"][0]["path"]
        game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=7)
        for _ in range(6):
            game.send(do="step", seconds=1)
        self.assertEqual(self.level(game), 7)
        self.assertIn("can't be saved", self.notice(game) or "")
        game.proc.send_signal(signal.SIGKILL)
        game.proc.wait(timeout=30)
        stderr = game.proc.stderr.read()
        problems = [line for line in stderr.splitlines() if line.startswith("Preferences:")]
        self.assertEqual(len(problems), 1, stderr)  # told once, not at every retry
        self.assertEqual(stored(data_dir)["speed"]["level"], 3)


if __name__ == "__main__":
    unittest.main()
