#!/usr/bin/env python3
"""Draws Tovrin's logo and icon: on black, two red beams fan out to the left and right edges from
a light-blue radio tower in the middle, "Tovrin" in yellow on the left beam, "2.0" on the right.

Writes logo.bmp (350 x 64, 8 bits per pixel, 256-entry colour table) and icon.ico (32 x 32,
16 colours) next to this script, and the desktop's icons in icons/: the window's icon as
tovrin-32.png, the same picture in full colour as tovrin-48.png to tovrin-256.png, and
tovrin.svg. Pure Python, no libraries: run it again after a change and commit the images with it.
"""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SUPER = 4  # samples per pixel along each axis

BLACK = (0.0, 0.0, 0.0)
TOWER = (0.55, 0.82, 1.0)
TOWER_DARK = (0.25, 0.50, 0.80)
YELLOW_TOP = (1.0, 0.96, 0.45)
YELLOW_BOTTOM = (1.0, 0.78, 0.05)
OUTLINE = (0.22, 0.02, 0.0)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy)


def arc(cx, cy, rx, ry, start, end, steps=20):
    """Points of an elliptic arc; angles in degrees, counter-clockwise, y up."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


# Glyphs as polylines in a box 1 wide and 1 high (cap height), y up from the baseline.
X_HEIGHT = 0.68
GLYPHS = {
    "T": (0.86, [[(0.0, 1.0), (0.86, 1.0)], [(0.43, 1.0), (0.43, 0.0)]]),
    "o": (0.62, [arc(0.31, X_HEIGHT / 2, 0.29, X_HEIGHT / 2, 0, 360, 32)]),
    "v": (0.62, [[(0.0, X_HEIGHT), (0.31, 0.0), (0.62, X_HEIGHT)]]),
    "r": (0.46, [[(0.04, X_HEIGHT), (0.04, 0.0)],
                 arc(0.40, 0.26, 0.36, 0.40, 180, 90, 10)[:-1] + [(0.46, X_HEIGHT - 0.02)]]),
    "i": (0.10, [[(0.05, X_HEIGHT), (0.05, 0.0)], [(0.05, 0.93), (0.05, 0.95)]]),
    "n": (0.58, [[(0.04, X_HEIGHT), (0.04, 0.0)],
                 arc(0.31, 0.36, 0.27, 0.30, 180, 0, 16) + [(0.58, 0.0)]]),
    "2": (0.64, [arc(0.32, 0.70, 0.30, 0.28, 165, -30, 18) + [(0.02, 0.0), (0.66, 0.0)]]),
    ".": (0.10, [[(0.05, 0.02), (0.05, 0.04)]]),
    "0": (0.64, [arc(0.32, 0.5, 0.30, 0.5, 0, 360, 40)]),
}


def layout_text(text, x, baseline, height, stroke, spacing, slant=0.18):
    """Segments of `text` in pixel coordinates, its width, and the stroke width."""
    segments = []
    pen = x
    for ch in text:
        advance, lines = GLYPHS[ch]
        for line in lines:
            points = [(pen + (gx + slant * gy) * height, baseline - gy * height)
                      for gx, gy in line]
            segments += list(zip(points, points[1:]))
        pen += advance * height + spacing
    return segments, pen - spacing - x


def coverage(segments, radius, px, py):
    return any(segment_distance(px, py, *a, *b) <= radius for a, b in segments)


def text_layer(segments, stroke, outline, box):
    """Per-pixel (fill, outline) coverage of a text within its bounding box."""
    x0, y0, x1, y1 = box
    near = [s for s in segments]
    layer = {}
    for y in range(y0, y1):
        for x in range(x0, x1):
            fill = edge = 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    px = x + (sx + 0.5) / SUPER
                    py = y + (sy + 0.5) / SUPER
                    if coverage(near, stroke / 2, px, py):
                        fill += 1
                    elif coverage(near, stroke / 2 + outline, px, py):
                        edge += 1
            if fill or edge:
                layer[(x, y)] = (fill / SUPER ** 2, edge / SUPER ** 2)
    return layer


def beam_colour(x, y, apex, width, top_at_edge, bottom_at_edge, apex_half):
    """The red of a beam at (x, y), or None outside it. The beam widens from the apex outward."""
    ax, ay = apex
    t = abs(x - ax) / width  # 0 at the apex, 1 at the edge
    top = ay - apex_half + (top_at_edge - (ay - apex_half)) * t
    bottom = ay + apex_half + (bottom_at_edge - (ay + apex_half)) * t
    if y < top or y > bottom:
        return None
    across = (y - top) / max(bottom - top, 1e-6)  # 0 top edge, 1 bottom edge
    # Brightest along the middle of the beam and near the tower, glowing out to the edge.
    ridge = 1.0 - abs(across - 0.5) * 2.0
    strength = 0.45 + 0.55 * (1.0 - t) ** 0.6
    red = 0.45 + 0.55 * strength * (0.55 + 0.45 * ridge)
    # Thin brighter rays fanning out from the apex give the beam its fan.
    rays = 0.5 + 0.5 * math.cos(across * math.pi * 10)
    red = min(1.0, red + 0.10 * rays * (1.0 - t))
    return (red, 0.05 * ridge * (1.0 - t), 0.02)


def tower_segments(cx, top, bottom, half_base, half_top, levels):
    legs = [((cx - half_top, top), (cx - half_base, bottom)),
            ((cx + half_top, top), (cx + half_base, bottom))]
    braces = []
    for i in range(levels):
        y_a = top + (bottom - top) * i / levels
        y_b = top + (bottom - top) * (i + 1) / levels
        w_a = half_top + (half_base - half_top) * i / levels
        w_b = half_top + (half_base - half_top) * (i + 1) / levels
        braces.append(((cx - w_a, y_a), (cx + w_b, y_b)))
        braces.append(((cx + w_a, y_a), (cx - w_b, y_b)))
        braces.append(((cx - w_b, y_b), (cx + w_b, y_b)))
    return legs, braces


def render_scene(width, height, text_left, text_right, big, samples=SUPER):
    """The picture as rows of RGB triples in 0..1."""
    cx = width / 2
    apex = (cx, height * 0.22)
    tower_top = height * 0.20
    mast_top = height * 0.03
    if big:
        legs, braces = tower_segments(cx, tower_top, height - 0.5, width * 0.045, width * 0.006, 6)
        leg_w, brace_w, tower, tower_dark = 1.8, 0.9, TOWER, TOWER_DARK
    else:
        # Few pixels and sixteen colours: a broader tower in plain cyan that still reads as one.
        legs, braces = tower_segments(cx, tower_top, height - 0.5, width * 0.2, width * 0.03, 3)
        leg_w, brace_w, tower, tower_dark = 2.2, 1.2, (0.2, 1.0, 1.0), (0.0, 0.5, 0.5)
    # Lines of larger icons grow more slowly than the icon, so the tower stays slender.
    thick = 1.0 if big else math.sqrt(width / 32)
    leg_w, brace_w = leg_w * thick, brace_w * thick
    mast = [((cx, mast_top), (cx, tower_top))]

    texts = []
    if big:
        for text, side in ((text_left, -1), (text_right, 1)):
            h = 26 if side < 0 else 22
            stroke = 4.4 if side < 0 else 4.0
            segs, w = layout_text(text, 0, 0, h, stroke, 5)
            x = 16 if side < 0 else width - 18 - w
            baseline = 44 if side < 0 else 42
            segs = [((a[0] + x, a[1] + baseline), (b[0] + x, b[1] + baseline)) for a, b in segs]
            box = (int(x - 6), int(baseline - h - 6), int(x + w + h * 0.2 + 8), int(baseline + 6))
            texts.append((text_layer(segs, stroke, 1.6, box), baseline - h, baseline))

    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            acc = [0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    px = x + (sx + 0.5) / samples
                    py = y + (sy + 0.5) / samples
                    colour = BLACK
                    beam = beam_colour(px, py, apex, cx, height * 0.02, height * 0.98,
                                       height * 0.03)
                    if beam is not None:
                        colour = beam
                    # A soft glow around the top of the mast.
                    glow = math.hypot(px - cx, py - mast_top * 1.8) / (height * 0.22)
                    if glow < 1.0:
                        colour = mix(colour, (1.0, 0.55, 0.45), (1.0 - glow) ** 2 * 0.6)
                    if any(segment_distance(px, py, *a, *b) <= brace_w / 2 for a, b in braces):
                        colour = tower_dark if px < cx or not big else mix(tower_dark, tower, 0.5)
                    if any(segment_distance(px, py, *a, *b) <= leg_w / 2 for a, b in legs + mast):
                        colour = tower
                    if math.hypot(px - cx, py - mast_top) <= (2.2 if big else 1.4 * thick):
                        colour = (1.0, 1.0, 1.0)
                    for c in range(3):
                        acc[c] += colour[c]
            colour = tuple(a / samples ** 2 for a in acc)
            for layer, top, bottom in texts:
                if (x, y) in layer:
                    fill, edge = layer[(x, y)]
                    colour = mix(colour, OUTLINE, edge + fill)
                    yellow = mix(YELLOW_TOP, YELLOW_BOTTOM, (y - top) / max(bottom - top, 1))
                    colour = mix(colour, yellow, fill / max(fill + edge, 1e-6) * (fill + edge))
            row.append(colour)
        rows.append(row)
    return rows


def to_bytes(colour):
    return tuple(int(round(max(0.0, min(1.0, c)) * 255)) for c in colour)


def median_cut(counts, size):
    """A palette of at most `size` colours for the colour counts given."""
    boxes = [list(counts.items())]
    while len(boxes) < size:
        boxes.sort(key=lambda b: max(max(c[0][i] for c in b) - min(c[0][i] for c in b)
                                     for i in range(3)) if len(b) > 1 else -1)
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        spans = [max(c[0][i] for c in box) - min(c[0][i] for c in box) for i in range(3)]
        axis = spans.index(max(spans))
        box.sort(key=lambda c: c[0][axis])
        total = sum(n for _, n in box)
        run = 0
        for cut, (_, n) in enumerate(box):
            run += n
            if run * 2 >= total:
                break
        cut = max(1, min(len(box) - 1, cut + 1))
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(int(round(sum(c[i] * n for c, n in box) / total)) for i in range(3)))
    return palette


def nearest(palette, colour, cache):
    if colour not in cache:
        cache[colour] = min(range(len(palette)),
                            key=lambda i: sum((p - c) ** 2 for p, c in zip(palette[i], colour)))
    return cache[colour]


def write_bmp8(path, rows):
    height, width = len(rows), len(rows[0])
    pixels = [[to_bytes(c) for c in row] for row in rows]
    counts = {}
    for row in pixels:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    palette = list(counts) if len(counts) <= 256 else median_cut(counts, 256)
    palette += [(0, 0, 0)] * (256 - len(palette))
    cache = {}
    stride = (width + 3) & ~3
    data = bytearray()
    for row in reversed(pixels):
        line = bytes(nearest(palette, c, cache) for c in row)
        data += line + b"\0" * (stride - width)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info + table + data)


# The sixteen colours of the standard VGA palette.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


ICON_CORNER = 4 / 32  # the corner radius of the icon, as a share of its size


def outside_corners(size, px, py):
    radius = size * ICON_CORNER
    dx = max(radius - px, px - (size - radius), 0)
    dy = max(radius - py, py - (size - radius), 0)
    return math.hypot(dx, dy) > radius


def icon16_rows(rows):
    """The 32 x 32 icon as the window shows it: sixteen colours, transparent corners (None)."""
    size = len(rows)
    cache = {}
    return [[None if outside_corners(size, x + 0.5, y + 0.5)
             else VGA[nearest(VGA, to_bytes(rows[y][x]), cache)] for x in range(size)]
            for y in range(size)]


def write_png(path, pixels):
    """An 8-bit RGBA PNG of rows of (r, g, b, a) byte values."""
    height, width = len(pixels), len(pixels[0])
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def corner_alpha(size, x, y, samples=4):
    inside = sum(not outside_corners(size, x + (sx + 0.5) / samples, y + (sy + 0.5) / samples)
                 for sy in range(samples) for sx in range(samples))
    return int(round(255 * inside / samples ** 2))


def write_icon_png(path, size):
    # Large icons have small pixels: fewer samples per pixel look the same and draw faster.
    rows = render_scene(size, size, "", "", False, samples=SUPER if size <= 64 else 2)
    write_png(path, [[to_bytes(rows[y][x]) + (corner_alpha(size, x, y),) for x in range(size)]
                     for y in range(size)])


def svg_colour(colour):
    return "#%02x%02x%02x" % to_bytes(colour)


def write_svg(path, size=256):
    """The icon's picture as shapes: the beams, the glow, the tower and the lamp on its mast."""
    cx = size / 2
    apex_y, apex_half = size * 0.22, size * 0.03
    tower_top, mast_top = size * 0.20, size * 0.03
    legs, braces = tower_segments(cx, tower_top, size - 0.5, size * 0.2, size * 0.03, 3)
    radius = size * ICON_CORNER
    beam = [(cx, apex_y - apex_half), (0, size * 0.02), (0, size * 0.98), (cx, apex_y + apex_half)]
    scale = math.sqrt(size / 32)  # line widths as in the PNG icons

    def line(a, b, width, colour):
        return ('<line x1="%.2f" y1="%.2f" x2="%.2f" y2="%.2f" stroke="%s" stroke-width="%.2f" '
                'stroke-linecap="round"/>' % (a[0], a[1], b[0], b[1], colour, width))

    def polygon(points, fill):
        return '<polygon points="%s" fill="%s"/>' % (
            " ".join("%.2f,%.2f" % p for p in points), fill)

    parts = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
        % (size, size, size, size),
        "<defs>",
        '<linearGradient id="beamLeft" x1="1" y1="0" x2="0" y2="0">'
        '<stop offset="0" stop-color="#ff2008"/><stop offset="1" stop-color="#b00c05"/>'
        "</linearGradient>",
        '<linearGradient id="beamRight" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#ff2008"/><stop offset="1" stop-color="#b00c05"/>'
        "</linearGradient>",
        '<radialGradient id="glow" cx="%.2f" cy="%.2f" r="%.2f" gradientUnits="userSpaceOnUse">'
        '<stop offset="0" stop-color="#ff8c73" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#ff8c73" stop-opacity="0"/></radialGradient>'
        % (cx, mast_top * 1.8, size * 0.22),
        '<clipPath id="corners"><rect width="%d" height="%d" rx="%.2f"/></clipPath>'
        % (size, size, radius),
        "</defs>",
        '<g clip-path="url(#corners)">',
        '<rect width="%d" height="%d" fill="#000000"/>' % (size, size),
        polygon(beam, "url(#beamLeft)"),
        polygon([(size - x, y) for x, y in beam], "url(#beamRight)"),
        '<rect width="%d" height="%d" fill="url(#glow)"/>' % (size, size),
    ]
    parts += [line(a, b, 1.2 * scale, svg_colour((0.0, 0.5, 0.5))) for a, b in braces]
    parts += [line(a, b, 2.2 * scale, svg_colour((0.2, 1.0, 1.0)))
              for a, b in legs + [((cx, mast_top), (cx, tower_top))]]
    parts += ['<circle cx="%.2f" cy="%.2f" r="%.2f" fill="#ffffff"/>' % (cx, mast_top, 1.4 * scale),
              "</g>", "</svg>", ""]
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(parts))


