#!/usr/bin/env python3
"""Writes the third world, the night desk: content/scenes/world_03.json and its floor, templates/World03Floor.json.

The course runs along +z from the lobby (z -18..18). Each stage is a list of pieces laid one after another by a
cursor: keycap slabs, open gaps over the desk (whose Hazard catches every fall), climbing walls, obstacles, enemies,
signs; it ends in a 12 m green safe slab with its Wins podium. The amounts a designer tunes are in the STAGES table
(the speed level a stage's gaps are cut for, what its podium pays, what its teleport card costs); the gaps are cut
from the level with the player's jump, so changing a level re-cuts its stage. The "Bots" root is written by
make_bot_graph.py from the route this script lays (bot_graph below). Run from the project root, then
`python3 tools/content/make_bot_graph.py`.
"""
import json
import math
import re

K = 0.9  # keycap spacing
Y = 0.29  # keycap tops over a slab at elevation 0
LANE = 14  # columns of a full lane, 12.6 m
SAFE = 12.6  # length of a stage's safe end (14 rows)

# index: (title, idea sign, speed level its gaps are cut for (0: none), podium Wins, teleport Wins, teleport ads)
STAGES = {
    1: ("Neon Runway", "Three gaps: run and jump", 40, "3000", 2000, 2),
    2: ("Fading Keys", "Plates vanish: keep moving", 50, "6000", 4000, 2),
    3: ("Crush Hour", "Time the walls", 0, "10000", 7000, 3),
    4: ("Cable Climb", "Climb, then leap", 60, "18000", 12000, 3),
    5: ("Boulder Alley", "Dodge the rolling spikes", 75, "30000", 20000, 3),
    6: ("Sweeper Bridge", "A narrow bridge, then stones", 75, "50000", 35000, 4),
    7: ("Night Patrol", "Outrun the guards", 100, "90000", 60000, 4),
    8: ("The Last Key", "Everything at once", 125, "250000", 120000, 5),
}

COURSE = [[0.1, 0.95, 1.0, 1], [1.0, 0.2, 0.75, 1], [0.6, 1.0, 0.2, 1], [0.55, 0.3, 1.0, 1], [1.0, 0.7, 0.15, 1],
          [0.85, 0.9, 1.0, 1]]
SAFEPAL = [[0.2, 1.0, 0.45, 1], [0.35, 0.9, 0.55, 1], [0.15, 0.8, 0.4, 1], [0.55, 1.0, 0.65, 1]]
BLOCK = [0.07, 0.07, 0.15, 1]
TRIMS = [[0.1, 0.95, 1.0, 1], [1.0, 0.2, 0.75, 1]]


def jump_length(level):
    """How far a level's run and jump carries the runner (the speed and movement configs' rules)."""
    speed = 2.2 + 0.05 * (level - 1)
    height = min(3.0, 2.0 + 0.1 * (speed - 2.2))
    return speed * 2 * math.sqrt(2 * 30 * height) / 30


def gap(level, share=0.85):
    """A gap cut for a level: open at it, out of reach well below it."""
    return round(jump_length(level) * share, 1)


def r(v):
    return round(v, 3)


