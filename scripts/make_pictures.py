#!/usr/bin/env python3
"""Draws Klarbo's pictures as 24-bit BMP files and writes the resource script that names them.

    make_pictures.py OUTPUT_DIR

Every picture keeps its pixel (0, 0) for the transparent key colour and uses that colour nowhere else
but where it is meant to be transparent. The faces and drive pictures are keyed with magenta; the two
backgrounds are never drawn transparent, so their corner pixel is a shade that the rest avoids.
Standard library only.
"""

import os
import struct
import sys

KEY = (255, 0, 255)


class Picture:
    def __init__(self, width, height, fill=KEY):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def set(self, x, y, color):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = color

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.height, y1)):
            row = self.pixels[y]
            for x in range(max(0, x0), min(self.width, x1)):
                row[x] = color

    def write_bmp(self, path):
        stride = (self.width * 3 + 3) & ~3
        image = bytearray()
        for y in range(self.height - 1, -1, -1):
            row = bytearray()
            for (r, g, b) in self.pixels[y]:
                row += bytes((b, g, r))
            row += b"\0" * (stride - len(row))
            image += row
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(image), 2835, 2835, 0, 0)
        with open(path, "wb") as f:
            f.write(header + info + image)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def inside_rounded(x, y, x0, y0, x1, y1, radius):
    """(x, y) lies inside the rectangle [x0, x1) x [y0, y1) with rounded corners."""
    if x < x0 or y < y0 or x >= x1 or y >= y1:
        return False
    cx = min(max(x + 0.5, x0 + radius), x1 - radius)
    cy = min(max(y + 0.5, y0 + radius), y1 - radius)
    return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius


def rounded_panel(pic, x0, y0, x1, y1, radius, top, bottom, border, inner=None):
    """A rounded panel with a vertical gradient, a one-pixel border and an optional inner highlight."""
    for y in range(y0, y1):
        fill = mix(top, bottom, (y - y0) / max(1, y1 - y0 - 1))
        for x in range(x0, x1):
            if not inside_rounded(x, y, x0, y0, x1, y1, radius):
                continue
            edge = not inside_rounded(x, y, x0 + 1, y0 + 1, x1 - 1, y1 - 1, max(1, radius - 1))
            if edge:
                pic.set(x, y, border)
            elif inner and not inside_rounded(x, y, x0 + 2, y0 + 2, x1 - 2, y1 - 2, max(1, radius - 2)) and y < (y0 + y1) // 2:
                pic.set(x, y, inner)
            else:
                pic.set(x, y, fill)


def disc(pic, cx, cy, radius, color):
    for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
        for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                pic.set(x, y, color)


# The palette: calm blue-grey with one blue accent.
INK = (34, 48, 72)
FRAME = (96, 112, 138)
ACCENT = (44, 104, 196)
ACCENT_DARK = (28, 72, 150)
LIGHT = (250, 251, 253)
PANEL = (232, 237, 244)


def button_faces(width, height):
    """Idle, hot and pressed faces of a push button."""
    idle = Picture(width, height)
    rounded_panel(idle, 0, 0, width, height, 5, LIGHT, (212, 219, 231), FRAME, inner=(255, 255, 255))
    hot = Picture(width, height)
    rounded_panel(hot, 0, 0, width, height, 5, (238, 245, 255), (186, 208, 242), ACCENT, inner=(255, 255, 255))
    pressed = Picture(width, height)
    rounded_panel(pressed, 0, 0, width, height, 5, (176, 194, 224), (214, 225, 242), ACCENT_DARK)
    return idle, hot, pressed


