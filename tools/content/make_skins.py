#!/usr/bin/env python3
"""Writes the twelve player skins: a figure description, a skin template and the catalog entry's look for each.

Every skin shares the jointed body that the animation clips pose (Hips, Torso, Head, arms, legs); what tells them apart
is their palette and the pieces hung on those joints. Run from the project root; the files are rewritten in place.
"""
import json
import os

SKIN = "#F2C29B"
INK = "#1E1E28"


def body(p):
    """The posed joints, coloured from the palette p."""
    skin = p.get("skin", SKIN)
    return [
        part("Hips", "", [0, 0.75, 0], [0.3, 0.16, 0.2], [0, 0, 0], p["pants"]),
        part("Torso", "Hips", [0, 0.075, 0], [0.34, 0.34, 0.2], [0, 0.17, 0], p["shirt"]),
        part("Head", "Torso", [0, 0.34, 0], [0.26, 0.24, 0.24], [0, 0.13, 0], p.get("head", skin)),
        part("ArmL", "Torso", [-0.22, 0.31, 0], [0.1, 0.28, 0.1], [0, -0.14, 0], p.get("sleeve", p["shirt"])),
        part("ForearmL", "ArmL", [0, -0.28, 0], [0.09, 0.26, 0.09], [0, -0.13, 0], p.get("hand", skin)),
        part("ArmR", "Torso", [0.22, 0.31, 0], [0.1, 0.28, 0.1], [0, -0.14, 0], p.get("sleeve", p["shirt"])),
        part("ForearmR", "ArmR", [0, -0.28, 0], [0.09, 0.26, 0.09], [0, -0.13, 0], p.get("hand", skin)),
        part("LegL", "Hips", [-0.09, -0.05, 0], [0.13, 0.35, 0.15], [0, -0.175, 0], p["pants"]),
        part("ShinL", "LegL", [0, -0.35, 0], [0.12, 0.35, 0.16], [0, -0.175, 0.01], p["shoes"]),
        part("LegR", "Hips", [0.09, -0.05, 0], [0.13, 0.35, 0.15], [0, -0.175, 0], p["pants"]),
        part("ShinR", "LegR", [0, -0.35, 0], [0.12, 0.35, 0.16], [0, -0.175, 0.01], p["shoes"]),
    ]


def part(name, parent, position, size, offset, color, rotation=None):
    out = {"name": name, "parent": parent, "position": position, "size": size, "offset": offset, "color": color}
    if rotation:
        out["rotation"] = rotation
    return out


def face(eyes=INK, cheeks="#F28C9B", mouth=INK, wide=False):
    w = 0.06 if wide else 0.045
    parts = [
        part("EyeL", "Head", [-0.06, 0.14, 0.121], [w, 0.06, 0.01], [0, 0, 0], eyes),
        part("EyeR", "Head", [0.06, 0.14, 0.121], [w, 0.06, 0.01], [0, 0, 0], eyes),
        part("Mouth", "Head", [0, 0.075, 0.121], [0.07, 0.02, 0.01], [0, 0, 0], mouth),
    ]
    if cheeks:
        parts += [
            part("CheekL", "Head", [-0.09, 0.095, 0.121], [0.04, 0.025, 0.008], [0, 0, 0], cheeks),
            part("CheekR", "Head", [0.09, 0.095, 0.121], [0.04, 0.025, 0.008], [0, 0, 0], cheeks),
        ]
    return parts


def hair(color, fringe=True):
    parts = [part("Hair", "Head", [0, 0.25, -0.01], [0.28, 0.06, 0.27], [0, 0, 0], color),
             part("HairBack", "Head", [0, 0.16, -0.125], [0.28, 0.16, 0.03], [0, 0, 0], color)]
    if fringe:
        parts.append(part("Fringe", "Head", [0.03, 0.21, 0.118], [0.18, 0.04, 0.03], [0, 0, 0], color))
    return parts


def cap(color, brim):
    return [part("Cap", "Head", [0, 0.265, 0], [0.28, 0.07, 0.27], [0, 0, 0], color),
            part("Brim", "Head", [0, 0.245, 0.17], [0.24, 0.025, 0.12], [0, 0, 0], brim)]


def belt(color):
    return [part("Belt", "Hips", [0, 0.06, 0], [0.31, 0.04, 0.21], [0, 0, 0], color)]


