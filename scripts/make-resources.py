#!/usr/bin/python3
"""Draws the program's own resources and writes them into resources/:

FINGER.cur      a hand whose index finger points straight up, hot spot at the finger tip
FINGERDOWN.cur  the same hand with the finger tip bent forward, as when pressing
MAINICON.ico    the window's icon: a compact disc, 16 colours

Both cursors are 32 by 32 at 1 bit per pixel (black outline, white fill, the rest
transparent through the mask) with their hot spot at x = 12, y = 6. Standard library only;
the output is the same on every run.
"""
import math
import os
import struct
import sys

SIZE = 32
HOT_SPOT = (12, 6)

BLACK, WHITE, CLEAR = "B", "W", "."


def rect(x0, y0, x1, y1, rounded=()):
    """The pixels of a rectangle, both ends included, less the named corners."""
    cells = {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}
    corners = {"tl": (x0, y0), "tr": (x1, y0), "bl": (x0, y1), "br": (x1, y1)}
    return cells - {corners[c] for c in rounded}


def draw_hand(finger_top, bent):
    """The hand as rows of B, W and '.'; the index finger's tip at finger_top."""
    index = rect(10, finger_top, 14, 20, rounded=("tl", "tr"))
    middle = rect(14, 13, 18, 20, rounded=("tl", "tr"))
    ring = rect(18, 14, 22, 20, rounded=("tl", "tr"))
    little = rect(22, 16, 25, 21, rounded=("tl", "tr"))
    palm = rect(8, 19, 25, 27, rounded=("bl",))
    thumb = rect(4, 17, 9, 21, rounded=("tl", "bl")) | rect(6, 21, 9, 24)
    cuff = rect(10, 27, 23, 31)
    shape = set().union(index, middle, ring, little, palm, thumb, cuff)

    def outline(cell):
        x, y = cell
        return any(n not in shape for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))

    # Where two fingers meet above the palm, and where the cuff begins.
    lines = {(14, y) for y in range(13, 20)} | {(18, y) for y in range(14, 20)}
    lines |= {(22, y) for y in range(16, 21)}
    lines |= {(x, 27) for x in range(10, 24)}
    # The thumb's edge against the palm.
    lines |= {(9, y) for y in range(19, 22)}
    if bent:
        # The bent tip shows its nail: a line across the finger below the tip.
        lines |= {(x, finger_top + 3) for x in range(11, 14)}

    rows = []
    for y in range(SIZE):
        row = ""
        for x in range(SIZE):
            cell = (x, y)
            if cell not in shape:
                row += CLEAR
            elif outline(cell) or cell in lines:
                row += BLACK
            else:
                row += WHITE
        rows.append(row)
    return rows


def bits(rows, wanted):
    """Bottom-up rows of 1-bit pixels, 1 where the character is in wanted; 4 bytes a row."""
    out = bytearray()
    for row in reversed(rows):
        value = 0
        for ch in row:
            value = value << 1 | (ch in wanted)
        out += value.to_bytes(SIZE // 8, "big")
    return bytes(out)


def bitmap_header(bit_count, colors, image_size):
    # The height counts the colour rows and the mask rows.
    return struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bit_count, 0, image_size, 0, 0,
                       colors, 0)


def cursor_file(rows):
    # Palette index 1 (white) where the hand is white; the AND mask is 1 where it is clear.
    xor = bits(rows, WHITE)
    mask = bits(rows, CLEAR)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    image = bitmap_header(1, 2, len(xor) + len(mask)) + palette + xor + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 2, 0, HOT_SPOT[0], HOT_SPOT[1], len(image),
                        6 + 16)
    return header + entry + image


# The 16 colours of the standard VGA palette, as (red, green, blue).
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
SILVER, GRAY, WHITE_INDEX, TEAL, AQUA, YELLOW, FUCHSIA, BLUE = 7, 8, 15, 6, 14, 11, 13, 12


def disc_pixel(x, y):
    """The palette index of the disc at a pixel, or None where the icon is clear."""
    dx, dy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
    r = math.hypot(dx, dy)
    if r > 15.5 or r < 3:
        return None
    if r > 14.5 or r < 4:
        return GRAY  # the rim and the edge of the hole
    if r < 7:
        return WHITE_INDEX if r < 6 else SILVER  # the clamping ring
    # Light caught in the tracks: bands of colour across a silver face.
    angle = math.degrees(math.atan2(dy, dx)) % 360
    for start, colour in ((200, AQUA), (225, YELLOW), (250, FUCHSIA), (20, TEAL), (45, BLUE)):
        if start <= angle < start + 25 and 8 < r < 14:
            return colour
    return SILVER


def icon_file():
    xor = bytearray()
    mask_rows = []
    for y in reversed(range(SIZE)):
        row = [disc_pixel(x, y) for x in range(SIZE)]
        for x in range(0, SIZE, 2):
            hi, lo = (row[x] or 0), (row[x + 1] or 0)
            xor.append(hi << 4 | lo)
        mask_rows.append("".join(CLEAR if p is None else WHITE for p in row))
    mask = bits(list(reversed(mask_rows)), CLEAR)
    palette = b"".join(bytes([b, g, r, 0]) for (r, g, b) in VGA)
    image = bitmap_header(4, 16, len(xor) + len(mask)) + palette + bytes(xor) + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return header + entry + image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    files = {
        "FINGER.cur": cursor_file(draw_hand(HOT_SPOT[1], bent=False)),
        "FINGERDOWN.cur": cursor_file(draw_hand(HOT_SPOT[1] + 3, bent=True)),
        "MAINICON.ico": icon_file(),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
