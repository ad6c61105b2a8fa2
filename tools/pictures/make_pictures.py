#!/usr/bin/env python3
"""Writes figures/pictures/BuiltinPictureData.cpp, the table of the 48 built-in pictures.

Each picture is one black-filled path on a 0 0 100 100 view box. Most are taken from two
icon sets published in the npm registry in Iconify's JSON form and scaled here from their
own grid to 100 by 100:

  @iconify-json/mdi         Material Design Icons (Apache License 2.0), 24 by 24
  @iconify-json/game-icons  game-icons.net (CC BY 3.0), 512 by 512

The few subjects neither set has are drawn by hand below, directly on the 100 by 100 box.

Run once after `npm pack @iconify-json/mdi @iconify-json/game-icons` and unpacking both:

  tools/pictures/make_pictures.py MDI/package/icons.json GAME/package/icons.json \
      figures/pictures/BuiltinPictureData.cpp
"""

import json
import math
import re
import sys

# name -> (set, icon). The table order is the alphabetical order of the names.
SOURCES = {
    "alligator": ("drawn", None),
    "apple": ("mdi", "food-apple"),
    "banana": ("game", "banana"),
    "bee": ("mdi", "bee"),
    "bird": ("mdi", "bird"),
    "butterfly": ("mdi", "butterfly"),
    "carrot": ("mdi", "carrot"),
    "cat": ("mdi", "cat"),
    "cheese": ("mdi", "cheese"),
    "chicken": ("game", "chicken"),
    "corn": ("mdi", "corn"),
    "cow": ("game", "cow"),
    "crab": ("game", "crab"),
    "deer": ("game", "deer"),
    "dog": ("mdi", "dog-side"),
    "dragonfly": ("game", "dragonfly"),
    "duck": ("mdi", "duck"),
    "egg": ("mdi", "egg"),
    "elephant": ("mdi", "elephant"),
    "fish": ("mdi", "fish"),
    "flamingo": ("game", "flamingo"),
    "frog": ("game", "frog"),
    "grasshopper": ("game", "cricket"),
    "hamburger": ("mdi", "hamburger"),
    "horse": ("mdi", "horse"),
    "hot-dog": ("mdi", "food-hot-dog"),
    "hummingbird": ("game", "hummingbird"),
    "kangaroo": ("mdi", "kangaroo"),
    "leaf": ("mdi", "leaf"),
    "milk-bottle": ("drawn", None),
    "mosquito": ("drawn", None),
    "octopus": ("game", "octopus"),
    "orange": ("game", "orange"),
    "owl": ("mdi", "owl"),
    "penguin": ("mdi", "penguin"),
    "pig": ("mdi", "pig-variant"),
    "pineapple": ("mdi", "fruit-pineapple"),
    "pizza": ("mdi", "pizza"),
    "rabbit": ("mdi", "rabbit"),
    "sandwich": ("game", "sandwich"),
    "seahorse": ("game", "seahorse"),
    "sheep": ("game", "sheep"),
    "spider": ("mdi", "spider"),
    "starfish": ("game", "sea-star"),
    "taco": ("mdi", "taco"),
    "turtle": ("mdi", "turtle"),
    "watermelon": ("mdi", "fruit-watermelon"),
    "whale": ("drawn", None),
}


def ellipse(cx, cy, rx, ry, degrees=0.0):
    """A closed ellipse, drawn clockwise on screen like every other drawn part."""
    a = math.radians(degrees)
    x1, y1 = cx - rx * math.cos(a), cy - rx * math.sin(a)
    x2, y2 = cx + rx * math.cos(a), cy + rx * math.sin(a)
    return (f"M{x1:.2f} {y1:.2f}A{rx} {ry} {degrees} 1 1 {x2:.2f} {y2:.2f}"
            f"A{rx} {ry} {degrees} 1 1 {x1:.2f} {y1:.2f}Z")


def stroke(points, width):
    """A polyline of the given width as a closed outline, clockwise on screen."""
    half = width / 2
    left, right = [], []
    for i, (x, y) in enumerate(points):
        if i == 0:
            dx, dy = points[1][0] - x, points[1][1] - y
        elif i == len(points) - 1:
            dx, dy = x - points[i - 1][0], y - points[i - 1][1]
        else:
            dx, dy = points[i + 1][0] - points[i - 1][0], points[i + 1][1] - points[i - 1][1]
        n = math.hypot(dx, dy)
        nx, ny = -dy / n * half, dx / n * half
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    outline = left + right[::-1]
    area = sum(outline[i][0] * outline[(i + 1) % len(outline)][1]
               - outline[(i + 1) % len(outline)][0] * outline[i][1] for i in range(len(outline)))
    if area < 0:
        outline.reverse()
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in outline) + "Z"