def check_faces():
    """A sliding switch of 37 x 19: unchecked idle, unchecked hot, checked idle, checked hot."""
    faces = []
    for checked in (False, True):
        for hot in (False, True):
            pic = Picture(37, 19)
            if checked:
                track_top, track_bottom = ((96, 150, 226), (58, 116, 206)) if hot else ((72, 128, 210), (40, 96, 186))
                border = ACCENT_DARK
            else:
                track_top, track_bottom = ((214, 222, 236), (236, 241, 248)) if hot else ((196, 204, 218), (226, 231, 239))
                border = ACCENT if hot else FRAME
            rounded_panel(pic, 0, 0, 37, 19, 9.5, track_top, track_bottom, border)
            knob_x = 27.5 if checked else 9.5
            disc(pic, knob_x, 9.5, 7.5, border)
            disc(pic, knob_x, 9.5, 6.5, (255, 255, 255) if hot else LIGHT)
            disc(pic, knob_x, 10.5, 4.0, (236, 240, 246) if not hot else (244, 247, 252))
            faces.append(pic)
    return faces


def drive_removable():
    pic = Picture(32, 32)
    body = (70, 84, 110)
    rounded_panel(pic, 4, 3, 28, 29, 2, (88, 104, 132), (58, 70, 94), INK)
    pic.rect(9, 4, 23, 12, (198, 206, 218))      # shutter
    pic.rect(18, 5, 21, 11, body)                # shutter window
    pic.rect(8, 16, 24, 28, (244, 246, 250))     # label
    for y in (19, 22, 25):
        pic.rect(10, y, 22, y + 1, (170, 180, 198))
    pic.set(5, 27, INK)
    return pic


def drive_fixed():
    pic = Picture(32, 32)
    rounded_panel(pic, 2, 8, 30, 25, 3, (214, 221, 232), (150, 162, 182), FRAME)
    pic.rect(4, 19, 28, 20, (128, 140, 160))     # seam
    pic.rect(6, 21, 12, 23, (104, 116, 138))     # vents
    disc(pic, 25, 22, 1.6, (70, 200, 96))        # activity light
    pic.rect(6, 12, 20, 13, (255, 255, 255))
    return pic


def drive_cdrom():
    pic = Picture(32, 32)
    disc(pic, 16, 16, 14, (120, 132, 152))
    for r in range(13, 4, -1):
        shade = mix((226, 232, 242), (186, 200, 226), (13 - r) / 8)
        disc(pic, 16, 16, r, shade)
    disc(pic, 11, 11, 3, (246, 248, 252))        # sheen
    disc(pic, 16, 16, 4.5, (150, 160, 178))
    disc(pic, 16, 16, 2.5, (250, 250, 252))
    return pic


def drive_remote():
    pic = Picture(32, 32)
    rounded_panel(pic, 2, 3, 30, 18, 3, (214, 221, 232), (150, 162, 182), FRAME)
    disc(pic, 25, 14, 1.6, (70, 200, 96))
    pic.rect(15, 18, 17, 24, INK)                # cable
    pic.rect(3, 24, 29, 26, INK)                 # network line
    pic.rect(12, 22, 20, 28, ACCENT)             # connector
    pic.rect(13, 23, 19, 27, (120, 166, 232))
    return pic


def mark_box(fill, border, checked):
    """A 16 x 16 mark of the result lists: a coloured square, with a black check mark when marked."""
    pic = Picture(16, 16)
    pic.rect(2, 2, 14, 14, border)
    pic.rect(3, 3, 13, 13, fill)
    pic.rect(3, 3, 13, 4, mix(fill, (255, 255, 255), 0.5))
    if checked:
        tick = [(4, 7), (5, 8), (6, 9), (7, 8), (8, 7), (9, 6), (10, 5), (11, 4)]
        for x, y in tick:
            pic.rect(x, y, x + 1, y + 3, (0, 0, 0))
    return pic


# The result windows' category pictures: a registry block or a document, each with an emblem of its own.
EMBLEMS = ("bars", "ring", "grid", "chain", "box", "arrow", "letter", "note", "help", "window", "star", "dots")


