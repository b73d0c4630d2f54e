#!/usr/bin/env python3
"""Writes the dog's pictures (assets/art/dog/*.svg) from the shapes below.

The dog is drawn once per pose; left-facing pictures mirror the right-facing ones. Every picture
shares one 260x200 canvas (2.6 x 2.0 world units) whose point (130, 144) is the dog's position,
so the poses line up when the animation switches between them. Run from the repository root.
"""
import os

W, H = 260, 200
LINE = '#6B4226'
COAT = '#D9A05B'
COAT_DARK = '#B87A3E'
CREAM = '#F6E2BE'
NOSE = '#3A2A25'
COLLAR = '#C8553D'
TAG = '#F2C14E'
OUT = 'assets/art/dog'


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
            f'{body}</svg>\n')


def stroke(w=3):
    return f'stroke="{LINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def shadow(cx=130, rx=92):
    return f'<ellipse cx="{cx}" cy="193" rx="{rx}" ry="7" fill="#000" fill-opacity="0.16"/>\n'


def leg(x, top, length, dx=0, fill=COAT):
    # A short rounded leg whose paw swings dx pixels forward.
    return (f'<path d="M{x - 8} {top} L{x - 8 + dx * 0.5} {top + length - 6} '
            f'Q{x + dx} {top + length + 4} {x + 10 + dx} {top + length - 2} L{x + 8} {top} Z" '
            f'fill="{fill}" {stroke()}/>\n')


def side(phase=0, tail_up=True, mouth_open=False):
    """Facing right. phase: 0 standing, 1 and 2 the two walk frames."""
    swing = {0: 0, 1: 9, 2: -9}[phase]
    bob = {0: 0, 1: -2, 2: -1}[phase]
    p = shadow()
    # far legs first, a shade darker
    p += leg(62, 150 + bob, 42, -swing, COAT_DARK)
    p += leg(168, 150 + bob, 42, swing, COAT_DARK)
    # tail
    if tail_up:
        p += (f'<path d="M44 {128 + bob} Q16 {104 + bob} 28 {78 + bob} Q40 {98 + bob} 56 {118 + bob}" '
              f'fill="{COAT}" {stroke()}/>\n')
    else:
        p += f'<path d="M44 {130 + bob} Q14 {140 + bob} 18 {160 + bob} Q36 {150 + bob} 56 {140 + bob}" fill="{COAT}" {stroke()}/>\n'
    # body
    p += f'<ellipse cx="112" cy="{138 + bob}" rx="78" ry="34" fill="{COAT}" {stroke()}/>\n'
    p += f'<path d="M62 {160 + bob} Q112 {180 + bob} 170 {160 + bob}" fill="none" stroke="{CREAM}" stroke-width="9" stroke-linecap="round"/>\n'
    # near legs
    p += leg(78, 152 + bob, 42, swing)
    p += leg(154, 152 + bob, 42, -swing)
    # head
    hy = 104 + bob
    p += f'<path d="M182 {hy - 26} L188 {hy - 62} L206 {hy - 30} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<circle cx="200" cy="{hy}" r="34" fill="{COAT}" {stroke()}/>\n'
    p += f'<path d="M206 {hy - 30} L224 {hy - 60} L230 {hy - 20} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    if mouth_open:
        p += f'<path d="M214 {hy + 8} Q240 {hy + 2} 252 {hy + 10} Q250 {hy + 20} 228 {hy + 20} Z" fill="{CREAM}" {stroke()}/>\n'
        p += f'<path d="M220 {hy + 24} Q238 {hy + 30} 248 {hy + 38} Q232 {hy + 44} 216 {hy + 32} Z" fill="{CREAM}" {stroke()}/>\n'
        p += f'<path d="M226 {hy + 26} Q238 {hy + 30} 242 {hy + 36}" fill="none" stroke="#E07A7A" stroke-width="5" stroke-linecap="round"/>\n'
    else:
        p += f'<ellipse cx="230" cy="{hy + 16}" rx="26" ry="17" fill="{CREAM}" {stroke()}/>\n'
        p += f'<path d="M226 {hy + 26} Q238 {hy + 30} 248 {hy + 24}" fill="none" {stroke(2.5)}/>\n'
    p += f'<ellipse cx="253" cy="{hy + 8}" rx="7" ry="6" fill="{NOSE}"/>\n'
    p += f'<circle cx="212" cy="{hy - 6}" r="5" fill="{NOSE}"/><circle cx="214" cy="{hy - 8}" r="1.6" fill="#fff"/>\n'
    # collar
    p += f'<path d="M172 {hy + 18} Q186 {hy + 36} 204 {hy + 34}" fill="none" stroke="{COLLAR}" stroke-width="8" stroke-linecap="round"/>\n'
    p += f'<circle cx="190" cy="{hy + 40}" r="5" fill="{TAG}" {stroke(2)}/>\n'
    return svg(p)


