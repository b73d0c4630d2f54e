#!/usr/bin/env python3
"""Writes Grant's pictures (assets/art/npc/grant-*.svg) and his animation (assets/animations/grant.json).

Grant is a small boy: a big round head on a short body, in a sky-blue striped shirt, shorts and red
sneakers by day and mint pyjamas at bedtime. Every picture shares one 160x280 canvas (1.6 x 2.8
world units) whose bottom centre (80, 280) is his position: he stands in the lower 2.2 units, and
the asleep picture uses the whole canvas so his head lies on his bed's pillow (he is put at the
bed's position, which is the foot of the bed). Left-facing pictures mirror the right-facing ones.
Run from the repository root.
"""
import json
import os

W, H = 160, 280
LINE = '#3b2a20'
SKIN = '#F3CFAE'
CHEEK = '#F29C8F'
HAIR = '#8A4B22'
SHIRT = '#4FA3D9'
STRIPE = '#F2C14E'
SHORTS = '#2E4A7A'
SHOE = '#E0533D'
SOCK = '#FFFFFF'
PJ = '#9ED8B0'
PJ_DOT = '#FFFFFF'
QUILT = '#6C8FD6'
QUILT_STAR = '#F2C14E'
ART = 'assets/art/npc'
ANIM = 'assets/animations/grant.json'


def svg(body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">\n'
            f'{body}</svg>\n')


def st(w=3):
    return f'stroke="{LINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def mirror(body):
    return f'<g transform="translate({W} 0) scale(-1 1)">\n{body}</g>\n'


def shadow(rx=30):
    return f'<ellipse cx="80" cy="274" rx="{rx}" ry="5" fill="#000" fill-opacity="0.16"/>\n'


# ---- parts, front view ----------------------------------------------------------------------

def leg_front(x, lift=0, pj=False):
    top, bottom = 214, 262 - lift
    if pj:
        return (f'<rect x="{x - 8}" y="{top - 14}" width="16" height="{bottom - top + 14}" rx="6" fill="{PJ}" {st()}/>\n'
                f'<ellipse cx="{x}" cy="{bottom + 6}" rx="10" ry="6" fill="{SKIN}" {st()}/>\n')
    return (f'<rect x="{x - 6}" y="{top}" width="12" height="{bottom - top - 6}" rx="5" fill="{SKIN}" {st()}/>\n'
            f'<rect x="{x - 6}" y="{bottom - 12}" width="12" height="8" fill="{SOCK}" {st(2)}/>\n'
            f'<ellipse cx="{x}" cy="{bottom + 4}" rx="11" ry="7" fill="{SHOE}" {st()}/>\n')


def torso_front(pj=False, back=False):
    colour = PJ if pj else SHIRT
    out = f'<path d="M56 146 Q80 134 104 146 L106 204 L54 204 Z" fill="{colour}" {st()}/>\n'
    if pj:
        for cx, cy in ((68, 160), (90, 170), (74, 186), (96, 192), (62, 196)):
            out += f'<circle cx="{cx}" cy="{cy}" r="3" fill="{PJ_DOT}"/>\n'
        if not back:
            out += f'<path d="M80 142 V204" fill="none" {st(2)}/>\n'
    else:
        out += f'<path d="M56 172 H106 V182 H55 Z" fill="{STRIPE}"/>\n'
        out += f'<path d="M56 146 Q80 134 104 146 L106 204 L54 204 Z" fill="none" {st()}/>\n'
        out += f'<path d="M54 196 H106 L104 222 L84 222 L80 212 L76 222 L56 222 Z" fill="{SHORTS}" {st()}/>\n'
    return out


def arm_front(side, swing=0, pj=False):
    # side -1 left of the picture, +1 right; swing moves the hand forward (down the picture).
    sx = 80 + side * 24
    hx, hy = 80 + side * 34, 196 + swing
    colour = PJ if pj else SHIRT
    sleeve_end = (sx + (hx - sx) * (0.9 if pj else 0.4), 150 + (hy - 150) * (0.9 if pj else 0.4))
    out = f'<path d="M{sx} 150 L{hx} {hy}" fill="none" stroke="{LINE}" stroke-width="13" stroke-linecap="round"/>\n'
    out += f'<path d="M{sx} 150 L{hx} {hy}" fill="none" stroke="{SKIN}" stroke-width="7" stroke-linecap="round"/>\n'
    out += (f'<path d="M{sx} 150 L{sleeve_end[0]:.1f} {sleeve_end[1]:.1f}" fill="none" stroke="{colour}" '
            f'stroke-width="9" stroke-linecap="round"/>\n')
    return out


