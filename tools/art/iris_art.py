#!/usr/bin/env python3
"""Writes Iris's pictures (assets/art/npc/iris-*.svg) from the shapes below.

Every picture shares one 260x320 canvas (2.6 x 3.2 world units, pivot at the bottom centre), the
same box as her bed, so the asleep picture lies exactly on the bed when she is put at its
position. Standing poses have their feet at (130, 314). Right-facing poses mirror the left-facing
ones. Run from the repository root.
"""
import os

W, H = 260, 320
LINE = '#3B2A20'
SKIN = '#F1C9A5'
SKIN_SHADE = '#E2AE86'
HAIR = '#5B3A29'
HAIR_GREY = '#9C8778'
BLOUSE = '#2A9D8F'
BLOUSE_DARK = '#217F74'
SKIRT = '#34495E'
TIGHTS = '#6B5B73'
SHOE = '#7A2E2E'
PJ = '#B8A1D9'
PJ_DARK = '#9880BF'
PJ_STRIPE = '#E8DDF5'
SLIPPER = '#F2A7B8'
QUILT = '#8E6BBF'
QUILT_BAND = '#B79BE0'
OUT = 'assets/art/npc'


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
            f'{body}</svg>\n')


def stroke(w=3):
    return f'stroke="{LINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def shadow(rx=42):
    return f'<ellipse cx="130" cy="314" rx="{rx}" ry="6" fill="#000" fill-opacity="0.16"/>\n'


def outfit(pajamas):
    if pajamas:
        return dict(top=PJ, top_dark=PJ_DARK, bottom=PJ, legs=PJ, shoe=SLIPPER, stripes=True)
    return dict(top=BLOUSE, top_dark=BLOUSE_DARK, bottom=SKIRT, legs=TIGHTS, shoe=SHOE, stripes=False)


def leg(x, lift, o, pajamas):
    # A leg from the hip line down to the floor; `lift` raises the foot for a step.
    top = 236 if not pajamas else 200
    foot = 306 - lift
    width = 13 if not pajamas else 16
    p = f'<rect x="{x - width / 2}" y="{top}" width="{width}" height="{foot - top}" rx="5" fill="{o["legs"]}" {stroke()}/>\n'
    p += f'<ellipse cx="{x}" cy="{foot + 3}" rx="12" ry="7" fill="{o["shoe"]}" {stroke()}/>\n'
    return p


