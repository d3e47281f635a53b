"""The ui and tap commands on a small menu: a reachable button and a covered one. Then every screen of the game,
opened as a player opens it, in three window shapes: nothing of a screen overlaps, leaves the window or lies under
an ad view, and its buttons are big enough to hit."""
import os
import sqlite3
import struct
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
CONTENT = os.path.join(os.path.dirname(__file__), "content")
SHOTS = os.environ.get("CLACKRUN_SHOTS")  # a folder to keep the screenshots in, when set
GUI = "[JV Extension] GUIController/"
SIZES = ("1280x720", "1024x768", "1680x720")
if os.environ.get("CLACKRUN_SANITIZED") == "1":
    SIZES = SIZES[1:2]  # the sanitizers slow the game about tenfold: the squarest shape stands for the others
SLACK = 3  # pixels two boxes may share, or a box may stray past the window, before it counts


def shared(a, b):
    """How far two [x, y, w, h] boxes overlap in x and in y (0 when apart)."""
    return (max(0, min(a[0] + a[2], b[0] + b[2]) - max(a[0], b[0])),
            max(0, min(a[1] + a[3], b[1] + b[3]) - max(a[1], b[1])))


def shown_box(element):
    """What the player sees of an element: a button's rectangle, a label's glyphs, both inside the masks above
    them; None when nothing of it shows."""
    visible = element["visible"]
    if visible is None:
        return None
    if element["kind"] == "button":
        return visible
    ink = element["ink"]
    w, h = shared(ink, visible)
    if w <= 0 or h <= 0:
        return None
    return [max(ink[0], visible[0]), max(ink[1], visible[1]), w, h]


def layout_faults(answer, ads, prefix, width, height):
    """Faults of the elements under prefix: off the window, under an ad view, a button under 56 design pixels,
    two that overlap."""
    boxes = [(e, shown_box(e)) for e in answer["elements"] if e["path"].startswith(prefix)]
    boxes = [(e, box) for e, box in boxes if box]
    faults = []
    for e, (x, y, w, h) in boxes:
        name = e["path"][len(GUI):]
        if x < -SLACK or y < -SLACK or x + w > width + SLACK or y + h > height + SLACK:
            faults.append("%s leaves the window: %s" % (name, [round(v) for v in (x, y, w, h)]))
        for view in ads:
            if min(shared((x, y, w, h), view["rect"])) > SLACK:
                faults.append("%s lies under the %s" % (name, view["format"]))
        # A button cut by a scrolling list's edge is as big as ever; the list brings it in.
        if e["kind"] == "button" and e["visible"] == e["rect"] and min(w, h) < 56 * height / 720 - 1:
            faults.append("%s is too small to hit: %dx%d" % (name, w, h))
    for i, (a, box_a) in enumerate(boxes):
        for b, box_b in boxes[i + 1:]:
            if min(shared(box_a, box_b)) > SLACK:
                faults.append("%s overlaps %s" % (a["path"][len(GUI):], b["path"][len(GUI):]))
    return faults


class UiTest(unittest.TestCase):
    def setUp(self):
        self.game = Game(BINARY, "--content", CONTENT)
        self.game.send(do="step", frames=2)

    def tearDown(self):
        self.assertEqual(self.game.close(), 0)

    def test_lists_labels_and_buttons_with_reachability(self):
        elements = {e["path"]: e for e in self.game.send(do="ui")["elements"]}
        play = elements["Canvas/Play"]
        self.assertEqual(play["kind"], "button")
        self.assertEqual(play["text"], "Play")
        self.assertTrue(play["reachable"])
        x, y, w, h = play["rect"]
        self.assertAlmostEqual(x + w / 2, 640, delta=1)
        self.assertAlmostEqual(y + h / 2, 360, delta=1)
        self.assertFalse(elements["Canvas/Hidden"]["reachable"])

    def test_tap_presses_a_button_and_refuses_a_covered_one(self):
        answer = self.game.send(do="tap", path="Canvas/Play")
        self.assertTrue(answer["ok"], answer)
        self.assertEqual([s["clip"] for s in answer["sounds"]], ["ui_click"])
        covered = self.game.send(do="tap", path="Canvas/Hidden")
        self.assertFalse(covered["ok"])
        self.assertIn("Canvas/Cover", covered["error"])


    def test_screenshot_writes_the_frame_and_stats_count_its_draws(self):
        path = os.path.join(self.game.data_dir, "menu.png")
        answer = self.game.send(do="screenshot", file=path)
        self.assertTrue(answer["ok"], answer)
        with open(path, "rb") as f:
            header = f.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", header[16:24])
        self.assertEqual((width, height), (1280, 720))
        stats = self.game.send(do="stats")
        self.assertGreaterEqual(stats["drawCalls"], 1)  # the menu's canvas at least


