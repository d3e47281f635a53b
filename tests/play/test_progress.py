"""Progress earned in the first world is there on the next start, after a normal quit and after a kill."""
import json
import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"


def errors(answers):
    return [line["text"] for a in answers for line in a["log"] if line["level"] == "error"]


class ProgressTest(unittest.TestCase):
    def tearDown(self):
        for game in getattr(self, "games", []):
            if game.proc.poll() is None:
                game.proc.kill()
                game.proc.wait(timeout=30)

    def start(self, data_dir=None):
        game = Game(BINARY, data_dir=data_dir)
        self.games = getattr(self, "games", []) + [game]
        seen = game.step_until(lambda a: game.send(do="state")["world"] == "world_01", seconds=15)
        self.assertEqual(errors(seen), [])
        return game

    def speed(self, game):
        """The level as the running game has it, and the speed section of the stored save."""
        found = game.send(do="find", type="SpeedSystem")["found"]
        self.assertEqual(len(found), 1)
        stored = json.loads(game.send(do="state")["prefs"][KEY])["speed"]
        return found[0]["fields"]["level"], stored

    def earn(self, game):
        """Runs over the keys for a while, then takes a few gains by the speed system's own action,
        enough for two levels; returns what the game then holds once the player has stopped."""
        game.send(do="key", key="W", down=True)
        run = [game.send(do="step", seconds=0.1) for _ in range(20)]
        game.send(do="key", key="W", down=False)
        path = game.send(do="find", type="SpeedSystem")["found"][0]["path"]
        for _ in range(25):  # ten points each
            self.assertTrue(game.send(do="action", path=path, type="SpeedSystem", name="DebugAddSpeedPoint")["ok"])
        run.append(game.send(do="step", seconds=1))  # at rest: no gain after this
        self.assertEqual(errors(run), [])
        level, stored = self.speed(game)
        self.assertGreaterEqual(level, 3)
        self.assertEqual(stored["level"], level)
        self.assertGreater(float(stored["currentSpeed"].split("|")[0]), 0, stored)
        return level, stored

    def test_a_quit_and_a_restart_keep_the_level_and_the_points(self):
        first = self.start()
        earned = self.earn(first)
        self.assertTrue(first.send(do="quit")["ok"])
        self.assertEqual(first.close(), 0)

        second = self.start(first.data_dir)
        self.assertEqual(self.speed(second), earned)
        self.assertEqual(second.close(), 0)

    def test_a_kill_after_a_gain_was_saved_keeps_it(self):
        first = self.start()
        earned = self.earn(first)  # the last gain was written a second ago
        first.proc.send_signal(signal.SIGKILL)
        self.assertEqual(first.proc.wait(timeout=30), -signal.SIGKILL)

        second = self.start(first.data_dir)  # the killed game's hold on the folder went with it
        self.assertEqual(self.speed(second), earned)
        self.assertEqual(second.close(), 0)


if __name__ == "__main__":
    unittest.main()
