"""A random player: taps anywhere and every visible button, pushes the stick, drags the view, presses keys, sends the
app to the background and back, hops onto treadmills, pads and portals, and changes how the ads behave, at frame
rates from 15 to 240. Whatever it does, the game answers, logs no error, never leaves the player dead, stuck or falling
with nothing on screen to act on, never stands still outside a full-screen ad, and never takes Wins or ad credits
without giving something for them.

A short form runs by default; CLACKRUN_SOAK=1 plays ten game hours in all over several seeds and frame rates."""
import json
import math
import os
import random
import sqlite3
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(__file__))
from autoplayer import SAVE, number  # noqa: E402
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
SANITIZED = os.environ.get("CLACKRUN_SANITIZED") == "1"
SOAK = os.environ.get("CLACKRUN_SOAK") == "1"
GUI = "[JV Extension] GUIController/"
CREDITS = "ads_watch_count_"
WIDTH, HEIGHT = 1280, 720
KEYS = ["W", "A", "S", "D", "Up", "Down", "Left", "Right", "Space", "Escape"]
MOVE_KEYS = {"W", "A", "S", "D", "Up", "Down", "Left", "Right"}
PLACES = ["Treadmill", "BonusPodium", "WorldPortal", "WinsPodium"]
FORMATS = ["appOpen", "interstitial", "rewarded"]
LIMIT = 30  # seconds a stuck state may last with nothing to act on
NEAR = 5.0  # real seconds between a drop in Wins or credits and what paid for it
# What Wins buy, and what an ad credit buys: a drop in either comes with one of these.
BOUGHT_WITH_WINS = {"unlock_trail", "teleport", "player_rebirth"}
BOUGHT_WITH_CREDITS = BOUGHT_WITH_WINS | {"reach_level", "unlock_treadmill", "unlock_sound", "own_skin",
                                          "enter_world", "collect_win"}


def services(rng):
    """Ad settings that, over the seeds, cover every outcome of every full-screen format."""
    ads = {"loadSeconds": rng.choice([0.1, 0.2, 2.0])}
    for name in FORMATS:
        ads[name] = ad_outcome(rng)
    return {"ads": ads}


def ad_outcome(rng):
    return {"fill": rng.random() > 0.25, "displayFails": rng.random() < 0.25, "seconds": rng.choice([0.5, 1, 3, 12, 45])}


def new_folder(rng):
    """A data folder; some start as a player who has played for a while, so that timed gifts come up."""
    folder = tempfile.mkdtemp(prefix="clackrun-random-")
    if rng.random() < 0.5:
        with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
            db.execute("INSERT INTO prefs VALUES('play_time', 1000.0)")
    return folder


