"""Checks that a screenshot of the window shows the title bar the program
draws: its top row runs evenly from the left colour of one of the frame's two
looks (active and inactive) to its right colour, and between the icon and the
buttons there is nothing but that gradient and a caption in the look's text
colour.

Usage: titlebar.py WINDOW.png BORDER TITLE_HEIGHT CAPTION_LEFT CAPTION_RIGHT
The picture holds the window alone; the title bar lies inside the border,
TITLE_HEIGHT high including the line below it; the caption lies between
CAPTION_LEFT and CAPTION_RIGHT.
"""
import subprocess
import sys

# Left end, right end and text colour of each look.
LOOKS = {
    "active": ((10, 36, 106), (166, 202, 240), (255, 255, 255)),
    "inactive": ((128, 128, 128), (192, 192, 192), (212, 208, 200)),
}


def near(a, b, tolerance):
    return all(abs(x - y) <= tolerance for x, y in zip(a, b))


def distance(a, b):
    return sum(abs(x - y) for x, y in zip(a, b))


def main(picture, border, title_height, caption_left, caption_right):
    size = subprocess.run(["convert", picture, "-format", "%w %h", "info:"], check=True, capture_output=True,
                          text=True).stdout.split()
    width, height = map(int, size)
    data = subprocess.run(["convert", picture, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout

    def pixel(x, y):
        i = (y * width + x) * 3
        return tuple(data[i:i + 3])

    left, right = border, width - border - 1
    name, (start, end, text) = min(LOOKS.items(), key=lambda look: distance(look[1][0], pixel(left, border)))

    def gradient(x):
        t = (x - left) / (right - left)
        return tuple(round(a + (b - a) * t) for a, b in zip(start, end))

    for x in range(left, right + 1):
        if not near(pixel(x, border), gradient(x), 3):
            sys.exit(f"FAIL: the title bar's top row is {pixel(x, border)} at x {x}, "
                     f"not {gradient(x)} of the {name} look")
    # Between the icon and the buttons, every pixel is the gradient, the
    # text colour, or a blend of the two at the edges of the letters.
    written = 0
    for x in range(caption_left, caption_right):
        behind = gradient(x)
        channel = max(range(3), key=lambda c: abs(text[c] - behind[c]))
        for y in range(border, border + title_height - 1):
            colour = pixel(x, y)
            share = (colour[channel] - behind[channel]) / (text[channel] - behind[channel])
            blend = tuple(b + share * (t - b) for b, t in zip(behind, text))
            if not -0.05 <= share <= 1.05 or not near(colour, blend, 8):
                sys.exit(f"FAIL: the caption shows {colour} at {x},{y}, neither the {name} look's gradient "
                         f"{behind} nor its text colour {text}")
            written += share > 0.9
    # "Tunepack" in bold letters a dozen pixels high, not a bar of colour.
    if not 30 <= written <= 400:
        sys.exit(f"FAIL: the caption shows {written} pixels of the {name} look's text colour {text}, "
                 "not one word's")
    print(f"{name} title bar: its gradient, and {written} pixels of caption")


if __name__ == "__main__":
    main(sys.argv[1], *map(int, sys.argv[2:]))
