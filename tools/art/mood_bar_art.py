#!/usr/bin/env python3
"""Writes the mood meter's bar pictures (assets/art/time/): one long bar in seven segments, one per
mood range, each as long as its range is wide (0-10, 10-20, 20-40, ... 90-100), so the bar's length
is the mood. The track (mood-bar-back.svg) shows the seven empty segments; mood-bar-RANGE.svg is the
segment of one range in its colour, which the meter fills by how far the level lies within it;
mood-bar-below-N.svg holds the full segments of the ranges below range N, shown beside it.
Each picture is drawn at the size the meter shows it (reference pixels), so nothing is stretched.
Run from the repository root."""
import os

OUT = 'assets/art/time'
LENGTH, HEIGHT = 184, 30
LIMITS = [0, 10, 20, 40, 60, 80, 90, 100]
NAMES = ['very-sad', 'sad', 'sort-of-sad', 'neutral', 'sort-of-happy', 'happy', 'very-happy']
COLOURS = ['#6F86B3', '#8FA3C8', '#B9B7CF', '#F2D27A', '#F6B55E', '#F29A4A', '#F07C4E']
LINE = '#6B4226'
GAP = 1.5  # each side of a segment


def x(level):
    return LENGTH * level / 100


def segment(i, origin, fill, empty=False):
    """Segment i as a rounded rectangle, placed relative to `origin` (the picture's left edge)."""
    left = x(LIMITS[i]) - origin + GAP
    width = x(LIMITS[i + 1]) - x(LIMITS[i]) - 2 * GAP
    if empty:
        return (f'<rect x="{left + 1:.2f}" y="2" width="{width - 2:.2f}" height="{HEIGHT - 4}" rx="6" '
                f'fill="{LINE}" fill-opacity="0.3" stroke="{LINE}" stroke-width="2"/>')
    shine = (f'<rect x="{left + 3:.2f}" y="5" width="{max(width - 6, 1):.2f}" height="6" rx="3" '
             f'fill="#FFFFFF" fill-opacity="0.4"/>')
    return f'<rect x="{left:.2f}" y="1" width="{width:.2f}" height="{HEIGHT - 2}" rx="6" fill="{fill}"/>' + shine


def svg(width, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {width:.2f} {HEIGHT}" '
            f'width="{width:.2f}" height="{HEIGHT}">\n{body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name), 'w') as f:
        f.write(text)


def main():
    write('mood-bar-back.svg', svg(LENGTH, '\n'.join(segment(i, 0, None, empty=True) for i in range(7))))
    for i, name in enumerate(NAMES):
        write(f'mood-bar-{name}.svg', svg(x(LIMITS[i + 1]) - x(LIMITS[i]), segment(i, x(LIMITS[i]), COLOURS[i])))
    for n in range(1, 7):
        write(f'mood-bar-below-{n}.svg', svg(x(LIMITS[n]), '\n'.join(segment(i, 0, COLOURS[i]) for i in range(n))))
    # Where each range's segment sits on the bar, for the meter's template.
    for i, name in enumerate(NAMES):
        print(f'{name}: offset {x(LIMITS[i]):.1f}, width {x(LIMITS[i + 1]) - x(LIMITS[i]):.1f}')


if __name__ == '__main__':
    main()
