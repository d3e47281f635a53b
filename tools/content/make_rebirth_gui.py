#!/usr/bin/env python3
"""Writes the rebirth screen's template, content/GUI/RebirthGUI.json, in the look of the game's other popups.

A dark-outlined violet panel with a header, the multiplier now and after the next rebirth, the level bar, and the
rebirth and skip buttons. The panel keeps to the upper part of the screen: the medium-rectangle ad shown with it sits at the
bottom centre. Run from the project root; the file is rewritten in place.
"""
import json
from screen_kit import rect, centred, fill, node

INK = "#1D1B3A"
VIOLET = "#4B3FD1"
HEADER = "#6A5CF0"


def image(color, sprite="panel", sliced=True, raycast=False, **extra):
    i = {"type": "Image", "color": color, "sprite": sprite}
    if sliced:
        i["imageType"] = "Sliced"
    if not raycast:
        i["raycastTarget"] = False
    i.update(extra)
    return i


def text(value, size, color="#FFFFFF", outline=INK, width=3, display=False, align="MiddleCenter"):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Overflow", "color": color, "outlineColor": outline, "outlineWidth": width}
    if display:
        t["font"] = "display"
    return t


def multiplier_card(name, pos, caption, value, value_color, face):
    return node(name, [centred(pos, (214, 150)), image(INK)], [
        node("Inner", [fill(10), image(face)]),
        node("Caption", [rect((0, 1), (1, 1), (0, -10), (0, 34), (0.5, 1)), text(caption, 24, width=2)]),
        node("Value", [rect((0, 0), (1, 1), (0, -14), (0, -50)), text(value, 58, value_color, display=True)]),
    ])


def button(name, pos, size, sprite, color, label_name, label, children=()):
    return node(name, [centred(pos, size), image(color, sprite, raycast=True),
                       {"type": "Button", "transition": "None"}, {"type": "ButtonScale"}], [
        *children,
        node(label_name, [fill(12), text(label, 40, display=True)]),
    ])


def build():
    P = "Panel/Body/"
    screen = {
        "name": "RebirthGUI",
        "components": [
            rect((0, 0), (1, 1)),
            {"type": "Canvas", "sortingOrder": 200},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicFade", "visibleConfigs": {"Alpha": 1, "TimeDo": 0.2},
             "hiddenConfigs": {"Alpha": 0, "TimeDo": 0.15}},
            {"type": "GUIAnim"},
            {"type": "UIMinimizeTransition"},
            {"type": "RebirthGUI",
             "closeButtons": ["Panel/Close:Button"],
             "requiredLevelText": P + "Goal/Required:Text",
             "currentMultiplierText": P + "Now/Value:Text",
             "nextMultiplierText": P + "Next/Value:Text",
             "progressText": P + "Bar/Progress:Text",
             "progressFill": P + "Bar/Fill:Image",
             "mainButton": P + "Rebirth:Button",
             "mainButtonImage": P + "Rebirth:Image",
             "mainButtonText": P + "Rebirth/Label:Text",
             "notReadyButtonSprite": "rebirth_locked",
             "rebirthButtonSprite": "rebirth_ready",
             "adsButton": P + "Skip:Button",
             "adsButtonText": P + "Skip/Label:Text",
             "adsIconRoot": P + "Skip/AdBadge",
             "requiredLevelFormat": "Reach Level {0}",
             "notReadyText": "Not ready",
             "rebirthText": "Rebirth!"}],
        "children": [
            node("Dim", [fill(), {"type": "Image", "color": "#0B0A1FB0"}]),
            node("Minimize_Point", [rect((0, 1), (0, 1), (204, -204), (10, 10))]),
            node("Panel", [centred((0, 108), (900, 440)), image(INK),
                           {"type": "GraphicScale",
                            "visibleConfigs": {"Scale": [1, 1, 1], "TimeDo": 0.25, "Ease": "OutBack"},
                            "hiddenConfigs": {"Scale": [0.85, 0.85, 1], "TimeDo": 0.15}}], [
                node("Inner", [fill(16), image(VIOLET)]),
                node("Header", [rect((0, 1), (1, 1), (0, -16), (-32, 84), (0.5, 1)), image(HEADER)], [
                    node("Icon", [rect((0, 0.5), (0, 0.5), (70, 0), (72, 72)), text("\U0001F501", 54, width=0)]),
                    node("Title", [fill(), text("Rebirth", 58, display=True)]),
                ]),
                node("Close", [rect((1, 1), (1, 1), (14, 14), (76, 76), (1, 1)),
                               image("#FF5A5F", "round", sliced=False, raycast=True),
                               {"type": "Button", "transition": "None"}, {"type": "ButtonScale"}], [
                    node("X", [fill(), text("X", 44, display=True)]),
                ]),
                node("Body", [fill()], [
                    multiplier_card("Now", (-298, 40), "Multiplier now", "x1", "#FFFFFF", "#3A2FA8"),
                    node("Arrow", [centred((-163, 40), (56, 56)), text("\u25B6", 46, "#FFD23F", width=3)]),
                    multiplier_card("Next", (-28, 40), "After rebirth", "x2", "#7CFFB0", "#2D7A4F"),
                    node("Goal", [centred((252, 80), (300, 44))], [
                        node("Required", [fill(), text("Reach Level 15", 32, "#FFD23F", display=True)]),
                    ]),
                    node("Bar", [centred((252, 26), (300, 44)), image(INK, "bar")], [
                        node("Fill", [fill(10), image("#7CFFB0", "bar", sliced=False, imageType="Filled",
                                                     fillMethod="Horizontal", fillAmount=0.4)]),
                        node("Progress", [fill(), text("1/15", 28, width=2)]),
                    ]),
                    node("Note", [centred((0, -70), (860, 32)),
                                  text("Your level starts over. The multiplier stays for good!", 24,
                                       "#D9D4FF", width=2)]),
                    button("Rebirth", (-165, -150), (280, 96), "rebirth_locked", "#FFFFFF", "Label", "Not ready"),
                    button("Skip", (165, -150), (280, 96), "button", "#FF9F1C", "Label", "0/1", [
                        node("AdBadge", [rect((0, 1), (0, 1), (-10, 16), (86, 40), (0, 1)),
                                         image(INK, "button")], [
                            node("Text", [fill(), text("\u25B6 AD", 22, width=2)]),
                        ]),
                    ]),
                ]),
            ]),
        ],
    }
    return screen


if __name__ == "__main__":
    with open("content/GUI/RebirthGUI.json", "w") as f:
        json.dump(build(), f, indent=1, ensure_ascii=False)
        f.write("\n")