class World:
    def __init__(self):
        self.floor = []  # the floor template's children
        self.grids = []
        self.keys = 0
        self.seed = 300
        self.obstacles = []
        self.walls = []
        self.signs = []
        self.podiums = []
        self.enemies = []
        self.areas = []
        self.teleports = []
        self.points = []  # (name, pos, kind, moves, wins, count, box)
        self.jumps = []

    def slab(self, name, z0, rows, x=0.0, cols=LANE, elev=0.0, safe=False, trim=True):
        """A keycap slab from z0 on, centred on x; returns where it ends."""
        self.seed += 1
        width, depth = cols * K, rows * K
        self.grids.append(f"{name}:GridParent")
        self.keys += cols * rows
        self.floor.append({"name": name, "static": True, "components": [{
            "type": "GridParent",
            "rects": [{"origin": [r(x - (cols - 1) / 2 * K), r(elev), r(z0 + K / 2)], "columns": cols, "rows": rows}],
            "spacing": [K, K], "keyScale": [1.6, 1.6, 1.6], "seed": self.seed,
            "palette": SAFEPAL if safe else COURSE}]})
        zc = z0 + depth / 2
        self.floor.append({"name": f"{name}Ground", "static": True, "position": [r(x), r(-0.21 + elev), r(zc)],
                           "components": [{"type": "BoxCollider", "size": [r(width), 1, r(depth)]}]})
        self.floor.append({"name": f"{name}Block", "static": True, "position": [r(x), r(-0.02 + elev), r(zc)],
                           "scale": [r(width + 0.3), r(4.0 + elev), r(depth + 0.3)],
                           "components": [{"type": "MeshRenderer", "mesh": "PlatformBlock", "material": "Prop",
                                           "color": BLOCK}]})
        if trim:  # neon strips along both sides, just under the keycap tops
            for side, colour in zip((-1, 1), TRIMS if not safe else [SAFEPAL[0], SAFEPAL[0]]):
                self.floor.append({"name": f"{name}Trim{'L' if side < 0 else 'R'}", "static": True,
                                   "position": [r(x + side * (width / 2 + 0.16)), r(0.12 + elev), r(zc)],
                                   "scale": [0.14, 0.14, r(depth + 0.3)],
                                   "components": [{"type": "MeshRenderer", "mesh": "PlatformBlock",
                                                   "material": "Screen", "color": colour, "castShadow": False}]})
        return z0 + depth

    def point(self, name, pos, kind="Move", moves=(), wins=(), count=None, box=None):
        self.points.append((name, tuple(r(v) for v in pos), kind, list(moves), list(wins), count, box))

    def sign(self, name, pos, lines):
        """Lines of (text, height, colour), top line first, over pos."""
        x, y, z = pos
        for i, (text, height, colour) in enumerate(lines):
            self.signs.append({"name": f"{name}Line{i + 1}", "position": [r(x), r(y - i * 0.75), r(z)],
                               "components": [{"type": "WorldText", "text": text, "height": height,
                                               "color": colour}]})

    def obstacle(self, template, name, pos, override=None, scale=None):
        o = {"template": f"templates/{template}", "name": name, "position": [r(v) for v in pos]}
        if scale:
            o["scale"] = scale
        if override:
            o["override"] = override
        self.obstacles.append(o)

    def wall(self, name, z, height, depth, elev=0.0, width=LANE * K):
        """A climbing wall standing on a slab from z - depth/2 to z + depth/2; returns its top."""
        self.walls.append({"template": "templates/course/ClimbWall", "name": name,
                           "position": [0, r(Y + elev), r(z)], "scale": [r(width), r(height), r(depth)]})
        return Y + elev + height

    def enemy(self, kind, name, stage, pos, config="EnemyConfig"):
        x, y, z = pos
        home = {"name": f"{name}Home", "position": [r(x), r(y), r(z)], "rotation": [0, 180, 0]}
        actor = {"template": f"templates/enemies/Enemy{kind}", "name": name, "position": [r(x), r(y), r(z)],
                 "rotation": [0, 180, 0],
                 "override": {":EnemyActor": {"config": config, "currentStage": f"World03Stage{stage:02d}",
                                              "homeTransform": f"Enemies/{name}Home"}}}
        self.enemies += [home, actor]

    def stage_start(self, index, z, elev=0.0):
        title, idea, level, pays, _, _ = STAGES[index]
        lines = [(f"Stage {index}: {title}", 0.8, [0.35, 0.95, 1, 1]), (idea, 0.5, [1, 1, 1, 1])]
        if level:
            lines.append((f"Needs speed level {level}", 0.55, [1, 0.55, 0.2, 1]))
        lines.append((f"Pays {pays} Wins", 0.55, [1, 0.85, 0.25, 1]))
        self.sign(f"Stage{index}", (0, 5.8 + elev, z + 10), lines)
        self.stage_z = z
        self.stage_elev = elev

    def stage_end(self, index, z, elev=0.0):
        """The safe slab with the podium from z on; closes the stage's areas. Returns where it ends."""
        pays = STAGES[index][3]
        end = self.slab(f"Stage{index}Safe", z, 14, elev=elev, safe=True)
        self.podiums.append({"template": "templates/WinsPodium", "name": f"Stage{index}Podium",
                             "position": [0, r(0.3 + elev), r(z + SAFE / 2)],
                             "override": {":WinsPodium": {"winsReward": pays},
                                          "Label:WorldText": {"text": f"{pays} Wins"}}})
        if index == max(STAGES):  # the game's last podium says so
            self.sign("LastPodium", (0, 4.2 + elev, z + SAFE / 2), [("The Last Podium", 0.7, [1, 0.85, 0.25, 1])])
        start, sel = self.stage_z, self.stage_elev
        self.areas.append(area(f"Stage{index}Area", f"World03Stage{index:02d}", start, z, False, tall=True,
                               point=(0, 0.35 + sel, start + 3)))
        self.areas.append(area(f"Stage{index}SafeArea", f"World03Stage{index:02d}", z, end, True))
        self.areas.append(area(f"Stage{index}SafeBelow", f"World03Stage{index:02d}", z, end, False, below=True))
        self.point(f"W{index}", (0, Y + elev, z + SAFE / 2 - 2.2), "Win")
        return end


