#!/usr/bin/env python3
"""Writes the two shop screens, GUI/SoundGUI.json and GUI/SkinGUI.json.

Both share one frame: a dimmed backdrop, a rounded panel hung from the top of the screen (the medium rectangle ad
shows at the bottom centre while a shop is open, so the panel stops well above it), a header with a big outlined
title, a close button, a grid of cards and a side column with the selection and the one Get / Equip button.
Run from the project root; the files are rewritten in place.
"""
import json
import os

from screen_kit import INK, fill, node, rect, text

PANEL_W, PANEL_H = 920, 436  # canvas units at 1280 x 720, matched on height; fits a 4:3 screen's 960 units
CARD_FONT = "display"


def image(color, sprite=None, sliced=False, raycast=False):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if sliced:
        i["imageType"] = "Sliced"
    if not raycast:
        i["raycastTarget"] = False
    return i


def badge(name, anchor, pos, size, color, glyph, glyph_size, active=True):
    """A round coloured badge with an emoji or a glyph on it."""
    return node(name, [rect(anchor, anchor, pos, (size, size)), image(color, "round")],
                [node("Glyph", [fill(), text(glyph, glyph_size, outline=2, font=None)])], active)


def lock(size):
    """The lock in a card's top right corner, clear of the picture: a dark disc with a padlock, faded and shaken away
    on unlock."""
    return node("IMG_Lock", [rect((1, 1), (1, 1), (-4, -4), (size, size), (1, 1)), image("#1D1B3AE0", "round"),
                             {"type": "CanvasGroup", "interactable": False, "blocksRaycasts": False}],
                [node("Glyph", [fill(), text("🔒", int(size * 0.55), outline=0, font=None)])])


def close_button():
    return node("Close", [rect((1, 1), (1, 1), (-8, -8), (72, 72), (1, 1)), image("#FF5A5F", "button", True, True),
                          {"type": "Button"}, {"type": "ButtonScale"}],
                [node("X", [fill(), text("X", 40)])])


def action_button(size):
    return node("Action", [rect((0.5, 0), (0.5, 0), (0, 18), size, (0.5, 0)),
                           image("#34C759", "button", True, True), {"type": "Button"}, {"type": "ButtonScale"}],
                [node("Label", [rect((0, 0), (1, 1), (0, -4), (-16, -8)), text("Get", 40)]),
                 node("Ad", [rect((0, 1), (0, 1), (8, 10), (74, 30), (0, 1)), image("#FFC83D", "button", True)],
                      [node("Text", [fill(), text("▶ AD", 20, "#1D1B3A", 0, font="small")])])])


def frame(screen_name, title, icon, minimize_point, screen_component, grid, side, panel_extra=None):
    screen_component["sortingOrderWhileOpen"] = 200  # the shops' place in the drawing order, under gifts and offers
    panel_children = [
        node("Inner", [fill(16), image("#4B3FD1", "panel", True)]),
        node("Header", [rect((0, 1), (1, 1), (0, -14), (-28, 84), (0.5, 1)), image("#6A5CF0", "panel", True)],
             [node("Icon", [rect((0, 0.5), (0, 0.5), (22, 0), (64, 64), (0, 0.5)), text(icon, 50, outline=0, font=None)]),
              node("Title", [rect((0, 0), (1, 1), (0, 2), (-200, 0)), text(title, 50)])]),
        grid,
        side,
        close_button(),
    ] + (panel_extra or [])
    return {
        "name": screen_name,
        "components": [
            fill(),
            {"type": "Canvas", "sortingOrder": 200},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 1},
            {"type": "CanvasGroup"},
            {"type": "UIMinimizeTransition"},
            screen_component,
        ],
        "children": [
            node("Dim", [fill(), image("#0B0A1FA0", raycast=True)]),
            node("Minimize_Point", [rect((0, 1), (0, 1), minimize_point, (10, 10))]),
            node("Panel", [rect((0.5, 1), (0.5, 1), (0, -14), (PANEL_W, PANEL_H), (0.5, 1)),
                           image(INK, "panel", True, True)], panel_children),
        ],
    }


