#!/usr/bin/env python3
"""Draws the program's pictures as SVG files beside this script and lists them in images.qrc.

Run it after changing a picture and commit its output with it:

    python3 res/images/draw_images.py

Command images are drawn on a 24 x 24 grid (toolbars show them at 24 and 20 pixels, menus at
16), the text bar's on 16 x 16, cursors on 32 x 32. One palette and one set of parts (pages,
film cells, photos, badges, arrows) keep every picture in the same flat style.
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# Palette.
INK = "#334155"
INK_DARK = "#1e293b"
PAPER = "#ffffff"
SHADE = "#e2e8f0"
SHADE2 = "#cbd5e1"
BLUE = "#2563eb"
BLUE_DARK = "#1e40af"
BLUE_LIGHT = "#93c5fd"
BLUE_PALE = "#dbeafe"
GREEN = "#16a34a"
RED = "#dc2626"
RED_DARK = "#991b1b"
AMBER = "#f59e0b"
AMBER_DARK = "#b45309"
AMBER_LIGHT = "#fcd34d"
SKY = "#bae6fd"
HILL = "#22c55e"
HILL_DARK = "#15803d"
SUN = "#fbbf24"
VIOLET = "#7c3aed"
INDIGO = "#4f46e5"
PINK = "#db2777"
WOOD = "#c58b4c"


def svg(size, body, defs=""):
    defs_block = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="0 0 {size} {size}">{defs_block}{body}</svg>\n')


def num(v):
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def box(x0, y0, x1, y1, fill, stroke=INK, rx=0, width=1.0, extra=""):
    """A rectangle covering the pixels x0..x1, y0..y1 with its outline inside them."""
    h = width / 2
    r = f' rx="{num(rx)}"' if rx else ""
    s = f' stroke="{stroke}" stroke-width="{num(width)}"' if stroke else ""
    return (f'<rect x="{num(x0 + h)}" y="{num(y0 + h)}" width="{num(x1 - x0 - width)}" '
            f'height="{num(y1 - y0 - width)}"{r} fill="{fill}"{s}{extra}/>')


def fill_rect(x, y, w, h, fill, rx=0):
    r = f' rx="{num(rx)}"' if rx else ""
    return f'<rect x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}"{r} fill="{fill}"/>'


def path(d, fill="none", stroke=None, width=1.0, cap="round", join="round", extra=""):
    s = ""
    if stroke:
        s = (f' stroke="{stroke}" stroke-width="{num(width)}" stroke-linecap="{cap}" '
             f'stroke-linejoin="{join}"')
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def circle(cx, cy, r, fill, stroke=None, width=1.0):
    s = f' stroke="{stroke}" stroke-width="{num(width)}"' if stroke else ""
    return f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{fill}"{s}/>'


def line(x0, y0, x1, y1, stroke, width, cap="round"):
    return (f'<line x1="{num(x0)}" y1="{num(y0)}" x2="{num(x1)}" y2="{num(y1)}" '
            f'stroke="{stroke}" stroke-width="{num(width)}" stroke-linecap="{cap}"/>')


def polygon(points, fill, stroke=None, width=1.0):
    pts = " ".join(f"{num(x)},{num(y)}" for x, y in points)
    s = (f' stroke="{stroke}" stroke-width="{num(width)}" stroke-linejoin="round"'
         if stroke else "")
    return f'<polygon points="{pts}" fill="{fill}"{s}/>'


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


# Parts shared by the command images (24 x 24).

def page(x0, y0, x1, y1, fold=5, fill=PAPER):
    l, t, r, b = x0 + 0.5, y0 + 0.5, x1 - 0.5, y1 - 0.5
    outline = path(f"M{num(l)} {num(t)}H{num(r - fold)}L{num(r)} {num(t + fold)}V{num(b)}"
                   f"H{num(l)}Z", fill=fill, stroke=INK)
    corner = path(f"M{num(r - fold)} {num(t)}V{num(t + fold)}H{num(r)}", fill=SHADE, stroke=INK)
    return outline + corner


def text_lines(x, y, widths, step=3, colour=SHADE2):
    return "".join(fill_rect(x, y + i * step, w, 1, colour) for i, w in enumerate(widths))


def badge(kind, cx=17.5, cy=17.5, r=6):
    colour = {"plus": GREEN, "cross": RED, "export": BLUE}[kind]
    body = circle(cx, cy, r + 0.75, PAPER) + circle(cx, cy, r, colour)
    d = 3
    if kind == "plus":
        body += path(f"M{num(cx - d)} {num(cy)}H{num(cx + d)}M{num(cx)} {num(cy - d)}"
                     f"V{num(cy + d)}", stroke=PAPER, width=1.8)
    elif kind == "cross":
        e = 1.9
        body += path(f"M{num(cx - e)} {num(cy - e)}L{num(cx + e)} {num(cy + e)}"
                     f"M{num(cx + e)} {num(cy - e)}L{num(cx - e)} {num(cy + e)}",
                     stroke=PAPER, width=1.8)
    else:
        body += path(f"M{num(cx - d)} {num(cy)}H{num(cx + d)}M{num(cx + 0.2)} {num(cy - 2.4)}"
                     f"L{num(cx + d)} {num(cy)}L{num(cx + 0.2)} {num(cy + 2.4)}",
                     stroke=PAPER, width=1.8)
    return body


def photo(x0, y0, x1, y1):
    """A small landscape: sky, sun and hills inside an outlined frame."""
    w, h = x1 - x0, y1 - y0
    body = box(x0, y0, x1, y1, SKY)
    body += circle(x0 + w * 0.7, y0 + h * 0.32, max(1.6, h * 0.13), SUN)
    hills = [(x0 + 1, y1 - 1), (x0 + w * 0.33, y0 + h * 0.45), (x0 + w * 0.55, y0 + h * 0.72),
             (x0 + w * 0.7, y0 + h * 0.55), (x1 - 1, y1 - 1)]
    body += polygon(hills, HILL)
    body += box(x0, y0, x1, y1, "none")
    return body


def checker_photo(x0, y0, x1, y1):
    """A picture with transparency: a checkerboard behind a shape."""
    body = box(x0, y0, x1, y1, PAPER, stroke=None)
    cell = 3
    for j, y in enumerate(range(y0 + 1, y1 - 1, cell)):
        for i, x in enumerate(range(x0 + 1, x1 - 1, cell)):
            if (i + j) % 2 == 0:
                body += fill_rect(x, y, min(cell, x1 - 1 - x), min(cell, y1 - 1 - y), SHADE2)
    body += circle((x0 + x1) / 2 - 1, (y0 + y1) / 2, (y1 - y0) * 0.28, BLUE)
    body += box(x0, y0, x1, y1, "none")
    return body


def film(x0, y0, x1, y1, window=PAPER, picture=False):
    """A film cell standing upright: sprocket holes down both sides, a window between."""
    body = box(x0, y0, x1, y1, INK, stroke=None, rx=1)
    for y in range(y0 + 2, y1 - 2, 3):
        body += fill_rect(x0 + 1, y, 1.5, 1.5, PAPER)
        body += fill_rect(x1 - 2.5, y, 1.5, 1.5, PAPER)
    wx0, wy0, wx1, wy1 = x0 + 3.5, y0 + 1.5, x1 - 3.5, y1 - 1.5
    body += fill_rect(wx0, wy0, wx1 - wx0, wy1 - wy0, SKY if picture else window)
    if picture:
        w, h = wx1 - wx0, wy1 - wy0
        body += circle(wx0 + w * 0.68, wy0 + h * 0.3, max(1.4, w * 0.14), SUN)
        body += polygon([(wx0, wy1), (wx0 + w * 0.38, wy0 + h * 0.5),
                         (wx0 + w * 0.62, wy0 + h * 0.75), (wx0 + w * 0.78, wy0 + h * 0.6),
                         (wx1, wy1)], HILL)
    return body


def arrow_v(x, tail, head, colour=BLUE):
    """A chunky vertical arrow pointing from tail to head."""
    d = 1 if head > tail else -1
    body = line(x, tail, x, head - d * 5.5, colour, 3, cap="butt")
    body += polygon([(x - 5.5, head - d * 6.5), (x + 5.5, head - d * 6.5), (x, head)], colour)
    return body


def pointer(dx=0, dy=0, scale=1.0):
    d = "M0 0V15.5L3.8 11.8L6.5 17.5L9.3 16.3L6.7 10.7H12Z"
    return group(path(d, fill=PAPER, stroke=INK_DARK, width=1.25 / scale),
                 f"translate({num(dx)} {num(dy)}) scale({num(scale)})")


def question_mark(cx, cy, s, colour=PAPER):
    """A question mark drawn with strokes, s the height of its hook."""
    r = s * 0.42
    d = (f"M{num(cx - r)} {num(cy - s * 0.55)}A{num(r)} {num(r)} 0 1 1 {num(cx + r * 0.35)} "
         f"{num(cy - s * 0.05)}C{num(cx)} {num(cy + s * 0.1)} {num(cx)} {num(cy + s * 0.25)} "
         f"{num(cx)} {num(cy + s * 0.45)}")
    return (path(d, stroke=colour, width=max(1.5, s * 0.28)) +
            circle(cx, cy + s * 0.85, max(0.9, s * 0.16), colour))


def magnifier(plus):
    body = circle(10, 10, 6.5, BLUE_PALE, stroke=INK, width=2)
    body += line(15, 15, 20.5, 20.5, INK, 3.5)
    body += line(7, 10, 13, 10, BLUE, 2)
    if plus:
        body += line(10, 7, 10, 13, BLUE, 2)
    return body


def one_to_one():
    body = box(2, 5, 22, 19, PAPER, rx=2)
    body += path("M6 9.5L8.5 8V16", stroke=INK_DARK, width=2)
    body += path("M14.5 9.5L17 8V16", stroke=INK_DARK, width=2)
    body += circle(12, 10.5, 1.2, INK_DARK) + circle(12, 14.5, 1.2, INK_DARK)
    return body


def floppy():
    body = box(3, 3, 21, 21, BLUE, stroke=BLUE_DARK, rx=2)
    body += fill_rect(7, 3.5, 9, 6, SHADE)
    body += fill_rect(12.5, 4.5, 2, 4, BLUE_DARK)
    body += fill_rect(6, 12, 12, 8.5, PAPER, rx=1)
    body += text_lines(8, 14.5, [8, 8], step=3)
    return body


def undo_arrow():
    return (path("M8 9H14.5A5 5 0 0 1 14.5 19H9", stroke=BLUE, width=2.5) +
            polygon([(2.5, 9), (9, 3.8), (9, 14.2)], BLUE))


def clock(cx, cy, r, ring, hand_width):
    body = circle(cx, cy, r, PAPER, stroke=ring, width=hand_width)
    for k in range(4):
        a = k * math.pi / 2
        x0, y0 = cx + math.sin(a) * (r - 2.2), cy - math.cos(a) * (r - 2.2)
        x1, y1 = cx + math.sin(a) * (r - 1.2), cy - math.cos(a) * (r - 1.2)
        body += line(x0, y0, x1, y1, SHADE2, 1, cap="butt")
    body += path(f"M{num(cx)} {num(cy - r * 0.62)}V{num(cy)}L{num(cx + r * 0.45)} "
                 f"{num(cy + r * 0.28)}", stroke=INK_DARK, width=hand_width)
    return body


def squares(order, selected):
    """Overlapping squares from back to front; the selected one is blue."""
    body = ""
    for i, (x0, y0, x1, y1) in enumerate(order):
        if i == selected:
            body += box(x0, y0, x1, y1, BLUE, stroke=BLUE_DARK, rx=1.5)
        else:
            body += box(x0, y0, x1, y1, SHADE, stroke=INK, rx=1.5)
    return body


def merged_shapes(dx=0, dy=0, s=1.0):
    """A square and a circle that read as one shape: one outline around both."""
    def shapes(fill, stroke, width):
        return (f'<rect x="{num(dx + 3 * s)}" y="{num(dy + 9 * s)}" width="{num(11 * s)}" '
                f'height="{num(11 * s)}" rx="{num(1 * s)}" fill="{fill}"'
                + (f' stroke="{stroke}" stroke-width="{num(width)}"' if stroke else "") + "/>" +
                circle(dx + 15 * s, dy + 9 * s, 6 * s, fill, stroke, width))
    return shapes(BLUE, BLUE_DARK, 2) + shapes(BLUE, None, 0)


def bevel_box(x0, y0, x1, y1, b=3):
    body = fill_rect(x0, y0, x1 - x0, y1 - y0, "#94a3b8")
    body += polygon([(x0, y0), (x1, y0), (x1 - b, y0 + b), (x0 + b, y0 + b), (x0 + b, y1 - b),
                     (x0, y1)], "#f1f5f9")
    body += polygon([(x1, y0), (x1, y1), (x0, y1), (x0 + b, y1 - b), (x1 - b, y1 - b),
                     (x1 - b, y0 + b)], "#475569")
    for x in range(x0 + b + 2, x1 - b - 1, 3):
        for y in range(y0 + b + 2, y1 - b - 1, 3):
            body += fill_rect(x, y, 1, 1, "#64748b")
    return body


def trash():
    body = fill_rect(4, 5, 16, 2.5, INK, rx=1)
    body += path("M9.5 5V3.5H14.5V5", stroke=INK, width=1.5)
    body += path("M6.5 8.5H17.5L16.5 21.5H7.5Z", fill=RED, stroke=RED_DARK, width=1)
    body += line(10.2, 11.5, 10.2, 18.5, PAPER, 1.3) + line(13.8, 11.5, 13.8, 18.5, PAPER, 1.3)
    return body


def pencil():
    outline = "M12.5 21.5L13.6 17.4L19.8 11.2L22.8 14.2L16.6 20.4Z"
    body = path(outline, fill=PAPER, stroke=PAPER, width=3)
    body += path(outline, fill=AMBER, stroke=INK_DARK, width=1)
    body += path("M12.5 21.5L13.6 17.4L16.6 20.4Z", fill=AMBER_LIGHT, stroke=INK_DARK, width=1)
    body += path("M12.5 21.5L13 19.6L14.4 21Z", fill=INK_DARK)
    return body


def speech_bubble():
    d = ("M5 3.5H19A2.5 2.5 0 0 1 21.5 6V14A2.5 2.5 0 0 1 19 16.5H11L6.5 20.5V16.5H5"
         "A2.5 2.5 0 0 1 2.5 14V6A2.5 2.5 0 0 1 5 3.5Z")
    return (path(d, fill=PAPER, stroke=INK) + line(6.5, 8, 17.5, 8, BLUE, 1.6) +
            line(6.5, 12, 14, 12, BLUE, 1.6))


def command_images():
    img = {}
    img[57600] = page(4, 2, 20, 22) + badge("plus")  # New
    img[57601] = (  # Open
        path("M2.5 19.5V4.5H9L11 6.5H19.5V10", fill=AMBER, stroke=AMBER_DARK) +
        path("M2.5 19.5L6 10.5H22.5L19 19.5Z", fill=AMBER_LIGHT, stroke=AMBER_DARK))
    img[57603] = floppy()  # Save
    img[57604] = floppy() + pencil()  # Save As
    img[32796] = (box(6, 2, 22, 14, SHADE2) + box(4, 4, 20, 16, SHADE) +  # Export GIF
                  photo(2, 6, 18, 18) + badge("export"))
    img[32798] = photo(2, 4, 20, 18) + badge("export")  # Export JPG
    img[32799] = checker_photo(2, 4, 20, 18) + badge("export")  # Export PNG
    img[57665] = (box(3, 2, 14, 22, SHADE) + fill_rect(5, 4, 7, 16, SHADE2) +  # Exit
                  circle(10, 12.5, 1, INK_DARK) + line(11, 12, 19.5, 12, BLUE, 2.2) +
                  path("M17 8.5L20.5 12L17 15.5", stroke=BLUE, width=2.2))

    img[57643] = undo_arrow()  # Undo
    img[57644] = group(undo_arrow(), "matrix(-1 0 0 1 24 0)")  # Redo
    img[57635] = (  # Cut
        line(9, 14.5, 16.5, 2.5, INK, 2) + line(15, 14.5, 7.5, 2.5, INK, 2) +
        circle(12, 9.7, 1, PAPER) + circle(7, 17.5, 3.2, PAPER, stroke=BLUE, width=2) +
        circle(17, 17.5, 3.2, PAPER, stroke=BLUE, width=2))
    img[57634] = (page(3, 2, 15, 17, fold=4, fill=SHADE) +  # Copy
                  page(9, 7, 21, 22, fold=4) + text_lines(11, 13, [8, 8, 5]))
    img[57637] = (box(4, 4, 18, 22, WOOD, stroke=AMBER_DARK, rx=1.5) +  # Paste
                  box(8, 2, 14, 6, INK, stroke=None, rx=1) +
                  page(10, 9, 21, 22, fold=3) + text_lines(12, 14, [6, 6, 4]))
    img[57632] = trash()  # Delete
    img[32837] = (  # Resize Canvas
        box(2, 2, 22, 22, "none", extra=' stroke-dasharray="2 2"') + box(2, 2, 13, 13, PAPER) +
        line(10.5, 10.5, 18, 18, BLUE, 2) + polygon([(21, 21), (21, 14), (14, 21)], BLUE))

    img[32815] = one_to_one()  # View > Actual Size

    img[32782] = photo(2, 4, 20, 18) + badge("plus")  # Add Image Object
    img[32807] = (squares([(3, 3, 15, 15), (8, 8, 20, 20)], 1) + badge("plus"))  # Duplicate
    img[32843] = trash()  # Delete Object(s)
    img[32813] = squares([(3, 3, 15, 15), (9, 9, 21, 21)], 1)  # Forward
    img[32778] = squares([(3, 3, 15, 15), (9, 9, 21, 21)], 0)  # Backward
    img[32809] = squares([(2, 2, 12, 12), (7, 7, 17, 17), (12, 12, 22, 22)], 2)  # To Front
    img[32812] = squares([(2, 2, 12, 12), (7, 7, 17, 17), (12, 12, 22, 22)], 0)  # To Back
    img[32810] = (box(1, 2, 23, 22, "none", stroke=INK,  # Combine
                      extra=' stroke-dasharray="2 2"') + merged_shapes(0, -1))
    img[32811] = film(3, 1, 21, 23) + merged_shapes(6.6, 4.6, 0.55)  # Frame as Single Object
    img[32839] = (box(2, 5, 22, 19, BLUE_LIGHT, stroke=INK, rx=5) +  # Background Shape
                  "".join(box(x, y, x + 3, y + 3, PAPER, stroke=INK_DARK)
                          for x, y in [(1, 4), (20, 4), (1, 17), (20, 17)]))
    img[32840] = box(2, 5, 22, 19, "url(#fill)", stroke=INK, rx=1.5)  # Background Fill
    img[32841] = bevel_box(2, 5, 22, 19) + box(2, 5, 22, 19, "none", stroke=INK)  # Bevel

    img[32771] = film(4, 1, 18, 21) + badge("plus")  # Add Frame
    img[32772] = film(4, 1, 18, 21, picture=True) + badge("plus")  # Add Frames from Files
    img[32773] = film(9, 1, 22, 17) + film(2, 6, 15, 23)  # Duplicate Frames
    img[32774] = film(4, 1, 18, 21) + badge("cross")  # Delete Frames
    img[32775] = arrow_v(7, 21, 2) + arrow_v(17, 3, 22)  # Reverse Order
    img[32776] = fill_rect(4, 2, 16, 2.5, INK_DARK, rx=1) + arrow_v(12, 22, 5)  # To First
    img[32791] = fill_rect(4, 19.5, 16, 2.5, INK_DARK, rx=1) + arrow_v(12, 2, 19)  # To Last
    img[32777] = arrow_v(12, 21, 3)  # Previous
    img[32779] = arrow_v(12, 3, 21)  # Next
    img[32814] = clock(12, 12, 9.5, BLUE, 2)  # Frame Delay

    img[57667] = circle(12, 12, 10, BLUE) + question_mark(12, 10.6, 7.2)  # Help Topics
    img[32806] = speech_bubble()  # Bugs or Suggestion Report
    img[57664] = (circle(12, 12, 10, BLUE) + circle(12, 7.3, 1.5, PAPER) +  # About
                  line(12, 11, 12, 17.5, PAPER, 2.6))
    img[57669] = (pointer(3.5, 2.5) + circle(17.5, 17, 6.2, PAPER) +  # Context Help
                  circle(17.5, 17, 5.5, BLUE) + question_mark(17.5, 16.1, 4.2))

    img[32780] = pointer(7, 3.5)  # Select
    img[32785] = (  # Polygon
        polygon([(4, 9), (12, 3), (20.5, 8), (17.5, 20), (6.5, 19)], AMBER_LIGHT, INK, 1.25) +
        "".join(box(x - 1.5, y - 1.5, x + 1.5, y + 1.5, PAPER, stroke=INK_DARK)
                for x, y in [(4, 9), (12, 3), (20.5, 8), (17.5, 20), (6.5, 19)]))
    img[32786] = path("M5 4H19V8.5H17.3L16.8 6.5H13.6V18.5L15.6 19V20.5H8.4V19L10.4 18.5V6.5"
                      "H7.2L6.7 8.5H5Z", fill=INK_DARK)  # Text
    img[32787] = magnifier(True)  # Zoom In
    img[32788] = magnifier(False)  # Zoom Out
    img[32789] = one_to_one()  # Actual Size
    return img


GRADIENT = ('<linearGradient id="fill" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{BLUE}"/><stop offset="1" stop-color="{PINK}"/>'
            '</linearGradient>')


def text_bar_images():
    """16 x 16 images of the text bar's style and alignment buttons, by icon index."""
    img = {}
    img[0] = path("M5 3H9A2.5 2.5 0 0 1 9 8H5ZM5 8H9.5A2.5 2.5 0 0 1 9.5 13H5Z",
                  stroke=INK_DARK, width=2, join="miter", cap="butt")  # Bold
    img[1] = (line(7, 3, 12, 3, INK_DARK, 1.5, cap="butt") +
              line(4, 13, 9, 13, INK_DARK, 1.5, cap="butt") +
              line(9.7, 3, 6.3, 13, INK_DARK, 1.5, cap="butt"))  # Italic

    def lines(align):
        body = ""
        for i, width in enumerate([14, 9, 14, 9]):
            x = {"left": 1, "centre": 1 + (14 - width) / 2, "right": 15 - width}[align]
            body += fill_rect(x, 1.5 + i * 3.5, width, 2, INK_DARK)
        return body

    img[3] = lines("left")
    img[4] = lines("centre")
    img[5] = lines("right")
    return img


