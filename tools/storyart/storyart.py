#!/usr/bin/env python3
"""Draws the story panels of the three story scenes: for each panel a still background and the
frames of its one moving part (full-panel transparent overlays, so they line up with the
background), plus the animation file that plays the frames once. The figures are built from a
few shared shapes so the family looks the same in every panel.

Run from the repository root: tools/storyart/storyart.py  (writes assets/art/story/ and
assets/animations/story-*.json). The scenes (assets/scenes/cutscene*.json) refer to the files by
name.
"""
import json
import math
import os

W, H = 800, 600
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
ART = os.path.join(ROOT, 'assets', 'art', 'story')
ANIM = os.path.join(ROOT, 'assets', 'animations')
INK = '#5A3219'


def svg(body, defs=''):
    d = f'<defs>{defs}</defs>' if defs else ''
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">{d}\n{body}\n</svg>\n'


def sky(top, bottom, ground='#8CC768', horizon=430):
    defs = (f'<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{horizon}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    body = (f'<rect width="{W}" height="{H}" fill="url(#sky)"/>'
            f'<rect y="{horizon}" width="{W}" height="{H - horizon}" fill="{ground}"/>'
            f'<path d="M0 {horizon} H{W}" stroke="#5E9A45" stroke-width="4"/>')
    return defs, body


def room(wall='#F6D7A7', floor='#C98F5B'):
    return (f'<rect width="{W}" height="{H}" fill="{wall}"/><rect y="420" width="{W}" height="180" fill="{floor}"/>'
            f'<path d="M0 420 H{W}" stroke="{INK}" stroke-width="5"/>')


def g(x, y, s, body, flip=False):
    sx = -s if flip else s
    return f'<g transform="translate({x} {y}) scale({sx} {s})">{body}</g>'


def house(x, y, s=1.0, lit=False):
    win = '#FFE28A' if lit else '#BFE6F5'
    b = (f'<rect x="-130" y="-190" width="260" height="190" fill="#F6D7A7" stroke="{INK}" stroke-width="6"/>'
         f'<path d="M-160 -178 L0 -310 L160 -178 Z" fill="#C0563F" stroke="#6E241B" stroke-width="6" stroke-linejoin="round"/>'
         f'<rect x="-34" y="-110" width="68" height="110" rx="8" fill="#8A5533" stroke="{INK}" stroke-width="5"/>'
         f'<rect x="-110" y="-150" width="60" height="56" rx="6" fill="{win}" stroke="{INK}" stroke-width="5"/>'
         f'<rect x="50" y="-150" width="60" height="56" rx="6" fill="{win}" stroke="{INK}" stroke-width="5"/>')
    return g(x, y, s, b)


def dog(x, y, s=1.0, tail=0, flip=False, pose='stand'):
    """The dog Alex, facing right; tail 0 down .. 2 up; pose 'stand', 'jump', 'sit'."""
    tails = ['M-70 -60 Q-100 -40 -96 -20', 'M-70 -62 Q-105 -70 -110 -95', 'M-70 -64 Q-90 -100 -70 -125']
    legs = ('<path d="M-50 -40 V0 M-25 -40 V0 M35 -40 V0 M55 -40 V0" stroke="#B87A3E" stroke-width="16" stroke-linecap="round"/>'
            if pose != 'jump' else
            '<path d="M-50 -40 L-80 -15 M-25 -40 L-50 -12 M35 -40 L70 -20 M55 -40 L90 -30" stroke="#B87A3E" stroke-width="16" stroke-linecap="round"/>')
    b = (f'<ellipse cx="0" cy="6" rx="80" ry="9" fill="#000" fill-opacity="0.15"/>' if pose != 'jump' else '')
    b += (legs +
          f'<path d="{tails[tail]}" stroke="#B87A3E" stroke-width="14" fill="none" stroke-linecap="round"/>'
          f'<ellipse cx="0" cy="-62" rx="78" ry="36" fill="#D99A57" stroke="#6B4226" stroke-width="5"/>'
          f'<ellipse cx="0" cy="-46" rx="52" ry="14" fill="#F6E3C6"/>'
          f'<path d="M52 -110 L58 -160 L80 -122 Z M88 -118 L104 -162 L112 -116 Z" fill="#B87A3E" stroke="#6B4226" stroke-width="5" stroke-linejoin="round"/>'
          f'<circle cx="86" cy="-100" r="36" fill="#D99A57" stroke="#6B4226" stroke-width="5"/>'
          f'<ellipse cx="116" cy="-88" rx="26" ry="17" fill="#F6E3C6" stroke="#6B4226" stroke-width="4"/>'
          f'<circle cx="138" cy="-92" r="7" fill="#2A1A10"/><circle cx="92" cy="-110" r="6" fill="#2A1A10"/>'
          f'<path d="M56 -76 Q80 -62 104 -74" stroke="#C0392B" stroke-width="8" fill="none" stroke-linecap="round"/>'
          f'<circle cx="80" cy="-66" r="6" fill="#F2C14E"/>')
    return g(x, y, s, b, flip)


