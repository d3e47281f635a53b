"""The game killed at random moments of gains, purchases and world loads: each time the save loads, what the game
showed before the kill is kept, and no purchase is half made. CLACKRUN_KILLS sets how many kills (20 by default)."""
import json
import os
import random
import signal
import sqlite3
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KILLS = int(os.environ.get("CLACKRUN_KILLS", "20"))
KEY = "QZL.Save.Primary"
GUI = "[JV Extension] GUIController/"
SHOP = GUI + "TrailsGUI/Panel"
CARDS = SHOP + "/List/Viewport/Content/"


def wins(document):
    mantissa, exponent = document["economy"]["wins"].split("|")
    return float(mantissa) * 10 ** int(exponent)


def progress(document):
    """What may never go back between two moments of a run with no rebirth."""
    return {"level": document["speed"]["highestLevel"], "trails": set(document["trails"]["ownedTrailIds"]),
            "worlds": {w["worldId"] for w in document["stage"]["worlds"]}}


def stored(data_dir):
    """The save document in the file, read as the next start would; None before the first write."""
    db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
    try:
        row = db.execute("SELECT value FROM prefs WHERE key = ?", (KEY,)).fetchone()
    finally:
        db.close()
    return json.loads(row[0]) if row else None


class KillTest(unittest.TestCase):
    def setUp(self):
        self.game = None

    def tearDown(self):
        if self.game and self.game.proc.poll() is None:
            self.game.proc.kill()
            self.game.proc.wait(timeout=30)

    def shown(self):
        """The save document as the game holds it after its last answer."""
        text = self.game.send(do="state")["prefs"].get(KEY)
        return json.loads(text) if text else None

    def in_control(self):
        def ready(_):
            state = self.game.send(do="state")
            if "AudioNotifyGUI" in state["screens"]:
                self.game.send(do="step", seconds=0.5)
                self.game.send(do="tap", path=GUI + "AudioNotifyGUI/Panel/Ok")
                return False
            return (state["world"] is not None and state["ad"] is None and "HUDGUI" in state["screens"]
                    and "LoadingGUI" not in state["screens"])
        self.game.step_until(ready, seconds=40)
        self.game.send(do="step", seconds=0.5)

    def kill_during(self, request, rng, most=0.05):
        """Sends the request and kills the game at a random moment before or while it is answered."""
        self.game.proc.stdin.write(json.dumps(request) + "\n")
        self.game.proc.stdin.flush()
        time.sleep(rng.uniform(0, most))
        self.kill()

    def kill(self):
        self.game.proc.send_signal(signal.SIGKILL)
        self.assertEqual(self.game.proc.wait(timeout=30), -signal.SIGKILL)
        for pipe in (self.game.proc.stdin, self.game.proc.stdout, self.game.proc.stderr):
            try:
                pipe.close()
            except BrokenPipeError:  # what the killed game never read
                pass

    def gain(self, rng):
        for _ in range(rng.randint(1, 8)):
            self.game.send(do="action", path="Services/WinsSystem", type="WinsSystem", name="DebugAddWins")
        speed = self.game.send(do="find", type="SpeedSystem")["found"][0]["path"]
        for _ in range(rng.randint(0, 3)):
            self.game.send(do="action", path=speed, type="SpeedSystem", name="DebugAddSpeedPoint")
        return {"do": "action", "path": "Services/WinsSystem", "type": "WinsSystem", "name": "DebugAddWins"}

    def purchase(self, rng):
        """Opens the trail shop on a card Wins can buy and returns the tap that buys it, or a plain step."""
        for _ in range(20):
            self.game.send(do="action", path="Services/WinsSystem", type="WinsSystem", name="DebugAddWins")
        self.game.send(do="tap", path=GUI + "HUDGUI/Shops/Trails")
        self.game.send(do="step", seconds=1)
        for e in self.game.send(do="ui")["elements"]:
            if e["path"].startswith(CARDS) and e["path"].endswith("/WinsButton") and e.get("reachable"):
                return {"do": "tap", "path": e["path"]}
        return {"do": "step", "seconds": rng.uniform(0.05, 0.5)}

    def world_load(self, rng):
        """Opens the second world's portal and walks the runner into it; returns the step that loads it."""
        speed = self.game.send(do="find", type="SpeedSystem")["found"][0]["path"]
        self.game.send(do="action", path=speed, type="SpeedSystem", name="SetLevel", argument=10)
        portals = [p for p in self.game.send(do="find", type="WorldPortal")["found"]
                   if p["fields"].get("isUnlocked")]
        if portals:
            x, _, z = rng.choice(portals)["position"]
            self.game.send(do="place", position=[x, 0.35, z - 4])
            self.game.send(do="key", key="W", down=True)
        return {"do": "step", "seconds": rng.uniform(0.5, 3)}

    def check(self, before, data_dir):
        """Returns True when the kill came after a purchase had been written whole."""
        after = stored(data_dir)
        self.assertIsNotNone(after, "the save is gone")
        then, now = progress(before), progress(after)
        self.assertGreaterEqual(now["level"], then["level"])
        self.assertLessEqual(then["trails"], now["trails"])
        self.assertLessEqual(then["worlds"], now["worlds"])
        # Wins only go down by a purchase, and a purchase brings its item.
        if wins(after) < wins(before):
            self.assertGreater(now["trails"], then["trails"], "Wins gone with no item")
        return now["trails"] > then["trails"]

    def test_kills_at_random_moments_lose_nothing_shown_and_leave_no_half_purchase(self):
        rng = random.Random(int(os.environ.get("CLACKRUN_KILL_SEED", "11")))
        data_dir = None
        before = None
        tally = {"start": 0, "gain": 0, "purchase": 0, "world": 0, "bought": 0, "world loads": 0}
        for kill in range(KILLS):
            with self.subTest(kill=kill):
                self.game = Game(BINARY, "--seed", str(kill), data_dir=data_dir)
                data_dir = self.game.data_dir
                moment = rng.choice(["start", "gain", "purchase", "world"]) if before else "start"
                tally[moment] += 1
                if moment == "start":
                    # Killed while the game starts and loads its world.
                    time.sleep(rng.uniform(0, 1.5))
                    self.kill()
                    if before is None:
                        self.game = Game(BINARY, data_dir=data_dir)
                        self.in_control()
                        self.game.send(do="step", seconds=2.5)
                        before = self.shown()
                        self.kill()
                else:
                    self.in_control()
                    loaded = self.shown()
                    self.assertEqual(progress(loaded), progress(stored(data_dir)))
                    request = {"gain": self.gain, "purchase": self.purchase, "world": self.world_load}[moment](rng)
                    before = self.shown()
                    # A walk into a portal takes longer to reach its load than a tap or a gain.
                    self.kill_during(request, rng, most=1.5 if moment == "world" else 0.05)
                tally["bought"] += self.check(before, data_dir)
                now = stored(data_dir)
                tally["world loads"] += now["app"]["lastWorldScene"] != before["app"]["lastWorldScene"]
                before = now
            if (kill + 1) % 100 == 0:
                print("after %d kills: %s" % (kill + 1, tally), file=sys.stderr, flush=True)
        print("kills: %d; %s" % (KILLS, ", ".join("%s %d" % item for item in tally.items())), file=sys.stderr)


if __name__ == "__main__":
    unittest.main()