def sound_screen():
    card = node("SoundItemTemplate", [
        rect((0, 1), (0, 1), (0, 0), (150, 143)), image("#FFFFFF", "shop_card", True, True),
        {"type": "Button", "transition": "None"}, {"type": "ButtonScale"}, {"type": "ShopSoundCard"}], [
        node("IMG_Icon", [rect((0.5, 1), (0.5, 1), (0, -12), (76, 76), (0.5, 1)),
                          {"type": "Image", "color": "#FFFFFF", "preserveAspect": True, "raycastTarget": False}]),
        node("TXT_Title", [rect((0, 0), (1, 0), (0, 10), (-12, 38), (0.5, 0)), text("Sound", 25)]),
        lock(46),
        badge("IMG_Equip", (1, 1), (-22, -22), 40, "#34C759", "✔", 24, active=False),
        badge("IMG_Play", (0, 1), (22, -22), 40, "#FF9F0A", "🔊", 22, active=False),
    ], active=False)
    grid = node("Grid", [rect((0, 1), (0, 1), (30, -112), (642, 300), (0, 1)),
                         {"type": "GridLayoutGroup", "cellSize": [150, 143], "cellSpacing": [14, 14],
                          "constraint": "FixedColumnCount", "constraintCount": 4}], [card])
    side = node("Side", [rect((1, 0), (1, 0), (-28, 28), (214, 296), (1, 0)), image("#3A2FB0", "panel", True)], [
        node("Hint", [rect((0, 1), (1, 1), (0, -14), (-16, 30), (0.5, 1)),
                      text("Tap to listen", 24, "#D9D4FF", 2, font="small")]),
        node("Name", [rect((0, 1), (1, 1), (0, -52), (-16, 56), (0.5, 1)), text("", 40)]),
        node("Notes", [rect((0.5, 1), (0.5, 1), (0, -112), (70, 70), (0.5, 1)), text("🎵", 52, outline=0, font=None)]),
        action_button((190, 84)),
    ])
    gui = {"type": "SoundGUI", "soundDatabase": "ShopSoundDatabaseQZL",
           "soundContentRoot": "Panel/Grid", "soundItemTemplate": "Panel/Grid/SoundItemTemplate:ShopSoundCard",
           "selectedSoundNameText": "Panel/Side/Name:Text",
           "actionButton": "Panel/Side/Action:Button", "actionText": "Panel/Side/Action/Label:Text",
           "actionButtonImage": "Panel/Side/Action:Image", "actionAdsIconRoot": "Panel/Side/Action/Ad",
           "closeButtons": ["Panel/Close:Button"]}
    return frame("SoundGUI", "Key Sounds", "🎹", (180, -304), gui, grid, side)


def skin_screen():
    card = node("SkinItemTemplate", [
        rect((0, 1), (0, 1), (0, 0), (94, 140)), image("#FFFFFF", "shop_card", True, True),
        {"type": "Button", "transition": "None"}, {"type": "ButtonScale"},
        {"type": "ShopSkinCard", "normalFrameSprite": "shop_card", "equippedFrameSprite": "shop_card_worn"}], [
        node("IMG_Skin", [rect((0.5, 1), (0.5, 1), (0, -6), (88, 88), (0.5, 1)),
                          {"type": "Image", "color": "#FFFFFF", "preserveAspect": True, "raycastTarget": False}]),
        node("IMG_Pick", [rect((0, 0), (1, 1), (0, 0), (12, 12)), image("#FFE27A", "shop_card_pick", True)],
             active=False),
        lock(36),
        node("IMG_IconAds", [rect((0.5, 0), (0.5, 0), (0, 8), (78, 32), (0.5, 0)), image("#FFC83D", "button", True)],
             [node("Text", [fill(), text("▶ AD", 20, "#1D1B3A", 0, font="small")])]),
    ], active=False)
    grid = node("Grid", [rect((1, 1), (1, 1), (-28, -112), (624, 292), (1, 1)),
                         {"type": "GridLayoutGroup", "cellSize": [94, 140], "cellSpacing": [12, 12],
                          "constraint": "FixedColumnCount", "constraintCount": 6}], [card])
    side = node("Side", [rect((0, 0), (0, 0), (28, 28), (222, 296), (0, 0)), image("#3A2FB0", "panel", True)], [
        node("Shine", [rect((0.5, 1), (0.5, 1), (0, -8), (150, 150), (0.5, 1)), image("#6A5CF0", "round")]),
        node("Preview", [rect((0.5, 1), (0.5, 1), (0, -4), (156, 156), (0.5, 1)),
                         {"type": "Image", "color": "#FFFFFF", "preserveAspect": True, "raycastTarget": False}]),
        node("Name", [rect((0, 1), (1, 1), (0, -160), (-12, 40), (0.5, 1)), text("", 34)]),
        action_button((196, 80)),
    ])
    gui = {"type": "SkinGUI", "skinDatabase": "SkinDatabase",
           "skinContentRoot": "Panel/Grid", "skinItemTemplate": "Panel/Grid/SkinItemTemplate:ShopSkinCard",
           "selectedSkinPreviewImage": "Panel/Side/Preview:Image", "selectedSkinNameText": "Panel/Side/Name:Text",
           "actionButton": "Panel/Side/Action:Button", "actionText": "Panel/Side/Action/Label:Text",
           "actionButtonImage": "Panel/Side/Action:Image", "actionAdsIconRoot": "Panel/Side/Action/Ad",
           "closeButtons": ["Panel/Close:Button"]}
    return frame("SkinGUI", "Skins", "👕", (72, -304), gui, grid, side)


def write(path, document):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    gui = os.path.join("content", "GUI")
    write(os.path.join(gui, "SoundGUI.json"), sound_screen())
    write(os.path.join(gui, "SkinGUI.json"), skin_screen())