def person(x, y, s, shirt, hair, skin='#F1C9A5', tall=True, arm=0, flip=False, bag=None, face='smile'):
    """Iris (tall, hair bun) or Grant (short, cap). arm: 0 down, 1 half, 2 up (waving)."""
    h = 1.0 if tall else 0.72
    top = -300 * h
    b = f'<ellipse cx="0" cy="4" rx="50" ry="8" fill="#000" fill-opacity="0.15"/>'
    b += f'<path d="M-18 {-110 * h} V0 M18 {-110 * h} V0" stroke="#3F4A6B" stroke-width="20" stroke-linecap="round"/>'
    b += f'<rect x="-42" y="{top + 90 * h}" width="84" height="{150 * h}" rx="30" fill="{shirt}" stroke="{INK}" stroke-width="5"/>'
    arms = [f'M-36 {top + 110 * h} L-52 {top + 210 * h}', f'M-36 {top + 110 * h} L-86 {top + 150 * h}', f'M-36 {top + 110 * h} L-70 {top + 40 * h}']
    b += f'<path d="M36 {top + 110 * h} L52 {top + 210 * h}" stroke="{shirt}" stroke-width="20" stroke-linecap="round"/>'
    b += f'<path d="{arms[arm]}" stroke="{shirt}" stroke-width="20" stroke-linecap="round"/>'
    hand = [(-52, 210), (-86, 150), (-70, 40)][arm]
    b += f'<circle cx="{hand[0]}" cy="{top + hand[1] * h}" r="12" fill="{skin}" stroke="{INK}" stroke-width="3"/>'
    hy = top + 50 * h
    b += f'<circle cx="0" cy="{hy}" r="44" fill="{skin}" stroke="{INK}" stroke-width="5"/>'
    if tall:
        b += f'<path d="M-46 {hy} Q-46 {hy - 56} 0 {hy - 52} Q46 {hy - 56} 46 {hy} Q30 {hy - 26} 0 {hy - 30} Q-30 {hy - 26} -46 {hy} Z" fill="{hair}" stroke="{INK}" stroke-width="4"/>'
        b += f'<circle cx="0" cy="{hy - 58}" r="20" fill="{hair}" stroke="{INK}" stroke-width="4"/>'
    else:
        b += f'<path d="M-46 {hy - 6} Q-40 {hy - 54} 0 {hy - 52} Q40 {hy - 54} 46 {hy - 6} Z" fill="{hair}" stroke="{INK}" stroke-width="4"/>'
        b += f'<path d="M0 {hy - 14} H66" stroke="{hair}" stroke-width="12" stroke-linecap="round"/>'
    b += f'<circle cx="-15" cy="{hy + 2}" r="5" fill="#2A1A10"/><circle cx="15" cy="{hy + 2}" r="5" fill="#2A1A10"/>'
    mouths = {'smile': f'M-14 {hy + 18} Q0 {hy + 30} 14 {hy + 18}', 'sad': f'M-14 {hy + 26} Q0 {hy + 14} 14 {hy + 26}',
              'open': f'M-8 {hy + 20} Q0 {hy + 32} 8 {hy + 20} Z'}
    b += f'<path d="{mouths[face]}" stroke="{INK}" stroke-width="4" fill="{"#C0392B" if face == "open" else "none"}" stroke-linecap="round"/>'
    if bag == 'briefcase':
        b += f'<rect x="40" y="{top + 200 * h}" width="46" height="34" rx="5" fill="#6B4E3A" stroke="{INK}" stroke-width="4"/>'
    elif bag == 'backpack':
        b += f'<rect x="30" y="{top + 100 * h}" width="30" height="70" rx="10" fill="#4F97C9" stroke="{INK}" stroke-width="4"/>'
    return g(x, y, s, b, flip)


