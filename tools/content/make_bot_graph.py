#!/usr/bin/env python3
"""Writes the "Bots" root of each world scene: the spawner, the name service, the point graph and the jump links.

Each world gets Entry points in its lobby (their spawn counts add up to the world's bots), Move points along each
stage's route, Treadmill points on the lobby's treadmills and a Win point before each stage's podium. Every route
ends at a Win point. Jump links carry bots over the gaps between platforms, up and down the climbing walls and from
stone to stone. The root is written before the final "Navigation" root, replacing an earlier one; the rest of the
scene file is left as it is. Run from the project root.
"""
import json
import re

Y = 0.29  # the keycap tops


def point(name, pos, kind="Move", moves=(), wins=(), mills=(), count=None, radius=0.6, box=None):
    comp = {"type": "BotPoint", "pointType": kind, "pointId": name, "randomRadius": radius}
    if box is None and kind in ("Move", "Entry") and radius >= 0.6:
        box = (4, 4) if kind == "Entry" else (7, 2.5)  # bots spread over the lane
    if kind == "Win":
        box = (1.8, 0.5)  # side by side before the podium
    if box:
        comp["areaShape"] = "Box"
        comp["randomBoxSize"] = list(box)
    if count is not None:
        comp["spawnCount"] = count
    for field, targets in (("nextMovePoints", moves), ("nextWinPoints", wins), ("nextTreadmillPoints", mills)):
        if targets:
            comp[field] = [f"Bots/Points/{t}:BotPoint" for t in targets]
    return {"name": name, "position": [round(v, 3) for v in pos], "components": [comp]}


def links(pairs):
    out = []
    for i, (a, b) in enumerate(pairs):
        out.append({"name": f"Jump{i + 1:02d}", "components": [
            {"type": "NavMeshLink", "startPoint": [round(v, 3) for v in a], "endPoint": [round(v, 3) for v in b],
             "width": 0, "bidirectional": True}]})
    return out


def lanes(a, b, xs=(-3, 0, 3)):
    """One link a lane: a and b are (y, z) ends."""
    return [((x, a[0], a[1]), (x, b[0], b[1])) for x in xs]


def root(points, jumps):
    return {"name": "Bots", "children": [
        {"name": "BotSystem", "components": [
            {"type": "BotSystem", "botPrefab": {"template": "templates/Bot"}, "botConfig": "BotConfig",
             "botRoot": "Bots/Live", "ignoredTriggerLayers": 1024}]},
        {"name": "BotNameSystem", "components": [{"type": "BotNameSystem", "database": "BotNameDatabase"}]},
        {"name": "Live"},
        {"name": "Points", "components": [{"type": "BotPointGroup", "pointGroupId": "route"}], "children": points},
        {"name": "Links", "children": links(jumps)}]}