def head_front(yawn=False):
    out = f'<circle cx="56" cy="100" r="7" fill="{SKIN}" {st()}/>\n<circle cx="104" cy="100" r="7" fill="{SKIN}" {st()}/>\n'
    out += f'<circle cx="80" cy="96" r="34" fill="{SKIN}" {st()}/>\n'
    out += (f'<path d="M46 92 Q44 58 80 58 Q116 58 114 92 Q104 76 92 80 Q84 70 74 78 Q60 72 46 92 Z" '
            f'fill="{HAIR}" {st()}/>\n')
    out += f'<path d="M80 60 Q86 46 96 50 Q88 52 86 62" fill="{HAIR}" {st(2)}/>\n'  # cowlick
    out += f'<circle cx="66" cy="112" r="5" fill="{CHEEK}" fill-opacity="0.6"/>\n<circle cx="94" cy="112" r="5" fill="{CHEEK}" fill-opacity="0.6"/>\n'
    if yawn:
        out += f'<path d="M64 100 Q69 97 74 100 M86 100 Q91 97 96 100" fill="none" {st(2.5)}/>\n'
        out += f'<ellipse cx="80" cy="116" rx="6" ry="8" fill="#8E3B3B" {st(2)}/>\n'
    else:
        out += f'<circle cx="69" cy="100" r="4" fill="{LINE}"/>\n<circle cx="91" cy="100" r="4" fill="{LINE}"/>\n'
        out += f'<path d="M71 115 Q80 122 89 115" fill="none" {st(2.5)}/>\n'
    return out


def head_back():
    out = f'<circle cx="56" cy="100" r="7" fill="{SKIN}" {st()}/>\n<circle cx="104" cy="100" r="7" fill="{SKIN}" {st()}/>\n'
    out += f'<circle cx="80" cy="96" r="34" fill="{HAIR}" {st()}/>\n'
    out += f'<path d="M58 118 Q80 128 102 118 Q98 128 80 130 Q62 128 58 118 Z" fill="{SKIN}" {st(2)}/>\n'
    out += f'<path d="M80 60 Q86 46 96 50 Q88 52 86 62" fill="{HAIR}" {st(2)}/>\n'
    out += f'<path d="M70 80 Q80 88 90 80" fill="none" stroke="#6E3A18" stroke-width="3" stroke-linecap="round"/>\n'
    return out


def front(step=0, back=False, pj=False, yawn=False):
    # step -1/0/+1: which foot is lifted; the opposite arm swings.
    body = shadow()
    body += leg_front(70, lift=8 if step < 0 else 0, pj=pj) + leg_front(90, lift=8 if step > 0 else 0, pj=pj)
    body += arm_front(-1, swing=-8 * step, pj=pj) + arm_front(1, swing=8 * step, pj=pj)
    body += torso_front(pj=pj, back=back)
    body += head_back() if back else head_front(yawn=yawn)
    return svg(body)


# ---- side view (facing right) ------------------------------------------------------------------

def leg_side(dx):
    # dx > 0: the foot reaches forward (right).
    hip = (80, 214)
    foot = (80 + dx, 262)
    return (f'<path d="M{hip[0]} {hip[1]} L{foot[0]} {foot[1] - 8}" fill="none" stroke="{LINE}" stroke-width="15" stroke-linecap="round"/>\n'
            f'<path d="M{hip[0]} {hip[1]} L{foot[0]} {foot[1] - 8}" fill="none" stroke="{SKIN}" stroke-width="9" stroke-linecap="round"/>\n'
            f'<path d="M{foot[0] - 10} {foot[1] - 4} Q{foot[0] - 10} {foot[1] - 14} {foot[0] + 2} {foot[1] - 12} '
            f'Q{foot[0] + 16} {foot[1] - 8} {foot[0] + 16} {foot[1] + 2} L{foot[0] - 10} {foot[1] + 2} Z" fill="{SHOE}" {st()}/>\n')