def front(phase=0, pajamas=False, back=False):
    """Facing the viewer (or, with back, away from it). phase: 0 standing, 1 and 2 walking."""
    o = outfit(pajamas)
    lift = {0: (0, 0), 1: (10, 0), 2: (0, 10)}[phase]
    swing = {0: 0, 1: 6, 2: -6}[phase]
    bob = {0: 0, 1: -2, 2: -2}[phase]
    p = shadow()
    p += leg(118, lift[0], o, pajamas)
    p += leg(142, lift[1], o, pajamas)
    # skirt, or the pyjama trousers' seat
    if pajamas:
        p += f'<path d="M100 {176 + bob} L160 {176 + bob} L162 {214 + bob} L98 {214 + bob} Z" fill="{o["bottom"]}" {stroke()}/>\n'
    else:
        p += f'<path d="M102 {170 + bob} L158 {170 + bob} L172 {244 + bob} L88 {244 + bob} Z" fill="{o["bottom"]}" {stroke()}/>\n'
    # arms behind the body so the sleeves join the shoulders
    for side, s in ((-1, swing), (1, -swing)):
        sx = 130 + side * 36
        hx = 130 + side * 44 + s * 0.4
        hy = 196 + bob - abs(s) * 0.5
        p += (f'<path d="M{sx} {116 + bob} Q{sx + side * 12} {150 + bob} {hx} {hy}" fill="none" '
              f'stroke="{LINE}" stroke-width="17" stroke-linecap="round"/>\n')
        p += (f'<path d="M{sx} {116 + bob} Q{sx + side * 12} {150 + bob} {hx} {hy}" fill="none" '
              f'stroke="{o["top"]}" stroke-width="11" stroke-linecap="round"/>\n')
        p += f'<circle cx="{hx}" cy="{hy + 6}" r="7" fill="{SKIN}" {stroke(2.5)}/>\n'
    # body
    p += (f'<path d="M98 {118 + bob} Q130 {100 + bob} 162 {118 + bob} L160 {180 + bob} Q130 {188 + bob} 100 {180 + bob} Z" '
          f'fill="{o["top"]}" {stroke()}/>\n')
    if o['stripes']:
        for y in (132, 148, 164):
            p += f'<path d="M102 {y + bob} H158" stroke="{PJ_STRIPE}" stroke-width="4"/>\n'
    elif not back:
        # collar and buttons of the blouse
        p += f'<path d="M118 {108 + bob} L130 {124 + bob} L142 {108 + bob}" fill="{SKIN}" {stroke(2.5)}/>\n'
        for y in (136, 152, 168):
            p += f'<circle cx="130" cy="{y + bob}" r="2.5" fill="{o["top_dark"]}"/>\n'
    if not pajamas and not back:
        p += f'<path d="M102 {172 + bob} Q130 {180 + bob} 158 {172 + bob}" fill="none" stroke="{o["top_dark"]}" stroke-width="5"/>\n'
    # neck and head
    p += f'<rect x="123" y="{96 + bob}" width="14" height="14" fill="{SKIN_SHADE}" {stroke(2.5)}/>\n'
    hy = 74 + bob
    if back:
        p += f'<circle cx="130" cy="{hy}" r="27" fill="{HAIR}" {stroke()}/>\n'
        p += f'<path d="M106 {hy + 6} Q130 {hy + 34} 154 {hy + 6}" fill="{HAIR}" {stroke()}/>\n'
        p += f'<path d="M122 {hy - 20} Q128 {hy} 126 {hy + 20}" fill="none" stroke="{HAIR_GREY}" stroke-width="4" stroke-linecap="round"/>\n'
    else:
        p += f'<circle cx="130" cy="{hy}" r="25" fill="{SKIN}" {stroke()}/>\n'
        # a neat bob with a grey streak, parted at the side
        p += (f'<path d="M104 {hy + 10} Q100 {hy - 30} 132 {hy - 28} Q162 {hy - 28} 156 {hy + 10} '
              f'Q152 {hy - 12} 136 {hy - 14} Q118 {hy - 4} 104 {hy + 10} Z" fill="{HAIR}" {stroke()}/>\n')
        p += f'<path d="M118 {hy - 22} Q124 {hy - 14} 132 {hy - 14}" fill="none" stroke="{HAIR_GREY}" stroke-width="4" stroke-linecap="round"/>\n'
        # eyes, cheeks, smile, earrings
        p += f'<circle cx="121" cy="{hy + 2}" r="3" fill="{LINE}"/>\n'
        p += f'<circle cx="139" cy="{hy + 2}" r="3" fill="{LINE}"/>\n'
        p += f'<circle cx="115" cy="{hy + 11}" r="4" fill="#E88D8D" fill-opacity="0.5"/>\n'
        p += f'<circle cx="145" cy="{hy + 11}" r="4" fill="#E88D8D" fill-opacity="0.5"/>\n'
        p += f'<path d="M123 {hy + 13} Q130 {hy + 18} 137 {hy + 13}" fill="none" {stroke(2.5)}/>\n'
        if not pajamas:
            p += f'<circle cx="105" cy="{hy + 14}" r="3.5" fill="#F2C14E" {stroke(1.5)}/>\n'
            p += f'<circle cx="155" cy="{hy + 14}" r="3.5" fill="#F2C14E" {stroke(1.5)}/>\n'
    # the bun sits on top either way
    p += f'<circle cx="130" cy="{hy - 30}" r="11" fill="{HAIR}" {stroke()}/>\n'
    return p


def side_left(phase=0, pajamas=False):
    """Profile facing left. phase: 0 standing, 1 and 2 walking."""
    o = outfit(pajamas)
    step = {0: 0, 1: 12, 2: -12}[phase]
    bob = {0: 0, 1: -2, 2: -2}[phase]
    p = shadow(36)
    # far leg, then near leg, swinging opposite ways
    top = 236 if not pajamas else 200
    for dx, shade in ((-step, True), (step, False)):
        fx = 130 + dx
        fill = o['legs']
        dim = ' fill-opacity="0.85"' if shade else ''
        p += (f'<path d="M{130 - 6} {top} L{fx - 6} 306 L{fx + 6} 306 L{130 + 6} {top} Z" fill="{fill}" '
              f'{stroke()}{dim}/>\n')
        p += f'<ellipse cx="{fx - 6}" cy="309" rx="13" ry="6" fill="{o["shoe"]}" {stroke()}/>\n'
    if pajamas:
        p += f'<path d="M112 {176 + bob} L148 {176 + bob} L150 {214 + bob} L110 {214 + bob} Z" fill="{o["bottom"]}" {stroke()}/>\n'
    else:
        p += f'<path d="M114 {170 + bob} L146 {170 + bob} L156 {244 + bob} L104 {244 + bob} Z" fill="{o["bottom"]}" {stroke()}/>\n'
    # body
    p += (f'<path d="M112 {116 + bob} Q130 {104 + bob} 148 {116 + bob} L148 {180 + bob} Q130 {186 + bob} 112 {180 + bob} Z" '
          f'fill="{o["top"]}" {stroke()}/>\n')
    if o['stripes']:
        for y in (132, 148, 164):
            p += f'<path d="M114 {y + bob} H146" stroke="{PJ_STRIPE}" stroke-width="4"/>\n'
    # near arm swings against the near leg
    hx = 130 - step * 0.8
    p += (f'<path d="M132 {120 + bob} Q{132 - step * 0.3} {156 + bob} {hx} {192 + bob}" fill="none" '
          f'stroke="{LINE}" stroke-width="17" stroke-linecap="round"/>\n')
    p += (f'<path d="M132 {120 + bob} Q{132 - step * 0.3} {156 + bob} {hx} {192 + bob}" fill="none" '
          f'stroke="{o["top"]}" stroke-width="11" stroke-linecap="round"/>\n')
    p += f'<circle cx="{hx}" cy="{198 + bob}" r="7" fill="{SKIN}" {stroke(2.5)}/>\n'
    # neck and head, nose to the left
    hy = 74 + bob
    p += f'<rect x="124" y="{96 + bob}" width="13" height="14" fill="{SKIN_SHADE}" {stroke(2.5)}/>\n'
    p += f'<circle cx="128" cy="{hy}" r="25" fill="{SKIN}" {stroke()}/>\n'
    p += f'<path d="M104 {hy - 2} L96 {hy + 6} L104 {hy + 9}" fill="{SKIN}" {stroke(2.5)}/>\n'
    p += (f'<path d="M112 {hy - 18} Q128 {hy - 34} 150 {hy - 18} Q160 {hy} 150 {hy + 16} '
          f'Q142 {hy} 132 {hy - 10} Q120 {hy - 10} 112 {hy - 18} Z" fill="{HAIR}" {stroke()}/>\n')
    p += f'<path d="M134 {hy - 22} Q146 {hy - 16} 148 {hy}" fill="none" stroke="{HAIR_GREY}" stroke-width="4" stroke-linecap="round"/>\n'
    p += f'<circle cx="154" cy="{hy - 22}" r="11" fill="{HAIR}" {stroke()}/>\n'
    p += f'<circle cx="112" cy="{hy}" r="3" fill="{LINE}"/>\n'
    p += f'<path d="M106 {hy + 13} Q111 {hy + 16} 116 {hy + 13}" fill="none" {stroke(2.5)}/>\n'
    if not pajamas:
        p += f'<circle cx="136" cy="{hy + 14}" r="3.5" fill="#F2C14E" {stroke(1.5)}/>\n'
    return p


