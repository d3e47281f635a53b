#!/usr/bin/env python3
"""Writes the trail shop screen, content/GUI/TrailsGUI.json.

A dimmed backdrop and a rounded panel hung from the top of the screen (the medium rectangle ad shows at the bottom
centre while the shop is open, so the panel stops well above it), a header with a big outlined title, a close
button, and a scrolling list of trail cards: the trail's icon on a coloured badge, its name and speed boost, and on
the right either the Equip button or the Wins and ad buttons. Run from the project root; the file is rewritten.
"""
import json
import os

from screen_kit import INK, fill, node, rect, text

PANEL_W, PANEL_H = 920, 420  # canvas units at 1280 x 720, matched on height; fits a 4:3 screen's 960 units
CARD = "Panel/List/Viewport/Content/Card"


def image(color, sprite="panel", sliced=True, raycast=False):
    i = {"type": "Image", "color": color, "sprite": sprite}
    if sliced:
        i["imageType"] = "Sliced"
    if not raycast:
        i["raycastTarget"] = False
    return i


def button(name, pos, size, color, children):
    """A squashing button with a dark outline round a coloured face."""
    return node(name, [rect((1, 0.5), (1, 0.5), pos, size, (1, 0.5)), image(INK, raycast=True),
                       {"type": "Button", "transition": "None"}, {"type": "ButtonScale"}],
                [node("Inner", [fill(10), image(color)])] + children)


def card():
    main = button("MainButton", (-22, 0), (210, 72), "#FFFFFF", [
        node("Label", [fill(16), text("Equip", 34, outline=3)])])
    wins = button("WinsButton", (-212, 0), (190, 72), "#FFFFFF", [
        node("Icon", [rect((0, 0.5), (0, 0.5), (14, 0), (44, 44), (0, 0.5)), text("🏆", 32, outline=0, font=None)]),
        node("Cost", [rect((0, 0), (1, 1), (24, 0), (-64, -8)), text("0", 32, outline=3)])])
    ads = button("AdsButton", (-22, 0), (176, 72), "#FFC83D", [
        node("Icon", [rect((0, 0.5), (0, 0.5), (14, 0), (44, 44), (0, 0.5)), image("#FF5A4E", "round", False)],
             [node("Play", [fill(), text("▶", 22, outline=0, font="small")])]),
        node("Progress", [rect((0, 0), (1, 1), (22, 0), (-60, -8)), text("0/1", 32, outline=3)])])
    trail_card = {
        "type": "TrailCard",
        "nameText": CARD + "/Name:Text",
        "multiplierText": CARD + "/Boost:Text",
        "winsCostText": CARD + "/WinsButton/Cost:Text",
        "adsCostText": CARD + "/AdsButton/Progress:Text",
        "mainButtonText": CARD + "/MainButton/Label:Text",
        "cardFrameImage": CARD + "/Frame:Image",
        "iconImage": CARD + "/Badge/Icon:Image",
        "winsIconRoot": CARD + "/WinsButton/Icon",
        "adsIconRoot": CARD + "/AdsButton/Icon",
        "mainButton": CARD + "/MainButton:Button",
        "winsButton": CARD + "/WinsButton:Button",
        "adsButton": CARD + "/AdsButton:Button",
        "mainButtonImage": CARD + "/MainButton/Inner:Image",
        "winsButtonImage": CARD + "/WinsButton/Inner:Image",
        "mainButtonReadySprite": "trail_equip_ready",
        "mainButtonEquippedSprite": "trail_equipped",
        "winsButtonReadySprite": "teleport_wins_ready",
        "winsButtonLockedSprite": "teleport_wins_locked",
        "mainButtonReadyTextSize": 34, "mainButtonEquippedTextSize": 28,
        "winsButtonReadyTextSize": 32, "winsButtonLockedTextSize": 28,
    }
    return node("Card", [
        rect((0, 1), (1, 1), (0, 0), (0, 100), (0.5, 1)),
        {"type": "LayoutElement", "preferredHeight": 100, "minHeight": 100},
        image(INK), trail_card], [
        node("Inner", [fill(10), image("#F3EEFF")]),
        node("Frame", [fill(10), {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}]),
        node("Badge", [rect((0, 0.5), (0, 0.5), (16, 0), (76, 76), (0, 0.5)), image("#7A5CF0", "round", False)],
             [node("Ring", [fill(8), image("#9C86FF", "round", False)]),
              node("Icon", [fill(22), {"type": "Image", "color": "#FFFFFF", "preserveAspect": True,
                                       "raycastTarget": False}])]),
        node("Name", [rect((0, 1), (1, 1), (108, -10), (-540, 46), (0, 1)),
                      text("Trail", 38, "#FFFFFF", 4, "MiddleLeft")]),
        node("Boost", [rect((0, 0), (1, 0), (110, 12), (-540, 34), (0, 0)),
                       text("x1 Speed Boost", 26, "#3B2F9E", 0, "MiddleLeft", "small")]),
        main, wins, ads,
    ], active=False)


