#!/usr/bin/env python3
"""Writes the sample crafting inventory (examples/crafting/crafting.iff) and its pictures.

The pictures are drawn here from simple shapes, so the sample carries no artwork from elsewhere.
Run it again after changing the tables below; the output is deterministic."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "examples", "crafting")
SIZE = 128

# id, English, German, group, pooled, max quantity, weight, picture (shape, colour), upgrade, downgrade,
# dependencies, parameters
TEMPLATES = [
    ("wood", "Wood", "Holz", "resources", True, 20, 1.0, ("log", (150, 100, 55)), None, None, [],
     [("burn-time", 30)]),
    ("stone", "Stone", "Stein", "resources", True, 20, 2.0, ("rock", (140, 140, 150)), None, None, [], []),
    ("iron-ore", "Iron ore", "Eisenerz", "resources", True, 10, 2.5, ("rock", (170, 95, 70)), None, None,
     [("pickaxe", 1)], [("purity", 0.75)]),
    ("iron-ingot", "Iron ingot", "Eisenbarren", "resources", True, 10, 1.5, ("bar", (190, 195, 205)), None, None,
     [], []),
    ("herb", "Healing herb", "Heilkraut", "resources", True, 15, 0.125, ("leaf", (70, 160, 70)), None, None, [], []),
    ("water-flask", "Water flask", "Wasserflasche", "resources", False, 3, 0.5, ("flask", (80, 140, 220)), None,
     None, [], []),
    ("axe", "Axe", "Axt", "tools", False, 2, 3.0, ("axe", (120, 90, 60)), None, None, [],
     [("durability", 120), ("speed", 1.25)]),
    ("pickaxe", "Pickaxe", "Spitzhacke", "tools", False, 2, 3.5, ("pick", (110, 110, 120)), None, None, [],
     [("durability", 150)]),
    ("rusty-sword", "Rusty sword", "Rostiges Schwert", "weapons", False, 3, 3.0, ("sword", (150, 90, 50)),
     "sword", None, [], [("damage", 6)]),
    ("sword", "Sword", "Schwert", "weapons", False, 3, 3.0, ("sword", (200, 200, 210)), "steel-sword",
     "rusty-sword", [], [("damage", 12), ("speed", 1.5), ("description", "A plain iron blade")]),
    ("steel-sword", "Steel sword", "Stahlschwert", "weapons", False, 2, 2.5, ("sword", (120, 170, 230)), None,
     "sword", [("iron-ingot", 1)], [("damage", 20), ("magic", True)]),
    ("healing-potion", "Healing potion", "Heiltrank", "potions", True, 10, 0.25, ("flask", (210, 60, 80)),
     "strong-potion", None, [], [("heal", 25)]),
    ("strong-potion", "Strong potion", "Starker Trank", "potions", True, 5, 0.25, ("flask", (150, 50, 200)), None,
     "healing-potion", [], [("heal", 60)]),
]

GROUPS = [("resources", "Resources", "Rohstoffe", 0), ("tools", "Tools", "Werkzeuge", 0),
          ("weapons", "Weapons", "Waffen", 5), ("potions", "Potions", "Tränke", 0)]

# id, English, German, time, ingredients, dependencies, results
MANUFACTURERS = [
    ("smelter", "Smelter", "Schmelzofen", 4000, [("iron-ore", 2), ("wood", 1)], [], [("iron-ingot", 1)]),
    ("axe-maker", "Axe maker", "Axtmacher", 2500, [("wood", 2), ("stone", 1)], [], [("axe", 1)]),
    ("pickaxe-maker", "Pickaxe maker", "Hackenmacher", 3000, [("wood", 2), ("stone", 3)], [("axe", 1)],
     [("pickaxe", 1)]),
    ("blacksmith", "Blacksmith", "Schmied", 5000, [("iron-ingot", 2), ("wood", 1)], [("pickaxe", 1)],
     [("sword", 1)]),
    ("alchemist", "Alchemist", "Alchemist", 2000, [("herb", 3), ("water-flask", 1)], [], [("healing-potion", 2)]),
]

HOLDING = [("wood", 6), ("stone", 5), ("herb", 4), ("water-flask", 1), ("water-flask", 1)]


def inside(shape, x, y):
    """Whether the point (x, y) in -1..1 lies inside the picture's shape."""
    if shape == "log":
        return abs(y) < 0.3 and -0.6 < x < 0.4 or (x - 0.4) ** 2 + y ** 2 < 0.3 ** 2
    if shape == "rock":
        angle = math.atan2(y, x)
        return math.hypot(x, y) < 0.62 + 0.12 * math.sin(5 * angle) + 0.06 * math.cos(3 * angle)
    if shape == "bar":
        return abs(y) < 0.28 and abs(x) < 0.75 - 0.3 * (y + 0.28)
    if shape == "leaf":
        return (x / 0.5) ** 2 + (y / 0.8) ** 2 < 1 and abs(x - 0.15 * y) > 0.03 or (abs(x) < 0.04 and 0.6 < y < 0.95)
    if shape == "flask":
        return math.hypot(x, y - 0.25) < 0.55 or (abs(x) < 0.18 and -0.75 < y < 0.0)
    if shape == "axe":
        handle = abs(x + y * 0.2) < 0.07 and abs(y) < 0.85
        head = -0.75 < y < -0.2 and 0.0 < x < 0.55 and (x - 0.05) < 0.9 * (y + 0.85)
        return handle or head
    if shape == "pick":
        handle = abs(x) < 0.07 and -0.6 < y < 0.85
        head = abs(y + 0.55 - 0.25 * x * x) < 0.09 and abs(x) < 0.8
        return handle or head
    if shape == "sword":
        u, v = (x - y) / math.sqrt(2), (x + y) / math.sqrt(2)
        blade = abs(v) < 0.1 - 0.08 * max(0.0, u - 0.55) and -0.35 < u < 0.85
        guard = abs(u + 0.35) < 0.06 and abs(v) < 0.3
        grip = abs(v) < 0.06 and -0.75 < u < -0.35
        return blade or guard or grip
    return False


