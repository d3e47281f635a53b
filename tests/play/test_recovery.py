"""Dying and coming back: the shield offer, the go-back offer with an ad, declined, and with an ad that fails."""
import glob
import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
SOURCE = os.environ.get("CLACKRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
GUI = "[JV Extension] GUIController/"
NO_START_AD = {"appOpen": {"fill": False}}


def stage_indices(content):
    indices = {}
    for path in glob.glob(os.path.join(content, "Data", "Stages", "*.json")):
        with open(path) as f:
            asset = json.load(f)
        if asset.get("type") == "StageDefinition":
            indices[os.path.splitext(os.path.basename(path))[0]] = asset["stageIndex"]
    return indices


def walk(objects, prefix=""):
    for o in objects:
        path = prefix + o.get("name", "")
        yield path, o
        yield from walk(o.get("children", []), path + "/")


def course(unreachable_far_stage=False, without=()):
    """The game's content, with a stage of index 2 in the first world (split off stage 1's far half when the world
    has none); optionally without a teleport destination for that stage."""
    root = tempfile.mkdtemp(prefix="clackrun-recovery-")
    content = os.path.join(root, "content")
    shutil.copytree(os.path.join(SOURCE, "content"), content)
    scene_path = os.path.join(content, "scenes", "world_01.json")
    with open(scene_path) as f:
        scene = json.load(f)
    indices = stage_indices(content)
    if 2 not in indices.values():
        with open(os.path.join(content, "Data", "Stages", "World01Stage02.json"), "w") as f:
            json.dump({"type": "StageDefinition", "ID": "world_01_stage_02", "Name": "Stage 2", "stageIndex": 2}, f)
        catalog_path = os.path.join(content, "Data", "Stages", "World01StageCatalog.json")
        with open(catalog_path) as f:
            catalog = json.load(f)
        catalog["Datas"].append("World01Stage02")
        with open(catalog_path, "w") as f:
            json.dump(catalog, f)
        for path, o in walk(scene["roots"]):
            if path == "Stage1Area":
                o["position"][2] = 58.5
                o["components"][0]["size"][2] = 81
                o["children"][0]["position"][2] = -35
        scene["roots"].append({
            "name": "Stage2Area", "static": True, "position": [0, 0, 139.5], "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [12.6, 20, 81]},
                {"type": "StageArea", "stageDefinition": "World01Stage02"}],
            "children": [{"template": "templates/TeleportPoint", "name": "TeleportPoint", "position": [0, 0.35, -25],
                          "override": {":TeleportPoint": {"stage": "World01Stage02"}}}]})
        for _, o in walk(scene["roots"]):
            for c in o.get("components", []):
                if c["type"] == "TeleportPointRegistry":
                    c["stageEntries"].append({"destinationPoint": "Stage2Area/TeleportPoint:TeleportPoint"})
        indices["World01Stage02"] = 2
    if unreachable_far_stage:
        far = [name for name, index in indices.items() if index == 2]
        points = set()
        for path, o in walk(scene["roots"]):
            for c in o.get("components", []):
                if c["type"] == "StageArea" and c.get("stageDefinition") in far:
                    points |= {path + "/" + ch["name"] + ":TeleportPoint" for ch in o.get("children", [])}
        for _, o in walk(scene["roots"]):
            for c in o.get("components", []):
                if c["type"] == "TeleportPointRegistry":
                    c["stageEntries"] = [e for e in c["stageEntries"] if e.get("destinationPoint") not in points]
    with open(scene_path, "w") as f:
        json.dump(scene, f)
    for screen in without:
        os.remove(os.path.join(content, "GUI", screen + ".json"))
    return root, content


def texts(answers):
    return [line["text"] for a in answers for line in a["log"]]


def events(answers):
    return [e for a in answers for e in a["analytics"]]