class Watch:
    """What the player must never see, checked after every answer and every look at the state."""

    def __init__(self, fail):
        self.fail = fail
        self.events = []  # (real time, name) of recent analytics events
        self.drops = []  # (real time, what dropped, before, after) not yet paid for
        self.wins = self.credits = None
        self.still = None  # (game time, real time) when game time last moved
        self.dead = None  # game time the player was found dead
        self.falling = None  # (game time, height) as the player left the ground
        self.anchor, self.pushed = None, 0.0  # where the player last moved to, and the pushing since
        self.real = 0.0

    def answer(self, request, answer, screens):
        self.real = answer.get("realTime", self.real)
        for line in answer.get("log", []):
            if line["level"] == "error":
                self.fail("error in the log after %s with %s open: %s" % (request, screens, line["text"]))
        for event in answer.get("analytics", []):
            self.events.append((self.real, event["name"]))
        self.events = [e for e in self.events if e[0] > self.real - 4 * NEAR]

    def paid(self, since, names):
        return any(abs(t - since) <= NEAR and name in names for t, name in self.events)

    def money(self, state):
        text = state["prefs"].get(SAVE)
        wins = number(json.loads(text)["economy"]["wins"]) if text else None
        credits = state["prefs"].get(CREDITS, 0)
        if wins is not None and self.wins is not None and wins < self.wins * (1 - 1e-9):
            self.drops.append((self.real, "Wins", self.wins, wins))
        if self.credits is not None and credits < self.credits:
            self.drops.append((self.real, "credits", self.credits, credits))
        self.wins, self.credits = wins if wins is not None else self.wins, credits
        for drop in list(self.drops):
            names = BOUGHT_WITH_WINS if drop[1] == "Wins" else BOUGHT_WITH_CREDITS
            # Paid for, or given back (a trip that could not start refunds its price).
            if self.paid(drop[0], names) or (self.real <= drop[0] + NEAR and (
                    (self.wins if drop[1] == "Wins" else self.credits) or 0) >= drop[2]):
                self.drops.remove(drop)
            elif self.real > drop[0] + NEAR:
                self.fail("%s fell from %s to %s for nothing; events near: %s" % (
                    drop[1], drop[2], drop[3], [e for e in self.events if abs(e[0] - drop[0]) < 2 * NEAR]))

    def state(self, state, popup, pushing, seconds, held):
        """popup: whether an open screen offers a button; pushing: whether the stick or a move key is held."""
        self.money(state)
        now = state["gameTime"]
        if state["ad"] or popup or held or self.still is None or self.still[0] != now:
            self.still = (now, state["realTime"])
        elif state["realTime"] - self.still[1] > LIMIT:
            self.fail("game time stands still at %.1f with %s open and no ad" % (now, state["screens"]))
        me = state["player"]
        if me is None or popup or state["ad"]:
            self.dead = self.falling = None
            self.anchor, self.pushed = None, 0.0
            return
        self.dead = (self.dead or now) if me["killed"] else None
        if self.dead is not None and now - self.dead > LIMIT:
            self.fail("the player is dead for %.0f s with %s open" % (now - self.dead, state["screens"]))
        # Falling: off the ground all along, and far lower than where the fall began.
        if me["grounded"]:
            self.falling = None
        elif self.falling is None:
            self.falling = (now, me["position"][1])
        elif now - self.falling[0] > LIMIT and me["position"][1] < self.falling[1] - 5:
            self.fail("the player falls for %.0f s from %.1f, now %s" % (now - self.falling[0], self.falling[1], me))
        here = me["position"]
        if self.anchor is None or math.dist(here, self.anchor) > 0.05:
            self.anchor, self.pushed = here, 0.0
        elif pushing:
            self.pushed += seconds
            if self.pushed > LIMIT:
                self.fail("the player stays at %s for %.0f s of pushing with %s open" % (
                    here, self.pushed, state["screens"]))


