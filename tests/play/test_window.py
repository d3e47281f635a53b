"""The player's program in a real window under a virtual X server, and without one."""
import os
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time
import unittest

PLAYER = os.environ.get("CLACKRUN_PLAYER", "")


def free_display():
    """A display number no X server has taken (no lock file, no socket)."""
    for n in range(90, 400):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return n
    raise RuntimeError("no free display number")


def xdotool(env, *args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20)


@unittest.skipUnless(shutil.which("Xvfb") and shutil.which("xdotool"), "needs Xvfb and xdotool")
class WindowTest(unittest.TestCase):
    def setUp(self):
        self.data = tempfile.mkdtemp(prefix="clackrun-window-")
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