def mirrored(picture):
    head, rest = picture.split('\n', 1)
    body = rest.rsplit('</svg>', 1)[0]
    return f'{head}\n<g transform="translate({W},0) scale(-1,1)">\n{body}</g>\n</svg>\n'


def front(phase=0, mouth_open=False):
    """Facing the viewer (walking down)."""
    lift = {0: (0, 0), 1: (-8, 0), 2: (0, -8)}[phase]
    bob = {0: 0, 1: -2, 2: -2}[phase]
    p = shadow(130, 60)
    p += f'<ellipse cx="130" cy="{148 + bob}" rx="48" ry="38" fill="{COAT}" {stroke()}/>\n'
    p += f'<ellipse cx="130" cy="{156 + bob}" rx="26" ry="24" fill="{CREAM}"/>\n'
    for x, up in ((108, lift[0]), (152, lift[1])):
        p += f'<rect x="{x - 11}" y="{160 + up + bob}" width="22" height="{32}" rx="10" fill="{COAT}" {stroke()}/>\n'
        p += f'<path d="M{x - 4} {186 + up + bob} v6 M{x + 4} {186 + up + bob} v6" {stroke(2)}/>\n'
    hy = 96 + bob
    p += f'<path d="M98 {hy - 18} L92 {hy - 62} L124 {hy - 32} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<path d="M162 {hy - 18} L168 {hy - 62} L136 {hy - 32} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<circle cx="130" cy="{hy}" r="38" fill="{COAT}" {stroke()}/>\n'
    p += f'<path d="M130 {hy - 38} Q122 {hy - 18} 130 {hy - 4} Q138 {hy - 18} 130 {hy - 38}" fill="{CREAM}"/>\n'
    p += f'<ellipse cx="130" cy="{hy + 20}" rx="24" ry="17" fill="{CREAM}" {stroke()}/>\n'
    p += f'<ellipse cx="130" cy="{hy + 11}" rx="9" ry="7" fill="{NOSE}"/>\n'
    if mouth_open:
        p += f'<path d="M118 {hy + 24} Q130 {hy + 46} 142 {hy + 24} Z" fill="#8E3B3B" {stroke(2.5)}/>\n'
        p += f'<ellipse cx="130" cy="{hy + 34}" rx="6" ry="5" fill="#E07A7A"/>\n'
    else:
        p += f'<path d="M130 {hy + 18} v8 M120 {hy + 28} Q130 {hy + 34} 140 {hy + 28}" fill="none" {stroke(2.5)}/>\n'
    for x in (114, 146):
        p += f'<circle cx="{x}" cy="{hy - 6}" r="5.5" fill="{NOSE}"/><circle cx="{x + 2}" cy="{hy - 8}" r="1.7" fill="#fff"/>\n'
    p += f'<path d="M100 {hy + 34} Q130 {hy + 50} 160 {hy + 34}" fill="none" stroke="{COLLAR}" stroke-width="8" stroke-linecap="round"/>\n'
    p += f'<circle cx="130" cy="{hy + 48}" r="5" fill="{TAG}" {stroke(2)}/>\n'
    if mouth_open:  # bark marks
        p += f'<path d="M188 {hy - 10} l16 -8 M192 {hy + 4} l18 0 M188 {hy + 18} l16 8" {stroke(4)}/>\n'
        p += f'<path d="M72 {hy - 10} l-16 -8 M68 {hy + 4} l-18 0 M72 {hy + 18} l-16 8" {stroke(4)}/>\n'
    return svg(p)


