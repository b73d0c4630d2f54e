#!/usr/bin/env python3
"""Writes the carryable items' pictures (assets/art/items/carried/): each kind as it lies in the house
(with a ground shadow) and as it shows in a thought bubble (no shadow, a little larger), plus the
shared glow marker. One 64x64 canvas per picture. Run from the repository root."""
import math
import os

L = '#6B4226'
OUT = 'assets/art/items/carried'


def s(w=2.5):
    return f'stroke="{L}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def flowers(petal, centre, head):
    """A bunch of three flowers in a paper wrap. Each kind has its own head, so the kinds tell apart
    by shape as well as by colour (a grey screen, a player who does not see the colours)."""
    p = f'<path d="M32 58 L30 34 M32 58 L20 36 M32 58 L44 36" fill="none" stroke="#4F8F46" stroke-width="3"/>\n'
    p += f'<path d="M22 50 Q32 62 42 50 L40 44 L24 44 Z" fill="#F6E2BE" {s()}/>\n'
    for cx, cy in ((20, 30), (32, 22), (44, 30)):
        p += head(cx, cy, petal, centre)
    return p


def round_head(cx, cy, petal, centre):
    out = ''.join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="5" fill="{petal}"/>\n'
                  for dx, dy in ((0, -6), (6, 0), (0, 6), (-6, 0)))
    return out + f'<circle cx="{cx}" cy="{cy}" r="4" fill="{centre}" {s(1.5)}/>\n'


def star_head(cx, cy, petal, centre):
    """Eight pointed petals round a wide middle, outlined: a sunflower."""
    pts = []
    for i in range(16):
        a = math.pi * i / 8
        r = 10.5 if i % 2 == 0 else 6
        pts.append(f'{cx + r * math.sin(a):.1f} {cy - r * math.cos(a):.1f}')
    return (f'<path d="M{" L".join(pts)} Z" fill="{petal}" {s(1.5)}/>\n'
            f'<circle cx="{cx}" cy="{cy}" r="3.5" fill="{centre}" {s(1.5)}/>\n')


def tulip_head(cx, cy, petal, centre):
    """A closed cup with three points at its rim: a tulip, seen from the side."""
    return (f'<path d="M{cx - 7} {cy - 7} L{cx - 3.5} {cy - 2} L{cx} {cy - 8} L{cx + 3.5} {cy - 2} L{cx + 7} {cy - 7} '
            f'L{cx + 7} {cy + 1} Q{cx} {cy + 10} {cx - 7} {cy + 1} Z" fill="{petal}" {s(1.5)}/>\n'
            f'<path d="M{cx} {cy - 2} V{cy + 5}" stroke="{centre}" stroke-width="2" stroke-linecap="round"/>\n')