def world_01():
    mills = [f"T{i + 1}" for i in range(5)]
    pts = [
        point("E1", (-2, Y, -12), "Entry", moves=["LA", "LM"], count=4),
        point("E2", (3, Y, -12), "Entry", moves=["LA", "LM"], count=3),
        point("E3", (0, Y, -6), "Entry", moves=["LA"], count=3),
        point("LA", (-1, Y, -1), moves=["LX", "LM"], box=(6, 6)),
        point("LM", (-9.3, Y, -2), moves=["LX"], mills=mills, box=(1.5, 6)),
        point("LX", (0, Y, 12), moves=["S1a"], box=(6, 3)),
    ]
    pts += [point(f"T{i + 1}", (-12, 0.65, z - 0.2), "Treadmill", radius=0.05) for i, z in enumerate([-12, -7, -2, 3, 8])]
    stage1 = [("S1a", (0, 26)), ("S1b", (-3, 52)), ("S1c", (4.5, 70)), ("S1d", (4.5, 81)), ("S1e", (0, 95)),
              ("S1f", (3.5, 115)), ("S1g", (0, 140))]
    for (name, (x, z)), (nxt, _) in zip(stage1, stage1[1:] + [("S1h", None)]):
        pts.append(point(name, (x, Y, z), moves=[nxt]))
    pts.append(point("S1h", (0, Y, 162), moves=["S2a"], wins=["W1"]))
    pts.append(point("W1", (0, Y, 169.8), "Win", radius=0.4))
    stage2 = [("S2a", 188), ("S2b", 201.2), ("S2c", 210.8), ("S2d", 221.4)]
    for (name, z), (nxt, _) in zip(stage2, stage2[1:] + [("S2e", None)]):
        pts.append(point(name, (0, Y, z), moves=[nxt]))
    pts.append(point("S2e", (0, Y, 236), moves=["S3a"], wins=["W2"]))
    pts.append(point("W2", (0, Y, 243.8), "Win", radius=0.4))
    stage3 = [("S3a", (0, 256)), ("S3b", (2, 270)), ("S3c", (-2, 285)), ("S3d", (2, 301)), ("S3e", (0, 318))]
    for (name, (x, z)), (nxt, _) in zip(stage3, stage3[1:] + [("S3f", None)]):
        pts.append(point(name, (x, Y, z), moves=[nxt]))
    pts.append(point("S3f", (0, Y, 326), moves=["S4a"], wins=["W3"]))
    pts.append(point("W3", (0, Y, 331.8), "Win", radius=0.4))
    pts.append(point("S4a", (0, Y, 346), moves=["S4b"]))
    pts.append(point("S4b", (0, 0.69, 383.7), moves=["S4c"], radius=0.3))
    pts.append(point("S4c", (0, Y, 409), moves=["S4d"]))
    pts.append(point("S4d", (0, Y, 429), moves=["S5a"], wins=["W4"]))
    pts.append(point("W4", (0, Y, 433.8), "Win", radius=0.4))
    # Stage 5: down the boulder alley.
    pts.append(point("S5a", (0, Y, 448), moves=["S5b"]))
    pts.append(point("S5b", (-3, Y, 474), moves=["S5c"]))
    pts.append(point("S5c", (0, Y, 514), moves=["S6a"], wins=["W5"]))
    pts.append(point("W5", (0, Y, 523.95), "Win", radius=0.4))
    # Stage 6: platform to platform over the widening gaps.
    stage6 = [("S6a", 535), ("S6b", 546.4), ("S6c", 556.2), ("S6d", 568.1)]
    for (name, z), (nxt, _) in zip(stage6, stage6[1:] + [("S6e", None)]):
        pts.append(point(name, (0, Y, z), moves=[nxt]))
    pts.append(point("S6e", (0, Y, 578), moves=["S7a"], wins=["W6"]))
    pts.append(point("W6", (0, Y, 587.05), "Win", radius=0.4))
    # Stage 7: over a row of fading plates, across the boulder's island, over the second row and on to the podium.
    # The second row's third plate holds a point of its own, where two hops alike in shape meet.
    x, z = FADING_SECOND[2]
    stage7 = [("S7a", (0, Y, 599.5)), ("S7b", (0.6, Y, 632.3)), ("S7c", (3.4, Y, 636.0)), ("S7d", (x, PLATE, z)),
              ("S7e", (0, Y, 668))]
    for (name, pos), (nxt, _) in zip(stage7, stage7[1:] + [("S7f", None)]):
        pts.append(point(name, pos, moves=[nxt], radius=0.3 if pos[1] == PLATE else 0.6,
                         box=(4, 1.5) if name in ("S7b", "S7c") else None))
    pts.append(point("S7f", (0, Y, 672), moves=["S8a"], wins=["W7"]))
    pts.append(point("W7", (0, Y, 676.65), "Win", radius=0.4))
    # Stage 8: up the book tower, ledge by ledge: past the sweeper, through the crush walls, wide of the crusher.
    pts.append(point("S8a", (0, Y, 689.5), moves=["S8b"]))
    pts.append(point("S8b", (0, LEDGE1, 695.5), moves=["S8c"]))
    pts.append(point("S8c", (0, LEDGE1, 704.5), moves=["S8d"]))
    pts.append(point("S8d", (0, LEDGE2, 711.0), moves=["S8e"]))
    pts.append(point("S8e", (-2.5, LEDGE2, 718.5), moves=["S8f"], box=(4, 2)))
    pts.append(point("S8f", (0, SUMMIT, 727.5), moves=["S8g"]))
    pts.append(point("S8g", (0, SUMMIT, 731.5), wins=["W8"]))
    pts.append(point("W8", (0, SUMMIT, 735.15), "Win", radius=0.4))

    # A hop up onto each treadmill's belt, which stands higher than a bot steps.
    jumps = [((-10.4, Y, z - 0.2), (-12, 0.65, z - 0.2)) for z in [-12, -7, -2, 3, 8]]
    # Stage 2: four gaps between five platforms.
    for end, start in [(196, 197.2), (205.3, 206.8), (214.9, 216.9), (225.9, 228.3)]:
        jumps += lanes((Y, end - 0.5), (Y, start + 0.5))
    # Stage 3: up onto each wall and down again.
    for z, height, depth in [(262, 2.2, 1.6), (277, 3.4, 1.6), (293, 4.6, 1.6), (310, 3.0, 5.0)]:
        top = Y + height
        near, far = z - depth / 2, z + depth / 2
        jumps += lanes((Y, near - 0.6), (top, near + 0.5), xs=(-2, 2))
        jumps += lanes((top, far - 0.5), (Y, far + 0.6), xs=(-2, 2))
    # Stage 4: stone to stone, over the bridge, and onto the end.
    stones = [(-3, Y, 352.65), (0, 0.69, 356.55), (3, 1.09, 360.45), (0, 1.49, 364.35), (-3, 1.09, 368.25),
              (0, 0.69, 372.15)]
    jumps.append(((-3, Y, 349.4), stones[0]))
    jumps += list(zip(stones, stones[1:]))
    jumps.append((stones[-1], (0, 0.69, 375.6)))
    after = [(3, 1.09, 395.35), (0, 1.49, 399.25), (-3, 1.09, 403.15)]
    jumps.append(((0, 0.69, 391.8), after[0]))
    jumps += list(zip(after, after[1:]))
    jumps.append((after[-1], (-3, Y, 406.6)))
    # Stage 6: the four long gaps.
    for end, start in [(540.25, 542.8), (550.0, 552.7), (561.7, 564.5), (571.7, 574.55)]:
        jumps += lanes((Y, end - 0.5), (Y, start + 0.5))
    # Stage 7: the plates are movers, left out of the navigation, so each hop is a link: from the ground's edge onto the
    # first plate of a row, plate to plate (from near one plate's edge to just inside the next), and off the last one.
    for row, (near, far) in ((FADING_FIRST, (602.45, 631.05)), (FADING_SECOND, (637.35, 665.95))):
        before = (row[0][0], Y, near - 0.4)
        after = (row[-1][0], Y, far + 0.6)
        plates = [(x, PLATE, z) for x, z in row]
        jumps.append((before, inset(plates[0], before)))
        for a, b in zip(plates, plates[1:]):
            jumps.append((inset(a, b), inset(b, a)))
        jumps.append((inset(plates[-1], after), after))
    # Stage 8: up each book wall, from its foot to the ledge behind it.
    for z, foot, top in [(693.25, Y, LEDGE1), (708.25, LEDGE1, LEDGE2), (723.25, LEDGE2, SUMMIT)]:
        jumps += lanes((foot, z - 0.9), (top, z + 0.8), xs=(-2.5, 0, 2.5))
    return root(pts, jumps)