def side(step=0):
    body = shadow(24)
    body += leg_side(-12 * step if step else 0)  # back leg
    body += leg_side(12 * step if step else 4)   # front leg
    body += f'<path d="M64 146 Q82 136 98 148 L100 204 L62 204 Z" fill="{SHIRT}" {st()}/>\n'
    body += f'<path d="M63 172 H99 V182 H62 Z" fill="{STRIPE}"/>\n'
    body += f'<path d="M64 146 Q82 136 98 148 L100 204 L62 204 Z" fill="none" {st()}/>\n'
    body += f'<path d="M62 196 H100 L98 222 L64 222 Z" fill="{SHORTS}" {st()}/>\n'
    hand = (80 + 14 * step, 196)
    body += f'<path d="M80 152 L{hand[0]} {hand[1]}" fill="none" stroke="{LINE}" stroke-width="13" stroke-linecap="round"/>\n'
    body += f'<path d="M80 152 L{hand[0]} {hand[1]}" fill="none" stroke="{SKIN}" stroke-width="7" stroke-linecap="round"/>\n'
    body += (f'<path d="M80 152 L{80 + (hand[0] - 80) * 0.4:.1f} {152 + (hand[1] - 152) * 0.4:.1f}" fill="none" '
             f'stroke="{SHIRT}" stroke-width="9" stroke-linecap="round"/>\n')
    body += f'<circle cx="80" cy="96" r="34" fill="{SKIN}" {st()}/>\n'
    body += f'<path d="M112 100 Q120 104 112 110" fill="{SKIN}" {st(2.5)}/>\n'  # nose
    body += (f'<path d="M46 104 Q40 60 82 58 Q112 58 112 86 Q100 78 90 84 Q80 74 70 84 Q64 96 66 110 Q54 112 46 104 Z" '
             f'fill="{HAIR}" {st()}/>\n')
    body += f'<path d="M82 60 Q88 46 98 50 Q90 52 88 62" fill="{HAIR}" {st(2)}/>\n'
    body += f'<circle cx="66" cy="100" r="7" fill="{SKIN}" {st()}/>\n'  # ear
    body += f'<circle cx="98" cy="98" r="4" fill="{LINE}"/>\n'
    body += f'<circle cx="96" cy="112" r="5" fill="{CHEEK}" fill-opacity="0.6"/>\n'
    body += f'<path d="M98 118 Q104 121 109 117" fill="none" {st(2.5)}/>\n'
    return body


# ---- asleep: head on the pillow, tucked under his quilt ---------------------------------------------

def asleep():
    body = f'<circle cx="80" cy="40" r="26" fill="{SKIN}" {st()}/>\n'
    body += f'<path d="M54 40 Q50 12 80 12 Q110 12 106 40 Q96 28 80 30 Q64 28 54 40 Z" fill="{HAIR}" {st()}/>\n'
    body += f'<path d="M67 44 Q72 48 77 44 M83 44 Q88 48 93 44" fill="none" {st(2.5)}/>\n'
    body += f'<circle cx="66" cy="52" r="4" fill="{CHEEK}" fill-opacity="0.6"/>\n<circle cx="94" cy="52" r="4" fill="{CHEEK}" fill-opacity="0.6"/>\n'
    body += f'<path d="M76 56 Q80 59 84 56" fill="none" {st(2)}/>\n'
    body += f'<path d="M10 70 Q80 56 150 70 L152 236 Q80 246 8 236 Z" fill="{QUILT}" {st()}/>\n'
    body += f'<path d="M10 70 Q80 56 150 70 L150 86 Q80 74 10 86 Z" fill="{PJ}" {st(2)}/>\n'
    for cx, cy in ((40, 120), (110, 140), (62, 190), (124, 206), (34, 214)):
        body += (f'<path d="M{cx} {cy - 9} L{cx + 3} {cy - 3} L{cx + 9} {cy - 2} L{cx + 4} {cy + 2} L{cx + 6} {cy + 9} '
                 f'L{cx} {cy + 5} L{cx - 6} {cy + 9} L{cx - 4} {cy + 2} L{cx - 9} {cy - 2} L{cx - 3} {cy - 3} Z" '
                 f'fill="{QUILT_STAR}"/>\n')
    return svg(body)


