#!/usr/bin/env python3
"""Writes the free gift popup, GUI/InterstitialGUI.json.

A dimmed backdrop over the paused game, a rounded panel hung from the top of the screen (the medium rectangle ad
shows at the bottom centre while the popup is open, so the panel stops well above it), a ribbon header with the
offer's title and a gift badge, a close button, and a row of up to three cards made from the hidden template: a
picture holder per kind (only the offered kind's is shown), the item's name and a Get button with the ad mark.
Three small points by the HUD's shop buttons are where the popup shrinks to after an offer of that kind.
Run from the project root; the file is rewritten in place.
"""
import json
import os

from screen_kit import rect, fill, node

INK = "#1D1B3A"
PANEL_W, PANEL_H = 920, 424  # canvas units at 1280 x 720, matched on height; fits a 4:3 screen's 960 units
CARD_W, CARD_H = 260, 292
KIND_COLOURS = {"IMG_Skin": "#FFB4D6", "IMG_Sound": "#A6E4FF", "IMG_Trails": "#FFE38A"}


def image(color, sprite=None, sliced=False, raycast=False, aspect=False):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if sliced:
        i["imageType"] = "Sliced"
    if aspect:
        i["preserveAspect"] = True
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(value, size, color="#FFFFFF", outline=3, align="MiddleCenter", font="display", overflow=True):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False,
         "color": color, "outlineColor": INK, "outlineWidth": outline}
    if overflow:
        t["horizontalOverflow"] = "Overflow"
    if font:
        t["font"] = font
    return t


def point(name, pos):
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), pos, (8, 8))])


def picture(name, colour):
    """One kind's picture: a tinted disc with the item's icon on it, hidden unless that kind is offered."""
    return node(name, [rect((0.5, 1), (0.5, 1), (0, -18), (164, 164), (0.5, 1)), image(colour, "round")],
                [node("Icon", [fill(14), image("#FFFFFF", aspect=True)])], active=False)


def card_references():
    at = "Panel/GridPanel/FreeGift_Template/"
    return {"skinIconImage": at + "IMG_Skin/Icon:Image", "soundIconImage": at + "IMG_Sound/Icon:Image",
            "trailIconImage": at + "IMG_Trails/Icon:Image", "getButtonText": at + "BTN_Get/Label:Text"}


def card_template():
    # Behind the pictures, for an item that has none: a sparkle on a soft disc.
    pictures = [node("Sparkle", [rect((0.5, 1), (0.5, 1), (0, -18), (164, 164), (0.5, 1)), image("#FFE9C4", "round")],
                     [node("Glyph", [fill(), text("✨", 88, outline=0, font=None)])])]
    pictures += [picture(name, colour) for name, colour in KIND_COLOURS.items()]
    get = node("BTN_Get", [rect((0.5, 0), (0.5, 0), (0, 16), (212, 72), (0.5, 0)),
                           image("#34C759", "button", True, True), {"type": "Button"}, {"type": "ButtonScale"}],
               [node("Label", [rect((0, 0), (1, 1), (26, 0), (-64, 0)), text("Get", 36)]),
                node("IMG_IconAds", [rect((0, 0.5), (0, 0.5), (40, 0), (58, 36)), image(INK, "button", True)],
                     [node("Text", [fill(), text("AD", 20, outline=0)])])])
    name = node("TXT_Name", [rect((0, 0), (1, 0), (0, 98), (-24, 40), (0.5, 0)), text("Item", 28, outline=2,
                                                                                      overflow=False)])
    return node("FreeGift_Template", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (CARD_W, CARD_H)),
                                      image(INK, "panel", True),
                                      {"type": "InterstitialGiftCard", **card_references()}],
                [node("Inner", [fill(12), image("#FFF6E6", "panel", True)]),
                 *pictures, name, get], active=False)


def screen():
    header = node("Header", [rect((0, 1), (1, 1), (0, -16), (-32, 96), (0.5, 1)), image("#FF7A45", "panel", True)],
                  [node("Gift", [rect((0, 0.5), (0, 0.5), (70, 4), (96, 96)), text("🎁", 72, outline=0, font=None)]),
                   node("TXT_Title", [fill(), text("Free Gift", 54)]),
                   node("Sub", [rect((1, 0.5), (1, 0.5), (-150, -4), (200, 40)),
                                text("Pick one!", 26, color="#FFF3B0", outline=2)])])
    grid = node("GridPanel", [rect((0, 0), (1, 1), (0, -52), (-48, -140)),
                              {"type": "HorizontalLayoutGroup", "spacing": 36, "childAlignment": "MiddleCenter",
                               "controlChildWidth": False, "controlChildHeight": False,
                               "childForceExpandWidth": False, "childForceExpandHeight": False}],
                [card_template()])
    close = node("Close", [rect((1, 1), (1, 1), (14, 14), (84, 84), (1, 1)), image("#FF5A5F", "button", True, True),
                           {"type": "Button"}, {"type": "ButtonScale"}],
                 [node("X", [fill(), text("X", 46)])])
    panel = node("Panel", [rect((0.5, 1), (0.5, 1), (0, -36), (PANEL_W, PANEL_H), (0.5, 1)),
                           image(INK, "panel", True, True),
                           {"type": "GraphicScale",
                            "visibleConfigs": {"Scale": [1, 1, 1], "TimeDo": 0.25, "Ease": "OutBack"},
                            "hiddenConfigs": {"Scale": [0.85, 0.85, 1], "TimeDo": 0.15}}],
                 [node("Inner", [fill(16), image("#7B5CFF", "panel", True)]), header, grid, close])
    return node("InterstitialGUI", [
        rect((0, 0), (1, 1)),
        {"type": "Canvas", "sortingOrder": 300},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 1},
        {"type": "CanvasGroup"},
        {"type": "GraphicFade", "visibleConfigs": {"Alpha": 1, "TimeDo": 0.2}, "hiddenConfigs": {"Alpha": 0,
                                                                                                  "TimeDo": 0.12}},
        # The minimize transition is the close animation.
        {"type": "GUIAnim", "skipCloseAnim": True},
        {"type": "UIMinimizeTransition", "openDuration": 0.25, "closeDuration": 0.2,
         "minimizePoint": "Minimize_Point_Skin:RectTransform"},
        {"type": "InterstitialGUI", "pauseGame": True, "skinTitle": "Free Skin", "soundTitle": "Free Sound",
         "trailTitle": "Free Trail", "closeButtons": ["Panel/Close:Button"],
         "titleText": "Panel/Header/TXT_Title:Text", "cardContentRoot": "Panel/GridPanel",
         "cardTemplate": "Panel/GridPanel/FreeGift_Template:InterstitialGiftCard",
         "skinMinimizePoint": "Minimize_Point_Skin:RectTransform",
         "soundMinimizePoint": "Minimize_Point_Sound:RectTransform",
         "trailMinimizePoint": "Minimize_Point_Trail:RectTransform"},
    ], [node("Dim", [fill(), image("#0B0A1FB8", raycast=True)]),
        # By the HUD's shop buttons, at 1280 x 720.
        point("Minimize_Point_Skin", (-568, 56)), point("Minimize_Point_Sound", (-460, 56)),
        point("Minimize_Point_Trail", (-352, 56)), panel])


def main():
    path = os.path.join("content", "GUI", "InterstitialGUI.json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(screen(), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