class RandomPlayer:
    def __init__(self, seed, fps, game_seconds):
        self.seed, self.rng = seed, random.Random(seed)
        self.fps, self.length = fps, game_seconds
        self.trace = []
        self.watch = Watch(self.fail)
        self.game = Game(BINARY, "--seed", str(seed), "--fps", str(fps), "--now", "2026-06-01T12:00:00Z",
                         data_dir=new_folder(self.rng),
                         services=services(self.rng))
        self.stick = None  # where the thumb went down, while it is on the stick
        self.keys = set()
        self.stale = False  # whether the held keys and thumb were held through an ad or a trip to the background
        self.paused = False
        self.state = None
        self.popup = False
        self.figures = {"actions": 0, "taps": 0, "ads": 0, "deaths": 0, "worlds": set(), "purchases": 0}

    def fail(self, text):
        raise AssertionError("seed %s at %s fps, data in %s: %s\nlast actions: %s" % (
            self.seed, self.fps, self.game.data_dir, text, self.trace[-25:]))

    def send(self, **request):
        answer = self.game.send(**request)
        if not answer["ok"] and request["do"] != "tap":
            self.fail("%s: %s" % (request, answer.get("error")))
        self.watch.answer(request, answer, self.state and self.state["screens"])
        for ad in answer.get("ads", []):
            if ad["call"] == "show":
                self.figures["ads"] += 1
        for event in answer.get("analytics", []):
            if event["name"] in BOUGHT_WITH_WINS:
                self.figures["purchases"] += 1
            if event["name"] == "player_die":
                self.figures["deaths"] += 1
        return answer

    def look(self, seconds=0.0):
        state = self.send(do="state")
        self.state = state
        if state["world"]:
            self.figures["worlds"].add(state["world"])
        screens = [s for s in state["screens"] if s not in ("HUDGUI",)]
        self.popup = False
        if screens:
            owned = tuple(GUI + s + "/" for s in screens)
            self.popup = any(e["kind"] == "button" and e.get("reachable") and e["path"].startswith(owned)
                             for e in self.send(do="ui")["elements"])
        if state["ad"] or self.paused:
            self.stale = True  # as on a phone, what was held before the interruption is let go
        pushing = not self.stale and (bool(self.keys & MOVE_KEYS) or (self.stick is not None and self.stick[2]))
        self.watch.state(state, self.popup, pushing, seconds, self.paused)
        return state

    def step(self, seconds):
        # In short steps, so that a stuck state is seen as it begins.
        left = seconds
        while left > 1e-6:
            part = min(left, 0.5)
            self.send(do="step", seconds=part)
            self.look(part)
            left -= part

    # The player's moves.
    def tap_button(self):
        buttons = [e for e in self.send(do="ui")["elements"] if e["kind"] == "button"]
        if buttons:
            button = self.rng.choice(buttons)
            self.trace.append("tap " + button["path"].replace(GUI, ""))
            self.figures["taps"] += 1
            self.send(do="tap", path=button["path"])

    def tap_anywhere(self):
        x, y = self.rng.randrange(WIDTH), self.rng.randrange(HEIGHT)
        self.trace.append("touch %d,%d" % (x, y))
        self.send(do="touch", id=3, phase="down", x=x, y=y)
        self.send(do="step", frames=self.rng.choice([1, 2, 10]))
        self.send(do="touch", id=3, phase="up", x=x, y=y)

    def push_stick(self):
        if self.stick is None:
            x, y = self.rng.randrange(40, WIDTH // 2 - 40), self.rng.randrange(300, HEIGHT - 40)
            self.send(do="touch", id=1, phase="down", x=x, y=y)
            self.send(do="step", frames=2)
            self.stick = (x, y, False)
            self.stale = self.stale and bool(self.keys)
        angle = self.rng.uniform(0, 2 * math.pi)
        reach = self.rng.choice([0, 30, 90, 200])
        x, y = self.stick[0] + reach * math.cos(angle), self.stick[1] + reach * math.sin(angle)
        self.trace.append("stick %.0f deg %d" % (math.degrees(angle), reach))
        self.send(do="touch", id=1, phase="move", x=max(0, min(WIDTH - 1, x)), y=max(0, min(HEIGHT - 1, y)))
        self.stick = (self.stick[0], self.stick[1], reach > 20)

    def lift_stick(self):
        if self.stick is not None:
            self.trace.append("lift")
            self.send(do="touch", id=1, phase="up", x=self.stick[0], y=self.stick[1])
            self.stick = None

    def drag_view(self):
        x, y = self.rng.randrange(WIDTH // 2 + 40, WIDTH - 40), self.rng.randrange(100, HEIGHT - 100)
        self.trace.append("drag %d,%d" % (x, y))
        self.send(do="touch", id=2, phase="down", x=x, y=y)
        for _ in range(self.rng.randrange(1, 6)):
            self.send(do="step", frames=2)
            x = max(0, min(WIDTH - 1, x + self.rng.randrange(-120, 121)))
            y = max(0, min(HEIGHT - 1, y + self.rng.randrange(-60, 61)))
            self.send(do="touch", id=2, phase="move", x=x, y=y)
        self.send(do="touch", id=2, phase="up", x=x, y=y)

    def press(self):
        key = self.rng.choice(KEYS)
        if key in self.keys:
            self.keys.discard(key)
            self.trace.append("release " + key)
            self.send(do="key", key=key, down=False)
            return
        self.trace.append("press " + key)
        self.stale = self.stale and bool(self.keys)
        self.send(do="key", key=key, down=True)
        if key in MOVE_KEYS and self.rng.random() < 0.7:
            self.keys.add(key)  # held on through the next moves
        else:
            self.send(do="step", frames=self.rng.choice([1, 3, 20]))
            self.send(do="key", key=key, down=False)

    def release_keys(self):
        for key in sorted(self.keys):
            self.send(do="key", key=key, down=False)
        self.keys.clear()

    def background(self):
        leave, back = self.rng.choice([("pause", "resume"), ("blur", "focus")])
        self.trace.append(leave)
        self.paused = True
        self.send(do="app", event=leave)
        self.step(self.rng.choice([0.1, 1.0, 5.0]))
        self.send(do="app", event=back)
        self.paused = False
        self.trace.append(back)

    def hop(self):
        kind = self.rng.choice(PLACES)
        found = [f for f in self.send(do="find", type=kind)["found"] if f["active"]]
        if found and self.state and self.state["player"]:
            spot = self.rng.choice(found)
            x, y, z = spot["position"]
            self.trace.append("place on " + spot["path"])
            self.send(do="place", position=[x + self.rng.uniform(-0.5, 0.5), y + 0.5, z + self.rng.uniform(-0.5, 0.5)])

    def change_ads(self):
        name = self.rng.choice(FORMATS)
        outcome = ad_outcome(self.rng)
        self.trace.append("ads %s %s" % (name, outcome))
        self.send(do="services", set={"ads": {name: outcome}})

    def play(self):
        moves = [(self.tap_button, 22), (self.tap_anywhere, 8), (self.push_stick, 24), (self.lift_stick, 6),
                 (self.drag_view, 8), (self.press, 16), (self.release_keys, 3), (self.background, 3),
                 (self.hop, 4), (self.change_ads, 2)]
        actions, weights = zip(*moves)
        self.look()
        while self.state["gameTime"] < self.length:
            self.rng.choices(actions, weights)[0]()
            self.figures["actions"] += 1
            self.step(self.rng.choice([0.1, 0.3, 0.5, 1.0, 2.5]))
            self.trace = self.trace[-40:]
            if self.state["realTime"] > self.length * 20 + 600:
                self.fail("real time runs on without game time: %s" % self.state)
        self.release_keys()
        self.lift_stick()
        self.step(1.0)
        # A normal quit: under the sanitizers, a leak found at exit makes the exit code non-zero.
        if not self.game.send(do="quit")["ok"]:
            self.fail("the quit failed")
        code = self.game.close()
        errors = self.game.proc.stderr.read()
        if code != 0:
            self.fail("exit code %s; stderr: %s" % (code, errors[-4000:]))
        return self.figures

    def abandon(self):
        if self.game.proc.poll() is None:
            self.game.proc.kill()
            self.game.proc.wait(timeout=30)


def plan():
    """(seed, fps, game seconds) of each run: a few game minutes in all by default, ten game hours for a soak."""
    if SOAK:
        rates = [15, 24, 30, 60, 90, 120, 144, 240]
        hours = 10.0 / len(rates)
        return [(100 + i, fps, hours * 3600) for i, fps in enumerate(rates)]
    if SANITIZED:
        return [(1, 30, 60), (2, 240, 30)]
    return [(1, 15, 150), (2, 60, 150), (3, 240, 90)]


def run(seed, fps, seconds):
    """One player's run: its figures, or what went wrong."""
    player = RandomPlayer(seed, fps, seconds)
    try:
        return player.play(), None
    except AssertionError as fault:
        return None, str(fault)
    finally:
        player.abandon()


class RandomPlayerTest(unittest.TestCase):
    def test_a_random_player_never_finds_the_game_stuck(self):
        runs = plan()
        with ThreadPoolExecutor(max_workers=int(os.environ.get("CLACKRUN_JOBS", "3"))) as pool:
            results = list(pool.map(lambda r: run(*r), runs))
        for (seed, fps, seconds), (figures, fault) in zip(runs, results):
            with self.subTest(seed=seed, fps=fps):
                self.assertIsNone(fault)
                if SOAK or os.environ.get("CLACKRUN_TRACE"):
                    figures["worlds"] = sorted(figures["worlds"])
                    print("seed %d at %d fps for %.0f game s: %s" % (seed, fps, seconds, figures), flush=True)
                self.assertGreater(figures["actions"], 10)


if __name__ == "__main__":
    unittest.main()
