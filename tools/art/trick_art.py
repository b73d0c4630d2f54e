#!/usr/bin/env python3
"""Writes the trick scenes' pictures (assets/art/tricks/*.svg).

- the trainer's hand: an idle pose and two frames for each of the five gestures (480x420 canvas:
  the gesture in the square 120..360 x 0..240 around the wrist at (240, 214), the sleeve running
  on below or to the side, off the view), whose gesture square is also used small on the buttons;
- the trick dog: Alex facing the player, larger than in the house, with the frames of each trick
  (300x300 canvas, the paws' ground line at y 262 so every pose stands on the same spot);
- the five trick buttons, the trainer's text box, the next arrow and the praise badge;
- the two backdrops (the backyard at dusk, the cave mouth at night) at 1280x720, run on to 1728 wide;
- the three short cave animations (digging, calling, pulling Grant out) at 800x500.

Colours follow the dog's own pictures (tools/art/dog_art.py). Run from the repository root.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import dog_art  # noqa: E402  (the dog's palette)

OUT = 'assets/art/tricks'
LINE = dog_art.LINE
COAT = dog_art.COAT
COAT_DARK = dog_art.COAT_DARK
CREAM = dog_art.CREAM
NOSE = dog_art.NOSE
COLLAR = dog_art.COLLAR
TAG = dog_art.TAG

SKIN = '#F3C9A0'
SKIN_DARK = '#DDA77C'
HAND_LINE = '#8A5234'
SLEEVE = '#3F8F86'
SLEEVE_DARK = '#2C6B64'
MARK = '#FFF4D6'


def write(name, w, h, body, defs='', x0=0):
    os.makedirs(OUT, exist_ok=True)
    d = f'<defs>\n{defs}</defs>\n' if defs else ''
    with open(os.path.join(OUT, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{x0} 0 {w} {h}" width="{w}" height="{h}">\n'
                f'{d}{body}</svg>\n')


def st(w=3, c=LINE):
    return f'stroke="{c}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def hs(w=3.5):
    return st(w, HAND_LINE)


# ---- the trainer's hand ------------------------------------------------------------------------
# Every gesture is drawn around the wrist point (0, 0) pointing up, then placed on the canvas.

def sleeve(angle=0):
    return (f'<g transform="rotate({angle})">'
            f'<path d="M-34 6 L-44 260 L44 260 L34 6 Z" fill="{SLEEVE}" {hs()}/>'
            f'<rect x="-38" y="-4" width="76" height="22" rx="9" fill="{SLEEVE_DARK}" {hs()}/></g>\n')


def finger(x, y, length, angle, width=19):
    return (f'<g transform="translate({x} {y}) rotate({angle})">'
            f'<rect x="{-width / 2}" y="{-length}" width="{width}" height="{length + 10}" rx="{width / 2}" '
            f'fill="{SKIN}" {hs()}/>'
            f'<path d="M{-width / 2 + 5} {-length + 8} h{width - 10}" stroke="#FFFFFF" stroke-opacity="0.5" '
            f'stroke-width="3" stroke-linecap="round"/></g>\n')


def open_palm(spread=1.0):
    """Palm to the viewer, fingers up: the resting hand and 'sit'."""
    p = ''
    p += finger(-27, -62, 46, -14 * spread)
    p += finger(-9, -70, 58, -4 * spread)
    p += finger(10, -70, 60, 4 * spread)
    p += finger(28, -62, 50, 12 * spread)
    p += f'<rect x="-38" y="-78" width="76" height="80" rx="26" fill="{SKIN}" {hs()}/>\n'
    p += finger(-38, -22, 40, -58 * spread, 21)
    p += f'<path d="M-16 -36 q16 10 30 0" fill="none" stroke="{SKIN_DARK}" stroke-width="3" stroke-linecap="round"/>\n'
    return p


def fist(index_up=True, thumb_out=False):
    """A fist with the index finger out: pointing ('jump', 'roll')."""
    p = ''
    if index_up:
        p += finger(-20, -74, 66, 0, 20)
    p += f'<rect x="-38" y="-82" width="76" height="84" rx="28" fill="{SKIN}" {hs()}/>\n'
    for k, x in enumerate((-4, 14, 30)):
        p += f'<path d="M{x - 14} -74 q9 -8 17 0" fill="none" stroke="{SKIN_DARK}" stroke-width="3" stroke-linecap="round"/>\n'
        p += f'<path d="M{x - 12} -52 h16" stroke="{SKIN_DARK}" stroke-width="3" stroke-linecap="round"/>\n'
    if thumb_out:
        p += finger(-38, -30, 36, -70, 21)
    else:
        p += f'<path d="M-40 -44 q22 -10 36 -2 q6 10 -4 14 q-18 2 -32 -2 Z" fill="{SKIN}" {hs()}/>\n'
    return p


def flat_hand():
    """Palm down, fingers ahead (drawn pointing up; turned to lie flat): 'crawl'."""
    p = ''
    p += f'<path d="M-34 -6 L-36 -70 Q-34 -150 -10 -152 L14 -152 Q36 -150 36 -70 L34 -6 Z" fill="{SKIN}" {hs()}/>\n'
    for x in (-18, 0, 18):
        p += f'<path d="M{x} -150 L{x} -100" stroke="{SKIN_DARK}" stroke-width="3" stroke-linecap="round"/>\n'
    p += f'<path d="M-20 -64 q20 8 40 0" fill="none" stroke="{SKIN_DARK}" stroke-width="3" stroke-linecap="round"/>\n'
    p += f'<path d="M34 -30 q28 -8 30 -36 q-2 -10 -12 -6 q-10 18 -20 20 Z" fill="{SKIN}" {hs()}/>\n'
    return p


def beak(open_amount):
    """The 'speak' hand side-on, pointing right: four fingers over the thumb, opening like a mouth."""
    a = open_amount
    p = f'<rect x="-40" y="-66" width="64" height="70" rx="22" fill="{SKIN}" {hs()}/>\n'
    # thumb: the lower jaw
    p += (f'<g transform="rotate({14 * a} 10 -20)"><rect x="0" y="-34" width="96" height="28" rx="14" '
          f'fill="{SKIN_DARK}" {hs()}/></g>\n')
    # the four fingers together: the upper jaw
    p += (f'<g transform="rotate({-22 * a} 10 -50)"><rect x="-6" y="-80" width="124" height="40" rx="20" '
          f'fill="{SKIN}" {hs()}/><path d="M30 -60 h78 M30 -70 h70" stroke="{SKIN_DARK}" stroke-width="3" '
          f'stroke-linecap="round"/></g>\n')
    return p


def arrow(path, head_at, head_angle, color=MARK):
    x, y = head_at
    return (f'<path d="{path}" fill="none" stroke="{HAND_LINE}" stroke-width="13" stroke-linecap="round"/>\n'
            f'<path d="{path}" fill="none" stroke="{color}" stroke-width="7" stroke-linecap="round"/>\n'
            f'<g transform="translate({x} {y}) rotate({head_angle})">'
            f'<path d="M0 -16 L16 10 L-16 10 Z" fill="{color}" {hs(3.5)}/></g>\n')


def hand_picture(body, marks='', dx=0, dy=0, angle=0):
    g = (f'<g transform="translate({120 + dx} {214 + dy}) rotate({angle})">\n'
         f'{sleeve()}{body}</g>\n')
    return g + marks


def hand_pictures():
    pics = {}
    pics['hand-idle-1'] = hand_picture(fist(index_up=False), dy=16)
    pics['hand-idle-2'] = hand_picture(fist(index_up=False), angle=-4, dy=20)
    # jump: the pointing finger shoots up, with a rising arrow
    up = arrow('M190 150 L190 62', (190, 54), 0)
    pics['hand-jump-1'] = hand_picture(fist(), up, dy=14)
    pics['hand-jump-2'] = hand_picture(fist(), up + '<path d="M164 96 l-14 -10 M216 96 l14 -10" '
                                       f'{hs(4)}/>\n', dy=-20)
    # sit: the open palm pushes down, with a falling arrow
    down = arrow('M200 40 L200 130', (200, 138), 180)
    pics['hand-sit-1'] = hand_picture(open_palm(0.5), down, dx=-18, dy=-14)
    pics['hand-sit-2'] = hand_picture(open_palm(0.5), down, dx=-18, dy=14)
    # crawl: the flat hand slides forward along the ground
    slide = arrow('M40 216 L190 216', (200, 216), 90)
    pics['hand-crawl-1'] = hand_picture(flat_hand(), slide, dx=-104, dy=-50, angle=84)
    pics['hand-crawl-2'] = hand_picture(flat_hand(), slide, dx=-64, dy=-50, angle=84)
    # roll: the pointing finger draws a circle
    circle = arrow('M64 56 A56 56 0 1 1 52 72', (50, 80), 200)
    pics['hand-roll-1'] = hand_picture(fist(), circle, dx=-6, angle=-28)
    pics['hand-roll-2'] = hand_picture(fist(), circle, dx=6, angle=28)
    # speak (bark): the hand opens and closes like a mouth, with sound marks when open
    sound = (f'<path d="M196 70 q14 -12 28 -4 M200 96 q16 -2 30 6 M194 122 q12 8 22 22" fill="none" '
             f'stroke="{HAND_LINE}" stroke-width="10" stroke-linecap="round"/>'
             f'<path d="M196 70 q14 -12 28 -4 M200 96 q16 -2 30 6 M194 122 q12 8 22 22" fill="none" '
             f'stroke="{MARK}" stroke-width="5" stroke-linecap="round"/>\n')
    pics['hand-bark-1'] = hand_picture(beak(0.0), dx=-40, dy=-40)
    pics['hand-bark-2'] = hand_picture(beak(1.0), sound, dx=-40, dy=-40)
    return pics


# ---- the trick dog --------------------------------------------------------------------------------
# Facing the player. (150, 262) is the ground under the dog; every pose keeps it. Pictures are
# 300x400 with the poses moved 100 down, so a jump or a roll stays inside the picture.

GROUND = 262


def dog_shadow(rx=86, alpha=0.18):
    return f'<ellipse cx="150" cy="{GROUND + 14}" rx="{rx}" ry="10" fill="#000" fill-opacity="{alpha}"/>\n'


def head(cx, cy, mouth_open=False, tilt=0, eyes='open', tongue=False):
    p = f'<g transform="rotate({tilt} {cx} {cy})">\n'
    p += f'<path d="M{cx - 40} {cy - 22} L{cx - 50} {cy - 78} L{cx - 8} {cy - 40} Z" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<path d="M{cx + 40} {cy - 22} L{cx + 50} {cy - 78} L{cx + 8} {cy - 40} Z" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<circle cx="{cx}" cy="{cy}" r="50" fill="{COAT}" {st()}/>\n'
    p += f'<path d="M{cx} {cy - 50} Q{cx - 11} {cy - 24} {cx} {cy - 6} Q{cx + 11} {cy - 24} {cx} {cy - 50}" fill="{CREAM}"/>\n'
    p += f'<ellipse cx="{cx}" cy="{cy + 26}" rx="32" ry="22" fill="{CREAM}" {st()}/>\n'
    p += f'<ellipse cx="{cx}" cy="{cy + 14}" rx="12" ry="9" fill="{NOSE}"/>\n'
    p += f'<ellipse cx="{cx - 3}" cy="{cy + 11}" rx="4" ry="2.5" fill="#fff" fill-opacity="0.5"/>\n'
    if mouth_open:
        p += f'<path d="M{cx - 17} {cy + 30} Q{cx} {cy + 64} {cx + 17} {cy + 30} Z" fill="#8E3B3B" {st(3)}/>\n'
        p += f'<ellipse cx="{cx}" cy="{cy + 46}" rx="8" ry="7" fill="#E07A7A"/>\n'
    else:
        p += f'<path d="M{cx} {cy + 23} v10 M{cx - 14} {cy + 36} Q{cx} {cy + 44} {cx + 14} {cy + 36}" fill="none" {st(3)}/>\n'
        if tongue:
            p += f'<path d="M{cx - 7} {cy + 40} q7 18 14 0 Z" fill="#E07A7A" {st(2.5)}/>\n'
    for x in (cx - 21, cx + 21):
        if eyes == 'open':
            p += f'<circle cx="{x}" cy="{cy - 8}" r="7" fill="{NOSE}"/><circle cx="{x + 2.5}" cy="{cy - 10.5}" r="2.2" fill="#fff"/>\n'
        else:  # happy, squeezed shut
            p += f'<path d="M{x - 8} {cy - 6} q8 -9 16 0" fill="none" {st(3.5)}/>\n'
    p += '</g>\n'
    return p


def collar(cx, cy, w=42):
    return (f'<path d="M{cx - w} {cy} Q{cx} {cy + 20} {cx + w} {cy}" fill="none" stroke="{COLLAR}" stroke-width="10" stroke-linecap="round"/>\n'
            f'<circle cx="{cx}" cy="{cy + 12}" r="7" fill="{TAG}" {st(2.5)}/>\n')


def front_leg(x, top, bottom, fill=COAT):
    return (f'<rect x="{x - 14}" y="{top}" width="28" height="{bottom - top}" rx="13" fill="{fill}" {st()}/>\n'
            f'<path d="M{x - 5} {bottom - 8} v8 M{x + 5} {bottom - 8} v8" {st(2.5)}/>\n')


def standing(lift=0, squash=0, mouth_open=False, tilt=0, eyes='open', tuck=False, tongue=False):
    """Standing on four legs; lift raises the whole dog, squash crouches it."""
    y = -lift
    p = ''
    body_cy = 196 + squash + y
    leg_bottom = (GROUND - 34 if tuck else GROUND) + y
    # hind legs behind the body, a shade darker and a little shorter
    for x in (108, 192):
        p += front_leg(x, body_cy, leg_bottom - 6, COAT_DARK)
    p += f'<ellipse cx="150" cy="{body_cy}" rx="{64 + squash * 0.6}" ry="{40 - squash * 0.4}" fill="{COAT}" {st()}/>\n'
    p += f'<ellipse cx="150" cy="{body_cy + 8}" rx="30" ry="{24 - squash * 0.3}" fill="{CREAM}"/>\n'
    for x in (128, 172):
        p += front_leg(x, body_cy + 4, leg_bottom)
    hy = 126 + squash * 1.2 + y
    p += head(150, hy, mouth_open, tilt, eyes, tongue)
    p += collar(150, hy + 44)
    return p


def sitting(mouth_open=False, tilt=0, eyes='open', tongue=False):
    p = ''
    # haunches splay out to the sides, feet forward
    for side in (-1, 1):
        p += f'<ellipse cx="{150 + side * 58}" cy="{GROUND - 26}" rx="34" ry="30" fill="{COAT_DARK}" {st()}/>\n'
        p += f'<ellipse cx="{150 + side * 70}" cy="{GROUND - 4}" rx="24" ry="11" fill="{COAT}" {st()}/>\n'
    p += f'<path d="M96 {GROUND - 4} Q94 168 150 160 Q206 168 204 {GROUND - 4} Z" fill="{COAT}" {st()}/>\n'
    p += f'<ellipse cx="150" cy="{GROUND - 52}" rx="30" ry="40" fill="{CREAM}"/>\n'
    p += front_leg(128, 186, GROUND)
    p += front_leg(172, 186, GROUND)
    hy = 118
    p += head(150, hy, mouth_open, tilt, eyes, tongue)
    p += collar(150, hy + 44)
    return p


def lying(paw_forward=0, head_dy=0, eyes='open'):
    """On the belly, seen from the front, paws stretched towards the player."""
    p = ''
    p += f'<ellipse cx="150" cy="{GROUND - 28}" rx="104" ry="34" fill="{COAT}" {st()}/>\n'
    p += f'<ellipse cx="58" cy="{GROUND - 16}" rx="22" ry="14" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<ellipse cx="242" cy="{GROUND - 16}" rx="22" ry="14" fill="{COAT_DARK}" {st()}/>\n'
    for x, fwd in ((116, paw_forward), (184, -paw_forward)):
        p += f'<ellipse cx="{x}" cy="{GROUND - 4 + fwd}" rx="22" ry="{14 + abs(fwd) * 0.3}" fill="{COAT}" {st()}/>\n'
        p += f'<path d="M{x - 7} {GROUND + 2 + fwd} v6 M{x + 7} {GROUND + 2 + fwd} v6" {st(2.5)}/>\n'
    hy = 178 + head_dy
    p += head(150, hy, eyes=eyes)
    p += collar(150, hy + 44)
    return p


def belly_up(wiggle=0):
    """On the back in the middle of a roll: belly up, four paws in the air, head upside down."""
    p = ''
    for x, w in ((96, -wiggle), (126, wiggle), (174, -wiggle), (204, wiggle)):
        p += f'<rect x="{x - 13}" y="{128 + w}" width="26" height="70" rx="12" fill="{COAT}" {st()}/>\n'
        p += f'<ellipse cx="{x}" cy="{130 + w}" rx="15" ry="10" fill="{CREAM}" {st(2.5)}/>\n'
    p += f'<ellipse cx="150" cy="{GROUND - 44}" rx="96" ry="44" fill="{COAT}" {st()}/>\n'
    p += f'<ellipse cx="150" cy="{GROUND - 52}" rx="60" ry="28" fill="{CREAM}"/>\n'
    # the head hangs at one end, upside down, ears flopped to the ground
    p += f'<g transform="rotate(180 246 {GROUND - 30})">{head(246, GROUND - 30, tongue=True, eyes="happy")}</g>\n'
    p += f'<path d="M42 {GROUND - 40} Q12 {GROUND - 60} 20 {GROUND - 84} Q34 {GROUND - 64} 56 {GROUND - 56}" fill="{COAT}" {st()}/>\n'
    return p


def bark_marks(color=LINE):
    return (f'<path d="M222 100 l22 -12 M228 124 l26 0 M222 148 l22 12" {st(6, color)}/>\n'
            f'<path d="M78 100 l-22 -12 M72 124 l-26 0 M78 148 l-22 12" {st(6, color)}/>\n')


def motion_lines(y):
    return f'<path d="M110 {y} v22 M150 {y + 8} v26 M190 {y} v22" {st(5, "#FFFFFF")} stroke-opacity="0.85"/>\n'


def dog_pictures():
    pics = {}
    pics['dog-idle-1'] = dog_shadow() + standing()
    pics['dog-idle-2'] = dog_shadow() + standing(tongue=True, tilt=-5)
    pics['dog-jump-1'] = dog_shadow() + standing(squash=18, eyes='happy')
    pics['dog-jump-2'] = dog_shadow(58, 0.12) + standing(lift=56, tuck=True, eyes='happy') + motion_lines(GROUND - 40)
    pics['dog-jump-3'] = dog_shadow(50, 0.10) + standing(lift=92, tuck=True, mouth_open=True) + motion_lines(GROUND - 74)
    pics['dog-sit-1'] = dog_shadow() + standing(squash=10)
    pics['dog-sit-2'] = dog_shadow(96) + sitting()
    pics['dog-sit-3'] = dog_shadow(96) + sitting(tilt=6, tongue=True, eyes='happy')
    pics['dog-crawl-1'] = dog_shadow(110) + lying(0)
    pics['dog-crawl-2'] = dog_shadow(110) + lying(8, 4)
    pics['dog-crawl-3'] = dog_shadow(110) + lying(-8, 4)
    lie = lying(0, eyes='happy')
    pics['dog-roll-1'] = dog_shadow(110) + lie
    pics['dog-roll-2'] = dog_shadow(110) + f'<g transform="rotate(-70 150 {GROUND - 40})">{lie}</g>\n'
    pics['dog-roll-3'] = dog_shadow(110) + belly_up(0)
    pics['dog-roll-4'] = dog_shadow(110) + belly_up(8)
    pics['dog-roll-5'] = dog_shadow(110) + f'<g transform="rotate(70 150 {GROUND - 40})">{lie}</g>\n'
    pics['dog-bark-1'] = dog_shadow() + sitting(mouth_open=True, tilt=-6) + bark_marks()
    pics['dog-bark-2'] = dog_shadow() + sitting(tilt=-3)
    return pics


# ---- buttons, text box, praise ---------------------------------------------------------------------

BUTTON_COLOURS = {
    'jump': ('#FFD27A', '#F0A43A', '#8A5316'),
    'sit': ('#9FD8F0', '#4FA8D8', '#245C80'),
    'crawl': ('#B9E39A', '#6DB552', '#2F6420'),
    'roll': ('#F5B3D0', '#E07AAE', '#7D2E58'),
    'bark': ('#FFB59A', '#EE7A52', '#833520'),
}


def button(name):
    top, bottom, edge = BUTTON_COLOURS[name]
    defs = (f'<linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="6" x2="0" y2="150">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>\n')
    body = (f'<rect x="6" y="14" width="188" height="140" rx="30" fill="{edge}" opacity="0.4"/>\n'
            f'<rect x="6" y="6" width="188" height="140" rx="30" fill="url(#g)" stroke="{edge}" stroke-width="5"/>\n'
            f'<path d="M32 22 H150" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="6" stroke-linecap="round"/>\n')
    return defs, body


def text_box():
    return ('<rect x="8" y="14" width="624" height="124" rx="30" fill="#4B2A4F" opacity="0.35"/>\n'
            '<rect x="8" y="6" width="624" height="124" rx="30" fill="#FFF8EA" stroke="#6B4226" stroke-width="5"/>\n'
            '<path d="M80 130 L70 158 L112 130 Z" fill="#FFF8EA" stroke="#6B4226" stroke-width="5" stroke-linejoin="round"/>\n'
            '<path d="M80 127 L114 127" stroke="#FFF8EA" stroke-width="7"/>\n')


def next_arrow():
    defs = ('<linearGradient id="n" gradientUnits="userSpaceOnUse" x1="0" y1="4" x2="0" y2="92">'
            '<stop offset="0" stop-color="#A9DDA0"/><stop offset="1" stop-color="#5FA35C"/></linearGradient>\n')
    body = ('<circle cx="48" cy="52" r="42" fill="#2F5A2E" opacity="0.35"/>\n'
            '<circle cx="48" cy="48" r="42" fill="url(#n)" stroke="#2E5B2C" stroke-width="4"/>\n'
            '<path d="M34 28 L62 48 L34 68 Z" fill="#FFF6E6" stroke="#2E5B2C" stroke-width="4" stroke-linejoin="round"/>\n')
    return defs, body


def praise_badge():
    pts = []
    for k in range(24):
        r = 64 if k % 2 == 0 else 52
        a = math.pi * 2 * k / 24
        pts.append(f'{130 + r * 1.9 * math.cos(a):.1f},{70 + r * math.sin(a):.1f}')
    return (f'<polygon points="{" ".join(pts)}" fill="#FFD34E" stroke="#B5651D" stroke-width="5" stroke-linejoin="round"/>\n'
            '<ellipse cx="130" cy="70" rx="88" ry="40" fill="#FFF1B8" stroke="#E0A030" stroke-width="3"/>\n'
            '<path d="M18 20 l8 -14 l8 14 l-8 14 Z M228 110 l7 -12 l7 12 l-7 12 Z" fill="#FFFFFF"/>\n')


# ---- backdrops ---------------------------------------------------------------------------------------
# Drawn for 16:9 at 1280x720 and run on at both sides to 24:9 (1728 wide, from x -224), so a wide
# phone held sideways sees the scene to its edges; sky and lawn run on above and below through
# the scenes' camera colours.
WIDE_X0, WIDE_W = -224, 1728


def backyard_dusk():
    defs = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="470">'
            '<stop offset="0" stop-color="#43306B"/><stop offset="0.55" stop-color="#B45F7B"/>'
            '<stop offset="1" stop-color="#F4A86A"/></linearGradient>\n'
            '<linearGradient id="lawn" gradientUnits="userSpaceOnUse" x1="0" y1="440" x2="0" y2="720">'
            '<stop offset="0" stop-color="#5C8A4A"/><stop offset="1" stop-color="#3E6B38"/></linearGradient>\n')
    p = f'<rect x="{WIDE_X0}" width="{WIDE_W}" height="720" fill="url(#sky)"/>\n'
    p += '<circle cx="1040" cy="380" r="70" fill="#FFD98A" opacity="0.9"/>\n'
    for x, y, r in ((180, 80, 2.5), (320, 140, 2), (560, 60, 2.5), (760, 110, 2), (980, 70, 2.5), (1180, 150, 2),
                    (-150, 120, 2), (-60, 50, 2.5), (1320, 90, 2.5), (1440, 160, 2)):
        p += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFF6D8"/>\n'
    # rooftops of the neighbours behind the fence
    p += '<path d="M0 360 L120 300 L240 360 Z M880 350 L1010 290 L1140 350 Z M1260 366 L1370 310 L1480 366 Z" fill="#5A3F63"/>\n'
    p += '<rect x="20" y="358" width="200" height="90" fill="#6A4B70"/><rect x="900" y="348" width="220" height="100" fill="#6A4B70"/>\n'
    p += '<rect x="1280" y="364" width="180" height="84" fill="#6A4B70"/>\n'
    p += '<rect x="60" y="380" width="36" height="30" fill="#FFD27A"/><rect x="990" y="372" width="36" height="30" fill="#FFD27A"/>\n'
    # the fence
    p += (f'<rect x="{WIDE_X0}" y="396" width="{WIDE_W}" height="16" fill="#A8734A"/>'
          f'<rect x="{WIDE_X0}" y="440" width="{WIDE_W}" height="14" fill="#A8734A"/>\n')
    for x in range(-240, WIDE_X0 + WIDE_W, 48):
        p += f'<path d="M{x + 4} 470 L{x + 4} 384 L{x + 22} 366 L{x + 40} 384 L{x + 40} 470 Z" fill="#C98D5A" {st(3)}/>\n'
    p += f'<rect x="{WIDE_X0}" y="462" width="{WIDE_W}" height="258" fill="url(#lawn)"/>\n'
    for x, y in ((90, 520), (300, 610), (520, 540), (760, 650), (980, 560), (1180, 630), (420, 690), (1100, 700),
                 (-160, 560), (-80, 660), (1340, 540), (1430, 650)):
        p += f'<path d="M{x} {y} l6 -16 l6 16 l6 -12 l4 12" fill="none" stroke="#7FB36A" stroke-width="3" stroke-linecap="round"/>\n'
    # training things: a hoop on a stand and two cones, a treat bowl
    p += '<ellipse cx="640" cy="520" rx="56" ry="64" fill="none" stroke="#E0523F" stroke-width="12"/>\n'
    p += '<path d="M600 600 L616 520 M680 600 L664 520" stroke="#8A8A8A" stroke-width="8" stroke-linecap="round"/>\n'
    for x in (380, 900):
        p += f'<path d="M{x - 22} 560 L{x} 500 L{x + 22} 560 Z" fill="#F28C28" {st(3)}/>\n'
        p += f'<path d="M{x - 13} 534 h26" stroke="#FFFFFF" stroke-width="6"/>\n'
    p += '<ellipse cx="1130" cy="560" rx="40" ry="14" fill="#3F8F86" stroke="#2C6B64" stroke-width="4"/>\n'
    return defs, p


def cave_night():
    defs = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="460">'
            '<stop offset="0" stop-color="#0E1433"/><stop offset="1" stop-color="#2E3A6B"/></linearGradient>\n'
            '<radialGradient id="mouth" gradientUnits="userSpaceOnUse" cx="640" cy="560" r="260">'
            '<stop offset="0" stop-color="#07060A"/><stop offset="1" stop-color="#241A22"/></radialGradient>\n')
    p = f'<rect x="{WIDE_X0}" width="{WIDE_W}" height="720" fill="url(#sky)"/>\n'
    for k in range(54):
        x = WIDE_X0 + (k * 331) % WIDE_W
        y = (k * 197) % 360
        r = 1.5 + (k % 3) * 0.7
        p += f'<circle cx="{x}" cy="{y}" r="{r:.1f}" fill="#FFF8DC" opacity="{0.5 + (k % 4) * 0.12:.2f}"/>\n'
    p += '<circle cx="1080" cy="110" r="48" fill="#F6EFC8"/><circle cx="1100" cy="96" r="44" fill="#1B2350"/>\n'
    # the hill with the cave in it
    p += ('<path d="M-244 720 L-244 440 Q-120 400 -20 420 Q200 300 420 330 Q640 150 880 320 Q1080 280 1300 420 '
          'Q1420 390 1524 440 L1524 720 Z" fill="#4E4A5E" stroke="#2C2836" stroke-width="6"/>\n')
    for x, y, w in ((180, 450, 90), (1040, 430, 110), (760, 300, 70), (360, 380, 60)):
        p += f'<path d="M{x} {y} q{w / 2} -30 {w} 0" fill="none" stroke="#6C6780" stroke-width="6" stroke-linecap="round"/>\n'
    p += '<path d="M400 720 L420 520 Q470 360 640 350 Q810 360 860 520 L880 720 Z" fill="#2C2836"/>\n'
    p += '<path d="M436 720 L452 540 Q500 396 640 388 Q780 396 828 540 L844 720 Z" fill="url(#mouth)"/>\n'
    # the ground along the foot, which runs on below the picture on a tall screen
    p += f'<path d="M{WIDE_X0} 720 L{WIDE_X0} 702 Q640 688 {WIDE_X0 + WIDE_W} 702 L{WIDE_X0 + WIDE_W} 720 Z" fill="#2F4A3A"/>\n'
    # rocks at the mouth, grass in front
    for x, y, rx, ry in ((420, 690, 70, 40), (870, 680, 80, 46), (560, 710, 50, 22), (760, 714, 60, 20)):
        p += f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#6E687F" stroke="#2C2836" stroke-width="5"/>\n'
    p += ('<path d="M-244 720 L-244 640 Q-20 600 200 625 Q280 630 360 660 L360 720 Z '
          'M920 720 L920 660 Q1100 600 1300 640 Q1420 610 1524 640 L1524 720 Z" fill="#2F4A3A"/>\n')
    # the flashlight's pool of light at the mouth
    p += '<ellipse cx="640" cy="640" rx="170" ry="60" fill="#FFF2B0" opacity="0.18"/>\n'
    return defs, p


# ---- cave animations (800x500) -------------------------------------------------------------------------

def little_dog_back(x, y, s=1.0, dig=0, tail=0):
    """Alex from behind, nose in the hole, front paws digging."""
    p = f'<g transform="translate({x} {y}) scale({s})">\n'
    p += f'<path d="M-10 -40 Q{-30 + tail} -90 {-8 + tail * 1.5} -110 Q{6 + tail} -86 10 -42 Z" fill="{COAT}" {st()}/>\n'
    p += f'<ellipse cx="-40" cy="-8" rx="26" ry="20" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<ellipse cx="40" cy="-8" rx="26" ry="20" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<ellipse cx="0" cy="-40" rx="62" ry="50" fill="{COAT}" {st()}/>\n'
    p += f'<path d="M-60 -80 L-66 -130 L-34 -98 Z M60 -80 L66 -130 L34 -98 Z" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<path d="M-44 -88 Q0 -70 44 -88" fill="none" stroke="{COLLAR}" stroke-width="10" stroke-linecap="round"/>\n'
    p += f'<rect x="{-48 - dig}" y="-10" width="24" height="{34 + dig}" rx="11" fill="{COAT}" {st()}/>\n'
    p += f'<rect x="{24 + dig}" y="-10" width="24" height="{34 - dig}" rx="11" fill="{COAT}" {st()}/>\n'
    p += '</g>\n'
    return p


def dirt(clods):
    p = ''
    for x, y, r in clods:
        p += f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.75}" fill="#7A5634" stroke="#4A321E" stroke-width="3"/>\n'
    return p


def tunnel_scene():
    return ('<rect width="800" height="500" rx="40" fill="#2A2030"/>\n'
            '<rect x="6" y="6" width="788" height="488" rx="36" fill="none" stroke="#F2C14E" stroke-width="8"/>\n'
            '<path d="M40 500 Q120 280 400 250 Q680 280 760 500 Z" fill="#3E3040"/>\n'
            '<ellipse cx="400" cy="330" rx="150" ry="90" fill="#0B080D"/>\n'
            '<path d="M60 460 Q400 420 740 460 L740 494 L60 494 Z" fill="#6B4C34"/>\n'
            '<ellipse cx="400" cy="470" rx="240" ry="40" fill="#FFF2B0" opacity="0.12"/>\n')


def cave_dig(frame):
    p = tunnel_scene()
    p += f'<ellipse cx="400" cy="{440 - frame * 4}" rx="120" ry="26" fill="#8C6A44"/>\n'
    p += little_dog_back(400, 430, 1.2, dig=(10 if frame % 2 else -10), tail=(12 if frame % 2 else -12))
    flying = [[(250, 300, 14), (560, 280, 11), (300, 210, 9)],
              [(210, 250, 12), (600, 230, 14), (520, 170, 9), (280, 160, 8)],
              [(170, 200, 10), (640, 190, 10), (560, 120, 12), (240, 110, 9)]][frame]
    p += dirt(flying)
    return p


def little_dog_side(x, y, s=1.0, mouth_open=False, lean=0):
    """Alex side-on facing right (calling into the dark, or pulling)."""
    p = f'<g transform="translate({x} {y}) scale({s}) rotate({lean})">\n'
    p += f'<path d="M-80 -40 Q-110 -70 -96 -96 Q-84 -72 -66 -54 Z" fill="{COAT}" {st()}/>\n'
    p += f'<rect x="-70" y="-20" width="24" height="48" rx="11" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<rect x="26" y="-20" width="24" height="48" rx="11" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<ellipse cx="-14" cy="-34" rx="80" ry="36" fill="{COAT}" {st()}/>\n'
    p += f'<rect x="-54" y="-16" width="24" height="46" rx="11" fill="{COAT}" {st()}/>\n'
    p += f'<rect x="40" y="-16" width="24" height="46" rx="11" fill="{COAT}" {st()}/>\n'
    p += f'<path d="M50 -90 L56 -130 L76 -96 Z" fill="{COAT_DARK}" {st()}/>\n'
    p += f'<circle cx="72" cy="-70" r="36" fill="{COAT}" {st()}/>\n'
    if mouth_open:
        p += f'<path d="M86 -62 Q120 -72 130 -60 Q126 -48 100 -50 Z" fill="{CREAM}" {st()}/>\n'
        p += f'<path d="M92 -44 Q118 -40 126 -30 Q106 -22 90 -34 Z" fill="{CREAM}" {st()}/>\n'
    else:
        p += f'<ellipse cx="104" cy="-54" rx="28" ry="18" fill="{CREAM}" {st()}/>\n'
    p += f'<ellipse cx="130" cy="-62" rx="8" ry="7" fill="{NOSE}"/>\n'
    p += f'<circle cx="84" cy="-80" r="5.5" fill="{NOSE}"/>\n'
    p += f'<path d="M44 -56 Q58 -36 78 -38" fill="none" stroke="{COLLAR}" stroke-width="9" stroke-linecap="round"/>\n'
    p += '</g>\n'
    return p


def cave_call(frame):
    p = tunnel_scene()
    p += little_dog_side(250, 440, 1.3, mouth_open=(frame == 0), lean=-6 if frame == 0 else 0)
    if frame == 0:
        p += (f'<path d="M450 290 q20 -20 40 0 M470 330 q34 -2 58 8 M452 366 q22 14 34 34" fill="none" '
              f'stroke="{MARK}" stroke-width="9" stroke-linecap="round"/>\n')
    else:
        # an answer from inside: a small hand waving in the dark
        p += (f'<g transform="translate(470 330) rotate(-14)"><rect x="-10" y="-30" width="20" height="44" rx="9" '
              f'fill="{SKIN}" {hs(3)}/><circle cx="0" cy="-34" r="14" fill="{SKIN}" {hs(3)}/></g>\n')
        p += f'<path d="M500 290 l14 -10 M508 318 l18 -2" fill="none" stroke="{MARK}" stroke-width="6" stroke-linecap="round"/>\n'
    return p


def grant(x, y, s=1.0, arm_angle=0, happy=False):
    """Grant, dusty from the cave, reaching out with one arm."""
    p = f'<g transform="translate({x} {y}) scale({s})">\n'
    p += f'<rect x="-34" y="-10" width="68" height="90" rx="24" fill="#E2574C" {st(3.5, "#5A2A24")}/>\n'
    p += '<path d="M-30 20 h60 M-30 44 h60" stroke="#F7D35A" stroke-width="8"/>\n'
    p += (f'<g transform="rotate({arm_angle} 30 4)"><rect x="24" y="-2" width="70" height="22" rx="11" fill="#E2574C" '
          f'{st(3.5, "#5A2A24")}/><circle cx="98" cy="9" r="14" fill="{SKIN}" {hs(3)}/></g>\n')
    p += f'<circle cx="0" cy="-46" r="38" fill="{SKIN}" {hs(3.5)}/>\n'
    p += '<path d="M-38 -52 Q-34 -92 0 -90 Q34 -92 38 -54 Q20 -70 0 -66 Q-20 -72 -38 -52 Z" fill="#5B3A22"/>\n'
    p += f'<circle cx="-13" cy="-46" r="4.5" fill="{NOSE}"/><circle cx="13" cy="-46" r="4.5" fill="{NOSE}"/>\n'
    if happy:
        p += f'<path d="M-14 -28 Q0 -14 14 -28" fill="none" {st(3.5, "#5A2A24")}/>\n'
    else:
        p += f'<path d="M-10 -24 Q0 -30 10 -24" fill="none" {st(3.5, "#5A2A24")}/>\n'
    p += '<ellipse cx="-22" cy="-34" rx="7" ry="4" fill="#E69A8A" opacity="0.7"/><ellipse cx="22" cy="-34" rx="7" ry="4" fill="#E69A8A" opacity="0.7"/>\n'
    p += '<path d="M-20 -6 l10 6 M14 30 l12 -4" stroke="#8C6A44" stroke-width="5" stroke-linecap="round"/>\n'
    p += '</g>\n'
    return p


def cave_pull(frame):
    p = tunnel_scene()
    gx = [470, 430, 380][frame]
    p += grant(gx + 60, 340, 1.2, arm_angle=180, happy=(frame == 2))
    # Alex tugs the sleeve, leaning back
    p += little_dog_side(gx - 170 - frame * 10, 450, 1.2, lean=-8 - frame * 4)
    p += (f'<path d="M{gx - 48 - frame * 10} 380 L{gx - 10} 352" stroke="#E2574C" stroke-width="14" '
          f'stroke-linecap="round"/>\n')
    if frame == 2:
        for cx, cy in ((300, 140), (520, 120), (640, 200)):
            p += (f'<path d="M{cx} {cy} l8 -18 l8 18 l18 4 l-14 12 l4 18 l-16 -10 l-16 10 l4 -18 l-14 -12 Z" '
                  f'fill="#FFD34E" stroke="#B5651D" stroke-width="3" stroke-linejoin="round"/>\n')
    return p


def main():
    # the arm runs on below the gesture, behind the buttons, so the hand never floats
    for name, body in hand_pictures().items():
        write(name, 480, 420, f'<g transform="translate(120 0)">\n{body}</g>\n')
    for name, body in dog_pictures().items():
        write(name, 300, 400, f'<g transform="translate(0 100)">\n{body}</g>\n')
    hand_for = {'jump': 'hand-jump-2', 'sit': 'hand-sit-2', 'crawl': 'hand-crawl-2', 'roll': 'hand-roll-1',
                'bark': 'hand-bark-2'}
    hands = hand_pictures()
    for trick in BUTTON_COLOURS:
        defs, body = button(trick)
        write('button-' + trick, 200, 160, body, defs)
        # the button's picture: the gesture the hand makes for this trick
        write('icon-' + trick, 240, 240, hands[hand_for[trick]])
    write('text-box', 640, 160, text_box())
    defs, body = next_arrow()
    write('next-arrow', 96, 100, body, defs)
    write('praise', 260, 140, praise_badge())
    defs, body = backyard_dusk()
    write('backyard-dusk', WIDE_W, 720, body, defs, WIDE_X0)
    defs, body = cave_night()
    write('cave-night', WIDE_W, 720, body, defs, WIDE_X0)
    for k in range(3):
        write(f'cave-dig-{k + 1}', 800, 500, cave_dig(k))
        write(f'cave-pull-{k + 1}', 800, 500, cave_pull(k))
    for k in range(2):
        write(f'cave-call-{k + 1}', 800, 500, cave_call(k))


if __name__ == '__main__':
    main()