def emblem(pic, kind, cx, cy, color):
    """A small sign of about 12 x 12 pixels centred on (cx, cy)."""
    x0, y0 = cx - 6, cy - 6
    if kind == "bars":
        for i, h in enumerate((5, 9, 12)):
            pic.rect(x0 + i * 4, y0 + 12 - h, x0 + i * 4 + 3, y0 + 12, color)
    elif kind == "ring":
        disc(pic, cx, cy, 6, color)
        disc(pic, cx, cy, 3, LIGHT)
    elif kind == "grid":
        for i in range(3):
            for j in range(3):
                pic.rect(x0 + i * 4, y0 + j * 4, x0 + i * 4 + 3, y0 + j * 4 + 3, color)
    elif kind == "chain":
        disc(pic, cx - 3, cy, 4, color)
        disc(pic, cx - 3, cy, 2, LIGHT)
        disc(pic, cx + 3, cy, 4, color)
        disc(pic, cx + 3, cy, 2, LIGHT)
    elif kind == "box":
        pic.rect(x0, y0 + 2, x0 + 12, y0 + 12, color)
        pic.rect(x0 + 2, y0 + 4, x0 + 10, y0 + 10, LIGHT)
        pic.rect(x0 + 3, y0, x0 + 9, y0 + 3, color)
    elif kind == "arrow":
        pic.rect(x0, cy - 2, x0 + 7, cy + 2, color)
        for i in range(6):
            pic.rect(x0 + 6 + i, cy - 6 + i, x0 + 7 + i, cy + 6 - i, color)
    elif kind == "letter":
        pic.rect(x0 + 1, y0, x0 + 4, y0 + 12, color)
        pic.rect(x0 + 1, y0, x0 + 11, y0 + 3, color)
        pic.rect(x0 + 5, y0 + 9, x0 + 9, y0 + 12, color)
    elif kind == "note":
        disc(pic, cx - 2, cy + 3, 3, color)
        pic.rect(cx, y0, cx + 2, cy + 3, color)
        pic.rect(cx, y0, cx + 6, y0 + 2, color)
    elif kind == "help":
        disc(pic, cx, cy - 2, 5, color)
        disc(pic, cx, cy - 2, 2.5, LIGHT)
        pic.rect(cx - 6, cy - 2, cx, cy + 3, LIGHT)
        pic.rect(cx - 1, cy + 1, cx + 2, cy + 4, color)
        pic.rect(cx - 1, cy + 5, cx + 2, cy + 7, color)
    elif kind == "window":
        pic.rect(x0, y0 + 1, x0 + 12, y0 + 11, color)
        pic.rect(x0 + 1, y0 + 4, x0 + 11, y0 + 10, LIGHT)
    elif kind == "star":
        for i in range(-5, 6):
            pic.set(cx + i, cy, color)
            pic.set(cx, cy + i, color)
            pic.set(cx + i, cy + i, color)
            pic.set(cx + i, cy - i, color)
        disc(pic, cx, cy, 2.5, color)
    else:
        for i in range(3):
            disc(pic, x0 + 2 + i * 4, cy, 1.8, color)


REG_COLORS = ((44, 104, 196), (120, 70, 170), (170, 90, 40), (40, 140, 120), (190, 60, 60), (60, 150, 60),
              (90, 90, 160), (200, 130, 30), (30, 120, 170), (110, 110, 110), (160, 60, 130), (80, 80, 80))


def registry_category(index):
    """A registry block: three stacked slabs, the emblem of the category on the front one."""
    pic = Picture(32, 32)
    color = REG_COLORS[index]
    for i in range(3):
        y0 = 4 + i * 3
        rounded_panel(pic, 3 + i * 2, y0, 29 - (2 - i) * 2, y0 + 22 - i * 3, 3, mix(color, LIGHT, 0.55),
                      mix(color, LIGHT, 0.25), mix(color, INK, 0.4))
    rounded_panel(pic, 7, 11, 27, 29, 3, LIGHT, PANEL, mix(color, INK, 0.4))
    emblem(pic, EMBLEMS[index], 17, 20, color)
    return pic


