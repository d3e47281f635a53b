"""An automatic player: plays the game from a new data folder through every world with nothing but touches and keys,
as a sensible player who watches no rewarded ad would.

It reads what a player sees (positions, the HUD's numbers, the save the game keeps) and finds its way along each
world's course by the route the content gives its bots: the points from the lobby to each stage's podium, with a jump
at every link. Moving hazards are timed by watching them; a death sends it back to train and try again."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
GUI = "[JV Extension] GUIController/"
HUD = GUI + "HUDGUI/"
SAVE = "QZL.Save.Primary"
TRACE = bool(os.environ.get("AUTOPLAYER_TRACE"))
GRIPS = [(200, 520), (150, 590), (260, 470)]  # where the thumb lands on the left half
REACH = 90  # pixels the thumb pushes
CLOSE = {  # screens a player closes, and the button that does it
    "InterstitialGUI": "InterstitialGUI/Panel/Close",
    "ShieldGUI": "ShieldGUI/Panel/Close",
    "GoBackGUI": "GoBackGUI/Panel/Close",
    "AudioNotifyGUI": "AudioNotifyGUI/Panel/Ok",
    "RateGUI": "RateGUI/Panel/Later",
    "SettingsGUI": "SettingsGUI/Panel/Close",
    # a shop or panel left open by a choice that did not go through
    "RebirthGUI": "RebirthGUI/Panel/Close",
    "TrailsGUI": "TrailsGUI/Panel/Close",
    "SkinGUI": "SkinGUI/Panel/Close",
    "SoundGUI": "SoundGUI/Panel/Close",
    "TeleportGUI": "TeleportGUI/Panel/Close",
}


def number(text):
    """A big number as the save writes it ("mantissa|exponent", in thousands) or as digits."""
    if "|" in text:
        mantissa, exponent = text.split("|")
        return float(mantissa) * 1000 ** int(exponent)
    return float(text or 0)


def flat(p):
    return (p[0], p[2])


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


class Waypoint:
    def __init__(self, at, y=0.29, jump=False, name=""):
        self.at, self.y, self.jump, self.name = at, y, jump, name

    def __repr__(self):
        return "%s%s(%.1f, %.1f)" % (self.name, "^" if self.jump else "", self.at[0], self.at[1])


class Course:
    """A world's routes, read from its scene: for each stage, the waypoints from the lobby to its podium."""

    def __init__(self, world):
        with open(os.path.join(ROOT, "content", "scenes", world + ".json")) as f:
            roots = json.load(f)["roots"]
        bots = next(r for r in roots if r["name"] == "Bots")
        group = {c["name"]: c for c in bots["children"]}
        self.points = {}
        for p in group["Points"]["children"]:
            comp = p["components"][0]
            self.points[p["name"]] = {
                "at": (p["position"][0], p["position"][2]), "y": p["position"][1], "kind": comp["pointType"],
                "moves": [ref.split("/")[2].split(":")[0] for ref in comp.get("nextMovePoints", [])],
                "wins": [ref.split("/")[2].split(":")[0] for ref in comp.get("nextWinPoints", [])]}
        self.links = []
        for link in group["Links"]["children"]:
            comp = link["components"][0]
            self.links.append((comp["startPoint"], comp["endPoint"]))
        self.stages = self._stages()

    def _stages(self):
        """The chain of Move points from the lobby's last point on, and the podium each stage's Win point leads to."""
        entries = [n for n, p in self.points.items() if p["kind"] == "Entry"]
        # The lobby's way out: the Move point that no other point but lobby points lead past, found by walking on.
        chain, seen = [], set()
        name = entries[0]
        while name and name not in seen:
            seen.add(name)
            chain.append(name)
            moves = self.points[name]["moves"]
            name = moves[0] if moves else None
        stages = []
        for i, name in enumerate(chain):
            for win in self.points[name]["wins"]:
                stages.append(chain[1:i + 1] + [win])
        return [self._with_jumps(route) for route in stages]

    def _with_jumps(self, names):
        out = []
        prev = None
        for name in names:
            p = self.points[name]
            if prev is not None:
                out += self._jumps_between(prev, p)
            out.append(Waypoint(p["at"], p["y"], name=name))
            prev = p
        return out

    def _jumps_between(self, a, b):
        ax, az = a["at"]
        bx, bz = b["at"]
        length = math.hypot(bx - ax, bz - az)
        if length < 0.1:
            return []
        ux, uz = (bx - ax) / length, (bz - az) / length

        def along(p):
            return (p[0] - ax) * ux + (p[2] - az) * uz

        def across(p):
            return abs(-(p[0] - ax) * uz + (p[2] - az) * ux)

        found = []
        for start, end in self.links:
            s, e = along(start), along(end)
            if s > e:
                start, end, s, e = end, start, e, s
            if -0.5 < s < length + 0.5 and -0.5 < e < length + 1.5 and across(start) < 4.6 and across(end) < 4.6 \
                    and e - s > 0.3:
                found.append((s, across(start) + across(end), start, end))
        # Of the lanes of one jump (links alike but for a sideways shift), the one nearest the straight line.
        found.sort()
        jumps = []
        for s, off, start, end in found:
            shape = [end[k] - start[k] for k in range(3)]
            twin = next((j for j, other in enumerate(jumps)
                         if max(abs(shape[k] - other[4][k]) for k in range(3)) < 0.2
                         and dist(flat(start), flat(other[2])) < 7 and abs(start[1] - other[2][1]) < 0.2), None)
            if twin is None:
                jumps.append((s, off, start, end, shape))
            elif off < jumps[twin][1]:
                jumps[twin] = (s, off, start, end, shape)
        jumps.sort()
        out = []
        for _, _, start, end, _ in jumps:
            out.append(Waypoint(flat(start), start[1], jump=True, name="jump"))
            out.append(Waypoint(flat(end), end[1], name="land"))
        return out


