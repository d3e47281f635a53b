"""A new player who only follows the ground arrow finishes the starter tutorial, across a restart of the game."""
import json
import math
import os
import sqlite3
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
KEY = "QZL.Save.Primary"
GUI = "[JV Extension] GUIController/"
ARROW = "Tutorial/FlowIndicator"
STICK = (200, 520)  # where the thumb lands on the left half
REACH = 90  # pixels the thumb pushes


def shot(name):
    return os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), name)


class Follower:
    """Plays as a new player would: looks where the arrow ends and pushes the stick that way, waits for the moving
    hazards on the way to pass, jumps when blocked, and declines every offer."""

    def __init__(self, game):
        self.game = game
        self.held = False
        self.last = None
        self.blocked = 0
        self.seen_x = {}  # hazard path -> (x a tick ago, x now)
        self.movers = set()  # hazards seen moving
        self.crossed = set()  # hazards passed on this run from the lobby
        self.deaths = 0

    def send(self, **request):
        answer = self.game.send(**request)
        if not answer["ok"]:
            raise AssertionError(answer.get("error"))
        return answer

    def ready(self):
        self.game.dismiss_sound_notice()
        self.send(do="step", seconds=0.5)

    def step_id(self):
        return self.send(do="find", type="StarterTutorial")["found"][0]["fields"]["debugCurrentStepId"]

    def arrow(self):
        """Whether the arrow is drawn, and its far end on the ground."""
        o = self.send(do="object", path=ARROW)["object"]
        length = self.send(do="find", type="WorldFlowIndicatorQZL")["found"][0]["fields"]["areaLength"]
        drawn = o["active"] and any(c["type"] == "MeshRenderer" and c["enabled"] for c in o["components"])
        p, r = o["position"], o["right"]
        return drawn, (p[0] + r[0] * length / 2, p[2] + r[2] * length / 2)

    def push(self, dx, dz):
        """Pushes the stick toward a world direction, as seen through the camera."""
        forward = self.send(do="object", path="CameraRig/Camera")["object"]["forward"]
        n = math.hypot(forward[0], forward[2])
        fx, fz = forward[0] / n, forward[2] / n
        n = math.hypot(dx, dz)
        dx, dz = dx / n, dz / n
        right = dx * fz - dz * fx
        up = dx * fx + dz * fz
        if not self.held:
            self.send(do="touch", id=1, phase="down", x=STICK[0], y=STICK[1])
            self.send(do="step", frames=1)
            self.held = True
        self.send(do="touch", id=1, phase="move", x=STICK[0] + right * REACH, y=STICK[1] - up * REACH)

    def release(self):
        if self.held:
            self.send(do="touch", id=1, phase="up", x=STICK[0], y=STICK[1])
            self.held = False

    def jump(self):
        self.send(do="key", key="Space", down=True)
        self.send(do="step", frames=2)
        self.send(do="key", key="Space", down=False)

    def hazards(self):
        moving = {}
        for h in self.send(do="find", type="DamageTrigger")["found"]:
            if not h["path"].startswith("Obstacles/") or not h["active"]:
                continue
            before = self.seen_x.get(h["path"], (h["position"][0], h["position"][0]))[1]
            self.seen_x[h["path"]] = (before, h["position"][0])
            if before != h["position"][0] or "Hurt" in h["path"]:
                self.movers.add(h["path"])
            if h["path"] in self.movers:  # a parked mover is still in the way
                moving[h["path"]] = (h["position"][0], h["position"][2], h["position"][0] - before)
        return moving

    def must_wait(self, at):
        """True while a moving hazard just ahead would be in the way. Crushing walls are crossed as they open, a
        sweeping block or ball once it has passed this lane and is moving away, with room before it turns."""
        walls = []
        for path, (x, z, vx) in self.hazards().items():
            if path in self.crossed or not 1.2 < z - at[2] < 2.6:
                continue
            if "Hurt" in path:
                walls.append((path, x, vx))
                continue
            if not (abs(x - at[0]) > 1.6 and (x - at[0]) * vx > 0 and abs(x) < 3.5):
                return True
            self.crossed.add(path)
        if walls:
            if not all(abs(x) >= 2.2 and x * vx > 0 for _, x, vx in walls):
                return True
            self.crossed.update(path for path, _, _ in walls)
        return False

    def handle_screens(self, state):
        """Closes what a new player would close, and sits out an ad; true when something was in the way."""
        if state["ad"]:
            self.release()
            self.send(do="step", seconds=0.5)
            return True
        for screen in ("InterstitialGUI", "ShieldGUI", "GoBackGUI"):
            if screen in state["screens"]:
                self.release()
                if screen == "ShieldGUI":
                    self.deaths += 1
                    self.crossed.clear()
                self.game.send(do="tap", path=GUI + screen + "/Panel/Close")  # may be under its ad for a moment
                self.send(do="step", seconds=0.5)
                return True
        return False

    def tick(self, state=None):
        state = state or self.send(do="state")
        if self.handle_screens(state):
            return
        at = state["player"]["position"]
        if at[2] < 18:
            self.crossed.clear()  # back in the lobby: the course starts afresh
        hazardous = 38 < at[2] < 95  # where the first stage's moving hazards are
        drawn, end = self.arrow()
        if not drawn:
            self.release()
        elif hazardous and self.must_wait(at):
            self.release()
        else:
            self.push(end[0] - at[0], end[1] - at[2])
            if self.last and math.hypot(at[0] - self.last[0], at[2] - self.last[2]) < 0.03:
                self.blocked += 1
                if self.blocked >= 3:
                    self.jump()
                    self.blocked = 0
            else:
                self.blocked = 0
        self.last = at
        self.send(do="step", seconds=0.1 if hazardous else 0.25)

    def follow_until(self, done, seconds, on_step=None):
        """Plays until done(step id) holds, the id read from the save, which each step writes as it begins."""
        step = None
        start = self.send(do="state")["realTime"]
        while True:
            state = self.send(do="state")
            save = state["prefs"].get(KEY)
            now = json.loads(save)["tutorial"]["starterTutorialStepId"] if save else ""
            now = now or self.step_id()
            if now != step:
                step = now
                if on_step:
                    on_step(step)
                    continue
            if done(step):
                self.release()
                return step
            if state["realTime"] - start > seconds:
                self.release()
                raise AssertionError("stuck at step %s after %d deaths" % (step, self.deaths))
            self.tick(state)