def area(name, stage, z0, z1, safe, tall=False, below=False, point=None):
    if tall:
        y, h = 4.5, 29
    elif below:
        y, h = -5.5, 9
    else:
        y, h = 9.0, 20
    zc = (z0 + z1) / 2
    o = {"name": name, "static": True, "position": [0.0, y, r(zc)],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [120, h, r(z1 - z0)]},
                        {"type": "StageArea", "stageDefinition": stage, "isSafeZone": safe}]}
    if point:
        px, py, pz = point
        o["children"] = [{"template": "templates/TeleportPoint", "name": "TeleportPoint",
                          "position": [r(px), r(py - y), r(pz - zc)], "override": {":TeleportPoint": {"stage": stage}}}]
    return o


def lanes(w, a, b, xs=(-3, 0, 3)):
    for x in xs:
        w.jumps.append(((x, a[0], a[1]), (x, b[0], b[1])))


def build():
    w = World()
    # The lobby, 36 m square.
    w.slab("Lobby", -18, 40, cols=40)
    w.point("E1", (-2, Y, -12), "Entry", moves=["LA", "LM"], count=4)
    w.point("E2", (3, Y, -12), "Entry", moves=["LA", "LM"], count=3)
    w.point("E3", (0, Y, -6), "Entry", moves=["LA"], count=3)
    w.point("LA", (-1, Y, -1), moves=["LX", "LM"], box=(6, 6))
    w.point("LM", (-9.3, Y, -2), moves=["LX"], box=(1.5, 6))
    w.point("LX", (0, Y, 12), moves=["S1a"], box=(6, 3))

    # Stage 1: a run-up, then three gaps of rising length.
    z = 18.0
    w.stage_start(1, z)
    z = w.slab("Stage1Runway", z, 26)
    w.point("S1a", (0, Y, 24), moves=["S1b"])
    w.obstacle("SpikeBoulder", "Stage1Boulder", (0, 0, 30))
    g = gap(STAGES[1][2])
    for i, (share, rows) in enumerate([(0.75, 8), (0.9, 8), (1.0, 10)]):
        near = z
        z += round(g * share, 1)
        lanes(w, (Y, near - 0.5), (Y, z + 0.5))
        w.point(f"S1{'bcd'[i]}", (0, Y, z + 2), moves=[f"S1{'cde'[i]}"])
        z = w.slab(f"Stage1Step{i + 1}", z, rows)
    w.point("S1e", (0, Y, z - 2), moves=["S2a"], wins=["W1"])
    z = w.stage_end(1, z)

    # Stage 2: vanishing plates over the open desk, each a jump from the last.
    w.stage_start(2, z)
    z = w.slab("Stage2Start", z, 8)
    w.point("S2a", (0, Y, z - 2), moves=["S2b"])
    g = gap(STAGES[2][2], 0.8)
    prev = (0, Y, z - 0.5)
    for i, x in enumerate([0, -2.4, 0, 2.4, 0]):
        z += g
        centre = z + 1.6
        w.obstacle("VanishingPlatform", f"Stage2Plate{i + 1}", (x, -0.28, centre))
        z += 3.2
    z += g
    # The plates are movers, which the navigation leaves out: bots hop the whole row at once.
    w.jumps.append((prev, (0, Y, z + 0.5)))
    z = w.slab("Stage2End", z, 8)
    w.point("S2b", (0, Y, z - 3), moves=["S3a"], wins=["W2"])
    z = w.stage_end(2, z)

    # Stage 3: four crush walls, each slower to open than the last, and a guard by the end.
    w.stage_start(3, z)
    start = z
    z = w.slab("Stage3", z, 70)
    for i, (close, pause) in enumerate([(0.9, 1.0), (0.7, 1.2), (0.55, 1.4), (0.45, 1.6)]):
        w.obstacle("CrushWalls", f"Stage3Crush{i + 1}", (0, 0, start + 10 + i * 12),
                   {":CrushWallPair": {"closeDuration": close, "openPauseDuration": pause}})
    w.enemy("Crusher", "Stage3Crusher", 3, (0, Y, start + 57))
    w.point("S3a", (0, Y, start + 4), moves=["S3b"])
    w.point("S3b", (-4, Y, start + 32), moves=["S3c"], box=(3, 2.5))
    w.point("S3c", (4, Y, start + 52), moves=["S3d"], box=(3, 2.5))
    w.point("S3d", (0, Y, z - 3), moves=["S4a"], wins=["W3"])
    z = w.stage_end(3, z)

    # Stage 4: climb a wall, leap from its top to a higher slab, twice.
    w.stage_start(4, z)
    g = gap(STAGES[4][2])
    z = w.slab("Stage4Base", z, 16)
    w.point("S4a", (0, Y, z - 10), moves=["S4b"])
    top = w.wall("Stage4Wall1", z - 1.5, 3.0, 3.0)
    lanes(w, (Y, z - 3.6), (top, z - 2.5), xs=(-2, 2))
    near = z
    z += g
    z1 = w.slab("Stage4Ledge1", z, 10, elev=3.0)
    lanes(w, (top, near - 0.5), (Y + 3, z + 0.5), xs=(-2, 2))
    w.point("S4b", (0, Y + 3, z + 3), moves=["S4c"])
    z = z1
    top2 = w.wall("Stage4Wall2", z - 1.5, 3.0, 3.0, elev=3.0)
    lanes(w, (Y + 3, z - 3.6), (top2, z - 2.5), xs=(-2, 2))
    near = z
    z += g
    z = w.slab("Stage4Ledge2", z, 8, elev=6.0)
    lanes(w, (top2, near - 0.5), (Y + 6, near + g + 0.5), xs=(-2, 2))
    w.point("S4c", (0, Y + 6, z - 2), wins=["W4"], moves=["S5a"])
    z = w.stage_end(4, z, elev=6.0)

    # Stage 5: down from the ledge into an alley of rolling spike balls, with a stinger, and a long gap at the end.
    w.stage_start(5, z)
    start = z
    w.jumps.append(((0, Y + 6, z - 0.5), (0, Y, z + 3)))
    z = w.slab("Stage5Alley", z, 60)
    for i, dz in enumerate([12, 22, 32, 42]):
        across = 5.2 if i % 2 else -5.2  # each rolls the other way from the last
        w.obstacle("SpikeBoulder", f"Stage5Boulder{i + 1}", (0, 0, start + dz),
                   {"Start": {"position": [across, 0.82, 0]}, "End": {"position": [-across, 0.82, 0]}})
    w.enemy("Stinger", "Stage5Stinger", 5, (-3, Y, start + 48), "EnemyConfig")
    w.point("S5a", (0, Y, start + 5), moves=["S5b"])
    w.point("S5b", (0, Y, start + 27), moves=["S5c"], box=(7, 1.5))
    w.point("S5c", (0, Y, z - 2), moves=["S5d"])
    near = z
    z += gap(STAGES[5][2])
    lanes(w, (Y, near - 0.5), (Y, z + 0.5))
    z = w.slab("Stage5End", z, 8)
    w.point("S5d", (0, Y, z - 3), moves=["S6a"], wins=["W5"])
    z = w.stage_end(5, z)

    # Stage 6: a three-key bridge swept by sliding blocks, stones, and a second, faster bridge.
    w.stage_start(6, z)
    z = w.slab("Stage6Start", z, 6)
    w.point("S6a", (0, Y, z - 2), moves=["S6b"])
    w.jumps.append(((0, Y, z - 0.5), (0, Y, z + 0.5)))  # onto the narrow bridge
    b0 = z
    z = w.slab("Stage6Bridge1", z, 24, cols=3)
    for i, dz in enumerate([5, 11, 17]):
        w.obstacle("SweeperBlock", f"Stage6Sweeper{i + 1}", (0, 0, b0 + dz),
                   {":LocalAxisMover": {"moveToEndDuration": 1.5 - 0.15 * i, "moveToStartDuration": 1.5 - 0.15 * i}})
    w.point("S6b", (0, Y, z - 1.5), moves=["S6c"], box=(1.2, 1.2))
    g = gap(STAGES[6][2], 0.8)
    prev = (0, Y, z - 0.5)
    for i, (x, e) in enumerate([(-2.5, 0.4), (2.5, 0.8), (0, 0.4)]):
        z += g
        zs = z
        z = w.slab(f"Stage6Stone{i + 1}", z, 3, x=x, cols=3, elev=e, trim=False)
        w.jumps.append((prev, (x, Y + e, zs + 1.35)))
        prev = (x, Y + e, zs + 1.35)
    z += g
    w.jumps.append((prev, (0, Y, z + 0.5)))
    b1 = z
    z = w.slab("Stage6Bridge2", z, 20, cols=3)
    for i, dz in enumerate([6, 13]):
        w.obstacle("SweeperBlock", f"Stage6FastSweeper{i + 1}", (0, 0, b1 + dz),
                   {":LocalAxisMover": {"moveToEndDuration": 0.9, "moveToStartDuration": 0.9}})
    w.point("S6c", (0, Y, b1 + 3), moves=["S6d"], box=(1.2, 1.2))
    w.jumps.append(((0, Y, z - 0.5), (0, Y, z + 0.5)))
    z = w.slab("Stage6End", z, 6)
    w.point("S6d", (0, Y, z - 3), moves=["S7a"], wins=["W6"])
    z = w.stage_end(6, z)

    # Stage 7: a wide yard guarded by three enemies; only a fast runner outruns them to the gap.
    w.stage_start(7, z)
    start = z
    z = w.slab("Stage7Yard", z, 50, cols=20)
    w.enemy("Crusher", "Stage7CrusherLeft", 7, (-5, Y, start + 18), "EnemyConfigWorld03")
    w.enemy("Crusher", "Stage7CrusherRight", 7, (5, Y, start + 30), "EnemyConfigWorld03")
    w.enemy("Stinger", "Stage7Stinger", 7, (0, Y, start + 40), "EnemyConfigWorld03")
    for i, (x, dz) in enumerate([(-3, 12), (3, 24), (-3, 36)]):
        w.obstacle("SpikeStrip", f"Stage7Spikes{i + 1}", (x * 2, 0, start + dz))
    w.point("S7a", (0, Y, start + 4), moves=["S7b"])
    w.point("S7b", (3, Y, start + 20), moves=["S7c"], box=(3, 2.5))
    w.point("S7c", (0, Y, z - 2), moves=["S7d"])
    near = z
    z += gap(STAGES[7][2])
    lanes(w, (Y, near - 0.5), (Y, z + 0.5))
    z = w.slab("Stage7End", z, 8)
    w.point("S7d", (0, Y, z - 3), moves=["S8a"], wins=["W7"])
    z = w.stage_end(7, z)

    # Stage 8: the gauntlet - a gap, vanishing plates, crush walls under a guard, a wall, the longest gap.
    w.stage_start(8, z)
    start = z
    z = w.slab("Stage8Start", z, 8)
    w.point("S8a", (0, Y, z - 2), moves=["S8b"])
    near = z
    z += gap(110)
    lanes(w, (Y, near - 0.5), (Y, z + 0.5))
    z = w.slab("Stage8Pad", z, 6)
    prev = (0, Y, z - 0.5)
    g = gap(STAGES[8][2], 0.6)
    for i, x in enumerate([-2.4, 2.4]):
        z += g
        centre = z + 1.6
        w.obstacle("VanishingPlatform", f"Stage8Plate{i + 1}", (x, -0.28, centre))
        z += 3.2
    z += g
    w.jumps.append((prev, (0, Y, z + 0.5)))
    c0 = z
    z = w.slab("Stage8Crush", z, 30)
    for i in range(2):
        w.obstacle("CrushWalls", f"Stage8Crush{i + 1}", (0, 0, c0 + 8 + i * 8),
                   {":CrushWallPair": {"closeDuration": 0.4, "openPauseDuration": 1.1}})
    w.enemy("Stinger", "Stage8Stinger", 8, (3, Y, c0 + 22), "EnemyConfigWorld03")
    w.point("S8b", (0, Y, c0 + 2), moves=["S8c"])
    top = w.wall("Stage8Wall", z - 1.5, 4.0, 3.0)
    lanes(w, (Y, z - 3.6), (top, z - 2.5), xs=(-2, 2))
    w.point("S8c", (0, Y, c0 + 23), moves=["S8d"], box=(7, 1.5))
    near = z
    z += gap(STAGES[8][2])
    z = w.slab("Stage8Finish", z, 10, elev=4.0)
    lanes(w, (top, near - 0.5), (Y + 4, near + gap(STAGES[8][2]) + 0.5), xs=(-2, 2))
    w.point("S8d", (0, Y + 4, z - 3), wins=["W8"])
    end = w.stage_end(8, z, elev=4.0)
    w.end = end
    return w