PLATE = Y + 0.28  # a fading plate's top
LEDGE1, LEDGE2, SUMMIT = Y + 3.0, Y + 6.6, Y + 10.2  # the book tower's ledges
# The fading plates' middles (x, z), in the order they are crossed: the row before the island and the row after it.
FADING_FIRST = [(-3.4, 604.25), (0.6, 607.05), (3.6, 611.05), (0.4, 615.25), (-3.2, 619.05), (-3.2, 623.25),
                (0.6, 627.05)]
FADING_SECOND = [(3.4, 639.15), (3.4, 643.35), (-0.2, 646.95), (-3.6, 650.55), (-0.4, 654.35), (3.2, 657.95),
                 (0, 661.95)]


def inset(plate, toward, half=1.6, margin=0.5):
    """The point on a square plate's top, margin inside its edge, on the way from its middle toward another point."""
    dx, dz = toward[0] - plate[0], toward[2] - plate[2]
    length = (dx * dx + dz * dz) ** 0.5
    ux, uz = dx / length, dz / length
    reach = half / max(abs(ux), abs(uz)) - margin
    return (plate[0] + ux * reach, plate[1], plate[2] + uz * reach)


def world_02():
    pts = [
        point("E1", (-3, Y, -10), "Entry", moves=["LA"], count=3),
        point("E2", (3, Y, -10), "Entry", moves=["LA"], count=3),
        point("E3", (0, Y, -3), "Entry", moves=["LA"], count=2),
        point("LA", (0, Y, 4), moves=["S1a"]),
    ]
    stage1 = [("S1a", (0, 25)), ("S1b", (0, 50)), ("S1c", (9, 55.5)), ("S1d", (18, 66)), ("S1e", (18, 95)),
              ("S1f", (9, 100.5))]
    for (name, (x, z)), (nxt, _) in zip(stage1, stage1[1:] + [("S1g", None)]):
        pts.append(point(name, (x, Y, z), moves=[nxt], box=(4.5, 2.5)))
    pts.append(point("S1g", (0, Y, 114), moves=["S2a"], wins=["W1"], box=(4.5, 2.5)))
    pts.append(point("W1", (0, Y, 123.8), "Win", radius=0.4))
    top = 2.09
    pts.append(point("S2a", (0, Y, 139), moves=["S2b"]))
    pts.append(point("S2b", (0, top, 172), moves=["S2c"]))
    pts.append(point("S2c", (0, top, 184), moves=["S2d"]))
    pts.append(point("S2d", (0, top, 195), moves=["S2e"]))
    pts.append(point("S2e", (0, top, 206), moves=["S3a"], wins=["W2"]))
    pts.append(point("W2", (0, top, 211.8), "Win", radius=0.4))

    # Each later stage: its Move points in order, the last one also leading to its Win point before the podium.
    high = 4.59
    later = [
        ("S3", [(0, top, 225), (0, top, 235.3), (0, top, 242.8), (0, top, 250.5), (0, top, 259)], (top, 266.85), "S4a"),
        ("S4", [(0, top, 278), (0, top, 309)], (top, 316.75), "S5a"),
        ("S5", [(0, top, 328), (0, top, 338), (0, top, 346), (0, top, 353), (0, top, 362), (0, top, 368), (0, top, 375)],
         (top, 382.45), "S6a"),
        ("S6", [(0, top, 394), (-2, top, 410), (2, top, 425), (0, top, 441)], (top, 449.35), "S7a"),
        ("S7", [(0, top, 460), (0, high, 506)], (high, 514.15), "S8a"),
        ("S8", [(0, high, 525.5), (0, high, 541.5), (0, high, 553.5), (0, high, 575.5), (0, high, 588.5)], (high, 600.9), None),
    ]
    for i, (stage, route, (wy, wz), onward) in enumerate(later):
        names = [f"{stage}{chr(97 + k)}" for k in range(len(route))]
        win = f"W{i + 3}"
        for k, (name, pos) in enumerate(zip(names, route)):
            last = k == len(route) - 1
            moves = [names[k + 1]] if not last else ([onward] if onward else [])
            pts.append(point(name, pos, moves=moves, wins=[win] if last else ()))
        pts.append(point(win, (0, wy, wz), "Win", radius=0.4))

    jumps = []
    for (y0, end), (y1, start) in [((Y, 146), (0.89, 147.4)), ((0.89, 156), (1.49, 157.5)),
                                   ((1.49, 166), (2.09, 167.6)), ((2.09, 176), (2.09, 177.8))]:
        jumps += lanes((y0, end - 0.5), (y1, start + 0.5))
    for z, height in [(190, 2.6), (200, 3.8)]:
        wall = top + height
        jumps += lanes((top, z - 1.4), (wall, z), xs=(-2, 2))
        jumps += lanes((wall, z), (top, z + 1.4), xs=(-2, 2))
    # Stage 3: the widening gaps.
    for end, start in [(230.8, 232.6), (238.0, 240.1), (245.5, 247.85), (253.25, 255.85)]:
        jumps += lanes((top, end - 0.5), (top, start + 0.5))
    # Stage 4 and the end of stage 8: the fading tiles, crossed in one leap.
    jumps += lanes((top, 283.25), (top, 306.25))
    jumps += lanes((high, 557.55), (high, 572.15), xs=(0,))
    # Stage 5: over the two walls.
    for z, height in [(341.65, 2.4), (364.65, 3.2)]:
        wall = top + height
        jumps += lanes((top, z - 1.4), (wall, z), xs=(-2, 2))
        jumps += lanes((wall, z), (top, z + 1.4), xs=(-2, 2))
    # Stage 6 and stage 8: the speed gaps.
    jumps += lanes((top, 434.85), (top, 438.85))
    jumps += lanes((high, 580.15), (high, 585.0))
    # Stage 7: stone to stone, up to the top.
    stones = [(-1.5, 2.59, 469.75), (1.0, 3.09, 476.85), (-1.0, 3.59, 483.95), (1.5, 4.09, 491.05), (0, 4.59, 498.15)]
    jumps.append(((-1.5, top, 463.95), stones[0]))
    jumps += list(zip(stones, stones[1:]))
    jumps.append((stones[-1], (0, high, 503.65)))
    return root(pts, jumps)


