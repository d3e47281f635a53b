"""The player's program in a real window under a virtual X server, and without one."""
import json
import os
import shutil
import signal
import sqlite3
import struct
import subprocess
import tempfile
import time
import unittest
import zlib

PLAYER = os.environ.get("CLACKRUN_PLAYER", "")
SAVE_KEY = "QZL.Save.Primary"
# Software drawing on a busy machine: waits are long and poll, never a measure of speed.
PATIENCE = 240
SOURCE = os.environ.get("CLACKRUN_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))


def content_uses(*classes):
    """Whether every one of these classes appears in the shipped content."""
    left = set(classes)
    for folder, _, files in os.walk(os.path.join(SOURCE, "content")):
        for name in files:
            if name.endswith(".json") and left:
                with open(os.path.join(folder, name), errors="replace") as f:
                    text = f.read()
                left = {c for c in left if f'"{c}"' not in text}
    return not left


# The screen's look area and floating stick, which the drags below need.
HAS_TOUCH_CONTROLS = content_uses("UITouchPanel", "ControlPositionJoyStick")


def free_display():
    """A display number no X server has taken (no lock file, no socket)."""
    for n in range(90, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free display number")


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20)


def read_xwd(data):
    """(width, height, rows of RGB bytes) from an X window dump of a true-colour window."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel not in (24, 32):
        raise ValueError("not a true-colour dump")
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    # Where each 8-bit channel sits in a pixel's bytes, when the masks are whole bytes.
    places = [step - 1 - s // 8 if order == "big" else s // 8 for s in shifts]
    whole = all(m >> s == 0xFF and s % 8 == 0 for m, s in zip(masks, shifts))
    start = header_size + 12 * ncolors
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        row = bytearray(width * 3)
        if whole:
            for c, place in enumerate(places):
                row[c::3] = line[place::step]
        else:
            for x in range(width):
                v = int.from_bytes(line[x * step:(x + 1) * step], order)
                row[x * 3:x * 3 + 3] = bytes(((v & m) >> s) & 0xFF for m, s in zip(masks, shifts))
        rows.append(bytes(row))
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + row for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def changed_share(a, b, every=4):
    """The share of pixels, sampled every few in each direction, that differ clearly between two pictures."""
    changed = total = 0
    for row_a, row_b in zip(a[::every], b[::every]):
        for x in range(0, min(len(row_a), len(row_b)) - 2, 3 * every):
            total += 1
            changed += abs(row_a[x] - row_b[x]) + abs(row_a[x + 1] - row_b[x + 1]) + abs(row_a[x + 2] - row_b[x + 2]) > 60
    return changed / max(total, 1)


@unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xdotool"), "needs Xvfb and xdotool")
class WindowTest(unittest.TestCase):
    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="clackrun-window-")
        self.log_from = 0
        self.display = f":{free_display()}"
        self.server = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = {k: v for k, v in os.environ.items() if k != "SDL_VIDEODRIVER"}
        self.env["DISPLAY"] = self.display
        # The system's message-bus library, loaded by the X11 side of the window, keeps a buffer for the
        # process's life; a leak checker in the build would otherwise fail the quit.
        suppressions = os.path.join(self.data, "lsan.supp")
        with open(suppressions, "w") as f:
            f.write("leak:libdbus-1.so\n")
        self.env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"), f"suppressions={suppressions}"]))
        deadline = time.time() + 10
        while xdotool(self.env, "getdisplaygeometry").returncode != 0:
            self.assertLess(time.time(), deadline, "the X server did not start")
            time.sleep(0.1)

    def tearDown(self):
        self.server.send_signal(signal.SIGTERM)
        self.server.wait(timeout=10)
        shutil.rmtree(self.data, ignore_errors=True)

    def start_player(self, *args):
        """The game on the virtual display, with its output in files (a full pipe would stall it)."""
        out = open(os.path.join(self.data, "stdout.txt"), "w")
        err = open(os.path.join(self.data, "stderr.txt"), "w")
        self.addCleanup(out.close)
        self.addCleanup(err.close)
        log = os.path.join(self.data, "game.log")
        self.log_from = os.path.getsize(log) if os.path.exists(log) else 0  # this start's lines come after
        game = subprocess.Popen([PLAYER, "--data-dir", self.data, *args], env=self.env, stdout=out, stderr=err)
        self.addCleanup(self.end, game)
        found = xdotool(self.env, "search", "--sync", "--onlyvisible", "--pid", str(game.pid))
        self.assertEqual(found.returncode, 0, found.stderr)
        window = found.stdout.split()[0]
        self.assertEqual(xdotool(self.env, "windowfocus", "--sync", window).returncode, 0)
        return game, window

    @staticmethod
    def end(game):
        if game.poll() is None:
            game.kill()
        game.wait(timeout=30)

    def stderr(self):
        with open(os.path.join(self.data, "stderr.txt")) as f:
            return f.read()

    def wait_for(self, test, what, game):
        deadline = time.time() + PATIENCE
        while not test():
            self.assertIsNone(game.poll(), f"the game ended while waiting for {what}: {self.stderr()}")
            self.assertLess(time.time(), deadline, f"no {what} within {PATIENCE} s")
            time.sleep(0.2)

    def logged(self, text):
        """Whether the latest start has logged a line holding text."""
        try:
            with open(os.path.join(self.data, "game.log"), "rb") as f:
                f.seek(self.log_from if f.seek(0, os.SEEK_END) >= self.log_from else 0)
                return text.encode() in f.read()
        except FileNotFoundError:
            return False

    def speed_points(self):
        """Speed Points in the saved document, read beside the running game; 0 before the first save."""
        db = os.path.join(self.data, "prefs.db")
        if not os.path.exists(db):
            return 0.0
        try:
            with sqlite3.connect(f"file:{db}?mode=ro", uri=True, timeout=5) as con:
                row = con.execute("SELECT value FROM prefs WHERE key = ?", (SAVE_KEY,)).fetchone()
        except sqlite3.OperationalError:
            return 0.0  # the store is still being made
        if not row:
            return 0.0
        mantissa, exponent = json.loads(row[0])["speed"]["currentSpeed"].split("|")
        return float(mantissa) * 1000 ** int(exponent)

    def settled_speed_points(self, game):
        """Speed Points once two reads a second apart agree: the last gain of a run has been saved."""
        deadline = time.time() + PATIENCE
        last = self.speed_points()
        while True:
            time.sleep(1.0)
            now = self.speed_points()
            if now == last:
                return now
            self.assertIsNone(game.poll(), self.stderr())
            self.assertLess(time.time(), deadline, "the saved Speed Points never settled")
            last = now

    def grab(self, window):
        dump = subprocess.run(["xwd", "-silent", "-id", window], env=self.env, capture_output=True, timeout=30)
        self.assertEqual(dump.returncode, 0, dump.stderr)
        return read_xwd(dump.stdout)

    def drag(self, window, start, end, steps=8, hold=None):
        """A left-button drag in window pixels; hold() is polled with the button still down at the end."""
        self.assertEqual(xdotool(self.env, "mousemove", "--window", window, *map(str, start), "mousedown", "1").returncode, 0)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            xdotool(self.env, "mousemove", "--window", window, str(x), str(y))
            time.sleep(0.05)
        try:
            if hold:
                hold()
        finally:
            xdotool(self.env, "mouseup", "1")

    def start_and_wait_for_control(self, width, height):
        game, window = self.start_player("--size", f"{width}x{height}")
        self.wait_for(lambda: self.logged("World Loaded"), "world", game)
        # The loading screen has closed once the banner it hid is asked back.
        self.wait_for(lambda: self.logged("[Ad Manager] ShowBanner"), "loading screen closed", game)
        # A start shows the sound notice once over the HUD: its OK button, below the middle, closes it.
        self.wait_for(lambda: self.logged("[AudioNotifySystemQZL] Opened AudioNotifyGUI."), "sound notice", game)
        time.sleep(0.5)
        ok = (width // 2, height // 2 + int(height * 126 / 720))
        self.assertEqual(xdotool(self.env, "mousemove", "--window", window, *map(str, ok), "click", "1").returncode, 0)
        time.sleep(0.5)
        return game, window

    def quit_and_read_points(self, game):
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(timeout=60), 0, self.stderr())
        self.assertFalse(self.logged("[GameHost] Preferences kept in memory only"))
        return self.speed_points()

    @unittest.skipUnless(shutil.which("xwd"), "needs xwd")
    def test_a_fresh_start_runs_on_keys_and_keeps_its_points_after_sigterm(self):
        width, height = 960, 540
        game, window = self.start_and_wait_for_control(width, height)
        _, _, before = self.grab(window)

        # Running forward on W earns Speed Points, which are saved while the game runs.
        self.assertEqual(xdotool(self.env, "keydown", "w").returncode, 0)
        try:
            self.wait_for(lambda: self.speed_points() > 0, "Speed Points from running", game)
        finally:
            xdotool(self.env, "keyup", "w")
        self.assertEqual(xdotool(self.env, "key", "space").returncode, 0)
        time.sleep(0.5)

        shot = self.grab(window)
        self.assertEqual(shot[:2], (width, height))
        # The runner has moved on over the floor: most of the picture is new.
        self.assertGreater(changed_share(before, shot[2]), 0.25)
        write_png(os.path.join(os.environ.get("CLACKRUN_SHOT_DIR", self.data), "window_run.png"), *shot)

        ran = self.settled_speed_points(game)
        kept = self.quit_and_read_points(game)
        self.assertGreaterEqual(kept, ran)
        self.assertGreater(kept, 0)

        # The next start goes on from the kept points instead of a fresh document.
        again, _ = self.start_and_wait_for_control(width, height)
        self.assertEqual(self.quit_and_read_points(again), kept)

    @unittest.skipUnless(shutil.which("xwd"), "needs xwd")
    @unittest.skipUnless(HAS_TOUCH_CONTROLS, "the HUD has no look area and stick yet")
    def test_drags_turn_the_camera_on_the_right_and_move_the_runner_on_the_left(self):
        width, height = 960, 540
        game, window = self.start_and_wait_for_control(width, height)
        # At rest the picture hardly changes; a drag on the right half turns the camera and changes most of it.
        _, _, rest = self.grab(window)
        time.sleep(0.5)
        _, _, still = self.grab(window)
        idle = changed_share(rest, still)
        self.drag(window, (int(width * 0.6), int(height * 0.7)), (int(width * 0.95), int(height * 0.7)))
        time.sleep(0.5)
        _, _, turned = self.grab(window)
        turn = changed_share(still, turned)
        self.assertGreater(turn, max(0.25, 3 * idle), f"the camera did not turn (rest {idle:.3f}, drag {turn:.3f})")
        self.assertEqual(self.speed_points(), 0, "turning the camera moved the runner")

        # A drag on the left half is the floating stick: the runner moves and earns Speed Points.
        self.drag(window, (int(width * 0.2), int(height * 0.7)), (int(width * 0.2), int(height * 0.45)),
                  hold=lambda: self.wait_for(lambda: self.speed_points() > 0, "Speed Points from the stick", game))
        self.assertGreater(self.quit_and_read_points(game), 0)

    def test_window_takes_input_and_quits_cleanly_on_sigterm(self):
        game = subprocess.Popen([PLAYER, "--data-dir", self.data, "--size", "640x360"], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        try:
            found = xdotool(self.env, "search", "--sync", "--onlyvisible", "--pid", str(game.pid))
            self.assertEqual(found.returncode, 0, found.stderr)
            window = found.stdout.split()[0]
            shape = xdotool(self.env, "getwindowgeometry", "--shell", window).stdout
            fields = dict(line.split("=", 1) for line in shape.split())
            self.assertEqual((fields["WIDTH"], fields["HEIGHT"]), ("640", "360"))

            self.assertEqual(xdotool(self.env, "windowfocus", "--sync", window).returncode, 0)
            self.assertEqual(xdotool(self.env, "key", "--window", window, "space").returncode, 0)
            self.assertEqual(xdotool(self.env, "mousemove", "--window", window, "320", "180", "click", "1").returncode, 0)
            time.sleep(1.0)
            self.assertIsNone(game.poll(), "the game ended on its own")
        finally:
            game.send_signal(signal.SIGTERM)
            out, err = game.communicate(timeout=30)
        self.assertEqual(game.returncode, 0, err)
        db = os.path.join(self.data, "prefs.db")
        self.assertTrue(os.path.exists(db))
        with sqlite3.connect(db) as con:
            con.execute("SELECT key, value FROM prefs").fetchall()


class NoDisplayTest(unittest.TestCase):
    def test_without_a_display_it_says_so_in_one_line(self):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "SDL_VIDEODRIVER", "WAYLAND_DISPLAY")}
        with tempfile.TemporaryDirectory() as data:
            # As in any login session; without it the display library adds a line of its own.
            env["XDG_RUNTIME_DIR"] = data
            run = subprocess.run([PLAYER, "--data-dir", data], env=env, capture_output=True, text=True, timeout=30)
        self.assertNotEqual(run.returncode, 0)
        lines = [line for line in run.stderr.splitlines() if line.strip()]
        self.assertEqual(len(lines), 1, run.stderr)


if __name__ == "__main__":
    unittest.main()
