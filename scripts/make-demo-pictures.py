"""Draws the demo disc's pictures: a banner, a logo and the buttons at rest, under the mouse
and pressed. Run with /usr/bin/python3 (Debian's python3-pil, fonts-dejavu-core); the
results are committed, so the demo needs neither."""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
BUTTON_SIZE = (250, 36)
BUTTONS = {  # file stem: label
    "readme": "Read me",
    "browse": "Browse the disc",
    "about": "About this disc",
    "install": "Add to the menu",
    "setup": "Run the setup",
    "exit": "Exit",
}


def gradient(size, top, bottom):
    width, height = size
    picture = Image.new("RGB", size)
    draw = ImageDraw.Draw(picture)
    for y in range(height):
        t = y / max(height - 1, 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
        draw.line([(0, y), (width, y)], fill=colour)
    return picture


def banner(path):
    picture = gradient((500, 72), (16, 40, 110), (40, 110, 190))
    draw = ImageDraw.Draw(picture)
    for i in range(14):  # a fan of light rays behind the title
        x = 430 + 70 * math.cos(i / 13 * math.pi)
        draw.line([(430, 90), (x, 0)], fill=(70, 140, 210), width=3)
    draw.text((18, 12), "discmenu", font=ImageFont.truetype(BOLD, 34), fill=(255, 255, 255))
    draw.text((22, 50), "a start-up menu for discs and sticks",
              font=ImageFont.truetype(FONT, 13), fill=(210, 228, 255))
    picture.save(path)


def logo(path):
    size = (160, 216)
    picture = gradient(size, (224, 230, 240), (176, 188, 208))
    draw = ImageDraw.Draw(picture)
    cx, cy, r = 80, 100, 66
    for k in range(r, 0, -1):  # a disc with a rainbow sheen
        hue = k / r
        colour = (round(190 + 60 * math.sin(6.28 * hue)), round(190 + 60 * math.sin(6.28 * hue + 2)),
                  round(190 + 60 * math.sin(6.28 * hue + 4)))
        draw.ellipse([cx - k, cy - k, cx + k, cy + k], fill=colour)
    draw.ellipse([cx - r, cy - r, cx + r, cy + r], outline=(90, 90, 110), width=2)
    draw.ellipse([cx - 20, cy - 20, cx + 20, cy + 20], fill=(200, 205, 215), outline=(90, 90, 110))
    draw.ellipse([cx - 8, cy - 8, cx + 8, cy + 8], fill=(224, 230, 240), outline=(90, 90, 110))
    draw.text((80, 190), "Demo disc", font=ImageFont.truetype(BOLD, 14), fill=(30, 40, 80),
              anchor="mm")
    picture.save(path)


def button(path, label, state):
    faces = {"normal": ((236, 236, 236), (196, 196, 196)),
             "over": ((255, 246, 200), (240, 200, 90)),
             "click": ((200, 160, 60), (240, 200, 90))}
    picture = gradient(BUTTON_SIZE, *faces[state])
    draw = ImageDraw.Draw(picture)
    w, h = BUTTON_SIZE
    light, dark = ((255, 255, 255), (96, 96, 96)) if state != "click" else ((96, 96, 96), (255, 255, 255))
    draw.line([(0, 0), (w - 1, 0)], fill=light)
    draw.line([(0, 0), (0, h - 1)], fill=light)
    draw.line([(0, h - 1), (w - 1, h - 1)], fill=dark)
    draw.line([(w - 1, 0), (w - 1, h - 1)], fill=dark)
    shift = 1 if state == "click" else 0
    draw.ellipse([12 + shift, 12 + shift, 24 + shift, 24 + shift],
                 fill=(40, 110, 190) if state == "normal" else (200, 60, 30))
    draw.text((36 + shift, h // 2 + shift), label, font=ImageFont.truetype(FONT, 15),
              fill=(20, 20, 40), anchor="lm")
    picture.save(path)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    banner(os.path.join(folder, "banner.bmp"))
    logo(os.path.join(folder, "logo.bmp"))
    for stem, label in BUTTONS.items():
        for state, suffix in (("normal", ""), ("over", "-over"), ("click", "-click")):
            button(os.path.join(folder, f"{stem}{suffix}.bmp"), label, state)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else
         os.path.join(os.path.dirname(__file__), "..", "examples", "demo", "images"))
