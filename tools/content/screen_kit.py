"""Building blocks for the screen generators: rectangles, labels and object nodes in the content format."""

INK = "#1D1B3A"  # the screens' dark outline


def rect(anchor_min, anchor_max, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def fill(inset=0, pos=(0, 0)):
    """Stretched over the parent, inset pixels in from every edge."""
    return rect((0, 0), (1, 1), pos, (-inset, -inset))


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def text(value, size, color="#FFFFFF", outline=3, align="MiddleCenter", font="display"):
    """An outlined label that takes no taps and runs past its rectangle rather than wrapping."""
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False,
         "horizontalOverflow": "Overflow", "color": color, "outlineColor": INK, "outlineWidth": outline}
    if font:
        t["font"] = font
    return t