def iris(x, y, s=1.0, **k):
    return person(x, y, s, '#8E5BB5', '#6B3E26', tall=True, **k)


def grant(x, y, s=1.0, **k):
    return person(x, y, s, '#E96B4C', '#3B2A20', tall=False, **k)


def sun(x, y, r=50, rays=True, color='#FFD54F'):
    out = ''
    if rays:
        for i in range(8):
            a = i * math.pi / 4
            out += (f'<path d="M{x + math.cos(a) * (r + 14):.0f} {y + math.sin(a) * (r + 14):.0f} L{x + math.cos(a) * (r + 36):.0f} '
                    f'{y + math.sin(a) * (r + 36):.0f}" stroke="#F2A93B" stroke-width="10" stroke-linecap="round"/>')
    return out + f'<circle cx="{x}" cy="{y}" r="{r}" fill="{color}" stroke="#F2A93B" stroke-width="6"/>'


def heart(x, y, s=1.0, color='#E94B6A'):
    return g(x, y, s, f'<path d="M0 30 C-60 -10 -30 -60 0 -30 C30 -60 60 -10 0 30 Z" fill="{color}" stroke="#8E1E35" stroke-width="5"/>')


def star(x, y, r=10):
    return f'<circle cx="{x}" cy="{y}" r="{r / 2}" fill="#FFF6C8"/>'


def calendar(x, y, done):
    out = f'<rect x="{x}" y="{y}" width="520" height="200" rx="24" fill="#FFF8EC" stroke="{INK}" stroke-width="6"/>'
    out += f'<rect x="{x}" y="{y}" width="520" height="50" rx="24" fill="#E96B4C" stroke="{INK}" stroke-width="6"/>'
    for i in range(5):
        cx = x + 60 + i * 100
        out += f'<rect x="{cx - 40}" y="{y + 70}" width="80" height="110" rx="12" fill="#FBE6C4" stroke="{INK}" stroke-width="4"/>'
        for d in range(i + 1):
            out += f'<circle cx="{cx - 30 + d * 15}" cy="{y + 90}" r="4" fill="{INK}"/>'
    return out


def paw(x, y, s=1.0, color='#7A3F1D'):
    return g(x, y, s, f'<circle cx="0" cy="10" r="18" fill="{color}"/><circle cx="-18" cy="-14" r="9" fill="{color}"/>'
                      f'<circle cx="0" cy="-22" r="9" fill="{color}"/><circle cx="18" cy="-14" r="9" fill="{color}"/>')


def clock(x, y, minutes):
    a = math.radians(minutes * 6 - 90)
    b = math.radians((18 * 60 + minutes) / 2 - 90)
    return (f'<circle cx="{x}" cy="{y}" r="60" fill="#FFF8EC" stroke="{INK}" stroke-width="7"/>'
            f'<path d="M{x} {y} L{x + math.cos(b) * 32:.0f} {y + math.sin(b) * 32:.0f}" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
            f'<path d="M{x} {y} L{x + math.cos(a) * 48:.0f} {y + math.sin(a) * 48:.0f}" stroke="#C0392B" stroke-width="5" stroke-linecap="round"/>')


def bubble(x, y, inner):
    return (f'<circle cx="{x - 70}" cy="{y + 80}" r="10" fill="#FFF" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{x - 45}" cy="{y + 55}" r="16" fill="#FFF" stroke="{INK}" stroke-width="4"/>'
            f'<ellipse cx="{x}" cy="{y}" rx="90" ry="66" fill="#FFF" stroke="{INK}" stroke-width="5"/>' + inner)


def cave(x, y):
    return (f'<path d="M{x - 230} {y} Q{x - 200} {y - 260} {x} {y - 280} Q{x + 200} {y - 260} {x + 230} {y} Z" fill="#8A8F99" stroke="#3C3F46" stroke-width="6"/>'
            f'<path d="M{x - 120} {y} Q{x - 110} {y - 170} {x} {y - 176} Q{x + 110} {y - 170} {x + 120} {y} Z" fill="#2B2D33"/>')


