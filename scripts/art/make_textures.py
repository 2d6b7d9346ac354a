#!/usr/bin/env python3
"""Draws the game's textures from primitive shapes and writes them as PNG files.

Makes, under data/textures/:
  ui/sprites.png          256x128  inline text icons: cell 0 a gold coin, cell 1 a banknote
  ui/hand.png             128x128  the tutorial's pointing hand
  Icons/Upgrades/*.png    128x128  one icon per upgrade track, named as the track's m_Icon (the game
                                   reads "textures/" + m_Icon + ".png")
  clips/countdown.png     512x288  film-leader still shown on a screen before a film starts
  clips/film_0..3.png     512x288  stills of the four films: sunset, space, ocean, night city
  posters/poster_0..2.png 256x384  framed posters of the first three films for the hall wall
  ui/bonus_*.png          160x160  the bonus icons; ui/disc, gauge_ring, panel, pill, check, cross,
                                   play: white interface shapes that an Image's colour tints
  ui/prestige_0..4.png    256x256  the prestige cards' pictures: the hall with one star per level
  ui/star.png, gear.png   128x128  the main menu's prestige and settings buttons
  ui/badge.png            64x64    the badge that invites a prestige
  ui/prestige_check.png   128x128  the mark of a passed prestige level
  ui/guide.png            256x256  the guide's face beside the speech bubble
  ui/missions.png         128x128  the main menu's missions button: a clipboard with a checklist
  ui/star_empty.png,      128x128  a mission entry's star: a grey slot while the goal runs, gold
    star_full.png                  once it can be claimed
  ui/tile.png             96x96    the one rounded button of the menus and panels, white, drawn
                                   sliced (24 px corners) so it keeps round corners at any size
  ui/stripes.png          128x32   the yellow and black stripes of a building site's tape and sign
  ui/arrow_up.png         128x128  the green arrow over a venue with an affordable upgrade
  emoji/*.png             128x128  what customers feel, in a bubble over their heads: happy, yum,
                                   love, star, laugh, wow, cry, heart, thumbs, bored, angry,
                                   hourglass, popcorn

The PNGs are committed, so building or running the game never needs Python; run this script again
(python3 scripts/art/make_textures.py, from the repository root) only after changing the art here.
It uses the standard library alone and its output is byte-identical on every run: the few random
placements (stars, lit windows) come from generators with fixed seeds.

Index:
  Colours      hex strings to premultiplied-ready tuples
  Shapes       signed distance functions with bounding boxes, and ways to combine them
  Canvas       coverage rasteriser (block test, then 4x4 supersampling on edges) and PNG writer
  Icons        coin and banknote
  Track icons  a white symbol on a round badge of the venue's colour, and the hand
  Countdown    film leader
  Films        the four scenes, each drawn into a Frame so that posters reuse them
  Posters      frame, art panel and title band
  Missions     the missions button and the entry's stars
  Screens      the rounded tile and the building site's stripes
  Emojis       the faces and signs customers show over their heads
"""

import math
import os
import sys
import random
import struct
import zlib

# --- Colours ---