class Pilot:
    """Holds the stick and the jump key: walks to points, times moving hazards, jumps, and deals with screens."""

    def __init__(self, game, log=None):
        self.game = game
        self.held = False
        self.grip = 0
        self.log = log or (lambda text: None)
        self.state = None
        self.seen = {}  # moving hazard path -> recent (time, (x, z))
        self.gaps = {}  # crushing wall pair -> recent (time, gap between its walls)
        self.crossing = set()  # crushing wall pairs being run through
        self.reach = {}  # moving hazard path -> the corners of the box it was seen moving in
        self.where = None
        self.traced = 0
        self.deaths = 0
        self.ads_seen = 0
        self.ad_steps = 0  # steps sat out under the same full-screen ad
        self.frozen = (None, 0.0)  # the game time last seen to move, and the real time then
        self.doorway_world, self.doorway_boxes = None, []
        self.last_closed, self.closes = None, 0  # the screen closed last, and how many times in a row

    def send(self, **request):
        answer = self.game.send(**request)
        if not answer["ok"]:
            raise AssertionError("%s: %s" % (request, answer.get("error")))
        for ad in answer.get("ads", []):
            if ad["call"] == "show" and ad["format"] == "rewarded":
                raise AssertionError("a rewarded ad was shown: %s" % ad)
        for line in answer.get("log", []):
            if line["level"] == "error":
                raise AssertionError("error in the log: %s" % line["text"])
        return answer

    def refresh(self):
        self.state = self.send(do="state")
        # Game time stands still only under a full-screen ad or a pausing screen: anything longer is a freeze.
        if self.state["ad"] or self.state["gameTime"] != self.frozen[0]:
            self.frozen = (self.state["gameTime"], self.state["realTime"])
        elif self.state["realTime"] - self.frozen[1] > 30:
            raise AssertionError("the game stands still with %s open" % self.state["screens"])
        return self.state

    def save(self):
        text = (self.state or self.refresh())["prefs"].get(SAVE)
        return json.loads(text) if text else None

    def step(self, seconds):
        self.send(do="step", seconds=seconds)

    def push(self, dx, dz):
        """Pushes the stick toward a world direction, as seen through the camera."""
        forward = self.send(do="object", path="CameraRig/Camera")["object"]["forward"]
        n = math.hypot(forward[0], forward[2]) or 1
        fx, fz = forward[0] / n, forward[2] / n
        n = math.hypot(dx, dz) or 1
        dx, dz = dx / n, dz / n
        right = dx * fz - dz * fx
        up = dx * fx + dz * fz
        x, y = GRIPS[self.grip]
        if not self.held:
            self.send(do="touch", id=1, phase="down", x=x, y=y)
            self.send(do="step", frames=2)  # the floating stick settles under the thumb before it is pushed
            self.held = True
        self.send(do="touch", id=1, phase="move", x=x + right * REACH, y=y - up * REACH)

    def regrip(self):
        """Lifts the thumb and puts it down a little elsewhere, as a player does when the stick seems dead."""
        self.release()
        self.send(do="step", frames=1)
        self.grip = (self.grip + 1) % len(GRIPS)

    def release(self):
        if self.held:
            self.send(do="touch", id=1, phase="up", x=GRIPS[self.grip][0], y=GRIPS[self.grip][1])
            self.held = False

    def jump(self):
        self.send(do="key", key="Space", down=True)
        self.send(do="step", frames=2)
        self.send(do="key", key="Space", down=False)

    def tap(self, path):
        return self.game.send(do="tap", path=path)["ok"]

    def screens(self):
        """Closes what a sensible player closes and sits out a forced ad. True when something was in the way."""
        state = self.state
        if state["ad"]:
            self.release()
            self.ad_steps += 1
            if self.ad_steps > 120:
                raise AssertionError("an ad stays up: %s" % state["ad"])
            self.step(0.5)
            return True
        self.ad_steps = 0
        for screen in state["screens"]:
            if screen in CLOSE:
                self.release()
                if screen == "ShieldGUI":
                    self.deaths += 1
                if TRACE:
                    self.log("    t=%d closes %s" % (state["gameTime"], screen))
                self.closes = self.closes + 1 if screen == self.last_closed else 1
                self.last_closed = screen
                if self.closes > 40:
                    raise AssertionError("%s keeps coming back" % screen)
                if not self.tap(GUI + CLOSE[screen]):
                    self.log("could not close %s" % screen)
                self.step(0.4)
                return True
        self.last_closed = None
        return False

    def player(self):
        return self.state["player"]

    def hazards(self):
        """The moving hazards' positions now, each with its recent track; crushing wall pairs are paired."""
        now = self.state["gameTime"]
        movers, pairs, self.statics = [], {}, []
        feet = self.state["player"]["position"][1]
        for h in self.send(do="find", type="DamageTrigger")["found"]:
            if not h["active"] or h["fields"].get("enemyActor") or "bounds" not in h:
                continue  # enemies are outrun rather than waited for
            low, high = h["bounds"]
            if high[1] < feet - 0.5 or low[1] > feet + 2.5:
                continue  # catch floors below, and what passes overhead
            p = (h["position"][0], h["position"][2])
            size = max(high[0] - low[0], high[2] - low[2]) / 2
            track = self.seen.setdefault(h["path"], [])
            track.append((now, p))
            del track[:-8]
            if "/LeftWall/" in h["path"] or "/RightWall/" in h["path"]:
                pairs.setdefault(h["path"].split("/LeftWall/")[0].split("/RightWall/")[0], []).append(p)
            elif not self.moved(h["path"]):
                if len(track) > 2:
                    self.statics.append(((low[0], low[2]), (high[0], high[2])))
            else:
                (t0, p0), (t1, p1) = track[-2] if len(track) > 1 else track[0], track[-1]
                span = max(t1 - t0, 1e-3)
                low, high = self.reach.get(h["path"], (p, p))
                low = (min(low[0], p[0]), min(low[1], p[1]))
                high = (max(high[0], p[0]), max(high[1], p[1]))
                self.reach[h["path"]] = (low, high)
                movers.append((p, ((p1[0] - p0[0]) / span, (p1[1] - p0[1]) / span), low, high, size))
        self.statics += self.doorways()
        walls = []
        for name, (a, b) in ((n, w) for n, w in pairs.items() if len(w) == 2):
            gap = dist(a, b)
            history = self.gaps.setdefault(name, [])
            history.append((now, gap))
            del history[:-10]
            fresh = gap > 3.5 and len(history) > 1 and gap > history[-2][1] + 0.01  # opening
            walls.append((name, ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), fresh))
        return movers, walls

    def doorways(self):
        """Podiums and portals, which move the player elsewhere: walked round like still hazards on the way."""
        world = self.state["world"]
        if self.doorway_world != world:
            self.doorway_world, self.doorway_boxes = world, []
            for kind in ("WinsPodium", "WorldPortal", "HighestStagePortal"):
                for d in self.send(do="find", type=kind)["found"]:
                    if "bounds" in d:
                        low, high = d["bounds"]
                        self.doorway_boxes.append(((low[0], low[2]), (high[0], high[2])))
        return self.doorway_boxes

    def plan(self, at, target):
        """Where to push now: toward the target, or toward a crushing pair's middle, or nowhere while a hazard
        would meet the player. Returns a point, or None to stand."""
        dx, dz = target[0] - at[0], target[1] - at[1]
        n = math.hypot(dx, dz) or 1
        ux, uz = dx / n, dz / n
        movers, walls = self.hazards()
        for name, centre, fresh in walls:
            ahead = (centre[0] - at[0]) * ux + (centre[1] - at[1]) * uz
            if name in self.crossing:
                if ahead < -1.9:
                    self.crossing.discard(name)
                continue
            if not -1.5 < ahead < 7 or abs(-(centre[0] - at[0]) * uz + (centre[1] - at[1]) * ux) > 4:
                continue
            # Line up before the walls, in the middle, and run through as soon as they open.
            wait = (centre[0] - ux * 1.9, centre[1] - uz * 1.9)
            if dist(at, wait) > 0.4 and ahead > 1.7:
                return wait
            if fresh:
                self.crossing.add(name)
                return (centre[0] + ux * 3, centre[1] + uz * 3)
            return None
        speed = self.speed()

        def bounce(x, v, low, high, t):
            """Where something moving to and fro between low and high is after t seconds."""
            if high - low < 0.05:
                return x
            span = high - low
            u = (x - low + v * t) % (2 * span)
            return low + (u if u <= span else 2 * span - u)

        def meets(cap):
            for p, v, low, high, size in movers:
                for i in range(0, 16):
                    t = i * 0.1
                    hx, hz = bounce(p[0], v[0], low[0], high[0], t), bounce(p[1], v[1], low[1], high[1], t)
                    travel = min(speed * t, cap)
                    if math.hypot(hx - at[0] - ux * travel, hz - at[1] - uz * travel) < size + 0.75:
                        return True
            return False

        if not meets(n):
            return self.round_statics(at, target)
        near = min(((p[0] - at[0]) * ux + (p[1] - at[1]) * uz for p, *_ in movers), default=n)
        cap = max(0.0, near - 1.9)
        if not meets(cap):
            return (at[0] + ux * cap, at[1] + uz * cap) if cap > 0.2 else None
        return (at[0] - ux * 2, at[1] - uz * 2)  # back off out of its way

    def round_statics(self, at, target):
        """The target, or a corner beside the first still hazard that lies across the straight way to it."""
        def crosses(a, b, box, margin):
            (x0, z0), (x1, z1) = box
            x0, z0, x1, z1 = x0 - margin, z0 - margin, x1 + margin, z1 + margin
            for i in range(21):
                t = i / 20
                x, z = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
                if x0 < x < x1 and z0 < z < z1:
                    return True
            return False

        for box in sorted(self.statics, key=lambda b: dist(at, ((b[0][0] + b[1][0]) / 2, (b[0][1] + b[1][1]) / 2))):
            if not crosses(at, target, box, 0.45):
                continue
            (x0, z0), (x1, z1) = box
            corners = [(x, z) for x in (x0 - 1.0, x1 + 1.0) for z in (z0 - 1.0, z1 + 1.0)]
            open_ = [c for c in corners if not crosses(at, c, box, 0.4)]
            if open_:
                return min(open_, key=lambda c: dist(at, c) + dist(c, target))
        return target

    def speed(self):
        save = self.save()
        level = save["speed"]["level"] if save else 1
        return 2.2 + 0.05 * level

    def moved(self, path):
        track = self.seen.get(path, [])
        return any(dist(track[0][1], p) > 0.05 for _, p in track)

    def walk(self, route, start=0, give_up=25.0):
        """Walks the route's waypoints from index start. Returns "done", "dead", "stuck" or "lost" (the player was moved
        elsewhere, by a teleport say)."""
        i = start
        began = self.refresh()["gameTime"]
        last, still, best = None, 0.0, None
        jumped_at, runoff = None, None  # runoff: the way on over a gap, while running at its edge
        deadline = began + 600
        while i < len(route):
            state = self.refresh()
            if state["gameTime"] > deadline:
                self.release()
                self.log("out of time going to %s, screens %s" % (route[i], state["screens"]))
                return "stuck"
            if self.screens():
                if state["screens"] and "ShieldGUI" in state["screens"]:
                    return "dead"
                continue
            me = self.player()
            if me is None or me["killed"]:
                self.release()
                self.step(0.5)
                if me and me["killed"]:
                    return "dead"
                continue
            at = flat(me["position"])
            self.where = me["position"]
            wp = route[i]
            if TRACE and state["gameTime"] - self.traced > 5:
                self.traced = state["gameTime"]
                self.log("    t=%.0f at (%.1f, %.1f) to %s, screens %s" % (
                    state["gameTime"], at[0], at[1], wp, state["screens"]))
            d = dist(at, wp.at)
            if last is not None and dist(at, last) > 8:
                self.release()
                return "lost"
            if runoff is not None:
                # Over a gap a player runs on and jumps as the feet leave the edge, the longest jump there is.
                land = route[i + 1].at
                ahead = (at[0] - wp.at[0]) * runoff[0] + (at[1] - wp.at[1]) * runoff[1]
                if not me["grounded"] or ahead > 0.7:
                    self.jump()
                    jumped_at, runoff = i, None
                    i += 1
                    best = None
                    continue
                self.push(land[0] - at[0], land[1] - at[1])
                self.send(do="step", frames=1)
                last = at
                continue
            reach = 0.45 if wp.jump else 1.2
            if d < reach:
                if wp.jump and jumped_at != i:
                    land = route[i + 1]
                    if land.y <= wp.y + 0.3:  # across, not up: run on to the edge first
                        n = dist(land.at, wp.at) or 1
                        runoff = ((land.at[0] - wp.at[0]) / n, (land.at[1] - wp.at[1]) / n)
                        continue
                    self.push(land.at[0] - at[0], land.at[1] - at[1])
                    self.jump()
                    jumped_at = i
                i += 1
                best = None
                continue
            if best is None or d < best - 1.0:
                best, began = d, state["gameTime"]
            elif state["gameTime"] - began > give_up:
                self.release()
                self.log("stuck at %s going to %s, screens %s" % (me["position"], wp, state["screens"]))
                return "stuck"
            goal = wp.at if wp.jump else self.plan(at, wp.at)
            if goal is None:
                self.release()
                self.step(0.1)
                last = at
                continue
            self.push(goal[0] - at[0], goal[1] - at[1])
            if last is not None and dist(at, last) < 0.03 and me["grounded"]:
                still += 1
                if still % 3 == 0:
                    self.jump()
                if still % 5 == 0:
                    self.regrip()
            else:
                still = 0
            last = at
            self.step(0.1)
        self.release()
        return "done"