class ScreensFitTest(unittest.TestCase):
    """The shipped screens, opened by taps on the HUD and by dying on a stage, in each window shape."""

    def start(self, size):
        folder = tempfile.mkdtemp(prefix="clackrun-screens-")
        with sqlite3.connect(os.path.join(folder, "prefs.db")) as db:
            db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, value)")
        self.game = Game(BINARY, "--size", size, data_dir=folder, services={"ads": {"appOpen": {"fill": False}}})
        self.width, self.height = (int(v) for v in size.split("x"))
        self.size = size
        self.faults = []

    def screens(self):
        return self.game.send(do="state")["screens"]

    def wait_for(self, screen, shown=True, seconds=10):
        self.game.step_until(lambda a: (screen in self.screens()) == shown, seconds=seconds)

    def look(self, screen, prefixes=None, settle=0.8):
        """Lets the screen settle, then notes its faults and keeps a screenshot when asked."""
        self.game.send(do="step", seconds=settle)  # popups grow in and lists lay out
        state = self.game.send(do="state")
        self.assertEqual(state["screens"][-1], screen, self.size)
        answer = self.game.send(do="ui")
        for prefix in prefixes or [GUI + screen + "/"]:
            self.faults += ["%s %s: %s" % (self.size, screen, f)
                            for f in layout_faults(answer, state["adViews"], prefix, self.width, self.height)]
        if SHOTS:
            self.game.send(do="screenshot", file=os.path.join(SHOTS, "%s_%s.png" % (screen, self.size)))

    def tap(self, path):
        answer = self.game.send(do="tap", path=path)
        self.assertTrue(answer["ok"], answer.get("error"))

    def close(self, screen):
        self.tap(GUI + screen + "/Panel/Close")
        self.wait_for(screen, shown=False)
        self.game.send(do="step", seconds=0.5)

    def die_on_a_stage(self):
        points = self.game.send(do="find", type="TeleportPoint")["found"]
        stage = next(p for p in points if p["fields"]["stage"].endswith("Stage02"))
        self.assertTrue(self.game.send(do="place", position=stage["position"])["ok"])
        self.game.step_until(lambda a: self.game.send(do="state")["player"]["stageIndex"] == 2, seconds=3)
        receiver = self.game.send(do="find", type="PlayerDamageReceiver")["found"][0]["path"]
        self.assertTrue(self.game.send(do="action", path=receiver, type="PlayerDamageReceiver",
                                       name="DebugKill")["ok"])

    def test_every_screen_fits_each_window_shape(self):
        for size in SIZES:
            with self.subTest(size=size):
                self.start(size)
                # The loading screen stands from the first frames until the world is in.
                self.wait_for("LoadingGUI", seconds=1)
                self.look("LoadingGUI", settle=0.1)
                self.wait_for("AudioNotifyGUI", seconds=30)
                self.look("AudioNotifyGUI")
                self.tap(GUI + "AudioNotifyGUI/Panel/Ok")
                self.wait_for("AudioNotifyGUI", shown=False)
                self.game.send(do="step", seconds=0.5)
                # The HUD with the on-screen controls, clear of the banner.
                self.assertIn("banner", [v["format"] for v in self.game.send(do="state")["adViews"]])
                self.look("HUDGUI", [GUI + "HUDGUI/", "TouchControls/"])
                for screen, button in (("SettingsGUI", "Settings"), ("SkinGUI", "Shops/Skin"),
                                       ("SoundGUI", "Shops/Sound"), ("TrailsGUI", "Shops/Trails"),
                                       ("TeleportGUI", "TeleportButton"), ("RebirthGUI", "RebirthButton")):
                    self.tap(GUI + "HUDGUI/" + button)
                    self.wait_for(screen)
                    self.look(screen)
                    self.close(screen)
                self.die_on_a_stage()
                self.wait_for("ShieldGUI")
                self.look("ShieldGUI")
                self.close("ShieldGUI")
                self.wait_for("GoBackGUI")
                self.look("GoBackGUI")
                self.close("GoBackGUI")
                self.assertEqual(self.game.close(), 0)
                self.assertEqual(self.faults, [])


if __name__ == "__main__":
    unittest.main()