def mosquito():
    parts = [
        ellipse(50, 22, 5.5, 5.5),                    # head
        stroke([(50, 18), (50, 2)], 2.4),             # proboscis
        stroke([(47, 18), (40, 9), (36, 8)], 2),      # antennae
        stroke([(53, 18), (60, 9), (64, 8)], 2),
        ellipse(50, 34, 7, 8),                        # thorax
        ellipse(50, 64, 4.5, 24),                     # abdomen
        ellipse(34, 48, 7, 20, 55),                   # wings
        ellipse(66, 48, 7, 20, -55),
    ]
    legs = [
        [(45, 31), (30, 26), (14, 12)],
        [(44, 35), (26, 38), (8, 46)],
        [(45, 39), (32, 52), (18, 92)],
    ]
    for leg in legs:
        parts.append(stroke(leg, 2.6))
        parts.append(stroke([(100 - x, y) for x, y in leg], 2.6))
    return "".join(parts), "nonzero"


def milk_bottle():
    bottle = ("M38 3H62Q65 3 65 6V11Q65 14 62 14H60V24C60 31 77 34 77 45V87Q77 97 67 97H33"
              "Q23 97 23 87V45C23 34 40 31 40 24V14H38Q35 14 35 11V6Q35 3 38 3Z")
    ring = "M40 16H60V19H40Z"
    label = "M31 52H69V78H31Z"
    drop = "M50 57C54 62 57 66 57 69A7 7 0 0 1 43 69C43 66 46 62 50 57Z"
    return bottle + ring + label + drop, "evenodd"


def alligator():
    body = ("M2 50L5 47L18 45C20 41 25 40 27 43L34 44"
            "L37 41L40 43L43 40L46 42L49 39L52 41L55 38L58 41L61 39L64 42L67 40L70 43"
            "L73 41L76 45L79 43L82 47L85 46L88 49L98 52L98 54"
            "C88 55 78 57 71 57L69 61L72 67L74 67L74 70L63 70L63 67L65 66L62 60L50 59"
            "L47 62L49 67L51 67L51 70L40 70L40 67L42 66L39 60L34 57"
            "C27 56 16 55 7 54L2 53Z")
    eye = ellipse(23, 44.5, 1.6, 1.6)
    mouth = "M6 51.2L20 51.2L20 52.2L6 52.2Z"
    # Drawn flat first, then made half again as tall so that it reads at half an inch.
    return scale_path(body + eye + mouth, 1.0, 0.0, 0.0, 1.5, 54.0), "evenodd"


def whale():
    body = ("M6 58C6 38 28 30 48 32C66 34 76 46 82 54L88 40Q91 33 98 32Q95 40 91 47"
            "Q96 50 99 58Q92 60 86 62C76 74 40 78 22 73C12 70 6 66 6 58Z")
    eye = ellipse(22, 51, 2.4, 2.4)
    mouth = "M8 61Q17 65 28 63L28 65Q17 67.5 8 63.5Z"
    spout = (stroke([(40, 27), (40, 15)], 3.2) + stroke([(40, 16), (35, 9), (28, 8)], 3.2)
             + stroke([(40, 16), (45, 9), (52, 8)], 3.2))
    return body + eye + mouth + spout, "evenodd"


DRAWN = {"alligator": alligator, "milk-bottle": milk_bottle, "mosquito": mosquito, "whale": whale}

NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
COMMAND = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]")
ARGS = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "S": 4, "Q": 4, "T": 2, "A": 7, "Z": 0}