def halo(d, width, stroke_black, fill_black=False):
    """A black mark with a white rim, so that it shows on any colour."""
    rim = path(d, fill=PAPER if fill_black else "none", stroke=PAPER, width=width + 2)
    mark = path(d, fill="#000000" if fill_black else "none",
                stroke=None if fill_black else "#000000", width=width, cap="butt")
    if fill_black and stroke_black:
        mark = path(d, fill="#000000", stroke="#000000", width=0.5)
    return rim + mark


def cursor_images():
    """32 x 32 cursors; their hot spots are kept with the code that loads them."""
    img = {}
    # 146, creating an object: a crosshair, hot spot (15, 15).
    cross = "M3 15.5H12.5M18.5 15.5H28M15.5 3V12.5M15.5 18.5V28"
    img[146] = (path(cross, stroke=PAPER, width=3, cap="square") +
                path(cross, stroke="#000000", width=1, cap="butt") +
                fill_rect(14, 14, 3, 3, PAPER) + fill_rect(15, 15, 1, 1, "#000000"))

    # 209, moving a point: four arrows round a point, hot spot (15, 15).
    arm = "M-1 -2V-7.5H-3.5L0 -12L3.5 -7.5H1V-2Z"
    arms = "".join(group(path(arm, fill="#000000"), f"rotate({a})") for a in (0, 90, 180, 270))
    rims = "".join(group(path(arm, fill=PAPER, stroke=PAPER, width=2.5), f"rotate({a})")
                   for a in (0, 90, 180, 270))
    img[209] = group(rims + arms + f'<rect x="-2.5" y="-2.5" width="5" height="5" fill="{PAPER}"'
                     ' stroke="#000000" stroke-width="1"/>', "translate(15.5 15.5)")

    # 213, turning an object: a circular arrow round its centre, hot spot (15, 15).
    r = 8.5
    a0, a1 = math.radians(-50), math.radians(230)
    sx, sy = 15.5 + r * math.cos(a0), 15.5 + r * math.sin(a0)
    ex, ey = 15.5 + r * math.cos(a1), 15.5 + r * math.sin(a1)
    arc = f"M{num(sx)} {num(sy)}A{num(r)} {num(r)} 0 1 1 {num(ex)} {num(ey)}"
    # The head at the start of the arc, pointing along it (counter-clockwise).
    tx, ty = math.sin(a0), -math.cos(a0)
    nx, ny = math.cos(a0), math.sin(a0)
    tip = (sx + tx * 6, sy + ty * 6)
    head = [tip, (sx + nx * 5, sy + ny * 5), (sx - nx * 5, sy - ny * 5)]
    img[213] = (path(arc, stroke=PAPER, width=4.5, cap="butt") +
                polygon(head, PAPER, PAPER, 2.5) +
                path(arc, stroke="#000000", width=2, cap="butt") + polygon(head, "#000000") +
                fill_rect(14, 14, 3, 3, PAPER) + fill_rect(15, 15, 1, 1, "#000000"))

    # 144, picking a colour: a pipette whose tip is the hot spot (3, 28).
    pipette = (path("M0 0L4.5 -2V2Z", fill="#000000", stroke=PAPER, width=1) +
               box(4, -2.5, 16, 2.5, PAPER, stroke="#000000") +
               fill_rect(5, -1, 5, 2, BLUE) +
               box(16, -4.5, 18.5, 4.5, "#000000", stroke=PAPER) +
               path("M18.5 -3.5H22A3.5 3.5 0 0 1 22 3.5H18.5Z", fill="#000000", stroke=PAPER))
    img[144] = (group(pipette, "translate(3.5 28.5) rotate(-45)") +
                fill_rect(2.5, 27.5, 2, 2, PAPER) + fill_rect(3, 28, 1, 1, "#000000"))
    return img


