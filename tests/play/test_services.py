"""Ads and remote configuration under script control, through the local providers."""
import http.server
import os
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from playtest import Game  # noqa: E402

BINARY = os.environ["CLACKRUN_PLAYTEST"]
CLOSE = (1208, 72)  # the close button's centre, pixels from the top left of 1280x720
NO_START_AD = {"ads": {"appOpen": {"fill": False}}}


def texts(answers):
    return [line["text"] for a in answers for line in a["log"]]


def events(answers):
    return [e for a in answers for e in a["analytics"]]


def rewarded(game, placement="add_speed"):
    return game.send(do="action", path="Publisher", type="AdManager", name="ShowRewardedVideo", argument=placement)


def result_seen(placement):
    return lambda a: any(("Rewarded result at %s" % placement) in line["text"] for line in a["log"])


class AdsTest(unittest.TestCase):
    def ready(self, services=NO_START_AD):
        game = Game(BINARY, services=services)
        game.step_until(lambda a: any("Loaded ads" in t for t in texts([a])))
        game.send(do="step", seconds=0.5)
        return game

    def test_start_up_app_open_ad_pauses_the_game(self):
        game = Game(BINARY)
        seen = game.step_until(lambda a: game.send(do="state")["ad"] == "appOpen", seconds=5)
        self.assertIn({"call": "show", "format": "appOpen", "placement": "first_open"},
                      [c for a in seen for c in a["ads"]])
        frame = game.send(do="state")["frame"]
        self.assertEqual(game.send(do="step", seconds=0.5)["frame"], frame, "no frames under the ad")
        after = game.step_until(lambda a: game.send(do="state")["ad"] is None, seconds=3)
        names = [e["name"] for e in events(seen + after + [game.send(do="step", frames=3)])]
        self.assertIn("show_aoa_ads_success", names)
        self.assertIn("ad_impression", names)
        self.assertEqual(game.close(), 0)

    def test_every_rewarded_outcome(self):
        cases = [
            ("watched", {}, None, "True"),
            ("closed early", {}, "close", "False"),
            ("clicked then watched", {}, "body", "True"),
            ("no fill", {"ads": {"rewarded": {"fill": False}}}, None, "False"),
            ("display fails", {"ads": {"rewarded": {"displayFails": True}}}, None, "False"),
        ]
        for name, settings, touch, expected in cases:
            with self.subTest(name):
                game = self.ready({"ads": {"appOpen": {"fill": False}, **settings.get("ads", {})}})
                answers = [rewarded(game)]
                if touch:
                    game.send(do="step", frames=2)
                    x, y = CLOSE if touch == "close" else (640, 360)
                    game.send(do="touch", id=0, phase="down", x=x, y=y)
                    answers.append(game.send(do="step", frames=1))
                    game.send(do="touch", id=0, phase="up", x=x, y=y)
                if not any(result_seen("add_speed")(a) for a in answers):
                    answers += game.step_until(result_seen("add_speed"), seconds=6)
                self.assertTrue(any(t.endswith("Rewarded result at add_speed: " + expected) for t in texts(answers)))
                answers.append(game.send(do="step", frames=5))
                names = [e["name"] for e in events(answers)]
                self.assertIn("show_rewarded_ads", names)
                if touch == "body":
                    self.assertIn("click_rewarded_ads", names)
                self.assertEqual(game.close(), 0)

    def test_drawn_ads_list_their_parts_and_a_tap_on_close_ends_early_without_reward(self):
        game = self.ready()
        game.send(do="action", path="Publisher", type="AdManager", name="ShowBanner")
        game.send(do="step", frames=1)
        views = {e["path"]: e for e in game.send(do="ui")["elements"]}
        self.assertIn("AdOverlay/Banner", views)
        self.assertEqual(views["AdOverlay/Banner"]["rect"][1] + views["AdOverlay/Banner"]["rect"][3], 720)
        self.assertIn("Ad", views["AdOverlay/Banner"]["text"])
        answers = [rewarded(game), game.send(do="step", frames=2)]
        self.assertEqual(game.send(do="state")["ad"], "rewarded")
        elements = {e["path"]: e for e in game.send(do="ui")["elements"]}
        body = elements["AdOverlay/Body"]["text"]
        for part in ("Ad", "Rewarded ad", "Reward in 3"):
            self.assertIn(part, body)
        close = elements["AdOverlay/Close"]
        self.assertTrue(close["reachable"])
        self.assertEqual((close["rect"][0] + close["rect"][2] / 2, close["rect"][1] + close["rect"][3] / 2), CLOSE)
        answers.append(game.send(do="tap", path="AdOverlay/Close"))
        self.assertTrue(answers[-1]["ok"], answers[-1].get("error"))
        self.assertIsNone(game.send(do="state")["ad"])
        if not any(result_seen("add_speed")(a) for a in answers):
            answers += game.step_until(result_seen("add_speed"), seconds=2)
        self.assertTrue(any(t.endswith("Rewarded result at add_speed: False") for t in texts(answers)))
        self.assertNotIn("AdOverlay/Body", [e["path"] for e in game.send(do="ui")["elements"]])
        self.assertEqual(game.close(), 0)

    def test_an_sdk_that_never_initialises_still_ends_the_start_up_window(self):
        game = Game(BINARY, services={"ads": {"initialises": False}})
        answers = game.step_until(lambda a: any("Time Over" in t for t in texts([a])), seconds=15)
        self.assertEqual([c for a in answers for c in a["ads"]], [])
        answers = [rewarded(game), game.send(do="step", frames=2)]
        self.assertTrue(any(t.endswith("Rewarded result at add_speed: False") for t in texts(answers)))
        self.assertEqual(game.close(), 0)


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        if self.path == "/slow":
            time.sleep(6)
        body = b'{"use_rate": true}' if self.path == "/good" else b"<html>no</html>"
        try:
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
        except OSError:
            pass

    def log_message(self, *args):
        pass


class RemoteConfigTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        cls.server.daemon_threads = True
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.url = "http://127.0.0.1:%d" % cls.server.server_address[1]

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()

    def fetch(self, settings, seconds=60):
        game = Game(BINARY, services={**NO_START_AD, "remoteConfig": settings})
        def arrived(answer):
            time.sleep(0.02)  # a loopback answer comes in wall time, far slower than virtual time
            return any(e["name"] == "login" for e in answer["analytics"])
        return game, game.step_until(arrived, seconds=seconds)

    def test_values_and_urls(self):
        cases = [
            ("values", {"values": {"use_rate": True}}, "use_rate: true", "use_rate_remote_bool", 1),
            ("good url", {"url": self.url + "/good"}, "use_rate: true", "use_rate_remote_bool", 1),
            ("wrong url", {"url": self.url + "/wrong"}, "use_rate: false", "use_rate_remote_bool", 0),
            ("slow url", {"url": self.url + "/slow"}, "use_rate: false", "use_rate_remote_bool", 0),
        ]
        for name, settings, line, key, cached in cases:
            with self.subTest(name):
                game, answers = self.fetch(settings)
                self.assertTrue(any(line in t for t in texts(answers)), texts(answers)[-20:])
                self.assertEqual(game.send(do="state")["prefs"].get(key), cached)
                self.assertEqual(game.close(), 0)

    def test_unavailable_service_sends_no_analytics(self):
        game = Game(BINARY, services={**NO_START_AD, "remoteConfig": {"available": False}})
        answers = [game.send(do="step", seconds=5)]
        self.assertEqual(events(answers), [])
        self.assertTrue(any(line["level"] == "error" and "cannot be initialised" in line["text"]
                            for a in answers for line in a["log"]))
        self.assertEqual(game.close(), 0)


if __name__ == "__main__":
    unittest.main()
