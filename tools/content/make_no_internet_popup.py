#!/usr/bin/env python3
"""Writes the connectivity popup, content/GUI/NoInternetGUI.json, in the look of the game's other popups.

A kept canvas above every screen with the connectivity check on its root and the popup, hidden, under it: a dimmed
backdrop that takes every tap, and the dark-outlined violet panel with an orange ribbon, a signal badge, a short
message and animated "Reconnecting" dots. The popup has no buttons: it goes away by itself when a check is answered.
The check's address is left empty: the game names no host, so the check stays off until configuration sets one.
Run from the project root; the file is rewritten in place.
"""
import json
import os

from screen_kit import rect, centred, fill, node

INK = "#1D1B3A"
PANEL_W, PANEL_H = 640, 380  # canvas units at 1280 x 720, matched on height


def image(color, sprite="panel", sliced=True, raycast=False):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
        if sliced:
            i["imageType"] = "Sliced"
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(value, size, color="#FFFFFF", width=3, display=True, wrap=False):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": "MiddleCenter", "raycastTarget": False,
         "color": color, "outlineColor": INK, "outlineWidth": width}
    if not wrap:
        t["horizontalOverflow"] = "Overflow"
    if display:
        t["font"] = "display"
    return t


def popup():
    header = node("Header", [rect((0, 1), (1, 1), (0, -16), (-32, 92), (0.5, 1)), image("#FF7A45")],
                  [node("TXT_Title", [fill(), text("No Internet", 52)])])
    badge = node("Badge", [centred((0, 28), (132, 132)), image(INK, "round", sliced=False)],
                 [node("Face", [fill(8), image("#FFE38A", "round", sliced=False)]),
                  node("Glyph", [fill(), text("📶", 70, width=0, display=False)]),
                  node("Cross", [rect((1, 0), (1, 0), (-14, 14), (52, 52)), image("#FF5A5F", "round", sliced=False)],
                       [node("X", [fill(), text("X", 30, width=2)])])])
    message = node("TXT_Message", [rect((0, 0), (1, 0), (0, 92), (-80, 60), (0.5, 0)),
                                   text("Check your connection to keep running!", 28, width=2, display=False,
                                        wrap=True)])
    dots = node("TXT_Reconnecting", [rect((0, 0), (1, 0), (0, 40), (-80, 44), (0.5, 0)),
                                     text("Reconnecting", 30, color="#FFF3B0", width=2),
                                     {"type": "LoadingTextAnim", "prefix": "Reconnecting", "pattern": ".",
                                      "loop": 3, "time": 0.4, "startInEnable": True}])
    panel = node("Panel", [centred((0, 0), (PANEL_W, PANEL_H)), image(INK, raycast=True),
                           {"type": "SpringAnimation", "playOnEnable": True, "startScale": [0.85, 0.85, 1],
                            "scaleUp": [1.04, 1.04, 1], "timeScaleUp": 0.16, "timeScaleDown": 0.12}],
                 [node("Inner", [fill(16), image("#7B5CFF")]), header, badge, message, dots])
    return node("Popup", [fill()], [node("Dim", [fill(), image("#0B0A1FC8", sprite=None, raycast=True)]), panel],
                active=False)


def screen():
    return node("NoInternetGUI", [
        rect((0, 0), (1, 1)),
        {"type": "DontDestroyTag"},
        {"type": "Canvas", "sortingOrder": 900},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 1},
        {"type": "NoInternetGUI", "popup": "Popup", "timeDelay": 1, "checkUrl": ""},
    ], [popup()])


def main():
    path = os.path.join("content", "GUI", "NoInternetGUI.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(screen(), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