def mirrored(body):
    return f'<g transform="translate({W},0) scale(-1,1)">\n{body}</g>\n'


def asleep():
    """Lying in her bed: the head on the pillow, the quilt pulled up. Drawn over the bed picture."""
    p = ''
    # hair spread on the pillow, the face turned up, eyes closed
    p += f'<ellipse cx="130" cy="82" rx="36" ry="24" fill="{HAIR}" {stroke()}/>\n'
    p += f'<circle cx="130" cy="92" r="23" fill="{SKIN}" {stroke()}/>\n'
    p += f'<path d="M108 84 Q118 68 132 72 Q146 70 152 86 Q140 78 128 80 Q116 80 108 84 Z" fill="{HAIR}" {stroke(2.5)}/>\n'
    p += f'<path d="M116 94 Q121 98 126 94 M134 94 Q139 98 144 94" fill="none" {stroke(2.5)}/>\n'
    p += f'<path d="M125 105 Q130 108 135 105" fill="none" {stroke(2.5)}/>\n'
    # the quilt over her, with the shape of her shoulders and feet under it
    p += (f'<path d="M16 132 Q60 112 100 118 Q130 106 160 118 Q200 112 244 132 L244 290 Q244 310 224 310 '
          f'L36 310 Q16 310 16 290 Z" fill="{QUILT}" {stroke()}/>\n')
    p += f'<path d="M18 150 Q130 130 242 150" fill="none" stroke="{QUILT_BAND}" stroke-width="10"/>\n'
    p += f'<path d="M96 270 Q108 252 120 270 M140 270 Q152 252 164 270" fill="none" stroke="{QUILT_BAND}" stroke-width="5"/>\n'
    # little sleep marks above the pillow
    for x, y, s in ((186, 52, 14), (208, 32, 10), (224, 16, 7)):
        p += (f'<path d="M{x} {y} H{x + s} L{x} {y + s} H{x + s}" fill="none" stroke="#FFFFFF" stroke-width="5" '
              f'stroke-linecap="round" stroke-linejoin="round"/>\n')
        p += (f'<path d="M{x} {y} H{x + s} L{x} {y + s} H{x + s}" fill="none" stroke="{QUILT}" stroke-width="2.5" '
              f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return p


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {}
    for pj, suffix in ((False, ''), (True, '-pajamas')):
        # In pyjamas she only stands (getting ready for bed), so no walking frames for them.
        for phase, name in ((0, 'idle'),) + (() if pj else ((1, 'walk-1'), (2, 'walk-2'))):
            pictures[f'iris-down-{name}{suffix}'] = front(phase, pj)
            pictures[f'iris-up-{name}{suffix}'] = front(phase, pj, back=True)
            pictures[f'iris-left-{name}{suffix}'] = side_left(phase, pj)
            pictures[f'iris-right-{name}{suffix}'] = mirrored(side_left(phase, pj))
    pictures['iris-asleep'] = asleep()
    for name, body in pictures.items():
        with open(os.path.join(OUT, name + '.svg'), 'w') as f:
            f.write(svg(body))


if __name__ == '__main__':
    main()