def emblem(color, size=0.1):
    return [part("Emblem", "Torso", [0, 0.2, 0.102], [size, size, 0.01], [0, 0, 0], color)]


SKINS = [
    # file stem, catalog name, description, palette, extras
    ("Runner", "Runner", "The first runner: ready for any keyboard",
     {"shirt": "#3FA7F5", "pants": "#2E4A8C", "shoes": "#333A44"},
     face() + hair("#5A3A2A")),
    ("Ocean", "Diver", "Goggles on, straight into the deep end",
     {"shirt": "#1FB5C9", "pants": "#0E5E8A", "shoes": "#FFD23F", "sleeve": "#0E5E8A"},
     face() + hair("#2B2B33", fringe=False) +
     [part("Goggles", "Head", [0, 0.145, 0.125], [0.24, 0.07, 0.02], [0, 0, 0], "#9FF3FF"),
      part("Strap", "Head", [0, 0.145, 0], [0.27, 0.03, 0.25], [0, 0, 0], "#FF6F3C"),
      part("Tank", "Torso", [0, 0.18, -0.13], [0.2, 0.26, 0.08], [0, 0, 0], "#FFD23F")]),
    ("Lime", "Sprout", "A leaf on top and grass stains everywhere",
     {"shirt": "#8BD346", "pants": "#4E8A2B", "shoes": "#6B4A2E", "head": "#F5D0A9"},
     face() + hair("#7A5230") +
     [part("Stem", "Head", [0, 0.3, 0], [0.03, 0.08, 0.03], [0, 0.04, 0], "#4E8A2B"),
      part("Leaf", "Head", [0.05, 0.36, 0], [0.12, 0.02, 0.07], [0, 0, 0], "#8BD346", [0, 0, 20])]),
    ("Sunset", "Surfer", "Cap backwards, board shorts, always on holiday",
     {"shirt": "#FF8A3D", "pants": "#FFC83D", "shoes": "#F2F2F2", "sleeve": "#F2C29B"},
     face() + cap("#E8445A", "#E8445A") + [part("Shades", "Head", [0, 0.145, 0.124], [0.22, 0.05, 0.015],
                                                 [0, 0, 0], "#1E1E28")]),
    ("Berry", "Berry", "A knitted hat with a pom-pom that never stops bouncing",
     {"shirt": "#8E44AD", "pants": "#3C2A5A", "shoes": "#E8445A"},
     face() + [part("Beanie", "Head", [0, 0.255, 0], [0.28, 0.1, 0.27], [0, 0, 0], "#E8445A"),
               part("Pompom", "Head", [0, 0.33, 0], [0.08, 0.08, 0.08], [0, 0, 0], "#FFFFFF")] + emblem("#FFC83D")),
    ("Ghost", "Ghost", "Pale, quiet and faster than it looks",
     {"shirt": "#EEF2FF", "pants": "#D6DCF5", "shoes": "#B7C0E8", "skin": "#F4F6FF", "hand": "#EEF2FF"},
     face(eyes="#2A2F5A", cheeks="#C9CEF5") + [part("Hood", "Head", [0, 0.2, -0.02], [0.3, 0.16, 0.28], [0, 0, 0],
                                                    "#EEF2FF")]),
    ("Lava", "Magma", "Hot-headed, with horns to prove it",
     {"shirt": "#D7263D", "pants": "#3A1C1C", "shoes": "#FF8A3D", "head": "#F2A27B"},
     face() + hair("#1E1E28") +
     [part("HornL", "Head", [-0.1, 0.26, 0.02], [0.05, 0.1, 0.05], [0, 0.05, 0], "#FF8A3D", [0, 0, 20]),
      part("HornR", "Head", [0.1, 0.26, 0.02], [0.05, 0.1, 0.05], [0, 0.05, 0], "#FF8A3D", [0, 0, -20])] +
     emblem("#FFC83D", 0.12)),
    ("Mint", "Chef", "Tall hat, clean apron, fresh from the kitchen",
     {"shirt": "#F7F7F2", "pants": "#3FB68B", "shoes": "#2B2B33"},
     face() + [part("ChefHat", "Head", [0, 0.25, 0], [0.24, 0.16, 0.23], [0, 0.08, 0], "#FFFFFF"),
               part("HatBand", "Head", [0, 0.26, 0], [0.26, 0.04, 0.25], [0, 0, 0], "#3FB68B"),
               part("Apron", "Torso", [0, 0.12, 0.102], [0.26, 0.24, 0.01], [0, 0, 0], "#3FB68B")]),
    ("Night", "Ninja", "Dressed for the dark, masked for speed",
     {"shirt": "#242A3D", "pants": "#1A1E2C", "shoes": "#111318", "head": "#242A3D", "hand": "#242A3D"},
     [part("EyeBand", "Head", [0, 0.14, 0.121], [0.24, 0.07, 0.01], [0, 0, 0], SKIN)] +
     face(cheeks=None)[0:2] + belt("#E8445A") +
     [part("Tie", "Head", [0.05, 0.17, -0.13], [0.04, 0.16, 0.02], [0, -0.06, 0], "#E8445A", [0, 0, 25])]),
    ("Candy", "Bunny", "Soft ears, pink everything",
     {"shirt": "#FF8FC7", "pants": "#FFD1E8", "shoes": "#FFFFFF"},
     face() + [part("EarL", "Head", [-0.07, 0.25, 0], [0.06, 0.2, 0.03], [0, 0.1, 0], "#FFD1E8", [0, 0, 8]),
               part("EarR", "Head", [0.07, 0.25, 0], [0.06, 0.2, 0.03], [0, 0.1, 0], "#FFD1E8", [0, 0, -8]),
               part("InnerL", "Head", [-0.07, 0.25, 0.016], [0.03, 0.15, 0.005], [0, 0.1, 0], "#FF8FC7", [0, 0, 8]),
               part("InnerR", "Head", [0.07, 0.25, 0.016], [0.03, 0.15, 0.005], [0, 0.1, 0], "#FF8FC7", [0, 0, -8])]),
    ("Gold", "Champion", "A crown for whoever clicks the most keys",
     {"shirt": "#FFC83D", "pants": "#B8860B", "shoes": "#8C2F39", "sleeve": "#8C2F39"},
     face() + hair("#F2E5B8") +
     [part("Crown", "Head", [0, 0.29, 0], [0.24, 0.07, 0.23], [0, 0, 0], "#FFD700"),
      part("Jewel", "Head", [0, 0.29, 0.118], [0.05, 0.04, 0.01], [0, 0, 0], "#E8445A"),
      part("Cape", "Torso", [0, 0.32, -0.11], [0.34, 0.5, 0.02], [0, -0.25, 0], "#8C2F39")]),
    ("Robot", "Robot", "Rivets, a screen for a face, and an antenna for the signal",
     {"shirt": "#9AA5B1", "pants": "#5C6773", "shoes": "#3A424C", "head": "#C7D0D9", "hand": "#9AA5B1"},
     [part("Screen", "Head", [0, 0.12, 0.121], [0.2, 0.13, 0.01], [0, 0, 0], "#1E2A38"),
      part("EyeL", "Head", [-0.05, 0.13, 0.127], [0.04, 0.04, 0.005], [0, 0, 0], "#3DF2FF"),
      part("EyeR", "Head", [0.05, 0.13, 0.127], [0.04, 0.04, 0.005], [0, 0, 0], "#3DF2FF"),
      part("Antenna", "Head", [0, 0.24, 0], [0.02, 0.12, 0.02], [0, 0.06, 0], "#5C6773"),
      part("Tip", "Head", [0, 0.37, 0], [0.05, 0.05, 0.05], [0, 0, 0], "#E8445A")] + emblem("#3DF2FF", 0.08)),
]


def main():
    root = os.path.join(os.path.dirname(__file__), "..", "..", "content")
    for index, (stem, name, description, palette, extras) in enumerate(SKINS, start=1):
        figure = {"type": "FigureDescription", "height": 1.41, "parts": body(palette) + extras}
        write(os.path.join(root, "models", "figures", f"Skin{stem}.json"), figure)
        template = {"name": f"Skin{stem}", "components": [
            {"type": "Animator"}, {"type": "FigureModel", "figure": f"Skin{stem}"}]}
        write(os.path.join(root, "templates", f"PlayerSkin{stem}.json"), template)
        entry_path = os.path.join(root, "Data", "Skins", f"Skin{index:02d}.json")
        with open(entry_path) as f:
            entry = json.load(f)
        entry["Name"] = name
        entry["Description"] = description
        entry["skinPrefab"] = {"template": f"templates/PlayerSkin{stem}"}
        write(entry_path, entry)


def write(path, data):
    with open(path, "w") as f:
        json.dump(data, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