FILE_EMBLEMS = ("arrow", "window", "help", "dots", "box", "note", "ring", "letter", "grid", "star")
FILE_COLORS = ((44, 104, 196), (90, 90, 160), (30, 120, 170), (190, 60, 60), (200, 130, 30), (120, 70, 170),
               (170, 90, 40), (110, 110, 110), (40, 140, 120), (60, 150, 60))


def file_category(index):
    """A document with a folded corner (a folder for the temporary folders), with the category's emblem."""
    pic = Picture(32, 32)
    color = FILE_COLORS[index]
    if index == 8:
        rounded_panel(pic, 2, 6, 14, 12, 2, (236, 200, 110), (220, 180, 90), (150, 110, 40))
        rounded_panel(pic, 2, 9, 30, 28, 2, (246, 214, 128), (226, 186, 96), (150, 110, 40))
        emblem(pic, FILE_EMBLEMS[index], 16, 19, mix(color, INK, 0.3))
        return pic
    for y in range(3, 30):
        for x in range(6, 26):
            corner = x - 19 > y - 3
            if corner:
                continue
            edge = x in (6, 25) or y in (3, 29) or x - 19 == y - 3
            pic.set(x, y, FRAME if edge else LIGHT)
    for i in range(7):
        pic.rect(19, 3 + i, 20 + i, 4 + i, PANEL)
    pic.rect(19, 3, 20, 10, FRAME)
    pic.rect(19, 9, 26, 10, FRAME)
    emblem(pic, FILE_EMBLEMS[index], 16, 19, color)
    return pic


def wait_picture():
    """The splash page's waiting picture: an hourglass of 64 x 64 on the key colour."""
    pic = Picture(64, 64)
    glass = (214, 228, 248)
    sand = (222, 172, 64)
    for y in range(8, 56):
        # The bulbs narrow towards the waist in the middle.
        half = 4 + int(18 * abs(y - 31.5) / 24)
        for x in range(32 - half, 32 + half):
            edge = x in (32 - half, 32 + half - 1)
            pic.set(x, y, FRAME if edge else glass)
        # Sand at the waist of the upper bulb, a heap in the lower one, a thin stream between.
        fill = half - 2 if 20 <= y < 30 else min(half - 2, (y - 42) * 2) if y >= 43 else 0
        for x in range(32 - fill, 32 + fill):
            pic.set(x, y, sand)
    pic.rect(31, 30, 33, 44, sand)
    for y0 in (4, 55):
        pic.rect(10, y0, 54, y0 + 5, ACCENT_DARK)
        pic.rect(11, y0 + 1, 53, y0 + 2, ACCENT)
    return pic


def window_background():
    width, height = 620, 420
    pic = Picture(width, height)
    top, bottom = (52, 70, 98), (30, 42, 62)
    for y in range(height):
        color = mix(top, bottom, y / (height - 1))
        pic.rect(0, y, width, y + 1, color)
    # A fine frame and the band behind the bottom row of buttons.
    frame = (92, 112, 146)
    pic.rect(0, 0, width, 1, frame)
    pic.rect(0, height - 1, width, height, frame)
    pic.rect(0, 0, 1, height, frame)
    pic.rect(width - 1, 0, width, height, frame)
    pic.rect(12, 370, 608, 371, (70, 90, 124))
    # The corner pixel is the key: a shade of the frame that nothing else uses.
    pic.set(0, 0, (92, 112, 147))
    return pic


def page_background():
    width, height = 596, 360
    pic = Picture(width, height)
    top, bottom = (246, 248, 252), (226, 232, 242)
    for y in range(height):
        pic.rect(0, y, width, y + 1, mix(top, bottom, y / (height - 1)))
    border = (150, 164, 188)
    pic.rect(0, 0, width, 1, border)
    pic.rect(0, height - 1, width, height, border)
    pic.rect(0, 0, 1, height, border)
    pic.rect(width - 1, 0, width, height, border)
    # Accent line under the page heading.
    for x in range(16, width - 16):
        pic.set(x, 40, mix(ACCENT, top, (x - 16) / (width - 32)))
    pic.set(0, 0, (150, 164, 189))
    return pic