ICON_SIZES = (48, 64, 128, 256)


def write_ico4(path, rows):
    size = len(rows)
    cache = {}
    indices = [[nearest(VGA, to_bytes(c), cache) for c in row] for row in rows]
    xor = bytearray()
    for row in reversed(indices):
        for i in range(0, size, 2):
            xor.append(row[i] << 4 | row[i + 1])
    # Round the corners off: outside them the icon is transparent.
    mask = bytearray()
    for y in reversed(range(size)):
        bits = 0
        for x in range(size):
            bits = bits << 1 | int(outside_corners(size, x + 0.5, y + 0.5))
        mask += bits.to_bytes(size // 8, "big")
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in VGA)
    image_size = len(xor) + len(mask)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, image_size, 0, 0, 16, 0)
    image = info + table + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(head + entry + image)


def main():
    write_bmp8(os.path.join(HERE, "logo.bmp"), render_scene(350, 64, "Tovrin", "2.0", True))
    icon = render_scene(32, 32, "", "", False)
    write_ico4(os.path.join(HERE, "icon.ico"), icon)
    icons = os.path.join(HERE, "icons")
    os.makedirs(icons, exist_ok=True)
    write_png(os.path.join(icons, "tovrin-32.png"),
              [[(0, 0, 0, 0) if c is None else c + (255,) for c in row]
               for row in icon16_rows(icon)])
    for size in ICON_SIZES:
        write_icon_png(os.path.join(icons, "tovrin-%d.png" % size), size)
    write_svg(os.path.join(icons, "tovrin.svg"))


if __name__ == "__main__":
    main()