def program_icon():
    defs = ('<linearGradient id="face" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{INDIGO}"/><stop offset="1" stop-color="{PINK}"/>'
            '</linearGradient>')
    body = '<rect x="4" y="4" width="56" height="56" rx="13" fill="url(#face)"/>'
    body += fill_rect(20, 14, 32, 18, PAPER, rx=3).replace("/>", ' fill-opacity="0.35"/>')
    body += fill_rect(16, 20, 32, 18, PAPER, rx=3).replace("/>", ' fill-opacity="0.6"/>')
    body += fill_rect(12, 26, 32, 18, PAPER, rx=3)
    body += circle(20, 35, 4, SUN)
    body += fill_rect(27, 31, 13, 3, INDIGO, rx=1.5) + fill_rect(27, 37, 9, 3, PINK, rx=1.5)
    body += circle(45, 45, 9, PAPER) + circle(45, 45, 7.5, AMBER)
    body += polygon([(42.5, 41), (42.5, 49), (49.5, 45)], PAPER)
    return svg(64, body, defs)


def document_icon():
    defs = ('<linearGradient id="face" x1="0" y1="0" x2="1" y2="1">'
            f'<stop offset="0" stop-color="{INDIGO}"/><stop offset="1" stop-color="{PINK}"/>'
            '</linearGradient>')
    body = path("M12.5 4.5H40.5L53.5 17.5V59.5H12.5Z", fill=PAPER, stroke=INK, width=2)
    body += path("M40.5 4.5V17.5H53.5", fill=SHADE, stroke=INK, width=2)
    body += '<rect x="19" y="26" width="28" height="28" rx="7" fill="url(#face)"/>'
    body += fill_rect(23, 35, 16, 10, PAPER, rx=2)
    body += circle(27, 40, 2.3, SUN) + fill_rect(31, 38, 6, 2, INDIGO, rx=1)
    body += circle(40, 46, 5, PAPER) + circle(40, 46, 4, AMBER)
    body += polygon([(38.6, 43.8), (38.6, 48.2), (42.5, 46)], PAPER)
    return svg(64, body, defs)