def picture(shape, colour):
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            x = (px + 0.5) / SIZE * 2 - 1
            y = (py + 0.5) / SIZE * 2 - 1
            # A soft round tile behind the shape.
            r = math.hypot(x, y)
            if inside(shape, x, y):
                light = 1.15 - 0.35 * (x + y + 2) / 4
                pixel = [min(255, int(c * light)) for c in colour] + [255]
            elif r < 0.97:
                pixel = [238, 232, 220, 255]
            elif r < 1.0:
                pixel = [200, 190, 175, 255]
            else:
                pixel = [0, 0, 0, 0]
            row += bytes(pixel)
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def text_value(value):
    if isinstance(value, bool):
        return "True" if value else "False"
    if isinstance(value, float):
        return repr(value).rstrip("0").rstrip(".") if "." in repr(value) else repr(value)
    return str(value)


def names(level, en, de):
    tab = "\t" * level
    return (f"{tab}<name>\r\n"
            f"{tab}\t<lang id=\"en-us\">\r\n{tab}\t\t<![CDATA[{en}]]>\r\n{tab}\t</lang>\r\n"
            f"{tab}\t<lang id=\"de-de\">\r\n{tab}\t\t<![CDATA[{de}]]>\r\n{tab}\t</lang>\r\n"
            f"{tab}</name>\r\n")


def params(level, pairs):
    tab = "\t" * level
    if not pairs:
        return f"{tab}<params />\r\n"
    body = "".join(f"{tab}\t<param id=\"{key}\">{text_value(value)}</param>\r\n" for key, value in pairs)
    return f"{tab}<params>\r\n{body}{tab}</params>\r\n"


def ingredients(level, tag, pairs):
    tab = "\t" * level
    if not pairs:
        return f"{tab}<{tag} />\r\n"
    body = "".join(f"{tab}\t<in template=\"{t}\" quantity=\"{q}\" />\r\n" for t, q in pairs)
    return f"{tab}<{tag}>\r\n{body}{tab}</{tag}>\r\n"


def main():
    os.makedirs(os.path.join(OUT, "pictures"), exist_ok=True)
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n', '<inventory path="">\r\n',
           "\t<visual_items>\r\n"]
    for index, t in enumerate(TEMPLATES):
        file = f"pictures/{t[0]}.png"
        with open(os.path.join(OUT, file), "wb") as png:
            png.write(picture(*t[7]))
        out.append(f"\t\t<view id=\"{t[1]}\">\r\n")
        for tag in ("image_lod_0", "image_lod_1", "image_lod_2"):
            out.append(f"\t\t\t<{tag}>{file}</{tag}>\r\n")
        out.append("\t\t\t<model_file />\r\n\t\t</view>\r\n")
    out.append("\t</visual_items>\r\n\t<groups>\r\n")
    for gid, en, de, max_quantity in GROUPS:
        out.append(f"\t\t<group id=\"{gid}\" enabled=\"True\" max-quantity=\"{max_quantity}\" "
                   f"max-weight=\"0.00\">\r\n{names(3, en, de)}\t\t</group>\r\n")
    out.append("\t</groups>\r\n\t<templates>\r\n")
    for index, t in enumerate(TEMPLATES):
        tid, en, de, group, pooled, max_quantity, weight, _, upgrade, downgrade, deps, pairs = t
        attributes = (f"id=\"{tid}\" enabled=\"True\" group=\"{group}\" max-quantity=\"{max_quantity}\" "
                      f"weight=\"{text_value(weight)}\" max-weight=\"5\" is-pooled=\"{text_value(pooled)}\"")
        if upgrade:
            attributes += f" upgrade-item=\"{upgrade}\""
        if downgrade:
            attributes += f" downgrade-item=\"{downgrade}\""
        attributes += f" image-index=\"{index}\""
        out.append(f"\t\t<template {attributes}>\r\n{names(3, en, de)}{params(3, pairs)}"
                   f"{ingredients(3, 'dependencies', deps)}\t\t</template>\r\n")
    out.append("\t</templates>\r\n\t<manufacturers>\r\n")
    for mid, en, de, time, ins, deps, results in MANUFACTURERS:
        out.append(f"\t\t<manufacturer id=\"{mid}\" enabled=\"True\" time-needed=\"{time}\">\r\n{names(3, en, de)}"
                   f"{ingredients(3, 'results', results)}{ingredients(3, 'dependencies', deps)}"
                   f"{ingredients(3, 'ingredients', ins)}\t\t</manufacturer>\r\n")
    out.append("\t</manufacturers>\r\n\t<items>\r\n")
    weights = {t[0]: t[6] for t in TEMPLATES}
    for tid, quantity in HOLDING:
        out.append(f"\t\t<collectable id=\"{tid}\" enabled=\"True\" template=\"{tid}\" quantity=\"{quantity}\" "
                   f"weight=\"{text_value(weights[tid])}\">\r\n\t\t\t<name />\r\n\t\t\t<params />\r\n"
                   f"\t\t</collectable>\r\n")
    out.append("\t</items>\r\n</inventory>\r\n")
    with open(os.path.join(OUT, "crafting.iff"), "w", encoding="utf-8", newline="") as iff:
        iff.write("".join(out))


if __name__ == "__main__":
    main()