def back(phase=0):
    """Seen from behind (walking up)."""
    lift = {0: (0, 0), 1: (-8, 0), 2: (0, -8)}[phase]
    wag = {0: 0, 1: -10, 2: 10}[phase]
    bob = {0: 0, 1: -2, 2: -2}[phase]
    p = shadow(130, 60)
    for x, up in ((108, lift[0]), (152, lift[1])):
        p += f'<rect x="{x - 11}" y="{162 + up + bob}" width="22" height="30" rx="10" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<ellipse cx="130" cy="{146 + bob}" rx="50" ry="40" fill="{COAT}" {stroke()}/>\n'
    hy = 94 + bob
    p += f'<path d="M100 {hy - 16} L94 {hy - 60} L126 {hy - 30} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<path d="M160 {hy - 16} L166 {hy - 60} L134 {hy - 30} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<circle cx="130" cy="{hy}" r="36" fill="{COAT}" {stroke()}/>\n'
    p += f'<path d="M124 {176 + bob} Q{118 + wag} {150 + bob} {126 + wag * 1.6} {128 + bob} Q{140 + wag} {150 + bob} 138 {176 + bob}" fill="{COAT}" {stroke()}/>\n'
    p += f'<path d="M100 {hy + 26} Q130 {hy + 40} 160 {hy + 26}" fill="none" stroke="{COLLAR}" stroke-width="8" stroke-linecap="round"/>\n'
    return svg(p)


def lying(asleep=False, breath=0):
    """Lying on its side facing right, head on the paws."""
    b = breath
    p = shadow(128, 104)
    p += f'<path d="M30 {160} Q6 {170} 14 {186} Q32 {178} 46 {172}" fill="{COAT}" {stroke()}/>\n'
    p += f'<ellipse cx="112" cy="{160 - b}" rx="{84 + b}" ry="{30 + b}" fill="{COAT}" {stroke()}/>\n'
    p += f'<path d="M56 {178} Q112 {192} 170 {178}" fill="none" stroke="{CREAM}" stroke-width="8" stroke-linecap="round"/>\n'
    p += f'<rect x="150" y="176" width="74" height="16" rx="8" fill="{COAT}" {stroke()}/>\n'
    p += f'<rect x="40" y="178" width="40" height="14" rx="7" fill="{COAT_DARK}" {stroke()}/>\n'
    hy = 152
    p += f'<path d="M176 {hy - 24} L180 {hy - 58} L198 {hy - 28} Z" fill="{COAT_DARK}" {stroke()}/>\n'
    p += f'<circle cx="194" cy="{hy}" r="32" fill="{COAT}" {stroke()}/>\n'
    p += f'<ellipse cx="224" cy="{hy + 14}" rx="24" ry="15" fill="{CREAM}" {stroke()}/>\n'
    p += f'<ellipse cx="246" cy="{hy + 8}" rx="7" ry="6" fill="{NOSE}"/>\n'
    if asleep:
        p += f'<path d="M198 {hy - 8} q8 6 16 0" fill="none" {stroke(3)}/>\n'
        zy = 70 - breath * 3
        p += f'<path d="M214 {zy} h16 l-16 16 h16" fill="none" {stroke(3.5)}/>\n'
        p += f'<path d="M236 {zy - 26} h11 l-11 11 h11" fill="none" {stroke(3)}/>\n'
    else:
        p += f'<circle cx="206" cy="{hy - 6}" r="5" fill="{NOSE}"/><circle cx="208" cy="{hy - 8}" r="1.6" fill="#fff"/>\n'
    p += f'<path d="M166 {hy + 14} Q180 {hy + 30} 198 {hy + 30}" fill="none" stroke="{COLLAR}" stroke-width="8" stroke-linecap="round"/>\n'
    return svg(p)


def main():
    os.makedirs(OUT, exist_ok=True)
    pics = {
        'dog-right-idle': side(0),
        'dog-right-walk-1': side(1),
        'dog-right-walk-2': side(2),
        'dog-down-idle': front(0),
        'dog-down-walk-1': front(1),
        'dog-down-walk-2': front(2),
        'dog-up-idle': back(0),
        'dog-up-walk-1': back(1),
        'dog-up-walk-2': back(2),
        'dog-bark': front(0, mouth_open=True),
        'dog-bark-side': side(0, mouth_open=True),
        'dog-lie': lying(False),
        'dog-sleep-1': lying(True, 0),
        'dog-sleep-2': lying(True, 2),
        # the mouth point's marker: a tiny, nearly invisible dot
        'dog-mouth': svg('<circle cx="130" cy="100" r="4" fill="#000" fill-opacity="0.01"/>\n'),
    }
    for name in ('dog-right-idle', 'dog-right-walk-1', 'dog-right-walk-2', 'dog-bark-side'):
        pics[name.replace('right', 'left') if 'right' in name else 'dog-bark-side-left'] = mirrored(pics[name])
    for name, text in pics.items():
        with open(os.path.join(OUT, name + '.svg'), 'w') as f:
            f.write(text)


if __name__ == '__main__':
    main()