def screen():
    header = node("Header", [rect((0, 1), (1, 1), (0, -16), (-32, 84), (0.5, 1)), image("#A27CFF")], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (28, 0), (64, 64), (0, 0.5)), text("✨", 48, outline=0, font=None)]),
        node("Title", [fill(), text("TRAILS", 54, outline=5)])])
    content = node("Content", [
        rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1)),
        {"type": "VerticalLayoutGroup", "spacing": 12, "padding": {"left": 6, "right": 6, "top": 6, "bottom": 6},
         "controlChildWidth": True, "controlChildHeight": True, "childForceExpandWidth": True,
         "childForceExpandHeight": False},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}], [card()])
    scroll = node("List", [
        rect((0, 0), (1, 1), (0, -48), (-64, -144)),
        {"type": "ScrollRect", "content": "Panel/List/Viewport/Content", "viewport": "Panel/List/Viewport",
         "horizontal": False, "vertical": True, "movementType": "Elastic"}], [
        node("Viewport", [fill(), {"type": "RectMask"}, {"type": "Image", "color": "#FFFFFF00", "sprite": "bar"}],
             [content])])
    close = node("Close", [rect((1, 1), (1, 1), (14, 14), (84, 84), (1, 1)), image(INK, raycast=True),
                           {"type": "Button", "transition": "None"}, {"type": "ButtonScale"}], [
        node("Inner", [fill(10), image("#FF5A4E")]),
        node("X", [fill(), text("X", 46, outline=4)])])
    panel = node("Panel", [
        rect((0.5, 1), (0.5, 1), (0, -36), (PANEL_W, PANEL_H), (0.5, 1)), image(INK, raycast=True),
        {"type": "GraphicScale", "visibleConfigs": {"Scale": [1, 1, 1], "TimeDo": 0.25, "Ease": "OutBack"},
         "hiddenConfigs": {"Scale": [0.9, 0.9, 1], "TimeDo": 0.12}}], [
        node("Inner", [fill(16), image("#5B3FD1")]),
        header, scroll, close])
    gui = {"type": "TrailsGUI", "closeButtons": ["Panel/Close:Button"], "scrollRect": "Panel/List:ScrollRect",
           "contentRoot": "Panel/List/Viewport/Content", "itemCardTemplate": CARD + ":TrailCard"}
    return {
        "name": "TrailsGUI",
        "components": [
            fill(),
            {"type": "Canvas", "sortingOrder": 200},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "GraphicFade", "visibleConfigs": {"Alpha": 1, "TimeDo": 0.15},
             "hiddenConfigs": {"Alpha": 0, "TimeDo": 0.12}},
            {"type": "GUIAnim"},
            {"type": "UIMinimizeTransition", "openDuration": 0.25, "closeDuration": 0.2},
            gui,
        ],
        "children": [
            node("Dim", [fill(), {"type": "Image", "color": "#0B0A1FA0"}]),
            node("Minimize_Point", [rect((0, 1), (0, 1), (288, -304), (10, 10))]),  # the HUD's trails button
            panel,
        ],
    }


if __name__ == "__main__":
    with open(os.path.join("content", "GUI", "TrailsGUI.json"), "w", encoding="utf-8") as f:
        json.dump(screen(), f, ensure_ascii=False, indent=1)
        f.write("\n")