class TutorialPlayTest(unittest.TestCase):
    game = None

    def tearDown(self):
        if self.game:
            self.game.close()

    def tutorial_save(self):
        self.game.send(do="step", seconds=0.5)
        return json.loads(self.game.send(do="state")["prefs"][KEY])["tutorial"]

    def test_a_new_player_who_only_follows_the_arrow_finishes_the_tutorial(self):
        data_dir = tempfile.mkdtemp(prefix="clackrun-tutorial-")
        self.game = Game(BINARY, data_dir=data_dir)
        player = Follower(self.game)
        player.ready()
        self.assertEqual(player.step_id(), "flow_to_treadmill")
        shown = []

        def look(step):
            # A moment into each step, the arrow is laid toward its target, or hidden while the runner waits.
            for _ in range(8):
                player.tick()
            shown.append((step, player.arrow()[0]))

        # The treadmill, the wait on it, the way into stage 1 and through it to its Wins podium.
        player.follow_until(lambda s: s == "flow_to_gain_tier_02", seconds=600, on_step=look)
        self.assertEqual(shown, [("flow_to_treadmill", True), ("wait_after_treadmill", False),
                                 ("flow_to_stage_1_entrance", True), ("flow_past_the_sweeper", True),
                                 ("flow_around_the_spikes", True), ("flow_around_the_pit", True),
                                 ("flow_to_first_win", True), ("flow_to_gain_tier_02", True)])
        saved = self.tutorial_save()
        self.assertEqual(saved["starterTutorialStepId"], "flow_to_gain_tier_02")
        self.assertEqual(saved["basicPathState"], "flow_to_gain_tier_02")
        self.assertFalse(saved["starterTutorialCompleted"])

        # The next start of the game on the same data folder goes on from the same step.
        self.game.send(do="quit")
        self.game.close()
        self.game = Game(BINARY, data_dir=data_dir)
        player = Follower(self.game)
        player.ready()
        self.assertEqual(player.step_id(), "flow_to_gain_tier_02")
        player.follow_until(lambda s: s == "completed", seconds=120)

        saved = self.tutorial_save()
        self.assertTrue(saved["starterTutorialCompleted"])
        self.assertEqual(saved["starterTutorialStepId"], "completed")
        self.assertEqual(saved["basicPathState"], "completed")
        self.assertIn("basic_path_tutorial", saved["completedGuideIds"])
        economy = json.loads(self.game.send(do="state")["prefs"][KEY])["economy"]
        self.assertEqual(economy["selectedWinsSpeedBonusTierId"], "tier_04")
        self.game.send(do="step", seconds=1)
        self.assertFalse(player.arrow()[0], "the arrow is hidden once the tutorial is done")

    def test_the_arrow_leads_across_the_lobby_and_onto_the_first_stage(self):
        # Pictures only: every frame after the first picture is drawn, which is slow, so the runs are short.
        data_dir = tempfile.mkdtemp(prefix="clackrun-tutorial-")
        self.game = Game(BINARY, data_dir=data_dir)
        player = Follower(self.game)
        player.ready()
        for _ in range(6):
            player.tick()
        self.assertEqual(player.step_id(), "flow_to_treadmill")
        self.assertTrue(self.game.send(do="screenshot", file=shot("tutorial_lobby_treadmill.png"))["ok"])
        self.assertTrue(player.arrow()[0])
        player.release()
        self.game.send(do="quit")
        self.game.close()

        # The next start, saved on the first stage's first hazards, shown from the stage.
        db = sqlite3.connect(os.path.join(data_dir, "prefs.db"))
        save = json.loads(db.execute("SELECT value FROM prefs WHERE key = ?", (KEY,)).fetchone()[0])
        save["tutorial"]["starterTutorialStepId"] = "Flow_Past_The_Sweeper "
        db.execute("UPDATE prefs SET value = ? WHERE key = ?", (json.dumps(save), KEY))
        db.commit()
        db.close()
        self.game = Game(BINARY, data_dir=data_dir)
        player = Follower(self.game)
        player.ready()
        self.game.send(do="place", position=[0, 0.5, 27])
        for _ in range(4):
            player.tick()
        self.assertEqual(player.step_id(), "flow_past_the_sweeper")
        self.assertTrue(self.game.send(do="screenshot", file=shot("tutorial_stage_1.png"))["ok"])
        self.assertTrue(player.arrow()[0])


if __name__ == "__main__":
    unittest.main()