def world_03():
    # The route is laid with the course by make_world03.py, which knows where each piece ends up.
    import os
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_world03
    return root(*make_world03.bot_graph(point))


def layout(bots):
    """The root with one line a point or link, in the scene file's own manner."""
    def one(o):
        return json.dumps(o, separators=(", ", ": "))
    parts = []
    for child in bots["children"]:
        if "children" in child:
            head = {k: v for k, v in child.items() if k != "children"}
            inner = ",\n      ".join(one(c) for c in child["children"])
            parts.append(one(head)[:-1] + ', "children": [\n      ' + inner + "]}")
        else:
            parts.append(one(child))
    return '{"name": "Bots", "children": [\n    ' + ",\n    ".join(parts) + "]}"


def write(scene, bots):
    path = f"content/scenes/{scene}.json"
    text = open(path).read()
    text = re.sub(r'  \{"name": "Bots",.*?\n(?=  \{"name": "Navigation")', "", text, flags=re.S)
    marker = '  {"name": "Navigation"'
    at = text.index(marker)
    body = layout(bots)
    text = text[:at] + "  " + body + ",\n" + text[at:]
    # The world root names the two services.
    if '"botSystem"' not in text:
        text = re.sub(r'(\n(\s*)"speedGainSystem": "WorldSystems:SpeedGainSystem",)',
                      r'\1\n\2"botSystem": "Bots/BotSystem:BotSystem",\n\2"botNameSystem": "Bots/BotNameSystem:BotNameSystem",',
                      text, count=1)
    open(path, "w").write(text)


if __name__ == "__main__":
    write("world_01", world_01())
    write("world_02", world_02())
    write("world_03", world_03())