def scale_path(d, s, tx, ty, stretch=1.0, about=0.0):
    """Every coordinate times s, absolute ones then moved by (tx, ty); arcs keep flags.
    With a stretch, y is also scaled by it about the line y = about."""
    out = []
    cmd = None
    args = []

    def fmt(v):
        text = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text

    def mapx(v, absolute):
        return v * s + (tx if absolute else 0)

    def mapy(v, absolute):
        if absolute:
            return (v * s + ty - about) * stretch + about
        return v * s * stretch

    def flush():
        vals = [float(a) for a in args]
        absolute = cmd.isupper()
        if cmd.upper() == "A":
            rx, ry, rot, large, sweep, x, y = vals
            res = [rx * s, ry * s * stretch, rot, int(large), int(sweep), mapx(x, absolute), mapy(y, absolute)]
            return " ".join(fmt(v) if k not in (3, 4) else str(int(v)) for k, v in enumerate(res))
        res = []
        for k, v in enumerate(vals):
            if cmd.upper() == "H":
                res.append(mapx(v, absolute))
            elif cmd.upper() == "V":
                res.append(mapy(v, absolute))
            else:
                res.append(mapx(v, absolute) if k % 2 == 0 else mapy(v, absolute))
        return " ".join(fmt(v) for v in res)

    toks = list(arc_aware_tokens(d))
    i = 0
    while i < len(toks):
        t = toks[i]
        if COMMAND.fullmatch(t):
            cmd = t
            i += 1
            if cmd.upper() == "Z":
                out.append(cmd)
                continue
        n = ARGS[cmd.upper()]
        args = toks[i:i + n]
        if len(args) < n:
            raise ValueError("truncated path data")
        i += n
        out.append(cmd + flush())
        # Further pairs after a move are lines.
        if cmd == "M":
            cmd = "L"
        elif cmd == "m":
            cmd = "l"
    return "".join(out)


def arc_aware_tokens(d):
    """Tokens, reading the two flags of an arc as single digits (they may run together)."""
    i = 0
    cmd = None
    argn = 0
    while i < len(d):
        c = d[i]
        if COMMAND.match(c):
            cmd = c
            argn = 0
            yield c
            i += 1
            continue
        if c in " ,\t\n":
            i += 1
            continue
        if cmd and cmd.upper() == "A" and argn % 7 in (3, 4):
            yield c
            argn += 1
            i += 1
            continue
        m = NUMBER.match(d, i)
        if not m:
            raise ValueError(f"bad path data at {d[i:i + 20]!r}")
        yield m.group(0)
        argn += 1
        i = m.end()


def icon_path(sets, set_name, icon):
    data = sets[set_name]
    entry = data["icons"][icon]
    body = entry["body"]
    paths = re.findall(r"<path([^>]*)/>", body)
    if len(paths) != 1:
        raise ValueError(f"{set_name}:{icon} is not a single path")
    d = re.search(r'\bd="([^"]*)"', paths[0]).group(1)
    rule = "evenodd" if 'fill-rule="evenodd"' in paths[0] else "nonzero"
    size = entry.get("width", data.get("width", 24))
    return scale_path(d, 100.0 / size, 0.0, 0.0), rule


def svg_document(d, rule):
    rule_attr = ' fill-rule="evenodd"' if rule == "evenodd" else ""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">'
            f'<path fill="#000000"{rule_attr} d="{d}"/></svg>')


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sets = {"mdi": json.load(open(sys.argv[1])), "game": json.load(open(sys.argv[2]))}
    rows = []
    for name in sorted(SOURCES):
        set_name, icon = SOURCES[name]
        if set_name == "drawn":
            d, rule = DRAWN[name]()
            origin = "drawn for this program"
        else:
            d, rule = icon_path(sets, set_name, icon)
            origin = f"{'Material Design Icons' if set_name == 'mdi' else 'game-icons.net'}: {icon}"
        rows.append((name, origin, svg_document(d, rule)))
    with open(sys.argv[3], "w") as out:
        out.write("// Generated by tools/pictures/make_pictures.py; do not edit by hand.\n")
        out.write("// Sources and licences: figures/pictures/README.md.\n\n")
        out.write('#include "figures/pictures/BuiltinPictures.h"\n\n')
        out.write("namespace {\n\n")
        for k, (name, origin, svg) in enumerate(rows):
            out.write(f"// {name}: {origin}\n")
            out.write(f'constexpr char kPicture{k}[] = R"svg({svg})svg";\n')
        out.write("\n} // namespace\n\n")
        out.write("const BuiltinPicture kBuiltinPictures[kBuiltinPictureCount] = {\n")
        for k, (name, _origin, _svg) in enumerate(rows):
            out.write(f'    {{ "{name}", 0, 0, 100, 100, kPicture{k}, int(sizeof(kPicture{k}) - 1) }},\n')
        out.write("};\n")


if __name__ == "__main__":
    main()