def rocks(x, y, spread=0):
    out = ''
    for dx, dy, r in [(-70, -40, 46), (0, -50, 56), (70, -40, 46), (-30, -110, 40), (36, -112, 40)]:
        out += f'<circle cx="{x + dx + (spread if dx > 0 else -spread if dx < 0 else 0) * 2}" cy="{y + dy + abs(spread) * 0.3:.0f}" r="{r}" fill="#A7A19A" stroke="#4A4540" stroke-width="5"/>'
    return out


def bark_lines(x, y, n):
    return ''.join(f'<path d="M{x + i * 22} {y - 30 - i * 8} Q{x + 14 + i * 22} {y} {x + i * 22} {y + 30 + i * 8}" stroke="#FFF6C8" stroke-width="7" fill="none" stroke-linecap="round"/>' for i in range(n))


# ---- the panels: (name, background builder, [frame builders], frame rate) --------------------
def c1p1():
    d, b = sky('#8FD3F4', '#D8F1FB')
    bg = svg(b + house(400, 440, 1.0) + '<path d="M0 600 Q200 520 400 600 Z" fill="#7AB85B"/>', d)
    frames = [svg(sun(660, 110, 50, rays=(i % 2 == 0))) for i in range(6)]
    return bg, frames, 2


def c1p2():
    d, b = sky('#8FD3F4', '#D8F1FB')
    bg = svg(b + house(680, 430, 0.6) + iris(250, 520, 1.0) + grant(420, 520, 1.1), d)
    frames = [svg(dog(560, 540, 1.0, tail=t)) for t in (0, 2, 0, 2, 1, 2, 0, 2)]
    return bg, frames, 3


def c1p3():
    d, b = sky('#FFD9A0', '#FFF1D6')
    bg = svg(b + house(150, 440, 0.7) + sun(700, 110, 40) + dog(330, 540, 0.7, tail=1), d)
    frames = [svg(iris(500, 520, 0.95, arm=a, bag='briefcase', flip=True) + grant(650, 520, 1.0, arm=2 - a, bag='backpack', flip=True))
              for a in (0, 2, 0, 2, 0, 2)]
    return bg, frames, 2


def c1p4():
    bg = svg(room('#FBE6C4', '#D9A66B') + calendar(140, 80, 0) + dog(400, 560, 0.8, tail=2))
    frames = [svg(''.join(paw(200 + k * 100, 205, 0.9) for k in range(n))) for n in range(0, 6)] + [svg(''.join(paw(200 + k * 100, 205, 0.9) for k in range(5)))]
    return bg, frames, 1.5


def c1p5():
    d, b = sky('#8FD3F4', '#D8F1FB')
    bg = svg(b + iris(200, 520, 0.95, arm=2) + grant(620, 520, 1.0, arm=2, flip=True) + dog(400, 545, 0.85, tail=2)
             + heart(400, 140, 1.2), d)
    return bg, [], 0


def c2p1():
    d, b = sky('#F08A5D', '#FFCF8A', ground='#6E9E55')
    bg = svg(b + house(420, 440, 1.0, lit=True) + calendar(20, 20, 4).replace('width="520"', 'width="520"'), d)
    frames = [svg(sun(680, 180 + i * 40, 46, rays=False, color='#FF9E4F')) for i in range(7)]
    return bg, frames, 2


def c2p2():
    bg = svg(room('#E8C9A0', '#B8834F') + '<rect x="560" y="140" width="170" height="280" rx="10" fill="#8A5533" stroke="#5A3219" stroke-width="6"/>'
             + '<rect x="70" y="100" width="200" height="160" rx="14" fill="#2C3E66" stroke="#5A3219" stroke-width="6"/>'
             + star(120, 150) + star(200, 130) + star(230, 200) + '<circle cx="160" cy="190" r="22" fill="#FFF6C8"/>'
             + iris(470, 560, 1.0, face='sad') + dog(220, 570, 0.7, tail=0))
    frames = [svg(clock(650, 80, m)) for m in (0, 10, 20, 30, 40, 50, 60)]
    return bg, frames, 2