ITEMS = {
    'dog-toy': f'<circle cx="32" cy="34" r="16" fill="#E05A47" {s()}/>'
               f'<path d="M18 28 Q32 38 46 28 M18 40 Q32 30 46 40" fill="none" stroke="#F6E2BE" stroke-width="3"/>',
    'sweater': f'<path d="M18 14 L26 10 Q32 16 38 10 L46 14 L58 28 L50 34 L46 28 L46 54 L18 54 L18 28 L14 34 L6 28 Z" '
               f'fill="#8E6BBF" {s()}/><path d="M18 48 H46" stroke="#B79BE0" stroke-width="4"/>',
    'keys': f'<circle cx="22" cy="24" r="10" fill="none" stroke="#C9A227" stroke-width="5"/>'
            f'<path d="M28 30 L48 50 M40 42 L46 36 M44 46 L50 40" fill="none" stroke="#8A8F99" stroke-width="6" stroke-linecap="round"/>'
            f'<path d="M28 30 L48 50" fill="none" stroke="#C5CAD3" stroke-width="2.5" stroke-linecap="round"/>',
    'shoes': f'<path d="M6 44 Q8 32 16 32 L24 34 Q28 40 34 40 L34 50 L6 50 Z" fill="#C8553D" {s()}/>'
             f'<path d="M30 38 Q32 26 40 26 L48 28 Q52 34 58 34 L58 46 L30 46 Z" fill="#D96A50" {s()}/>'
             f'<path d="M6 50 H34 M30 46 H58" stroke="#F6E2BE" stroke-width="3"/>',
    'flowers1': flowers('#F28FA0', '#F2C14E', round_head),
    'grant-toy': f'<ellipse cx="34" cy="42" rx="20" ry="13" fill="#F2C14E" {s()}/>'
                 f'<circle cx="24" cy="24" r="11" fill="#F2C14E" {s()}/>'
                 f'<path d="M12 26 L4 28 L12 31 Z" fill="#E8833A" {s(2)}/><circle cx="21" cy="21" r="2.5" fill="#3A2A25"/>'
                 f'<path d="M36 38 Q44 34 50 40" fill="none" {s(2)}/>',
    'clothes': f'<rect x="10" y="34" width="44" height="14" rx="4" fill="#5B8DB8" {s()}/>'
               f'<rect x="13" y="22" width="38" height="13" rx="4" fill="#E8E1D3" {s()}/>'
               f'<rect x="16" y="12" width="32" height="11" rx="4" fill="#7FB069" {s()}/>',
    'knife': f'<path d="M10 52 L40 22 Q50 12 56 10 Q54 18 44 28 L16 56 Z" fill="#D7DCE3" {s()}/>'
             f'<path d="M8 54 L18 44 L22 48 L12 58 Z" fill="#6B4226" {s(2)}/>',
    'kitchen-item': f'<ellipse cx="28" cy="38" rx="20" ry="14" fill="#8A8F99" {s()}/>'
                    f'<ellipse cx="28" cy="34" rx="16" ry="8" fill="#5E636B"/>'
                    f'<path d="M46 34 L60 28" stroke="{L}" stroke-width="6" stroke-linecap="round"/>',
    'magazine': f'<rect x="12" y="8" width="38" height="48" rx="3" fill="#F28FA0" {s()}/>'
                f'<rect x="18" y="16" width="26" height="18" rx="2" fill="#FFF4E0"/>'
                f'<path d="M18 40 H44 M18 46 H38" stroke="#FFF4E0" stroke-width="3"/>',
    'vase': f'<path d="M24 10 H40 L38 18 Q52 28 46 48 Q42 56 32 56 Q22 56 18 48 Q12 28 26 18 Z" fill="#4FA3A5" {s()}/>'
            f'<path d="M20 38 Q32 44 44 38" fill="none" stroke="#F6E2BE" stroke-width="3"/>',
    'toilet-paper': f'<rect x="12" y="18" width="34" height="32" rx="4" fill="#FFFFFF" {s()}/>'
                    f'<ellipse cx="46" cy="34" rx="8" ry="16" fill="#F4F0EA" {s()}/>'
                    f'<ellipse cx="46" cy="34" rx="3" ry="6" fill="#B9A58C"/>'
                    f'<path d="M12 50 Q8 56 16 58 L30 58" fill="none" {s(2)}/>',
    'whistle': f'<path d="M10 26 H36 Q52 26 52 40 Q52 54 38 54 Q24 54 24 40 H10 Z" fill="#C5CAD3" {s()}/>'
               f'<circle cx="38" cy="40" r="5" fill="#8A8F99"/><path d="M44 26 L52 12" stroke="#C8553D" stroke-width="4" stroke-linecap="round"/>',
    'flowers2': flowers('#F2C14E', '#C8553D', star_head),
    'flowers3': flowers('#8E6BBF', '#F6E2BE', tulip_head),
    'sweater-grant': f'<path d="M20 16 L28 12 Q32 18 36 12 L44 16 L54 28 L47 33 L44 28 L44 52 L20 52 L20 28 L17 33 L10 28 Z" '
                     f'fill="#4F8F46" {s()}/><path d="M20 26 H44 M20 36 H44" stroke="#F2C14E" stroke-width="4"/>',
    'umbrella': f'<path d="M6 30 Q32 2 58 30 Q52 26 45 30 Q38 25 32 30 Q26 25 19 30 Q12 26 6 30 Z" fill="#F2C14E" {s()}/>'
                f'<path d="M32 30 V52 Q32 58 26 56" fill="none" stroke="{L}" stroke-width="3.5" stroke-linecap="round"/>',
    'magazine-grant': f'<rect x="10" y="10" width="44" height="44" rx="3" fill="#5B8DB8" {s()}/>'
                      f'<circle cx="24" cy="26" r="7" fill="#F2C14E"/><path d="M36 20 L46 34 L30 34 Z" fill="#E05A47"/>'
                      f'<path d="M16 42 H48 M16 48 H40" stroke="#FFF4E0" stroke-width="3"/>',
    'necklace': f'<path d="M14 12 Q14 44 32 46 Q50 44 50 12" fill="none" stroke="#C9A227" stroke-width="3"/>'
                f'<path d="M32 44 L40 52 L32 60 L24 52 Z" fill="#4FA3A5" {s(2)}/>'
                + ''.join(f'<circle cx="{x}" cy="{y}" r="2.6" fill="#FFF4E0" {s(1)}/>' for x, y in
                          ((15, 22), (18, 32), (24, 40), (40, 40), (46, 32), (49, 22))),
}

GLOW = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">\n'
        '<defs><radialGradient id="g" cx="32" cy="32" r="32" gradientUnits="userSpaceOnUse">'
        '<stop offset="0.35" stop-color="#FFE9A8" stop-opacity="0.85"/>'
        '<stop offset="1" stop-color="#FFE9A8" stop-opacity="0"/></radialGradient></defs>\n'
        '<circle cx="32" cy="32" r="32" fill="url(#g)"/>\n'
        '<circle cx="32" cy="32" r="25" fill="none" stroke="#FFF4E0" stroke-width="2.5"/>\n'
        '</svg>\n')


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, shapes in ITEMS.items():
        lying = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">\n'
                 '<ellipse cx="32" cy="58" rx="24" ry="4" fill="#000" fill-opacity="0.16"/>\n'
                 f'{shapes}\n</svg>\n')
        thought = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">\n'
                   f'<g transform="translate(32,32) scale(1.08) translate(-32,-33)">{shapes}</g>\n</svg>\n')
        with open(os.path.join(OUT, name + '.svg'), 'w') as f:
            f.write(lying)
        with open(os.path.join(OUT, 'thought-' + name + '.svg'), 'w') as f:
            f.write(thought)
    with open(os.path.join(OUT, 'item-glow.svg'), 'w') as f:
        f.write(GLOW)


if __name__ == '__main__':
    main()
