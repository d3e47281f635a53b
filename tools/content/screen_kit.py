"""Building blocks for the screen generators: rectangles and object nodes in the content format."""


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