def c2p3():
    bg = svg(room('#E8C9A0', '#B8834F') + iris(330, 560, 1.05, face='sad') + dog(560, 570, 0.75, tail=0))
    g_face = grant(0, 0, 0.45)
    frames = []
    for i in range(6):
        inner = f'<g transform="translate(470 160)">{g_face}</g>' if i >= 1 else ''
        q = '<path d="M600 60 q20 -30 40 0 q0 20 -20 30 v14" stroke="#C0392B" stroke-width="9" fill="none" stroke-linecap="round"/><circle cx="620" cy="128" r="6" fill="#C0392B"/>' if i >= 3 else ''
        frames.append(svg(bubble(470, 110, inner) + q if i >= 1 else ''))
    return bg, frames, 2


def c2p4():
    d, b = sky('#2C3E66', '#56729E', ground='#3F6B3A')
    bg = svg(b + star(100, 60) + star(300, 90) + star(520, 50) + star(700, 120) + '<circle cx="660" cy="90" r="36" fill="#FFF6C8"/>'
             + cave(640, 430) + iris(170, 540, 0.9, arm=1, flip=False), d)
    frames = [svg(dog(330 + i * 30, 560, 0.8, tail=2 if i % 2 else 1)) for i in range(6)]
    return bg, frames, 2


def c3p1():
    d, b = sky('#6E8AB5', '#A9BFDD', ground='#5C8A48')
    bg = svg(b + cave(400, 470) + rocks(400, 470), d)
    # Grant peeks over the rocks in the cave mouth, waving for help.
    frames = [svg(f'<g transform="translate({392 + (i % 2) * 12} 372)">' + grant(0, 0, 0.36, arm=2 * (i % 2), face='sad') + '</g>' + rocks(400, 470))
              for i in range(6)]
    return bg, frames, 2


def c3p2():
    d, b = sky('#6E8AB5', '#A9BFDD', ground='#5C8A48')
    bg = svg(b + cave(600, 470) + rocks(600, 470) + iris(110, 540, 0.85, arm=2), d)
    poses = [('stand', 0, 0), ('jump', -60, 1), ('stand', 0, 0), ('sit', 0, 2), ('jump', -60, 0), ('stand', 0, 3)]
    frames = [svg(dog(300, 560 + dy, 0.85, tail=2, pose=p) + bark_lines(450, 420 + dy, n)) for p, dy, n in poses]
    return bg, frames, 1.5


def c3p3():
    d, b = sky('#8FB7E0', '#CFE3F4', ground='#6FA551')
    bg = svg(b + cave(400, 470) + dog(170, 560, 0.75, tail=2), d)
    frames = [svg(rocks(400, 470, spread=s) + (grant(400, 470, 0.6, arm=2, face='open') if s >= 40 else '')) for s in (0, 10, 20, 40, 60, 80)]
    return bg, frames, 2


def c3p4():
    d, b = sky('#8FD3F4', '#D8F1FB')
    bg = svg(b + house(660, 430, 0.6, lit=True) + iris(280, 530, 1.0, arm=1) + grant(420, 530, 1.05, arm=2, flip=True) + dog(560, 560, 0.8, tail=2), d)
    frames = [svg(''.join(heart(150 + k * 120, 150 - (i * 12 + k * 7) % 40, 0.6 + 0.1 * ((i + k) % 2)) for k in range(min(i, 5)))) for i in range(1, 8)]
    return bg, frames, 2


PANELS = {'c1p1': c1p1, 'c1p2': c1p2, 'c1p3': c1p3, 'c1p4': c1p4, 'c1p5': c1p5,
          'c2p1': c2p1, 'c2p2': c2p2, 'c2p3': c2p3, 'c2p4': c2p4,
          'c3p1': c3p1, 'c3p2': c3p2, 'c3p3': c3p3, 'c3p4': c3p4}


def main():
    os.makedirs(ART, exist_ok=True)
    for name, make in PANELS.items():
        bg, frames, rate = make()
        with open(os.path.join(ART, f'{name}.svg'), 'w') as f:
            f.write(bg)
        if not frames:
            continue
        files = []
        for i, fr in enumerate(frames):
            fn = f'{name}-frame{i + 1}.svg'
            with open(os.path.join(ART, fn), 'w') as f:
                f.write(fr)
            files.append('story/' + fn)
        anim = {'parameters': {}, 'defaultState': 'play',
                'states': [{'name': 'play', 'frames': files, 'frameRate': rate, 'loop': False}], 'transitions': []}
        with open(os.path.join(ANIM, f'story-{name}.json'), 'w') as f:
            json.dump(anim, f, indent=1)
            f.write('\n')


if __name__ == '__main__':
    main()
