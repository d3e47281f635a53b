"""The first world's keycap floor: keys sink under a body and click with the equipped sound."""
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
SOURCE = os.environ["CLACKRUN_SOURCE_DIR"]


def floor_content():
    """The shipped content with a scene of the floor, a body on it and the key services."""
    root = tempfile.mkdtemp(prefix="clackrun-keycap-")
    content = os.path.join(root, "content")
    shutil.copytree(os.path.join(SOURCE, "content"), content)
    shutil.copy(os.path.join(os.path.dirname(__file__), "content", "scenes", "KeycapFloor.json"),
                os.path.join(content, "scenes"))
    with open(os.path.join(content, "scenes", "build.json"), "w") as f:
        json.dump({"scenes": ["KeycapFloor"]}, f)
    return root, content


class KeycapFloorTest(unittest.TestCase):
    def setUp(self):
        self.root, content = floor_content()
        self.game = Game(BINARY, "--content", content)

    def tearDown(self):
        self.assertEqual(self.game.close(), 0)
        shutil.rmtree(self.root, ignore_errors=True)

    def test_keys_under_the_body_sink_and_click(self):
        seen = self.game.step_until(
            lambda a: any(line["text"] == "Spawned" for line in a["log"]), seconds=10)
        errors = [line["text"] for a in seen for line in a["log"] if line["level"] == "error"]
        self.assertFalse([e for e in errors if e.startswith("[Key")], errors)
        answer = self.game.send(do="step", seconds=0.3)
        sounds = [s["clip"] for a in seen + [answer] for s in a["sounds"]]
        self.assertIn("key_click", sounds)  # the first sound of the catalog: nothing is equipped

        caps = [f for f in self.game.send(do="find", type="Keycap")["found"]]
        self.assertGreaterEqual(len(caps), 4000)
        pressed = [c for c in caps if c["fields"]["keycap"] and self.cap_y(c) < -0.1]
        self.assertGreaterEqual(len(pressed), 1)
        for cap in pressed:  # only those under the body
            x, _, z = cap["position"]
            self.assertLess(abs(x + 0.45) + abs(z + 0.45), 2.0, cap["path"])

        shot = os.path.join(self.game.data_dir, "keycap_floor.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        if os.environ.get("CLACKRUN_KEEP_SHOTS"):
            shutil.copy(shot, os.environ["CLACKRUN_KEEP_SHOTS"])

    def cap_y(self, keycap):
        if not hasattr(self, "renderers"):
            found = self.game.send(do="find", type="MeshRenderer")["found"]
            self.renderers = {r["path"]: r["position"][1] for r in found}
        return self.renderers.get(keycap["path"] + "/Cap", 0)


if __name__ == "__main__":
    unittest.main()