def write(relative, text):
    full = os.path.join(HERE, relative)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    return relative


def main():
    files = []
    for cid, body in sorted(command_images().items()):
        defs = GRADIENT if "url(#fill)" in body else ""
        files.append(write(f"commands/{cid}.svg", svg(24, body, defs)))
    for index, body in sorted(text_bar_images().items()):
        files.append(write(f"textbar/{index}.svg", svg(16, body)))
    for cid, body in sorted(cursor_images().items()):
        files.append(write(f"cursors/{cid}.svg", svg(32, body)))
    # The knob at the end of the rotation arm, drawn 8 x 8.
    files.append(write("icons/212.svg", svg(8, circle(4, 4, 3.4, "#0040bf", PAPER, 1.1))))
    # The clock before a frame's delay.
    files.append(write("bitmaps/130.svg", svg(16, clock(8, 8, 6.8, BLUE, 1.4))))
    files.append(write("app/vantora.svg", program_icon()))
    # The document icon belongs to the desktop's file type only.
    write("app/vantora-project.svg", document_icon())

    entries = "\n".join(f"        <file>{f}</file>" for f in files)
    write("images.qrc", f'<!DOCTYPE RCC>\n<RCC version="1.0">\n    <qresource prefix="/">\n'
                        f"{entries}\n    </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