REG_CATEGORY_NAMES = ("REG_FILE_TYPES", "REG_COM", "REG_ACTIVEX", "REG_SHARED_DLLS", "REG_UNINSTALL",
                      "REG_AUTOSTART", "REG_FONTS", "REG_SOUNDS", "REG_HELP", "REG_APP_PATHS", "REG_ICONS",
                      "REG_OTHERS")
FILE_CATEGORY_NAMES = ("FILE_SHORTCUTS", "FILE_DOS_SHORTCUTS", "FILE_GID", "FILE_CHK", "FILE_TEMP_INSTALL",
                       "FILE_TILDE", "FILE_TEMP", "FILE_BAK", "FILE_TEMP_FOLDERS", "FILE_CACHE")


def pictures():
    wide = button_faces(89, 33)
    narrow = button_faces(43, 41)
    checks = check_faces()
    return [
        ("FACE_WIDE_IDLE", wide[0]),
        ("FACE_WIDE_HOT", wide[1]),
        ("FACE_WIDE_PRESSED", wide[2]),
        ("FACE_NARROW_IDLE", narrow[0]),
        ("FACE_NARROW_HOT", narrow[1]),
        ("FACE_NARROW_PRESSED", narrow[2]),
        ("CHECK_IDLE", checks[0]),
        ("CHECK_HOT", checks[1]),
        ("CHECK_CHECKED_IDLE", checks[2]),
        ("CHECK_CHECKED_HOT", checks[3]),
        ("DRIVE_REMOVABLE", drive_removable()),
        ("DRIVE_FIXED", drive_fixed()),
        ("DRIVE_CDROM", drive_cdrom()),
        ("DRIVE_REMOTE", drive_remote()),
        ("MARK_YELLOW", mark_box((250, 214, 40), (150, 118, 0), False)),
        ("MARK_YELLOW_CHECKED", mark_box((250, 214, 40), (150, 118, 0), True)),
        ("MARK_RED", mark_box((222, 44, 36), (128, 16, 12), False)),
        ("MARK_RED_CHECKED", mark_box((222, 44, 36), (128, 16, 12), True)),
        ("MARK_GREEN", mark_box((96, 196, 92), (34, 112, 40), False)),
        ("MARK_GREEN_CHECKED", mark_box((96, 196, 92), (34, 112, 40), True)),
        *[(name, registry_category(i)) for i, name in enumerate(REG_CATEGORY_NAMES)],
        *[(name, file_category(i)) for i, name in enumerate(FILE_CATEGORY_NAMES)],
        ("WAIT", wait_picture()),
        ("PAGE_BACKGROUND", page_background()),
        ("WINDOW_BACKGROUND", window_background()),
    ]


def check_key(name, pic):
    """The key colour is pixel (0, 0); the backgrounds must not use it anywhere else."""
    key = pic.get(0, 0)
    if name.endswith("_BACKGROUND"):
        uses = sum(row.count(key) for row in pic.pixels)
        if uses != 1:
            raise SystemExit(f"{name}: key colour used {uses} times")
    elif key != KEY:
        raise SystemExit(f"{name}: pixel (0, 0) is not the key colour")


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: make_pictures.py OUTPUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = ["// Generated by scripts/make_pictures.py: Klarbo's pictures.", ""]
    for name, pic in pictures():
        check_key(name, pic)
        path = os.path.join(out, name.lower() + ".bmp")
        pic.write_bmp(path)
        lines.append(f'{name} BITMAP "{path.replace(os.sep, "/")}"')
    rc = os.path.join(out, "pictures.rc")
    with open(rc, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