def bot_graph(point):
    """The route as make_bot_graph's points and jump pairs."""
    w = build()
    mills = [f"T{i + 1}" for i in range(5)]
    pts = []
    for name, pos, kind, moves, wins, count, box in w.points:
        pts.append(point(name, pos, kind, moves=moves, wins=wins, count=count, box=box,
                         mills=mills if name == "LM" else (), radius=0.4 if kind == "Win" else 0.6))
    pts += [point(f"T{i + 1}", (-12, 0.65, z - 0.2), "Treadmill", radius=0.05) for i, z in enumerate([-12, -7, -2, 3, 8])]
    jumps = [((-10.4, Y, z - 0.2), (-12, 0.65, z - 0.2)) for z in [-12, -7, -2, 3, 8]] + w.jumps
    return pts, jumps


def lobby_objects():
    mills = [{"template": "templates/Treadmill01", "name": "Treadmill01", "position": [-12, 0.3, -12]}]
    for i, z in enumerate([-7, -2, 3, 8]):
        n = f"Treadmill0{i + 2}"
        mills.append({"template": f"templates/{n}", "name": n, "position": [-12, 0.3, z], "children": [
            {"template": "templates/TreadmillAdsLock", "name": "AdsLock",
             "override": {":TreadmillAdsUnlock": {"treadmill": f"Lobby Objects/Treadmills/{n}:Treadmill",
                                                  "data": f"{n}Data"}}}]})
    pads = []
    for i in range(12):
        pads.append({"template": "templates/BonusPad", "name": f"Tier{i + 1:02d}",
                     "position": [9 if i % 2 == 0 else 13, 0.3, r(-14.0 + 4.4 * (i // 2))],
                     "override": {":BonusPodium": {"tierId": f"tier_{i + 1:02d}"}}})
    return {"name": "Lobby Objects", "children": [
        {"name": "Treadmills", "children": mills},
        {"name": "Bonus Pads", "children": pads},
        {"template": "templates/VipRoom", "name": "VIP Room", "position": [-7, 0.29, -15.5]}]}


def props(end):
    """Desk things along both sides of the course, every few dozen metres."""
    out = [{"template": "templates/props/DeskMonitor", "name": "MonitorBack", "position": [0, -4, r(end + 14)],
            "scale": [2.6, 2.6, 2.6]},
           {"template": "templates/props/DeskMonitor", "name": "MonitorLobby", "position": [0, -4, -52],
            "rotation": [0, 180, 0], "scale": [2.2, 2.2, 2.2]}]
    kinds = [("DeskMug", -4, [1.8, 1.8, 1.8], {":MeshRenderer": {"color": [0.3, 0.3, 0.55, 1]}}),
             ("World03Lamp", -4, [1.6, 1.6, 1.6], None),
             ("DeskPencil", -2.9, [2, 2, 2], None),
             ("DeskMonitor", -4, [1.8, 1.8, 1.8], None),
             ("DeskCable", -4, [2, 2, 2], None),
             ("DeskMouse", -2.1, [1.8, 1.8, 1.8], None),
             ("BookStack", -4, [9, 6, 12], None),
             ("World03Lamp", -4, [1.4, 1.4, 1.4], None)]
    z, i = 10.0, 0
    while z < end:
        for side in (-1, 1):
            name, y, scale, override = kinds[i % len(kinds)]
            x = side * (30 if name == "DeskMonitor" else 22 if name != "BookStack" else 28)
            folder = "props/world03" if name.startswith("World03") else "props"
            o = {"template": f"templates/{folder}/{name}", "name": f"{name}{i + 1:02d}", "position": [x, y, r(z)],
                 "rotation": [0, (-1 if side > 0 else 1) * (90 if name == "DeskMonitor" else 20 + 7 * (i % 5)), 0],
                 "scale": scale}
            if override:
                o["override"] = override
            out.append(o)
            i += 1
        z += 34
    return out


def keyboards(end):
    out = [{"name": "KeyCapSystem", "components": [
        {"type": "KeyCapSystem", "soundDatabase": "ShopSoundDatabaseQZL", "useCameraFrustumCulling": False}]}]
    for i, (x, z) in enumerate([(-26, 30), (26, 150), (-26, 300), (26, 460)]):
        if z > end:
            break
        out.append({"template": f"templates/keygrid/DeskKeyboard0{1 + i % 2}", "name": f"Keyboard{i + 1}",
                    "position": [x, -3.04, z], "rotation": [0, -90 if x < 0 else 90, 0], "scale": [3.2, 3.2, 3.2],
                    "override": {":KeyCapBuilder": {"detailTarget": "Player:Transform"},
                                 ":KeyCapChunkRenderer": {"detailTarget": "Player:Transform"}}})
    return out


def scene(w):
    end = w.end
    length = end + 30
    mid = (end - 30) / 2
    teleports = [{"destinationPoint": "LobbyArea/TeleportPoint:TeleportPoint", "winsCost": 0, "requiredAds": 0}]
    for i in range(1, 9):
        teleports.append({"destinationPoint": f"Stage{i}Area/TeleportPoint:TeleportPoint",
                          "winsCost": STAGES[i][4], "requiredAds": STAGES[i][5]})
    roots = [
        {"name": "World", "components": [{
            "type": "WorldContext", "worldId": "world_03", "player": "Player:PlayerController",
            "defaultEntryPoint": "EntryPoint:WorldSpawnPoint", "defaultEntryStage": "World03Lobby",
            "stageSystem": "WorldSystems:StageSystem", "bonusSpeedPointSystem": "WorldSystems:BonusSpeedPointSystem",
            "speedGainSystem": "WorldSystems:SpeedGainSystem", "botSystem": "Bots/BotSystem:BotSystem",
            "botNameSystem": "Bots/BotNameSystem:BotNameSystem", "trailVisual": "Player:TrailVisual",
            "trailParticleWorldRoot": "TrailParticles", "trailTargetCamera": "CameraRig/Camera:Camera",
            "teleportSystem": "Teleport:TeleportSystem", "recoverySystem": "Recovery:RecoverySystem",
            "summonedTreadmillRoot": "Summoned Treadmills", "levelUpFeedback": "Player:PlayerLevelUpFeedback"}]},
        {"name": "Recovery", "components": [{"type": "RecoverySystem"}]},
        {"name": "Summoned Treadmills"},
        {"name": "World Followers", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Canvas", "sortingOrder": 5},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 1},
            {"type": "TransformFollowerManager", "worldFollowerParent": "World Followers/Layer:RectTransform",
             "mainCavas": "World Followers:Canvas", "_mCamera": "CameraRig/Camera:Camera"}],
         "children": [{"name": "Layer", "components": [
             {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]},
        {"name": "TrailParticles"},
        {"name": "WorldSystems", "components": [
            {"type": "StageSystem", "stageCatalog": "World03StageCatalog"},
            {"type": "BonusSpeedPointSystem", "speedPointConfig": "BonusSpeedPointConfig"},
            {"type": "SpeedGainSystem"}, {"type": "HUDLoader"}]},
        {"name": "KeyboardSoundPlayer",
         "components": [{"type": "KeyboardSoundPlayer", "soundDatabase": "ShopSoundDatabaseQZL"}]},
        {"name": "Sky", "components": [{
            "type": "RenderSettings", "skyTop": [0.02, 0.02, 0.09, 1], "skyHorizon": [0.42, 0.12, 0.6, 1],
            "skyBottom": [0.06, 0.03, 0.14, 1], "fogColor": [0.14, 0.07, 0.26, 1], "fogStart": 35, "fogEnd": 150,
            "ambientSky": [0.4, 0.45, 0.85, 1], "ambientGround": [0.22, 0.12, 0.32, 1],
            "rimColor": [0.3, 1, 1, 1]}]},
        {"name": "Moon", "rotation": [42, 150, 0], "components": [{"type": "Light", "color": [0.72, 0.8, 1, 1]}]},
        {"name": "EntryPoint", "position": [0, 0.35, -10], "components": [{"type": "WorldSpawnPoint",
                                                                          "spawnId": "lobby"}]},
        {"template": "templates/Player", "name": "Player", "position": [0, 0.35, -10],
         "override": {":PlayerMotor": {"cameraTransform": "CameraRig/Camera"}}},
        {"template": "templates/CameraRig", "name": "CameraRig", "position": [0, 1.75, -10],
         "override": {":TPSCameraTarget": {"followPoint": "Player/FollowPoint"}}},
        {"template": "templates/TouchControls", "name": "TouchControls"},
        {"template": "templates/World03Floor", "name": "KeycapFloor"},
        area("LobbyArea", "World03Lobby", -60, 18, True, point=(0, 0.35, -10)),
        area("LobbyBelow", "World03Lobby", -60, 18, False, below=True),
    ] + w.areas + [
        {"name": "Teleport", "components": [
            {"type": "TeleportSystem", "defaultEntryPoint": "LobbyArea/TeleportPoint:TeleportPoint",
             "teleportPointRegistry": "Teleport:TeleportPointRegistry", "trailVisual": "Player:TrailVisual",
             "teleportVfxTemplate": {"template": "templates/TeleportArrival"}, "teleportVfxRoot": "Player"},
            {"type": "TeleportPointRegistry", "stageEntries": teleports},
            {"type": "TeleportPresentationSystem"}]},
        {"name": "Desk", "static": True, "children": [
            {"name": "Top", "static": True, "position": [0, -4, r(mid)], "scale": [140, 2, r(length + 80)],
             "components": [{"type": "MeshRenderer", "mesh": "DeskTop", "material": "Prop",
                             "color": [0.17, 0.12, 0.2, 1]},
                            {"type": "BoxCollider", "center": [0, -0.5, 0], "size": [1, 1, 1]}]},
            {"name": "Mat", "static": True, "position": [0, -4, r(mid + 25)], "scale": [40, 1, r(length - 30)],
             "components": [{"type": "MeshRenderer", "mesh": "HazardMat", "material": "Hazard",
                             "color": [1, 0.35, 0.2, 1]}]},
            {"name": "Hazard", "static": True, "position": [0, -3, r((end - 60) / 2)],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [120, 2, r(end + 60)]},
                            {"type": "DamageTrigger", "damageOnStay": True}]}]},
        {"name": "ClimbWalls", "static": True, "children": w.walls},
        {"name": "DeskProps", "static": True, "children": props(end)},
        {"name": "Signs", "static": True, "children": w.signs},
        lobby_objects(),
        {"name": "Course Objects", "children": [
            {"name": "Stage Podiums", "children": w.podiums},
            {"name": "Obstacles", "position": [0, Y, 0], "children": w.obstacles}]},
        {"name": "Portals", "static": True, "children": [
            {"template": "templates/portals/WorldPortal", "name": "World02Portal", "position": [-11, 0.29, 14.5],
             "override": {"Gate:WorldPortal": {"targetScene": "world_02"}, "Title:WorldText": {"text": "World 2"},
                          "Requirement": {"active": False}, "LockedAds": {"active": False}}},
            {"template": "templates/portals/HighestStagePortal", "name": "HighestStagePortal",
             "position": [11, 0.29, 14.5]}]},
        {"name": "Showcase Stands", "position": [0, 0.3, 0], "children": [
            {"template": "templates/LobbySkinStand", "name": "GhostStand", "position": [-5.5, 0, -4],
             "override": {":LobbySkinAdDisplay": {"skin": "Skin06"}, "Title:WorldText": {"text": "Ghost"}}},
            {"template": "templates/LobbySkinStand", "name": "MagmaStand", "position": [-8, 0, 3],
             "override": {":LobbySkinAdDisplay": {"skin": "Skin07"}, "Title:WorldText": {"text": "Magma"}}},
            {"template": "templates/LobbyTrailStand", "name": "FrostStand", "position": [5.5, 0, -4],
             "override": {":LobbyTrailAdDisplay": {"trailItemId": "trail_06",
                                                   "previewCamera": "CameraRig/Camera:Transform"},
                          "Title:WorldText": {"text": "Frost"}}},
            {"template": "templates/LobbyTrailStand", "name": "RainbowStand", "position": [5.5, 0, 3],
             "override": {":LobbyTrailAdDisplay": {"trailItemId": "trail_08",
                                                   "previewCamera": "CameraRig/Camera:Transform"},
                          "Title:WorldText": {"text": "Rainbow"}}}]},
        {"name": "Enemies", "children": w.enemies},
        {"name": "KeyGrids", "static": True, "children": keyboards(end)},
        {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.3, "agentHeight": 1.4,
                                               "maxClimb": 0.4, "layerMask": 8705}]},
    ]
    return {"roots": roots}


def dump(data, indent=0, width=118):
    """JSON that keeps what fits on a line on one line, as the hand-written scenes are laid out."""
    flat = json.dumps(data)
    if len(flat) + indent <= width or not isinstance(data, (dict, list)) or not data:
        return flat
    pad = " " * (indent + 2)
    if isinstance(data, dict):
        items = [f"{pad}{json.dumps(k)}: {dump(v, indent + 2, width - len(k) - 4)}"
                 for k, v in data.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dump(v, indent + 2, width) for v in data]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def main():
    w = build()
    floor = {"name": "World03Floor", "static": True,
             "components": [{"type": "KeycapSpawner", "keycapPrefab": {"template": "templates/KeycapFloorKey"},
                             "grids": w.grids, "range": 20}],
             "children": w.floor}
    with open("content/templates/World03Floor.json", "w") as f:
        f.write(dump(floor) + "\n")
    path = "content/scenes/world_03.json"
    try:
        bots = re.search(r'\n  \{"name": "Bots",.*?\n(?=  \{"name": "Navigation")', open(path).read(), re.S)
    except FileNotFoundError:
        bots = None
    roots = []
    for root in scene(w)["roots"]:
        if root["name"] == "Navigation":  # on one line, where make_bot_graph.py looks for it
            roots.append("  " + json.dumps(root))
        else:
            roots.append("  " + dump(root, 2))
    text = '{"roots": [\n' + ",\n".join(roots) + "\n]}\n"
    if bots:  # keep the bot graph's root until make_bot_graph.py writes it again
        at = text.index('  {"name": "Navigation"')
        text = text[:at] + bots.group(0)[1:] + text[at:]
    with open(path, "w") as f:
        f.write(text)
    print(f"world_03: {w.keys} keycaps, course to z {w.end:.1f}")
    for i in range(1, 9):
        level = STAGES[i][2]
        print(f"  stage {i}: level {level}, gap {gap(level) if level else 0} m (jump {jump_length(level):.2f} m, "
              f"half the level {jump_length(max(1, level // 2)):.2f} m)")


if __name__ == "__main__":
    main()
