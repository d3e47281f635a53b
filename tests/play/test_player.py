"""The shipped player and camera rig on a small course: run, jump, climb a wall and stand on its top."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
SOURCE = os.environ.get("CLACKRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
COURSE = os.path.join(os.path.dirname(__file__), "player_content")


def course_content():
    """The game's content with the course as its only scene."""
    root = tempfile.mkdtemp(prefix="clackrun-course-")
    content = os.path.join(root, "content")
    shutil.copytree(os.path.join(SOURCE, "content"), content)
    shutil.copytree(COURSE, content, dirs_exist_ok=True)
    with open(os.path.join(content, "scenes", "build.json"), "w") as f:
        f.write('{"scenes": ["PlayerPlay"]}\n')
    return root, content


class PlayerTest(unittest.TestCase):
    def setUp(self):
        self.root, content = course_content()
        self.game = Game(BINARY, "--content", content)

    def tearDown(self):
        self.assertEqual(self.game.close(), 0)
        shutil.rmtree(self.root, ignore_errors=True)

    def motor(self):
        found = self.game.send(do="find", type="PlayerMotor")["found"]
        self.assertEqual(len(found), 1)
        return found[0]

    def test_runs_jumps_and_climbs_over_a_wall(self):
        answer = self.game.send(do="step", frames=10)
        self.assertEqual([l for l in answer["log"] if l["level"] == "error"], [])
        start = self.motor()
        self.assertTrue(start["fields"]["isGrounded"])
        skins = self.game.send(do="find", type="PlayerSkinController")["found"][0]
        self.assertEqual(skins["fields"]["equippedSkinId"], "skin_runner")

        # A jump on the spot rises about two metres and lands.
        self.game.send(do="key", key="Space", down=True)
        top = start["position"][1]
        for _ in range(30):
            self.game.send(do="step", frames=2)
            top = max(top, self.motor()["position"][1])
        self.game.send(do="key", key="Space", down=False)
        self.assertAlmostEqual(top - start["position"][1], 2.0, delta=0.25)
        self.assertTrue(self.motor()["fields"]["isGrounded"])

        # Forward runs into the wall, climbs it and goes over the top.
        self.game.send(do="key", key="W", down=True)
        states = set()
        for _ in range(60):
            self.game.send(do="step", frames=5)
            motor = self.motor()
            states.add(motor["fields"]["state"])
            if "Climbing" in states and motor["fields"]["isGrounded"] and motor["position"][2] > 4.8:
                break
        self.game.send(do="key", key="W", down=False)
        self.game.send(do="step", frames=20)
        self.assertIn("Moving", states)
        self.assertIn("Climbing", states)
        end = self.motor()
        self.assertAlmostEqual(end["position"][1], 2.0, delta=0.15)  # standing on the wall
        self.assertTrue(end["fields"]["isGrounded"])

        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", self.root), "player_on_wall.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        self.assertGreater(os.path.getsize(shot), 1000)


if __name__ == "__main__":
    unittest.main()