def sleep_z(phase):
    # Two frames of the same sleeper with the little "z" marks drifting up.
    z = ''
    for i, (x, y, s) in enumerate(((118, 30, 8), (132, 14, 11))):
        y -= 4 * phase
        z += (f'<path d="M{x} {y} h{s} l-{s} {s} h{s}" fill="none" stroke="#FFFFFF" stroke-width="5" '
              f'stroke-linecap="round" stroke-linejoin="round"/>\n'
              f'<path d="M{x} {y} h{s} l-{s} {s} h{s}" fill="none" stroke="{QUILT}" stroke-width="2.5" '
              f'stroke-linecap="round" stroke-linejoin="round"/>\n')
    return asleep().replace('</svg>', z + '</svg>')


PICTURES = {
    'grant-down-idle': front(),
    'grant-down-walk-1': front(step=-1),
    'grant-down-walk-2': front(step=1),
    'grant-up-idle': front(back=True),
    'grant-up-walk-1': front(step=-1, back=True),
    'grant-up-walk-2': front(step=1, back=True),
    'grant-right-idle': svg(side()),
    'grant-right-walk-1': svg(side(step=1)),
    'grant-right-walk-2': svg(side(step=-1)),
    'grant-left-idle': svg(mirror(side())),
    'grant-left-walk-1': svg(mirror(side(step=1))),
    'grant-left-walk-2': svg(mirror(side(step=-1))),
    'grant-pajamas': front(pj=True, yawn=True),
    'grant-asleep-1': sleep_z(0),
    'grant-asleep-2': sleep_z(1),
}

FACINGS = ['Down', 'Up', 'Right', 'Left']


def animation():
    states = []
    for f in FACINGS:
        low = f.lower()
        states.append({'name': 'idle' + f, 'frames': [f'npc/grant-{low}-idle.svg'], 'frameRate': 1})
        states.append({'name': 'walk' + f, 'frameRate': 6,
                       'frames': [f'npc/grant-{low}-walk-1.svg', f'npc/grant-{low}-idle.svg',
                                  f'npc/grant-{low}-walk-2.svg', f'npc/grant-{low}-idle.svg']})
    states.append({'name': 'pajamas', 'frames': ['npc/grant-pajamas.svg'], 'frameRate': 1})
    states.append({'name': 'asleep', 'frames': ['npc/grant-asleep-1.svg', 'npc/grant-asleep-2.svg'], 'frameRate': 1})

    walking_to = {
        'Right': {'param': 'speedX', 'greater': 0.7072},
        'Left': {'param': 'speedX', 'less': -0.7072},
        'Up': {'param': 'speedY', 'greater': 0.707},
        'Down': {'param': 'speedY', 'less': -0.707},
    }
    awake = [s['name'] for s in states if s['name'] != 'asleep']
    tr = []
    # Sleep wins over everything, then the pyjamas; both end back on the front-facing idle.
    for s in awake:
        tr.append({'from': s, 'to': 'asleep', 'when': [{'param': 'isSleeping', 'is': True}]})
    tr.append({'from': 'asleep', 'to': 'idleDown', 'when': [{'param': 'isSleeping', 'is': False}]})
    for s in awake:
        if s != 'pajamas':
            tr.append({'from': s, 'to': 'pajamas', 'when': [{'param': 'pajamas', 'is': True}]})
    tr.append({'from': 'pajamas', 'to': 'idleDown', 'when': [{'param': 'pajamas', 'is': False}]})
    for f in FACINGS:
        for g in FACINGS:
            if f != g:
                tr.append({'from': 'walk' + f, 'to': 'walk' + g,
                           'when': [{'param': 'isWalking', 'is': True}, walking_to[g]]})
            tr.append({'from': 'idle' + f, 'to': 'walk' + g,
                       'when': [{'param': 'isWalking', 'is': True}, walking_to[g]]})
        tr.append({'from': 'walk' + f, 'to': 'idle' + f, 'when': [{'param': 'isWalking', 'is': False}]})
    return {
        'parameters': {'isWalking': False, 'isSleeping': False, 'pajamas': False, 'speedX': 0, 'speedY': -1},
        'defaultState': 'idleDown',
        'states': states,
        'transitions': tr,
    }


def main():
    os.makedirs(ART, exist_ok=True)
    for name, text in PICTURES.items():
        with open(os.path.join(ART, name + '.svg'), 'w') as f:
            f.write(text)
    with open(ANIM, 'w') as f:
        json.dump(animation(), f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main()