def rgba(hexColour, opacity=1.0):
    """'#rrggbb' or '#rrggbbaa' -> (r, g, b, a) floats in 0..1, straight alpha."""
    h = hexColour.lstrip('#')
    r, g, b = (int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    a = int(h[6:8], 16) / 255.0 if len(h) == 8 else 1.0
    return (r, g, b, a * opacity)


# --- Shapes ---
# A shape is a signed distance function (negative inside, in pixels) plus a bounding box. Every
# function here is 1-Lipschitz: it never changes faster than the true distance. The rasteriser relies
# on that to fill or skip whole blocks from one sample, so a new shape must keep the property.

INF = float('inf')


class Shape:
    def __init__(self, sdf, bbox):
        self.sdf = sdf
        self.bbox = bbox  # (x0, y0, x1, y1); may be infinite for half-planes


def _rotate(x, y, angleRad):
    c, s = math.cos(angleRad), math.sin(angleRad)
    return x * c - y * s, x * s + y * c


def circle(cx, cy, r):
    def sdf(x, y):
        return math.hypot(x - cx, y - cy) - r
    return Shape(sdf, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, angleDeg=0.0):
    # Scaled-circle distance: not exact, but divided by the larger scale factor so it stays
    # 1-Lipschitz; coverage only uses its sign, so edges are still exact.
    a = -math.radians(angleDeg)
    k = min(rx, ry)

    def sdf(x, y):
        u, v = _rotate(x - cx, y - cy, a)
        return (math.hypot(u / rx, v / ry) - 1.0) * k
    m = max(rx, ry)
    return Shape(sdf, (cx - m, cy - m, cx + m, cy + m))


def rounded_rect(x0, y0, x1, y1, radius=0.0, angleDeg=0.0):
    """Axis box from (x0, y0) to (x1, y1), corners rounded, turned by angleDeg about its centre
    (positive turns clockwise on screen, as y grows downwards)."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hw, hh = (x1 - x0) / 2, (y1 - y0) / 2
    radius = min(radius, hw, hh)
    a = -math.radians(angleDeg)

    def sdf(x, y):
        u, v = _rotate(x - cx, y - cy, a)
        qx = abs(u) - (hw - radius)
        qy = abs(v) - (hh - radius)
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    corners = [_rotate(sx * hw, sy * hh, -a) for sx in (-1, 1) for sy in (-1, 1)]
    ex = max(abs(c[0]) for c in corners)
    ey = max(abs(c[1]) for c in corners)
    return Shape(sdf, (cx - ex, cy - ey, cx + ex, cy + ey))


def rect(x0, y0, x1, y1):
    return rounded_rect(x0, y0, x1, y1)


def polygon(points):
    """Any simple polygon, either winding."""
    pts = [(float(x), float(y)) for x, y in points]
    n = len(pts)

    def sdf(x, y):
        best = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            t = (wx * ex + wy * ey) / (ex * ex + ey * ey)
            t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < best:
                best = dd
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or not (c1 or c2 or c3):
                sign = -sign
            j = i
        return sign * math.sqrt(best)
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return Shape(sdf, (min(xs), min(ys), max(xs), max(ys)))


def half_plane(px, py, angleDeg):
    """The side of the line through (px, py) behind its outward normal angleDeg (0 = +x, 90 = +y,
    which is down); half_plane(x, y, 90) keeps everything above y."""
    nx, ny = math.cos(math.radians(angleDeg)), math.sin(math.radians(angleDeg))

    def sdf(x, y):
        return (x - px) * nx + (y - py) * ny
    return Shape(sdf, (-INF, -INF, INF, INF))


def sector(cx, cy, startDeg, sweepDeg):
    """The unbounded pie slice from startDeg, turning clockwise by sweepDeg (0 = +x, 90 = down)."""
    startSide = half_plane(cx, cy, startDeg - 90)
    endSide = half_plane(cx, cy, startDeg + sweepDeg + 90)
    if sweepDeg <= 180:
        return intersect(startSide, endSide)
    return union(startSide, endSide)


def union(*shapes):
    def sdf(x, y):
        return min(s.sdf(x, y) for s in shapes)
    return Shape(sdf, (min(s.bbox[0] for s in shapes), min(s.bbox[1] for s in shapes),
                       max(s.bbox[2] for s in shapes), max(s.bbox[3] for s in shapes)))


def intersect(a, b):
    def sdf(x, y):
        return max(a.sdf(x, y), b.sdf(x, y))
    return Shape(sdf, (max(a.bbox[0], b.bbox[0]), max(a.bbox[1], b.bbox[1]),
                       min(a.bbox[2], b.bbox[2]), min(a.bbox[3], b.bbox[3])))


def subtract(a, b):
    def sdf(x, y):
        return max(a.sdf(x, y), -b.sdf(x, y))
    return Shape(sdf, a.bbox)


def outline(shape, widthPx):
    """A band widthPx wide centred on the shape's edge."""
    half = widthPx / 2

    def sdf(x, y):
        return abs(shape.sdf(x, y)) - half
    b = shape.bbox
    return Shape(sdf, (b[0] - half, b[1] - half, b[2] + half, b[3] + half))


def star_points(cx, cy, outerR, innerR, points=5, angleDeg=-90.0):
    pts = []
    for i in range(points * 2):
        r = outerR if i % 2 == 0 else innerR
        a = math.radians(angleDeg + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# --- Canvas ---

BLOCK = 8
SUB = 4  # samples per pixel side on edge pixels
BLOCK_REACH = BLOCK * math.sqrt(2) / 2
PIXEL_REACH = math.sqrt(2) / 2
SUB_OFFSETS = [(i + 0.5) / SUB for i in range(SUB)]


class Canvas:
    """RGBA image, row 0 at the top, stored premultiplied so that blending stays a multiply-add."""

    def __init__(self, width, height, background=None):
        self.width = width
        self.height = height
        self.pixels = [0.0] * (width * height * 4)
        self.clipBox = (0, 0, width, height)
        if background:
            self.fill_rect(0, 0, width, height, background)

    # Drawing is restricted to the clip box (whole pixels), so a scene can be drawn into a panel.
    def set_clip(self, x0, y0, x1, y1):
        self.clipBox = (max(0, x0), max(0, y0), min(self.width, x1), min(self.height, y1))

    def reset_clip(self):
        self.clipBox = (0, 0, self.width, self.height)

    def fill(self, shape, colour):
        if isinstance(colour, str):
            colour = rgba(colour)
        cx0, cy0, cx1, cy1 = self.clipBox
        b = shape.bbox
        x0 = max(cx0, int(math.floor(b[0])) if b[0] > -INF else cx0)
        y0 = max(cy0, int(math.floor(b[1])) if b[1] > -INF else cy0)
        x1 = min(cx1, int(math.ceil(b[2])) if b[2] < INF else cx1)
        y1 = min(cy1, int(math.ceil(b[3])) if b[3] < INF else cy1)
        sdf = shape.sdf
        for by in range(y0, y1, BLOCK):
            bye = min(by + BLOCK, y1)
            for bx in range(x0, x1, BLOCK):
                bxe = min(bx + BLOCK, x1)
                d = sdf(bx + BLOCK / 2, by + BLOCK / 2)
                if d > BLOCK_REACH:
                    continue
                if d < -BLOCK_REACH:
                    for py in range(by, bye):
                        for px in range(bx, bxe):
                            self._blend(px, py, colour, 1.0)
                    continue
                for py in range(by, bye):
                    for px in range(bx, bxe):
                        coverage = self._coverage(sdf, px, py)
                        if coverage > 0.0:
                            self._blend(px, py, colour, coverage)

    @staticmethod
    def _coverage(sdf, px, py):
        d = sdf(px + 0.5, py + 0.5)
        if d > PIXEL_REACH:
            return 0.0
        if d < -PIXEL_REACH:
            return 1.0
        inside = 0
        for oy in SUB_OFFSETS:
            for ox in SUB_OFFSETS:
                if sdf(px + ox, py + oy) < 0.0:
                    inside += 1
        return inside / (SUB * SUB)

    def _blend(self, px, py, colour, coverage):
        r, g, b, a = colour
        a *= coverage
        keep = 1.0 - a
        i = (py * self.width + px) * 4
        p = self.pixels
        p[i] = r * a + p[i] * keep
        p[i + 1] = g * a + p[i + 1] * keep
        p[i + 2] = b * a + p[i + 2] * keep
        p[i + 3] = a + p[i + 3] * keep

    # Convenience forms for the common shapes.
    def fill_circle(self, cx, cy, r, colour):
        self.fill(circle(cx, cy, r), colour)

    def ring(self, cx, cy, r, widthPx, colour):
        self.fill(outline(circle(cx, cy, r), widthPx), colour)

    def fill_rect(self, x0, y0, x1, y1, colour):
        self.fill(rect(x0, y0, x1, y1), colour)

    def fill_rounded_rect(self, x0, y0, x1, y1, radius, colour, angleDeg=0.0):
        self.fill(rounded_rect(x0, y0, x1, y1, radius, angleDeg), colour)

    def fill_polygon(self, points, colour):
        self.fill(polygon(points), colour)

    def translucent_pixels(self):
        """(x, y) of every pixel that would not be written fully opaque."""
        p = self.pixels
        return [((i // 4) % self.width, (i // 4) // self.width) for i in range(3, len(p), 4)
                if p[i] * 255.0 + 0.5 < 255.0]

    def to_bytes(self):
        """Straight-alpha RGBA rows, 8 bits per channel."""
        out = bytearray(self.width * self.height * 4)
        p = self.pixels
        for i in range(0, len(p), 4):
            a = p[i + 3]
            if a <= 0.0:
                continue
            for c in range(3):
                out[i + c] = min(255, int(p[i + c] / a * 255.0 + 0.5))
            out[i + 3] = min(255, int(a * 255.0 + 0.5))
        return bytes(out)

    def write_png(self, path):
        data = self.to_bytes()
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(encode_png(self.width, self.height, data))


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _filter_row(kind, row, prev):
    n = len(row)
    if kind == 0:
        return row
    if kind == 1:
        return bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 255 for i in range(n))
    if kind == 2:
        return bytes((row[i] - prev[i]) & 255 for i in range(n))
    if kind == 3:
        return bytes((row[i] - (((row[i - 4] if i >= 4 else 0) + prev[i]) >> 1)) & 255
                     for i in range(n))
    return bytes((row[i] - _paeth(row[i - 4] if i >= 4 else 0, prev[i],
                                  prev[i - 4] if i >= 4 else 0)) & 255 for i in range(n))


def encode_png(width, height, data):
    """RGBA 8-bit, non-interlaced. Each row takes the filter whose output has the smallest sum of
    signed magnitudes (the usual heuristic), which keeps flat-colour art to a few kilobytes."""
    stride = width * 4
    prev = bytes(stride)
    raw = bytearray()
    for y in range(height):
        row = data[y * stride:(y + 1) * stride]
        best = None
        for kind in range(5):
            filtered = _filter_row(kind, row, prev)
            cost = sum(v if v < 128 else 256 - v for v in filtered)
            if best is None or cost < best[0]:
                best = (cost, kind, filtered)
        raw.append(best[1])
        raw += best[2]
        prev = row

    def chunk(tag, payload):
        body = tag + payload
        return struct.pack('>I', len(payload)) + body + struct.pack('>I', zlib.crc32(body))
    header = struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


# --- Icons ---
# 128x128 cells, about 6 px of margin. They are shown near 24 px high next to text, so each keeps
# one strong silhouette and a dark outline rather than fine detail.

ICON_CELL = 128


def draw_coin(c, cx, cy):
    r = ICON_CELL / 2 - 6
    c.fill_circle(cx, cy + 2, r, rgba('#5a3a00', 0.35))  # soft drop shadow under the rim
    c.fill_circle(cx, cy, r, '#8a5a00')
    c.fill_circle(cx, cy, r - 4, '#d99a1e')
    c.fill_circle(cx, cy, r - 12, '#ffc93c')
    c.ring(cx, cy, r - 12, 3, '#b97d0c')
    # Embossed star: a darker copy offset down-right reads as its cast edge.
    c.fill_polygon(star_points(cx + 2, cy + 3, 30, 13), '#c88a12')
    c.fill_polygon(star_points(cx, cy + 1, 30, 13), '#ffe27a')
    # Glint on the upper-left of the face.
    c.fill(intersect(outline(circle(cx, cy, r - 19), 5), sector(cx, cy, 195, 55)),
           rgba('#fff8dc', 0.9))


def draw_banknote(c, cx, cy):
    tilt = -12
    hw, hh = 52, 31
    box = (cx - hw, cy - hh, cx + hw, cy + hh)
    # Shadow and a second note behind make it read as money at a glance, not as a green card.
    c.fill_rounded_rect(box[0] + 3, box[1] + 5, box[2] + 3, box[3] + 5, 8, rgba('#0b3d17', 0.35), tilt)
    c.fill_rounded_rect(*box, 8, '#1d6b2e', tilt)
    c.fill_rounded_rect(box[0] + 4, box[1] + 4, box[2] - 4, box[3] - 4, 5, '#3fae55', tilt)
    c.fill(outline(rounded_rect(box[0] + 10, box[1] + 10, box[2] - 10, box[3] - 10, 4, tilt), 3),
           '#a6e3a1')
    c.fill_circle(cx, cy, 17, '#a6e3a1')
    c.fill_circle(cx, cy, 12, '#2f8f45')
    c.fill_circle(cx, cy, 6, '#a6e3a1')
    # Corner dots, placed along the note's own axes so they follow the tilt.
    for sx in (-1, 1):
        u, v = _rotate(sx * (hw - 22), 0, math.radians(tilt))
        c.fill_circle(cx + u, cy + v, 5, '#a6e3a1')


def make_sprites():
    c = Canvas(ICON_CELL * 2, ICON_CELL)
    draw_coin(c, ICON_CELL / 2, ICON_CELL / 2)
    draw_banknote(c, ICON_CELL * 1.5, ICON_CELL / 2)
    return c


# --- Track icons ---
# Shown about 60 px wide in the panels: a badge in the venue's colour with a dark rim, and one white
# symbol with a dark outline, so each reads on the panel's dark cards and at a glance.

TRACK_ICON = 128
BADGE_COLOURS = {
    'Parking': ('#3a7bd5', '#1d3f73'),
    'TicketOffice': ('#e0533d', '#7a2417'),
    'FoodDrinks': ('#f29f05', '#7a4f00'),
    'CinemaRoom': ('#8e44ad', '#4a1f5c'),
}
INK = '#ffffff'
SHADE = '#22262e'


def badge(venue):
    c = Canvas(TRACK_ICON, TRACK_ICON)
    fill, rim = BADGE_COLOURS[venue]
    m = TRACK_ICON / 2
    c.fill_circle(m, m + 2, 60, rgba('#000000', 0.3))
    c.fill_circle(m, m, 60, rim)
    c.fill_circle(m, m, 55, fill)
    return c


def inked(c, shape, colour=INK, outlinePx=5):
    """The symbol with a dark outline round it."""
    c.fill(outline(shape, outlinePx * 2), SHADE)
    c.fill(shape, colour)


def coin_symbol(c, cx, cy, r):
    inked(c, circle(cx, cy, r), '#ffc93c')
    c.ring(cx, cy, r - 7, 3, '#b97d0c')
    c.fill_polygon(star_points(cx, cy, r * 0.55, r * 0.24), '#fff1a8')


def clock_symbol(c, cx, cy, r):
    inked(c, circle(cx, cy, r))
    c.ring(cx, cy, r - 5, 3, SHADE)
    c.fill(rounded_rect(cx - 3, cy - r * 0.7, cx + 3, cy + 2, 3), SHADE)
    c.fill(rounded_rect(cx - 2, cy - 3, cx + r * 0.55, cy + 3, 3, 25), SHADE)
    c.fill_circle(cx, cy, 5, SHADE)


def bolt(cx, cy, s):
    return polygon([(cx + 0.2 * s, cy - s), (cx - 0.55 * s, cy + 0.15 * s), (cx - 0.05 * s, cy + 0.15 * s),
                    (cx - 0.25 * s, cy + s), (cx + 0.55 * s, cy - 0.2 * s), (cx + 0.05 * s, cy - 0.2 * s)])


def icon_parking_price():
    c = badge('Parking')
    inked(c, rounded_rect(30, 26, 82, 86, 10))
    # A "P" from a stem and a ring.
    c.fill(rect(42, 36, 52, 78), '#3a7bd5')
    c.fill(subtract(rounded_rect(42, 36, 72, 62, 13), rounded_rect(52, 44, 63, 54, 5)), '#3a7bd5')
    coin_symbol(c, 84, 84, 24)
    return c


def icon_parking_frequency():
    c = badge('Parking')
    clock_symbol(c, 60, 66, 38)
    inked(c, bolt(96, 36, 20), '#ffe45c', 4)
    return c


def car_shape(cx, cy, w):
    h = w * 0.42
    body = rounded_rect(cx - w / 2, cy - h * 0.2, cx + w / 2, cy + h * 0.55, 8)
    cabin = polygon([(cx - w * 0.3, cy - h * 0.15), (cx - w * 0.18, cy - h * 0.8),
                     (cx + w * 0.2, cy - h * 0.8), (cx + w * 0.34, cy - h * 0.15)])
    return union(body, cabin)


def icon_parking_slot():
    c = badge('Parking')
    inked(c, car_shape(64, 66, 84))
    c.fill(polygon([(44, 55), (52, 40), (62, 40), (62, 55)]), '#9cc8ff')
    c.fill(polygon([(67, 55), (67, 40), (76, 40), (85, 55)]), '#9cc8ff')
    for wx in (44, 84):
        c.fill_circle(wx, 86, 10, SHADE)
        c.fill_circle(wx, 86, 4, '#cccccc')
    return c


def ticket_shape(cx, cy, w, h, angle):
    body = rounded_rect(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 6, angle)
    nx, ny = _rotate(w / 2, 0, math.radians(angle))
    return subtract(subtract(body, circle(cx + nx, cy + ny, h * 0.18)), circle(cx - nx, cy - ny, h * 0.18))


def icon_ticket_price():
    c = badge('TicketOffice')
    inked(c, ticket_shape(58, 54, 78, 44, -15), '#ffe9b0')
    c.fill(outline(rounded_rect(36, 42, 80, 66, 3, -15), 2), '#e0533d')
    coin_symbol(c, 86, 86, 22)
    return c


def icon_ticket_check_rate():
    c = badge('TicketOffice')
    clock_symbol(c, 58, 68, 36)
    c.fill(rounded_rect(52, 22, 64, 32, 3), INK)
    c.fill(outline(rounded_rect(52, 22, 64, 32, 3), 4), SHADE)
    inked(c, bolt(96, 40, 20), '#ffe45c', 4)
    return c


def person(cx, cy, s):
    return union(circle(cx, cy - s * 0.55, s * 0.32), rounded_rect(cx - s * 0.42, cy - s * 0.15, cx + s * 0.42,
                                                                   cy + s * 0.75, s * 0.3))


def icon_ticket_queue_slots():
    c = badge('TicketOffice')
    for i, (px, colour) in enumerate(((34, '#ffd0c8'), (64, '#ffe9e4'), (94, INK))):
        inked(c, person(px, 66 - i * 2, 30), colour, 4)
    return c


def icon_food_quality():
    c = badge('FoodDrinks')
    # A popcorn box: striped tub and a heap of kernels.
    tub = polygon([(36, 52), (92, 52), (84, 104), (44, 104)])
    for kx, ky, kr in ((44, 50, 12), (58, 42, 13), (72, 42, 13), (86, 50, 12), (51, 34, 10), (66, 30, 11),
                       (80, 34, 10)):
        inked(c, circle(kx, ky, kr), '#fff6d5', 3)
    inked(c, tub, INK, 4)
    for sx in (46, 64):
        c.fill(intersect(tub, rect(sx, 50, sx + 9, 106)), '#e0533d')
    c.fill(intersect(tub, rect(80, 50, 89, 106)), '#e0533d')
    return c


def icon_food_deliver_rate():
    c = badge('FoodDrinks')
    cup = polygon([(38, 44), (82, 44), (76, 104), (44, 104)])
    inked(c, cup, INK, 4)
    c.fill(intersect(cup, rect(30, 62, 90, 82)), '#e0533d')
    inked(c, rounded_rect(34, 36, 86, 46, 4), INK, 4)
    c.fill(rounded_rect(62, 16, 67, 40, 2, 15), '#e0533d')
    inked(c, bolt(98, 68, 20), '#ffe45c', 4)
    return c


def icon_food_sale_spots():
    c = badge('FoodDrinks')
    # A stall: striped awning over a counter.
    inked(c, rect(32, 58, 96, 100), INK, 4)
    awning = polygon([(26, 58), (34, 30), (94, 30), (102, 58)])
    inked(c, awning, INK, 4)
    for i in range(4):
        x0 = 26 + i * 19
        c.fill(intersect(awning, polygon([(x0, 58), (x0 + 9, 30), (x0 + 19, 30), (x0 + 10, 58)])), '#e0533d')
    c.fill(rect(40, 68, 88, 74), '#f29f05')
    c.fill(rect(58, 78, 70, 100), SHADE)
    return c


def icon_room_quality():
    c = badge('CinemaRoom')
    inked(c, polygon(star_points(64, 66, 44, 19)), '#ffd54a')
    c.fill(polygon(star_points(64, 66, 20, 9)), '#fff3b8')
    return c


def icon_room_seats():
    c = badge('CinemaRoom')
    inked(c, rounded_rect(38, 28, 90, 78, 12), '#e85d75')
    inked(c, rounded_rect(30, 70, 98, 92, 8), '#e85d75')
    c.fill(rect(40, 92, 48, 106), SHADE)
    c.fill(rect(80, 92, 88, 106), SHADE)
    c.fill(rounded_rect(46, 36, 82, 66, 8), '#f28aa0')
    return c


def icon_room_movie_duration():
    c = badge('CinemaRoom')
    glass = union(polygon([(36, 26), (92, 26), (64, 64)]), polygon([(64, 64), (92, 102), (36, 102)]))
    inked(c, glass, INK, 4)
    c.fill(polygon([(50, 44), (78, 44), (64, 62)]), '#ffd54a')
    c.fill(polygon([(64, 72), (84, 98), (44, 98)]), '#ffd54a')
    inked(c, rounded_rect(30, 20, 98, 30, 4), '#b58bd6', 3)
    inked(c, rounded_rect(30, 98, 98, 108, 4), '#b58bd6', 3)
    return c


TRACK_ICONS = [
    ('Parking_Price', icon_parking_price),
    ('Parking_Frequency', icon_parking_frequency),
    ('Parking_Slot', icon_parking_slot),
    ('TicketOffice_Price', icon_ticket_price),
    ('TicketOffice_CheckRate', icon_ticket_check_rate),
    ('TicketOffice_QueueSlots', icon_ticket_queue_slots),
    ('FoodDrinks_Quality', icon_food_quality),
    ('FoodDrinks_DeliverRate', icon_food_deliver_rate),
    ('FoodDrinks_SaleSpots', icon_food_sale_spots),
    ('CinemaRoom_Quality', icon_room_quality),
    ('CinemaRoom_Seats', icon_room_seats),
    ('CinemaRoom_MovieDuration', icon_room_movie_duration),
]


def make_hand():
    """A pointing hand, finger up, its tip at the top centre: the tutorial places it under a button."""
    c = Canvas(TRACK_ICON, TRACK_ICON)
    finger = rounded_rect(52, 8, 72, 70, 10)
    palm = rounded_rect(38, 56, 96, 112, 18)
    knuckles = union(rounded_rect(70, 50, 86, 76, 8), rounded_rect(84, 56, 98, 80, 7))
    thumb = rounded_rect(26, 62, 46, 96, 10, -30)
    hand = union(finger, palm, knuckles, thumb)
    c.fill(outline(hand, 10), SHADE)
    c.fill(hand, '#ffe0c2')
    c.fill(rounded_rect(56, 12, 68, 26, 5), '#fff3e6')
    c.fill(rect(44, 108, 90, 120), '#3a7bd5')
    return c


# --- Countdown ---


def require_opaque(canvas, name):
    """Shapes that meet on a fractional edge leave a half-covered seam; on a screen it would let the
    hall show through the picture, so a screen image must cover every pixel (overlap neighbours by a
    pixel where they meet)."""
    seams = canvas.translucent_pixels()
    if seams:
        raise ValueError('%s: %d translucent pixels, first at %s' % (name, len(seams), seams[0]))

CLIP_W, CLIP_H = 512, 288


def blocky_three(cx, cy, heightPx):
    """The digit 3 from four bars: three across, one down the right."""
    w = heightPx * 0.62
    t = heightPx * 0.16
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - heightPx / 2, cy + heightPx / 2
    return union(rect(x0, y0, x1, y0 + t),
                 rect(x0 + w * 0.38, cy - t / 2, x1, cy + t / 2),
                 rect(x0, y1 - t, x1, y1),
                 rect(x1 - t, y0, x1, y1))


def make_countdown():
    c = Canvas(CLIP_W, CLIP_H, '#b9ad98')
    cx, cy = CLIP_W / 2, CLIP_H / 2
    c.fill(sector(cx, cy, -90, 125), '#978b76')
    c.fill_rect(0, cy - 1.5, CLIP_W, cy + 1.5, '#3b342c')
    c.fill_rect(cx - 1.5, 0, cx + 1.5, CLIP_H, '#3b342c')
    c.ring(cx, cy, 126, 6, '#f3ede0')
    c.ring(cx, cy, 104, 4, '#f3ede0')
    c.ring(cx, cy, 131, 2, '#3b342c')
    c.fill(blocky_three(cx, cy, 124), '#2a241f')
    # The projector gate: a dark surround with rounded inner corners frames the leader.
    c.fill(subtract(rect(0, 0, CLIP_W, CLIP_H),
                    rounded_rect(8, 8, CLIP_W - 8, CLIP_H - 8, 28)), '#2a241f')
    require_opaque(c, 'countdown')
    return c


# --- Films ---
# Each scene draws into a Frame: fractions of the frame place things, and sizes scale with the
# frame's shorter side, so the same scene fills a wide film still and a tall poster panel.


class Frame:
    def __init__(self, x0, y0, w, h):
        self.x0, self.y0, self.w, self.h = x0, y0, w, h

    def x(self, fx):
        return self.x0 + fx * self.w

    def y(self, fy):
        return self.y0 + fy * self.h

    def p(self, fx, fy):
        return (self.x(fx), self.y(fy))

    def s(self, f):
        """A size as a fraction of the frame's shorter side."""
        return f * min(self.w, self.h)

    def ridge(self, heights, bottomFy=1.0):
        """Closed polygon of a skyline given as (fx, fy) points, down to bottomFy."""
        pts = [self.p(fx, fy) for fx, fy in heights]
        return [self.p(heights[-1][0], bottomFy)] + [self.p(heights[0][0], bottomFy)] + pts


def sky_bands(c, f, colours, bottomFy):
    """Flat horizontal bands from the top down to bottomFy, the cartoon stand-in for a gradient."""
    n = len(colours)
    for i, colour in enumerate(colours):
        c.fill_rect(f.x0, f.y(bottomFy * i / n), f.x0 + f.w, f.y(bottomFy * (i + 1) / n) + 1, colour)


def draw_sunset(c, f):
    sky_bands(c, f, ['#ff7b6b', '#ff9466', '#ffad66', '#ffc56b', '#ffdc7a'], 0.72)
    sx, sy = f.p(0.62, 0.58)
    for k, alpha in ((0.36, 0.18), (0.30, 0.28)):
        c.fill_circle(sx, sy, f.s(k), rgba('#fff1b0', alpha))
    c.fill_circle(sx, sy, f.s(0.22), '#fff3b8')
    c.fill_polygon(f.ridge([(-0.02, 0.55), (0.12, 0.38), (0.24, 0.52), (0.38, 0.33), (0.52, 0.5),
                            (0.66, 0.42), (0.8, 0.56), (0.9, 0.36), (1.02, 0.5)]), '#c8607f')
    c.fill_polygon(f.ridge([(-0.02, 0.66), (0.16, 0.5), (0.3, 0.64), (0.46, 0.47), (0.6, 0.66),
                            (0.76, 0.54), (0.9, 0.64), (1.02, 0.58)]), '#8b4a7f')
    # Snow caps: the top of each peak down to a wavy line across its slopes.
    for (px, py), (lx, ly), (rx, ry) in (((0.38, 0.33), (0.24, 0.52), (0.52, 0.5)),
                                          ((0.9, 0.36), (0.8, 0.56), (1.02, 0.5))):
        t = 0.42
        ax, ay = px + (lx - px) * t, py + (ly - py) * t
        bx, by = px + (rx - px) * t, py + (ry - py) * t
        edge = []
        for k, drop in ((0.25, -0.03), (0.5, 0.0), (0.75, -0.035)):
            edge.append(f.p(bx + (ax - bx) * k, by + (ay - by) * k + drop))
        c.fill_polygon([f.p(px, py), f.p(bx, by)] + edge + [f.p(ax, ay)], '#ffe3e8')
    c.fill_rect(f.x0, f.y(0.72), f.x0 + f.w, f.y0 + f.h, '#5a3a78')
    c.fill_rect(f.x0, f.y(0.72), f.x0 + f.w, f.y(0.75), '#6e4a8a')
    # The sun's reflection on the lake, narrowing towards the viewer.
    for i, (fy, half) in enumerate(((0.8, 0.16), (0.86, 0.11), (0.92, 0.07))):
        c.fill_rounded_rect(sx - f.s(half), f.y(fy), sx + f.s(half), f.y(fy) + f.s(0.022),
                            f.s(0.011), ('#ffd77a', '#f7b96e', '#e89a6a')[i])
    c.fill_polygon([f.p(-0.02, 0.84), f.p(0.1, 0.86), f.p(0.2, 0.93), f.p(0.26, 1.02),
                    f.p(-0.02, 1.02)], '#3a2352')
    for bx, by, size in ((0.22, 0.2, 0.035), (0.3, 0.15, 0.028), (0.26, 0.27, 0.022)):
        x, y = f.p(bx, by)
        s = f.s(size)
        c.fill_polygon([(x - s, y - s * 0.5), (x, y), (x + s, y - s * 0.5),
                        (x, y + s * 0.35)], '#6b2f4a')


def draw_space(c, f, seed=7):
    c.fill_rect(f.x0, f.y0, f.x0 + f.w, f.y0 + f.h, '#121a42')
    c.fill_circle(*f.p(0.25, 0.75), f.s(0.5), rgba('#5b3fa0', 0.25))
    c.fill_circle(*f.p(0.85, 0.15), f.s(0.35), rgba('#2f7fb8', 0.2))
    rng = random.Random(seed)
    for _ in range(110):
        x, y = f.p(rng.random(), rng.random())
        c.fill_circle(x, y, rng.choice((0.6, 0.8, 1.0, 1.3)), rgba('#ffffff', rng.uniform(0.5, 1.0)))
    for _ in range(6):
        x, y = f.p(rng.uniform(0.05, 0.95), rng.uniform(0.05, 0.95))
        c.fill_polygon(star_points(x, y, f.s(0.028), f.s(0.006), 4, 0), '#fff6c8')
    px, py = f.p(0.6, 0.52)
    r = f.s(0.26)
    ringTilt = -16
    outer = ellipse(px, py, r * 1.95, r * 0.52, ringTilt)
    inner = ellipse(px, py, r * 1.45, r * 0.3, ringTilt)
    band = subtract(outer, inner)
    farSide = half_plane(px, py, ringTilt + 90 + 180)  # the half of the ring behind the planet
    c.fill(intersect(band, farSide), '#7fd6cf')
    planet = circle(px, py, r)
    c.fill(planet, '#f4a35c')
    for fy, h, colour in ((-0.55, 0.16, '#e07b3c'), (-0.1, 0.2, '#f9c784'), (0.35, 0.14, '#e07b3c')):
        c.fill(intersect(planet, rect(px - r, py + fy * r, px + r, py + (fy + h) * r)), colour)
    c.fill(subtract(planet, circle(px - r * 0.35, py - r * 0.35, r * 1.05)), rgba('#7a3b2e', 0.35))
    c.fill(intersect(band, half_plane(px, py, ringTilt + 90)), '#9be8e0')
    c.fill(intersect(outline(ellipse(px, py, r * 1.7, r * 0.41, ringTilt), 2),
                     half_plane(px, py, ringTilt + 90)), '#5fb8b2')
    mx, my = f.p(0.17, 0.28)
    mr = f.s(0.08)
    c.fill_circle(mx, my, mr, '#cfd8ff')
    for dx, dy, k in ((-0.3, -0.2, 0.28), (0.35, 0.25, 0.2), (-0.1, 0.45, 0.14)):
        c.fill_circle(mx + dx * mr, my + dy * mr, mr * k, '#a9b5ea')


def draw_cloud(c, x, y, s, colour):
    c.fill(union(circle(x - s * 0.9, y, s * 0.55), circle(x - s * 0.2, y - s * 0.35, s * 0.75),
                 circle(x + s * 0.6, y - s * 0.1, s * 0.6),
                 rounded_rect(x - s * 1.4, y - s * 0.2, x + s * 1.3, y + s * 0.5, s * 0.35)), colour)


def draw_ocean(c, f):
    sky_bands(c, f, ['#5ec2f2', '#77cdf4', '#91d8f6', '#abe3f8'], 0.6)
    sx, sy = f.p(0.82, 0.2)
    c.fill_circle(sx, sy, f.s(0.16), rgba('#fff3a0', 0.35))
    c.fill_circle(sx, sy, f.s(0.11), '#ffe45c')
    draw_cloud(c, *f.p(0.2, 0.22), f.s(0.09), '#ffffff')
    draw_cloud(c, *f.p(0.55, 0.12), f.s(0.065), rgba('#ffffff', 0.92))
    draw_cloud(c, *f.p(0.72, 0.4), f.s(0.05), rgba('#ffffff', 0.85))
    c.fill_rect(f.x0, f.y(0.6), f.x0 + f.w, f.y0 + f.h, '#2a7fc4')
    c.fill_rect(f.x0, f.y(0.6), f.x0 + f.w, f.y(0.66), '#3d97d8')
    # Wave crests: small arcs in staggered rows, smaller towards the horizon to suggest distance.
    for row, (fy, size) in enumerate(((0.7, 0.025), (0.8, 0.035), (0.92, 0.05))):
        step = f.s(size * 5.5) / f.w
        fx = -0.02 + (row % 2) * step * 0.5
        while fx < 1.05:
            x, y = f.p(fx, fy)
            r = f.s(size)
            crest = intersect(outline(circle(x, y + r * 0.6, r), max(1.5, r * 0.28)),
                              half_plane(x, y + r * 0.3, 90))
            c.fill(crest, rgba('#bfe6ff', 0.85))
            fx += step
    bx, by = f.p(0.38, 0.66)
    u = f.s(0.1)
    c.fill_rounded_rect(bx - u * 1.9, by + u * 0.12, bx + u * 1.9, by + u * 0.3, u * 0.08,
                        rgba('#e8f6ff', 0.9))
    c.fill_polygon([(bx - u * 1.7, by - u * 0.3), (bx + u * 1.75, by - u * 0.3),
                    (bx + u * 1.2, by + u * 0.2), (bx - u * 1.3, by + u * 0.2)], '#d94a43')
    c.fill_rect(bx - u * 1.6, by - u * 0.3, bx + u * 1.65, by - u * 0.16, '#ffffff')
    c.fill_rect(bx - u * 0.06, by - u * 2.6, bx + u * 0.06, by - u * 0.3, '#6b4a32')
    c.fill_polygon([(bx - u * 0.1, by - u * 2.45), (bx - u * 0.1, by - u * 0.45),
                    (bx - u * 1.45, by - u * 0.45)], '#fff7e6')
    c.fill_polygon([(bx + u * 0.12, by - u * 2.2), (bx + u * 0.12, by - u * 0.45),
                    (bx + u * 1.3, by - u * 0.45)], '#ffd166')
    c.fill_polygon([(bx + u * 0.06, by - u * 2.6), (bx + u * 0.55, by - u * 2.48),
                    (bx + u * 0.06, by - u * 2.36)], '#ff6b6b')
    for gx, gy, s in ((0.61, 0.27, 0.03), (0.67, 0.33, 0.022)):
        x, y = f.p(gx, gy)
        s = f.s(s)
        c.fill_polygon([(x - s, y - s * 0.5), (x, y), (x + s, y - s * 0.5),
                        (x, y + s * 0.35)], '#3d5a80')


def draw_crescent(c, x, y, r, colour):
    c.fill(subtract(circle(x, y, r), circle(x + r * 0.45, y - r * 0.25, r * 0.85)), colour)


def draw_city(c, f, seed=11):
    sky_bands(c, f, ['#121845', '#18205a', '#1f2a6b', '#2a367c', '#37428a'], 0.85)
    rng = random.Random(seed)
    for _ in range(45):
        x, y = f.p(rng.random(), rng.random() * 0.5)
        c.fill_circle(x, y, rng.choice((0.6, 0.8, 1.1)), rgba('#fff8d6', rng.uniform(0.5, 1.0)))
    mx, my = f.p(0.8, 0.2)
    c.fill_circle(mx, my, f.s(0.15), rgba('#fff3c0', 0.12))
    draw_crescent(c, mx, my, f.s(0.1), '#fff1b5')
    # Far row: one flat silhouette; near row: separate towers with windows.
    fx = -0.01
    while fx < 1.0:
        w = rng.uniform(0.05, 0.09)
        top = rng.uniform(0.42, 0.6)
        c.fill_rect(f.x(fx), f.y(top), f.x(fx + w) + 1, f.y(0.9) + 1, '#2c3570')
        fx += w
    fx = -0.02
    while fx < 1.0:
        w = rng.uniform(0.09, 0.15)
        top = rng.uniform(0.5, 0.72)
        x0, x1, y0 = f.x(fx + 0.006), f.x(fx + w - 0.006), f.y(top)
        c.fill_rect(x0, y0, x1, f.y(0.9) + 1, rng.choice(('#3b2f6e', '#25306b', '#412b60', '#2d3d78')))
        if rng.random() < 0.35:
            ax = (x0 + x1) / 2
            c.fill_rect(ax - 1, y0 - f.s(0.06), ax + 1, y0, '#25306b')
            c.fill_circle(ax, y0 - f.s(0.06), 2.2, '#ff5c5c')
        win = f.s(0.028)
        gap = win * 0.8
        cols = max(1, int((x1 - x0 - gap) // (win + gap)))
        left = x0 + (x1 - x0 - cols * win - (cols - 1) * gap) / 2
        wy = y0 + gap * 1.5
        while wy + win < f.y(0.88):
            for i in range(cols):
                wx = left + i * (win + gap)
                lit = rng.random() < 0.55
                c.fill_rect(wx, wy, wx + win, wy + win, '#ffd45c' if lit else '#1c2350')
            wy += win + gap
        fx += w
    c.fill_rect(f.x0, f.y(0.9), f.x0 + f.w, f.y0 + f.h, '#14183a')
    dash = f.s(0.07)
    x = f.x0 + dash * 0.3
    while x < f.x0 + f.w:
        c.fill_rect(x, f.y(0.945), x + dash, f.y(0.945) + f.s(0.014), '#e6c24a')
        x += dash * 2


FILMS = [draw_sunset, draw_space, draw_ocean, draw_city]


def make_film(index):
    c = Canvas(CLIP_W, CLIP_H)
    FILMS[index](c, Frame(0, 0, CLIP_W, CLIP_H))
    require_opaque(c, 'film_%d' % index)
    return c


# --- Posters ---

POSTER_W, POSTER_H = 256, 384
POSTER_FRAME_PX = 12
POSTER_ART_BOTTOM = 292

# Per poster: the film it advertises, the title band colour and the block colour on it.
POSTER_THEMES = [
    (0, '#4b2d63', '#ffd77a'),
    (1, '#121a42', '#9be8e0'),
    (2, '#1f5f99', '#ffffff'),
]


def title_blocks(c, x0, y0, x1, heightPx, colour, seed):
    """A centred row of word-like blocks standing in for a title; varied widths read as words."""
    rng = random.Random(seed)
    gap = heightPx * 0.6
    widths = []
    available = x1 - x0
    while True:
        w = heightPx * rng.uniform(1.6, 3.6)
        if sum(widths) + w + gap * len(widths) > available:
            break
        widths.append(w)
    x = x0 + (available - sum(widths) - gap * (len(widths) - 1)) / 2
    for w in widths:
        c.fill_rounded_rect(x, y0, x + w, y0 + heightPx, heightPx * 0.25, colour)
        x += w + gap


def make_poster(index):
    film, bandColour, inkColour = POSTER_THEMES[index]
    c = Canvas(POSTER_W, POSTER_H)
    c.fill_rounded_rect(0, 0, POSTER_W, POSTER_H, 10, '#7a4b12')
    c.fill_rounded_rect(3, 3, POSTER_W - 3, POSTER_H - 3, 8, '#d4a237')
    c.fill(outline(rounded_rect(7, 7, POSTER_W - 7, POSTER_H - 7, 5), 1.5), '#f5d77e')
    m = POSTER_FRAME_PX
    c.fill_rect(m, m, POSTER_W - m, POSTER_H - m, bandColour)
    c.set_clip(m, m, POSTER_W - m, POSTER_ART_BOTTOM)
    FILMS[film](c, Frame(m, m, POSTER_W - 2 * m, POSTER_ART_BOTTOM - m))
    c.reset_clip()
    c.fill_rect(m, POSTER_ART_BOTTOM, POSTER_W - m, POSTER_ART_BOTTOM + 3, inkColour)
    title_blocks(c, m + 14, POSTER_ART_BOTTOM + 18, POSTER_W - m - 14, 18, inkColour, seed=100 + index)
    title_blocks(c, m + 40, POSTER_ART_BOTTOM + 48, POSTER_W - m - 40, 8, rgba(inkColour, 0.6),
                 seed=200 + index)
    # Three rating stars under the subtitle.
    for k in range(3):
        sx = POSTER_W / 2 + (k - 1) * 20
        c.fill_polygon(star_points(sx, POSTER_H - m - 12, 7, 3), inkColour)
    return c


# --- Bonus icons ---
# The bonus buttons, the stackable entry and the offer popups. Icons are 160x160 and drawn in
# their own colours; the discs, the gauge ring, the bar and the pill are white so that an Image's
# colour tints them (the gauge takes the bonus's button colour, the halo its main colour).

BONUS_ICON = 160


def draw_bonus_disc(c, colour):
    m = BONUS_ICON / 2
    c.fill_circle(m, m + 3, m - 4, rgba('#1b1430', 0.35))
    c.fill_circle(m, m, m - 6, colour)


def make_bonus_speed():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    draw_bonus_disc(c, '#ff8a1f')
    c.ring(80, 80, 70, 5, '#ffd29a')
    # Fast forward: two arrows, outlined dark so they read on any button.
    for dx in (-26, 14):
        pts = [(40 + dx + 10, 44), (88 + dx + 10, 80), (40 + dx + 10, 116)]
        c.fill(outline(polygon(pts), 6), '#7a3300')
        c.fill_polygon(pts, '#ffffff')
    return c


def make_bonus_revenue():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    draw_bonus_disc(c, '#2fa84f')
    # A stack of coins and an arrow going up.
    for i in range(3):
        y = 112 - i * 16
        c.fill(ellipse(66, y + 4, 34, 12), '#8a5a00')
        c.fill(ellipse(66, y, 34, 12), '#ffc93c')
        c.fill(outline(ellipse(66, y, 34, 12), 2.5), '#b97d0c')
    arrow = [(112, 30), (140, 66), (122, 66), (122, 112), (102, 112), (102, 66), (84, 66)]
    c.fill(outline(polygon(arrow), 6), '#0d4d1f')
    c.fill_polygon(arrow, '#ffffff')
    return c


def make_bonus_vip():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    draw_bonus_disc(c, '#7b3fe4')
    crown = [(34, 110), (30, 54), (58, 80), (80, 40), (102, 80), (130, 54), (126, 110)]
    c.fill(outline(polygon(crown), 6), '#3a1670')
    c.fill_polygon(crown, '#ffd23f')
    c.fill_rounded_rect(32, 108, 128, 124, 4, '#e0a800')
    for x, y in ((30, 54), (80, 40), (130, 54)):
        c.fill_circle(x, y, 8, '#ffffff')
    c.fill_circle(80, 94, 9, '#ff4f7a')
    return c


def make_bonus_cash():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    draw_bonus_disc(c, '#f0b400')
    # A money bag: a round sack, a tied neck and a coin sign on its belly.
    c.fill(ellipse(80, 102, 46, 40), '#6b4210')
    c.fill(ellipse(80, 100, 42, 36), '#c98a3a')
    c.fill_polygon([(62, 64), (98, 64), (90, 48), (70, 48)], '#c98a3a')
    c.fill(outline(polygon([(62, 64), (98, 64), (90, 48), (70, 48)]), 3), '#6b4210')
    c.fill_rounded_rect(60, 60, 100, 70, 4, '#6b4210')
    c.fill_polygon([(64, 46), (72, 30), (80, 42), (88, 30), (96, 46)], '#c98a3a')
    c.fill_circle(80, 102, 20, '#ffc93c')
    c.ring(80, 102, 20, 3, '#8a5a00')
    c.fill_polygon(star_points(80, 102, 12, 5), '#8a5a00')
    return c


def make_bonus_stack():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    draw_bonus_disc(c, '#e8344e')
    # A stopwatch with a lightning bolt: time that earns double.
    c.fill_rounded_rect(70, 18, 90, 34, 4, '#5a0f1c')
    c.fill_circle(80, 88, 50, '#5a0f1c')
    c.fill_circle(80, 88, 44, '#ffffff')
    bolt = [(86, 50), (60, 94), (78, 94), (70, 128), (102, 80), (84, 80), (94, 50)]
    c.fill(outline(polygon(bolt), 4), '#7a1a00')
    c.fill_polygon(bolt, '#ffc21a')
    return c


def make_white_disc():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    c.fill_circle(80, 80, 78, '#ffffff')
    return c


def make_gauge_ring():
    c = Canvas(BONUS_ICON, BONUS_ICON)
    c.ring(80, 80, 72, 12, '#ffffff')
    return c


def make_round_rect(width, height, radius):
    c = Canvas(width, height)
    c.fill_rounded_rect(0, 0, width, height, radius, '#ffffff')
    return c


# --- Prestige and menus ---
# The prestige cards' pictures (the complex at each level: one more star per level), the menu's
# buttons (a star for prestige, a gear for settings), the badge, the sold mark and the guide's face.

PRESTIGE_PALETTES = [
    ('#7a8fb8', '#c9d6f0'),  # level 0: plain blue-grey
    ('#3f8fd8', '#bfe0ff'),  # level 1: blue
    ('#2fa866', '#c8f2d6'),  # level 2: green
    ('#c0582d', '#ffd9c2'),  # level 3: copper
    ('#7d3fc0', '#e6d2ff'),  # level 4: violet
]


def draw_prestige_icon(c, level):
    body, light = PRESTIGE_PALETTES[level]
    size = c.width
    c.fill_rounded_rect(4, 4, size - 4, size - 4, 26, '#1b2236')
    c.fill_rounded_rect(10, 10, size - 10, size - 10, 22, body)
    # The hall: a block with a roof band and a door, seen from the front.
    c.fill_rounded_rect(40, 112, 216, 210, 8, light)
    c.fill_rect(32, 100, 224, 120, '#1b2236')
    c.fill_rounded_rect(108, 150, 148, 210, 6, '#1b2236')
    for x in (56, 168):
        c.fill_rounded_rect(x, 134, x + 32, 160, 4, '#ffd34d')
    # One star per level above the roof, centred.
    stars = level + 1
    step = 40
    x0 = size / 2 - (stars - 1) * step / 2
    for i in range(stars):
        c.fill_polygon(star_points(x0 + i * step + 2, 62 + 3, 19, 8), rgba('#000000', 0.35))
        c.fill_polygon(star_points(x0 + i * step, 62, 19, 8), '#ffd34d')


def make_prestige_icon(level):
    c = Canvas(256, 256)
    draw_prestige_icon(c, level)
    return c


def make_star_button():
    c = Canvas(128, 128)
    c.fill_polygon(star_points(66, 70, 58, 25), rgba('#000000', 0.35))
    c.fill_polygon(star_points(64, 66, 58, 25), '#b97d0c')
    c.fill_polygon(star_points(64, 66, 50, 21), '#ffd34d')
    return c


def make_gear():
    c = Canvas(128, 128)
    # Each tooth is turned about the centre, not about its own middle.
    teeth = [polygon([_turn(64, 64, x, y, angle) for x, y in ((55, 6), (73, 6), (75, 32), (53, 32))])
             for angle in range(0, 360, 45)]
    gear = union(circle(64, 64, 44), *teeth)
    c.fill(subtract(gear, circle(64, 64, 18)), '#e9eef7')
    c.fill(outline(subtract(gear, circle(64, 64, 18)), 4), '#1b2236')
    return c


def _turn(cx, cy, x, y, angleDeg):
    u, v = _rotate(x - cx, y - cy, math.radians(angleDeg))
    return (cx + u, cy + v)


def make_badge():
    c = Canvas(64, 64)
    c.fill_circle(32, 32, 30, '#ffffff')
    c.fill_circle(32, 32, 25, '#e8384f')
    c.fill_rounded_rect(28, 14, 36, 38, 3, '#ffffff')
    c.fill_circle(32, 47, 4.5, '#ffffff')
    return c


def make_check():
    c = Canvas(96, 96)
    # Two thick strokes: the short one down to the corner, the long one up to the right.
    c.fill(rounded_rect(12, 54, 48, 70, 8, 45), '#ffffff')
    c.fill(rounded_rect(30, 40, 92, 56, 8, -50), '#ffffff')
    return c


def make_cross():
    c = Canvas(96, 96)
    for a in (45, -45):
        c.fill(rounded_rect(12, 40, 84, 56, 8, a), '#ffffff')
    return c


def make_play():
    c = Canvas(64, 64)
    c.fill_polygon([(18, 10), (54, 32), (18, 54)], '#ffffff')
    return c


BONUS_OUTPUTS = [
    ('ui/bonus_speed.png', make_bonus_speed),
    ('ui/bonus_revenue.png', make_bonus_revenue),
    ('ui/bonus_vip.png', make_bonus_vip),
    ('ui/bonus_cash.png', make_bonus_cash),
    ('ui/bonus_stack.png', make_bonus_stack),
    ('ui/disc.png', make_white_disc),
    ('ui/gauge_ring.png', make_gauge_ring),
    ('ui/panel.png', lambda: make_round_rect(256, 256, 40)),
    ('ui/pill.png', lambda: make_round_rect(192, 64, 30)),
    ('ui/check.png', make_check),
    ('ui/cross.png', make_cross),
    ('ui/play.png', make_play),
]


def make_prestige_check():
    c = Canvas(128, 128)
    c.fill_circle(64, 64, 60, '#1d6b2e')
    c.fill_circle(64, 64, 52, '#3fae55')
    c.fill_polygon([(34, 66), (46, 54), (58, 68), (88, 36), (100, 48), (58, 92)], '#ffffff')
    return c


def make_guide():
    c = Canvas(256, 256)
    c.fill_circle(128, 140, 104, '#1b2236')
    c.fill_circle(128, 140, 96, '#f2c79b')
    # Cap of an usher, with its gold band.
    c.fill_rounded_rect(40, 36, 216, 92, 28, '#b3263a')
    c.fill_rect(40, 78, 216, 92, '#ffd34d')
    for x in (92, 164):
        c.fill_circle(x, 138, 13, '#1b2236')
        c.fill_circle(x + 4, 134, 4, '#ffffff')
    c.fill(intersect(outline(circle(128, 150, 46), 7), half_plane(128, 160, -90)), '#1b2236')
    c.fill_circle(70, 172, 14, rgba('#e8747c', 0.6))
    c.fill_circle(186, 172, 14, rgba('#e8747c', 0.6))
    return c


def prestige_outputs():
    outputs = [('ui/prestige_%d.png' % i, lambda i=i: make_prestige_icon(i)) for i in range(len(PRESTIGE_PALETTES))]
    outputs += [('ui/star.png', make_star_button), ('ui/gear.png', make_gear), ('ui/badge.png', make_badge),
                ('ui/prestige_check.png', make_prestige_check), ('ui/guide.png', make_guide)]
    return outputs


# --- Missions ---
# The missions button (a clipboard with a checklist, beside the menu's star and gear) and the stars of
# a mission entry: an empty slot while the goal runs, a gold star once it can be claimed.


def make_missions_button():
    c = Canvas(128, 128)
    c.fill_rounded_rect(22, 18, 110, 124, 12, rgba('#000000', 0.35))
    c.fill_rounded_rect(18, 14, 106, 120, 12, '#1b2236')
    c.fill_rounded_rect(23, 19, 101, 115, 9, '#c98a4b')
    c.fill_rounded_rect(31, 29, 93, 107, 5, '#f4f1ea')
    # The clip at the top, over the board's edge.
    c.fill_rounded_rect(42, 6, 82, 30, 8, '#1b2236')
    c.fill_rounded_rect(47, 11, 77, 25, 5, '#9aa4b8')
    # Three lines: the first two ticked, the last still open.
    for i, y in enumerate((48, 68, 88)):
        if i < 2:
            c.fill(rounded_rect(36, y - 1, 46, y + 5, 3, 45), '#3fae55')
            c.fill(rounded_rect(40, y - 3, 58, y + 3, 3, -50), '#3fae55')
        else:
            c.fill(outline(rounded_rect(39, y - 7, 53, y + 7, 3), 3), '#7d8596')
        c.fill_rounded_rect(62, y - 3, 86, y + 3, 3, '#7d8596')
    return c


def make_mission_star(isFull):
    c = Canvas(128, 128)
    c.fill_polygon(star_points(66, 70, 58, 25), rgba('#000000', 0.35))
    if isFull:
        c.fill_polygon(star_points(64, 66, 58, 25), '#b97d0c')
        c.fill_polygon(star_points(64, 66, 50, 21), '#ffd34d')
        c.fill_polygon(star_points(58, 56, 18, 8), rgba('#fff6c8', 0.8))
    else:
        c.fill_polygon(star_points(64, 66, 58, 25), '#3a4156')
        c.fill_polygon(star_points(64, 66, 50, 21), '#6b7389')
    return c


MISSION_OUTPUTS = [
    ('ui/missions.png', make_missions_button),
    ('ui/star_empty.png', lambda: make_mission_star(False)),
    ('ui/star_full.png', lambda: make_mission_star(True)),
]


# --- Screens ---
# The rounded tile every menu button and panel is drawn with (white, tinted by its Image, sliced so
# its 24 px corners stay round), and the hazard stripes of a building site's tape and sign.


def make_stripes():
    c = Canvas(128, 32, '#ffc21a')
    # Four black bands at 45 degrees, drawn past the edges so the picture tiles along its length.
    for x in range(-32, 160, 32):
        c.fill_polygon([(x, 32), (x + 16, 32), (x + 48, 0), (x + 32, 0)], '#1b1b1f')
    return c


def make_arrow_up():
    c = Canvas(128, 128)
    arrow = polygon([(64, 8), (118, 66), (86, 66), (86, 120), (42, 120), (42, 66), (10, 66)])
    c.fill(outline(arrow, 10), '#1b2236')
    c.fill(arrow, '#34c85a')
    # A lighter left half gives it a face to catch the light.
    c.fill(intersect(arrow, half_plane(64, 64, 180)), rgba('#ffffff', 0.18))
    return c


SCREEN_OUTPUTS = [
    ('ui/tile.png', lambda: make_round_rect(96, 96, 24)),
    ('ui/stripes.png', make_stripes),
    ('ui/arrow_up.png', make_arrow_up),
]
# --- Emojis ---
# What a customer feels, popped above its head: a face or a sign in a white bubble with a dark rim
# and a tail pointing down at the head, so it reads at about 30 pixels on the cream plaza and on the
# dark theater floor alike. Faces are one yellow disc with simple features; each is named by the
# emotion records (textures/emoji/NAME.png).

EMOJI_INK = '#1b2236'
FACE_YELLOW = '#ffcc33'
FACE_RIM = '#d99a12'


def emoji_bubble(c):
    """The bubble over (64, 58), 54 across its radius, its tail at the bottom."""
    tail = polygon([(50, 100), (78, 100), (64, 124)])
    c.fill(union(circle(66, 61, 56), polygon([(52, 104), (80, 104), (66, 127)])), rgba('#000000', 0.25))
    c.fill(union(circle(64, 58, 56), polygon([(48, 101), (80, 101), (64, 125)])), EMOJI_INK)
    c.fill(union(circle(64, 58, 51), tail), '#ffffff')


def emoji_face(c, colour=FACE_YELLOW, rim=FACE_RIM):
    c.fill_circle(64, 58, 42, rim)
    c.fill_circle(64, 56, 39, colour)


def emoji_canvas():
    """A 128x128 emoji with its bubble drawn."""
    c = Canvas(128, 128)
    emoji_bubble(c)
    return c


def face_emoji_canvas(colour=FACE_YELLOW, rim=FACE_RIM):
    """An emoji's bubble with a face in it, for the features to go on."""
    c = emoji_canvas()
    emoji_face(c, colour, rim)
    return c


def heart_shape(cx, cy, s):
    """A heart about 2s wide whose dip is at (cx, cy)."""
    return union(circle(cx - s * 0.5, cy, s * 0.55), circle(cx + s * 0.5, cy, s * 0.55),
                 polygon([(cx - s * 1.02, cy + s * 0.2), (cx + s * 1.02, cy + s * 0.2), (cx, cy + s * 1.3)]))


def smile(c, cy=60, r=20, width=6):
    c.fill(intersect(outline(circle(64, cy, r), width), half_plane(64, cy + 4, -90)), EMOJI_INK)


def open_smile(c, cy=62, r=20, colour='#8a2b2b'):
    mouth = intersect(circle(64, cy, r), half_plane(64, cy, -90))
    c.fill(mouth, EMOJI_INK)
    c.fill(intersect(circle(64, cy, r - 4), half_plane(64, cy + 2, -90)), colour)
    c.fill(intersect(circle(64, cy + r - 6, 9), circle(64, cy, r - 4)), '#f07a8a')


def dot_eyes(c, y=44, r=5.5):
    for x in (49, 79):
        c.fill_circle(x, y, r, EMOJI_INK)


def happy_eyes(c, y=46):
    """Eyes closed in a smile: arcs bulging upwards."""
    for x in (49, 79):
        c.fill(intersect(outline(circle(x, y + 4, 8), 5), half_plane(x, y + 3, 90)), EMOJI_INK)


def make_emoji_happy():
    c = face_emoji_canvas()
    dot_eyes(c)
    smile(c)
    return c


def make_emoji_yum():
    c = face_emoji_canvas()
    happy_eyes(c)
    smile(c, cy=58, r=19)
    c.fill(intersect(ellipse(74, 80, 9, 11), half_plane(64, 74, -90)), '#e8536a')
    return c


def make_emoji_love():
    c = face_emoji_canvas()
    for x in (48, 80):
        c.fill(heart_shape(x, 40, 9), '#e8384f')
    smile(c, cy=60, r=18)
    return c


def make_emoji_star():
    c = face_emoji_canvas()
    for x in (48, 80):
        c.fill_polygon(star_points(x, 45, 14, 6), '#e86a1a')
        c.fill_polygon(star_points(x, 45, 10, 4.5), '#fff1a8')
    open_smile(c, cy=64, r=17)
    return c


def make_emoji_laugh():
    c = face_emoji_canvas()
    happy_eyes(c, y=42)
    open_smile(c, cy=60, r=22)
    for x in (24, 104):
        c.fill(union(circle(x, 60, 7), polygon([(x - 6.5, 57), (x + 6.5, 57), (x, 44)])), '#4fb3ff')
    return c


def make_emoji_wow():
    c = face_emoji_canvas()
    for x in (49, 79):
        c.fill_circle(x, 44, 8, '#ffffff')
        c.ring(x, 44, 8, 3, EMOJI_INK)
        c.fill_circle(x, 45, 4, EMOJI_INK)
    c.fill(ellipse(64, 72, 9, 12), EMOJI_INK)
    return c


def make_emoji_cry():
    c = face_emoji_canvas()
    dot_eyes(c, y=44, r=5)
    # Moved to tears by the film: a small smile and two streams.
    c.fill(intersect(outline(circle(64, 64, 12), 5), half_plane(64, 67, -90)), EMOJI_INK)
    for x in (49, 79):
        c.fill_rounded_rect(x - 4, 50, x + 4, 84, 4, '#4fb3ff')
    return c


def make_emoji_heart():
    c = emoji_canvas()
    c.fill(heart_shape(64, 46, 25), '#b81d34')
    c.fill(heart_shape(64, 47, 21), '#ef3e5a')
    c.fill(ellipse(48, 40, 7, 4.5, -35), rgba('#ffffff', 0.7))
    return c


def make_emoji_thumbs():
    c = emoji_canvas()
    # A thumb up over a closed fist, and the cuff.
    fist = union(rounded_rect(46, 52, 88, 88, 9), rounded_rect(52, 22, 68, 60, 8, -12))
    c.fill(outline(fist, 8), EMOJI_INK)
    c.fill(fist, FACE_YELLOW)
    for y in (62, 71, 80):
        c.fill_rounded_rect(60, y - 1.5, 86, y + 1.5, 1.5, FACE_RIM)
    c.fill_rounded_rect(30, 50, 46, 92, 4, EMOJI_INK)
    c.fill_rounded_rect(33, 53, 43, 89, 3, '#3f7de0')
    return c


def make_emoji_bored():
    c = face_emoji_canvas()
    for x in (49, 79):
        # Half-shut eyes: the lower half of a dot under a heavy lid.
        c.fill(intersect(circle(x, 44, 7), half_plane(x, 44, -90)), EMOJI_INK)
        c.fill_rounded_rect(x - 10, 40, x + 10, 44, 2, FACE_RIM)
    c.fill_rounded_rect(50, 70, 78, 75, 2.5, EMOJI_INK)
    return c


def make_emoji_angry():
    c = face_emoji_canvas('#ff7a4d', '#d2472a')
    for x, a in ((49, 20), (79, -20)):
        c.fill(rounded_rect(x - 12, 31, x + 12, 37, 3, a), EMOJI_INK)
        c.fill_circle(x, 47, 5, EMOJI_INK)
    c.fill(intersect(outline(circle(64, 84, 14), 6), half_plane(64, 80, 90)), EMOJI_INK)
    return c


def make_emoji_hourglass():
    c = emoji_canvas()
    glass = union(polygon([(44, 26), (84, 26), (66, 58), (84, 90), (44, 90), (62, 58)]))
    c.fill(outline(glass, 6), EMOJI_INK)
    c.fill(glass, '#e6f2ff')
    c.fill_polygon([(52, 34), (76, 34), (64, 54)], '#f0b429')
    c.fill_polygon([(64, 66), (78, 86), (50, 86)], '#f0b429')
    for y in (22, 90):
        c.fill_rounded_rect(38, y - 4, 90, y + 4, 3, '#9a5b2e')
    return c


def make_emoji_popcorn():
    c = emoji_canvas()
    for x, y in ((48, 42), (64, 34), (80, 42), (56, 48), (72, 48), (64, 44)):
        c.fill_circle(x, y, 11, EMOJI_INK)
    for x, y in ((48, 42), (64, 34), (80, 42), (56, 48), (72, 48), (64, 44)):
        c.fill_circle(x, y, 8.5, '#fff4cc')
    cup = polygon([(40, 52), (88, 52), (80, 94), (48, 94)])
    c.fill(outline(cup, 5), EMOJI_INK)
    c.fill(cup, '#ffffff')
    for x0 in (46, 62, 78):
        c.fill(intersect(cup, polygon([(x0 - 3, 52), (x0 + 5, 52), (x0 + 3, 94), (x0 - 3, 94)])), '#e8384f')
    return c


EMOJI_OUTPUTS = [('emoji/%s.png' % name, make) for name, make in (
    ('happy', make_emoji_happy), ('yum', make_emoji_yum), ('love', make_emoji_love), ('star', make_emoji_star),
    ('laugh', make_emoji_laugh), ('wow', make_emoji_wow), ('cry', make_emoji_cry), ('heart', make_emoji_heart),
    ('thumbs', make_emoji_thumbs), ('bored', make_emoji_bored), ('angry', make_emoji_angry),
    ('hourglass', make_emoji_hourglass), ('popcorn', make_emoji_popcorn))]


# --- Main ---


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'data', 'textures')
    outputs = [('ui/sprites.png', make_sprites), ('ui/hand.png', make_hand),
               ('clips/countdown.png', make_countdown)]
    outputs += [('Icons/Upgrades/%s.png' % name, make) for name, make in TRACK_ICONS]
    outputs += [('clips/film_%d.png' % i, lambda i=i: make_film(i)) for i in range(len(FILMS))]
    outputs += [('posters/poster_%d.png' % i, lambda i=i: make_poster(i))
                for i in range(len(POSTER_THEMES))]
    outputs += BONUS_OUTPUTS
    outputs += prestige_outputs()
    outputs += MISSION_OUTPUTS
    outputs += SCREEN_OUTPUTS
    outputs += EMOJI_OUTPUTS
    only = set(sys.argv[1:])
    for relative, make in outputs:
        # Named outputs only, when asked: python3 scripts/art/make_textures.py ui/tile.png
        if only and relative not in only:
            continue
        path = os.path.normpath(os.path.join(root, relative))
        make().write_png(path)
        print('wrote', os.path.relpath(path), os.path.getsize(path), 'bytes')


if __name__ == '__main__':
    main()