class Runner:
    """A sensible player's choices: follow the arrow to the treadmill first, stand on the best bonus pad the Wins
    allow, buy the best trail the Wins pay for, rebirth when the level allows, claim the next podium, and after a
    couple of failures farm the last one claimed; once a world's last podium is claimed, take the portal on."""

    def __init__(self, game, log=print, milestone=None, record=None):
        self.game = game
        self.record = record  # world/stage -> the save text as the first winning run of that stage began
        self.pilot = Pilot(game, log=log)
        self.log = log
        self.milestone = milestone or (lambda name, time: None)
        self.reached = set()
        self.world = None
        self.course = None
        self.claimed = {}  # world -> highest stage number claimed
        self.failures = 0
        self.failed_level = 0
        self.trails = None

    # What the player sees.
    def save(self):
        return self.pilot.save()

    def wins(self):
        return number(self.save()["economy"]["wins"])

    def level(self):
        return self.save()["speed"]["level"]

    def note(self, name):
        if name not in self.reached:
            self.reached.add(name)
            self.milestone(name, self.pilot.state["gameTime"])

    def elements(self):
        return {e["path"]: e for e in self.pilot.send(do="ui")["elements"]}

    def find_element(self, ending, elements=None):
        for path, e in (elements or self.elements()).items():
            if path.endswith(ending):
                return e
        return None

    def tap_element(self, ending):
        e = self.find_element(ending)
        if e is None:
            self.log("no %s on screen" % ending)
            return False
        return self.pilot.tap(e["path"])

    def watch(self):
        state = self.pilot.refresh()
        save = self.save()
        if not save:
            return
        if save["speed"]["level"] > 1:
            self.note("first level")
        if number(save["economy"]["wins"]) > 0:
            self.note("first Win")
        if save["rebirth"]["rebirthCount"] > 0:
            self.note("first rebirth")
        if state["world"]:
            self.note("entered " + state["world"])

    # Getting about.
    def settle(self, seconds=60):
        """Waits out loading and screens until the player stands in a world."""
        end = self.pilot.refresh()["gameTime"] + seconds
        while self.pilot.state["gameTime"] < end:
            state = self.pilot.refresh()
            if self.pilot.screens():
                continue
            if state["world"] and state["player"] and "LoadingGUI" not in state["screens"]:
                if state["world"] != self.world:
                    self.world = state["world"]
                    self.course = Course(self.world)
                    self.failures = 0
                return
            self.pilot.step(0.5)
        raise AssertionError("not in a world within %d s: %s" % (seconds, self.pilot.state["screens"]))

    def go(self, at, radius=0.8, seconds=40):
        route = [Waypoint(at)]
        result = self.pilot.walk(route, give_up=seconds)
        return result

    def onto(self, at, seconds=8):
        """Walks onto a spot that moves the player (a podium, a portal) until it does."""
        end = self.pilot.refresh()["gameTime"] + seconds
        start = flat(self.pilot.player()["position"])
        last = None
        while self.pilot.refresh()["gameTime"] < end:
            me = self.pilot.player()
            if me is None or "LoadingGUI" in self.pilot.state["screens"]:
                self.pilot.release()
                return True
            here = flat(me["position"])
            if dist(here, start) > 8 and dist(here, at) > 4:
                self.pilot.release()
                return True
            if self.pilot.screens():
                continue
            self.pilot.push(at[0] - here[0], at[1] - here[1])
            if last and dist(here, last) < 0.03 and me["grounded"]:
                self.pilot.jump()  # up onto it
                self.pilot.regrip()
            last = here
            self.pilot.step(0.1)
        self.pilot.release()
        return False

    # Lobby chores.
    def in_lobby(self):
        me = self.pilot.refresh()["player"]
        return me is not None and me["stageIndex"] == 0

    def pick_pad(self):
        save = self.save()
        wins = number(save["economy"]["wins"])
        chosen = save["economy"]["selectedWinsSpeedBonusTierId"]
        tiers = {e["id"]: number(e["requiredWins"]) for e in
                 self.pilot.send(do="asset", name="BonusSpeedPointConfig")["fields"]["entries"]}
        pads = [p for p in self.pilot.send(do="find", type="BonusPodium")["found"] if p["active"]]
        best = None
        for pad in pads:
            tier = pad["fields"]["tierId"]
            if tiers.get(tier, math.inf) <= wins and (best is None or tiers[tier] > tiers[best["fields"]["tierId"]]):
                best = pad
        if best and best["fields"]["tierId"] != chosen and tiers[best["fields"]["tierId"]] > tiers.get(chosen, -1):
            self.log("bonus pad %s" % best["fields"]["tierId"])
            self.go(flat(best["position"]))
            self.pilot.step(1.0)
            self.go((best["position"][0] - 2.5, best["position"][2]))

    def buy_trails(self):
        if self.trails is None:
            names = self.pilot.send(do="asset", name="TrailList")["fields"]
            ids = next(v for v in names.values() if isinstance(v, list))
            self.trails = [self.pilot.send(do="asset", name=t)["fields"] for t in ids]
        save = self.save()
        owned = set(save["trails"]["ownedTrailIds"])
        wins = number(save["economy"]["wins"])
        worn = max((t["multiplierBonus"] for t in self.trails if t["ID"] in owned), default=1)
        best = None
        for t in self.trails:
            cost = number(t["winsCost"])
            if t["ID"] not in owned and t["showInShop"] and 0 < cost <= wins and t["multiplierBonus"] > worn:
                if best is None or t["multiplierBonus"] > best["multiplierBonus"]:
                    best = t
        if not best:
            return
        self.log("trail %s for %s Wins" % (best["ID"], best["winsCost"]))
        self.tap_element("HUDGUI/Shops/Trails")
        self.pilot.step(1.0)
        for _ in range(12):
            elements = self.elements()
            card = next((p[:-len("/Name")] for p, e in elements.items()
                         if p.endswith("/Name") and "TrailsGUI" in p and e["text"] == best["Name"]), None)
            button = elements.get(card + "/WinsButton") if card else None
            if button and button.get("reachable"):
                self.pilot.tap(button["path"])
                self.pilot.step(0.5)
                break
            # Scroll the list toward later cards.
            self.pilot.send(do="touch", id=2, phase="down", x=900, y=400)
            self.pilot.send(do="step", frames=1)
            self.pilot.send(do="touch", id=2, phase="move", x=500, y=400)
            self.pilot.send(do="step", frames=2)
            self.pilot.send(do="touch", id=2, phase="up", x=500, y=400)
            self.pilot.step(0.5)
        self.tap_element("TrailsGUI/Panel/Close")
        self.pilot.step(1.0)

    def rebirth(self):
        save = self.save()
        count = save["rebirth"]["rebirthCount"]
        milestones = self.pilot.send(do="asset", name="RebirthConfig")["fields"]["milestones"]
        if count >= len(milestones) or save["speed"]["level"] < milestones[count]["requiredLevel"]:
            return
        self.log("rebirth at level %d" % save["speed"]["level"])
        self.tap_element("HUDGUI/RebirthButton")
        self.pilot.step(0.5)
        self.tap_element("RebirthGUI/Panel/Body/Rebirth")
        self.pilot.step(2.0)
        self.settle()

    def next_world(self):
        """The portal on to the next world, when this one's last podium is claimed and the level opens it."""
        number_ = int(self.world[-2:])
        target = "world_%02d" % (number_ + 1)
        for portal in self.pilot.send(do="find", type="WorldPortal")["found"]:
            f = portal["fields"]
            if portal["active"] and f["targetScene"] == target and self.level() >= f.get("requiredLevel", 0):
                return portal
        return None

    def use_treadmill(self, seconds=12):
        mills = [m for m in self.pilot.send(do="find", type="Treadmill")["found"]
                 if m["active"] and "VIP" not in m["path"]]
        if not mills:
            return
        mill = min(mills, key=lambda m: dist(flat(m["position"]), flat(self.pilot.player()["position"])))
        self.log("treadmill")
        self.go((mill["position"][0] + 2.0, mill["position"][2]))
        self.onto(flat(mill["position"]), seconds=3)
        self.pilot.release()
        self.pilot.step(seconds)
        self.go((mill["position"][0] + 3.0, mill["position"][2]))

    # A run at a podium.
    def attempt(self, stage):
        route = self.course.stages[stage - 1]
        self.log("stage %d of %s at level %d with %d Wins" % (stage, self.world, self.level(), self.wins()))
        self.started_with = self.pilot.state["prefs"].get(SAVE)
        here = flat(self.pilot.player()["position"])
        start = min(range(len(route)), key=lambda i: dist(route[i].at, here))  # on from where the player stands
        while route[start].name == "land":
            start -= 1
        result = self.pilot.walk(route, start=start)
        if result != "done":
            self.log("  %s at %s" % (result, [round(v, 1) for v in self.pilot.where or []]))
            return False
        podiums = self.pilot.send(do="find", type="WinsPodium")["found"]
        end = route[-1].at
        podium = min(podiums, key=lambda p: dist(flat(p["position"]), end))
        before = self.wins()
        moved = self.onto(flat(podium["position"]))
        self.settle()
        # The Wins arrive once the blink home is over, and the save holds them at its next write.
        end = self.pilot.state["gameTime"] + 8
        while moved and self.pilot.refresh()["gameTime"] < end:
            if self.wins() > before:
                return True
            self.pilot.step(0.5)
        return False

    def claim_stage(self, stage, minutes=20):
        """From a prepared save: plays on as usual until the given stage of the saved world is claimed."""
        self.settle(120)
        self.claimed[self.world] = stage - 1
        limit = self.pilot.refresh()["gameTime"] + minutes * 60
        while self.pilot.refresh()["gameTime"] < limit:
            if not self.in_lobby():
                self.settle()
            self.pick_pad()
            if self.attempt(stage):
                return True
            self.failures += 1
            self.settle()
        return False

    def play(self, until_world="world_03", hours=6.0):
        self.settle(120)
        self.watch()
        self.use_treadmill()
        limit = hours * 3600
        while self.pilot.refresh()["gameTime"] < limit:
            self.watch()
            if not self.in_lobby():
                self.settle()
            self.pick_pad()
            self.buy_trails()
            self.rebirth()
            last = len(self.course.stages)
            claimed = self.claimed.get(self.world, 0)
            if claimed >= last:
                if self.world == until_world:
                    self.note("last podium")
                    return True
                portal = self.next_world()
                if portal:
                    self.log("portal to the next world")
                    self.onto(flat(portal["position"]), seconds=20)
                    self.settle(120)
                    continue
            if self.failures >= 2 and self.level() >= self.failed_level + 3:
                self.failures = 0  # stronger now: try again
            stage = min(claimed + 1, last) if self.failures < 2 or claimed == 0 else claimed
            if self.attempt(stage):
                if stage > claimed:
                    self.claimed[self.world] = stage
                    self.note("%s stage %d" % (self.world, stage))
                    if self.record is not None:
                        self.record["%s/%d" % (self.world, stage)] = self.started_with
                    self.failures = 0
            elif stage > claimed:
                self.failures += 1
                self.failed_level = self.level()
                self.settle()
        return False