class RecoveryTest(unittest.TestCase):
    def start(self, ads=None, **course_options):
        self.root, content = course(**course_options)
        self.game = Game(BINARY, "--content", content, services={"ads": {**NO_START_AD, **(ads or {})}})
        self.game.dismiss_sound_notice()
        points = self.game.send(do="find", type="TeleportPoint")["found"]
        indices = stage_indices(content)
        self.points = {indices[p["fields"]["stage"]]: p["position"] for p in points if p["fields"]["stage"] in indices}
        self.home = self.points[0]

    def tearDown(self):
        self.game.close()
        shutil.rmtree(self.root, ignore_errors=True)

    def state(self):
        return self.game.send(do="state")

    def player(self):
        return self.state()["player"]

    def find(self, type_name):
        return self.game.send(do="find", type=type_name)["found"][0]

    def die_on(self, stage_index):
        self.assertTrue(self.game.send(do="place", position=self.points[stage_index])["ok"])
        self.game.step_until(lambda a: self.player()["stageIndex"] == stage_index, seconds=3)
        player = self.find("PlayerDamageReceiver")
        killed = self.game.send(do="action", path=player["path"], type="PlayerDamageReceiver", name="DebugKill")
        self.assertTrue(killed["ok"])
        self.assertTrue(self.player()["killed"])
        return killed

    def offer_opens(self, screen):
        return self.game.step_until(lambda a: screen in self.state()["screens"], seconds=3)

    def back_alive(self, seconds=8):
        """Steps until the runner lives again with no offer or ad up, and then past the teleport's reveal."""
        seen = self.game.step_until(
            lambda a: not self.player()["killed"] and self.state()["ad"] is None and not
            ({"ShieldGUI", "GoBackGUI"} & set(self.state()["screens"])), seconds=seconds)
        return seen + [self.game.send(do="step", seconds=1.5)]

    def assertNear(self, position, point, delta=0.6):
        self.assertLess(sum((a - b) ** 2 for a, b in zip(position, point)) ** 0.5, delta, (position, point))

    def test_a_watched_shield_brings_the_runner_back_shielded_where_it_died(self):
        self.start()
        self.die_on(1)
        self.offer_opens("ShieldGUI")
        labels = {e["path"]: e["text"] for e in self.game.send(do="ui")["elements"]}
        self.assertIn("10", labels[GUI + "ShieldGUI/Panel/Message"])
        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "recovery_shield.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        tapped = self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Watch")
        self.assertTrue(tapped["ok"], tapped.get("error"))
        seen = [tapped] + self.back_alive()
        self.assertIn({"call": "show", "format": "rewarded", "placement": "use_shield_lv1"},
                      [c for a in seen for c in a["ads"]])
        self.assertNear(self.player()["position"], self.points[1])
        self.assertTrue(self.find("PlayerShield")["fields"]["isActive"])
        self.assertIn({"name": "player_revive", "params": {"stage_id": "world_01_lobby"}}, events(seen))
        self.assertEqual([t for a in seen for t in [l["text"] for l in a["log"] if l["level"] == "error"]], [])

    def test_a_declined_shield_goes_home_and_the_go_back_offer_takes_the_runner_back(self):
        self.start()
        self.die_on(2)
        self.offer_opens("ShieldGUI")
        self.assertTrue(self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Close")["ok"])
        seen = self.offer_opens("GoBackGUI")
        self.assertFalse(self.player()["killed"])
        self.assertNear(self.player()["position"], self.home)
        seen.append(self.game.send(do="step", seconds=0.5))
        shot = os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", tempfile.gettempdir()), "recovery_go_back.png")
        self.assertTrue(self.game.send(do="screenshot", file=shot)["ok"])
        tapped = self.game.send(do="tap", path=GUI + "GoBackGUI/Panel/Watch")
        seen += [tapped] + self.back_alive()
        calls = [c for a in seen for c in a["ads"]]
        self.assertIn({"call": "show", "format": "rewarded", "placement": "use_goback_lv1"}, calls)
        # The shield's medium rectangle was hidden as it closed; the go-back offer shows none.
        self.assertNotIn({"call": "show", "format": "mrec"}, [{k: c[k] for k in ("call", "format")} for c in calls])
        self.assertNear(self.player()["position"], self.points[2])
        # The trip lands at the death stage's point and counts the stage before it as reached, in its safe zone.
        self.assertIn({"name": "go_back", "params": {"stage_id": "world_01_stage_01"}}, events(seen))

    def test_a_declined_go_back_leaves_the_runner_at_home(self):
        self.start()
        self.die_on(2)
        self.offer_opens("ShieldGUI")
        self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Close")
        self.offer_opens("GoBackGUI")
        self.assertTrue(self.game.send(do="tap", path=GUI + "GoBackGUI/Panel/Close")["ok"])
        seen = self.back_alive()
        seen.append(self.game.send(do="step", seconds=2))
        self.assertNear(self.player()["position"], self.home)
        self.assertNotIn("go_back", [e["name"] for e in events(seen)])
        self.assertEqual([c for a in seen for c in a["ads"] if c["format"] == "rewarded"], [])

    def test_a_tap_on_the_ad_button_of_a_closing_offer_shows_no_ad(self):
        self.start()
        self.die_on(1)
        self.offer_opens("ShieldGUI")
        seen = [self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Close")]
        tapped = self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Watch")  # while it fades out
        self.assertTrue(tapped["ok"], tapped.get("error"))
        seen += [tapped] + self.back_alive()
        self.assertEqual([c for a in seen for c in a["ads"] if c["format"] == "rewarded"], [])
        self.assertNear(self.player()["position"], self.home)

    def test_a_shield_offer_that_cannot_open_sends_the_runner_home(self):
        self.start(without=("ShieldGUI",))
        seen = [self.die_on(1)] + self.back_alive()
        self.assertNear(self.player()["position"], self.home)
        self.assertIn("[RecoverySystem] Cannot open ShieldGUI; recovering at the entry.", texts(seen))

    def test_an_ad_that_fails_keeps_the_offer_until_its_countdown_sends_the_runner_home(self):
        self.start(ads={"rewarded": {"displayFails": True}})
        self.die_on(1)
        self.offer_opens("ShieldGUI")
        self.game.send(do="step", seconds=3)
        self.assertTrue(self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Watch")["ok"])
        self.game.send(do="step", seconds=3)  # more than the first countdown had left
        self.assertIn("ShieldGUI", self.state()["screens"])
        self.assertEqual(self.find("ShieldGUI")["fields"]["debugLastResult"], "Rewarded ad canceled or failed")
        self.assertTrue(self.player()["killed"])
        self.back_alive(seconds=4)
        self.assertNear(self.player()["position"], self.home)

    def test_a_go_back_ad_watched_for_a_trip_that_cannot_start_goes_into_the_credit_pool(self):
        self.start(unreachable_far_stage=True)
        self.die_on(2)
        self.offer_opens("ShieldGUI")
        self.game.send(do="tap", path=GUI + "ShieldGUI/Panel/Close")
        self.offer_opens("GoBackGUI")
        before = int(self.state()["prefs"].get("ads_watch_count_", 0))
        self.game.send(do="tap", path=GUI + "GoBackGUI/Panel/Watch")
        self.back_alive()
        self.game.send(do="step", seconds=0.5)
        self.assertEqual(int(self.state()["prefs"].get("ads_watch_count_", 0)), before + 1)
        self.assertNear(self.player()["position"], self.home)


if __name__ == "__main__":
    unittest.main()
