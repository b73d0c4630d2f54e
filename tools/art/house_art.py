#!/usr/bin/env python3
"""Writes the furnished house: room pictures and furniture (assets/art/house/*.svg) and the
template that places them with their colliders (assets/templates/HouseLayout.json).

Pictures and colliders come from the same numbers below, so a wall drawn is a wall that stops the
dog. World units, +y up; a room picture is drawn at 100 px per unit. Run from the repository root.

Plan: hallway y -1.5..1.5 across x 0..36; living room, Iris's and Grant's bedrooms north of it,
den, kitchen and bathroom south; the backyard x 36..50. Doorways 4 wide at x 6, 18, 30, twice the dog's width, so a press
across a doorway at a slant still gets the dog through; no furniture stands in a doorway's way.
"""
import json
import os

ART = 'assets/art/house'
L = '#6B4226'
PX = 100  # pixels per world unit in room pictures

DOORS_X = (6, 18, 30)
DOOR_HALF = 2.0
NORTH_FACE = 1.2   # height of a north wall's visible face
HALL_FACE = 0.6    # the hallway's own north wall face
THIN = 0.2
WEST = 1.0         # the thick outer west wall keeps the dog right of the front door


def write(name, w, h, body):
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n{body}</svg>\n')


def st(w=3):
    return f'stroke="{L}" stroke-width="{w}" stroke-linejoin="round"'


# ---- room pictures --------------------------------------------------------------------------

def planks(w, h, base, line, plank=0.5):
    p = f'<rect width="{w}" height="{h}" fill="{base}"/>\n'
    rows = int(h / (plank * PX)) + 1
    for r in range(rows):
        y = r * plank * PX
        p += f'<path d="M0 {y:.0f} H{w}" stroke="{line}" stroke-width="3"/>\n'
        off = (r % 3) * 130
        for x in range(off, w, 400):
            p += f'<path d="M{x} {y:.0f} v{plank * PX:.0f}" stroke="{line}" stroke-width="2"/>\n'
    return p


def tiles(w, h, a, b, size=0.8):
    s = int(size * PX)
    p = f'<rect width="{w}" height="{h}" fill="{a}"/>\n'
    for y in range(0, h, s):
        for x in range(0, w, s):
            if (x // s + y // s) % 2:
                p += f'<rect x="{x}" y="{y}" width="{s}" height="{s}" fill="{b}"/>\n'
    return p


def carpet(w, h, base, dot):
    p = f'<rect width="{w}" height="{h}" fill="{base}"/>\n'
    for y in range(30, h, 60):
        for x in range(30 + (y // 60 % 2) * 30, w, 60):
            p += f'<circle cx="{x}" cy="{y}" r="3" fill="{dot}"/>\n'
    return p


def wall_face(x0, x1, top, height, paper, stripe, gaps=()):
    """A north wall's face across x0..x1 (pixels), from `top` down `height` pixels; gaps are
    doorways (pixel ranges) where the floor shows and a frame is drawn."""
    p = ''
    segs = []
    cur = x0
    for g0, g1 in sorted(gaps):
        segs.append((cur, g0))
        cur = g1
    segs.append((cur, x1))
    for a, b in segs:
        if b <= a:
            continue
        p += f'<rect x="{a}" y="{top}" width="{b - a}" height="{height}" fill="{paper}"/>\n'
        for x in range(int(a) + 20, int(b), 40):
            p += f'<path d="M{x} {top + 14} V{top + height - 18}" stroke="{stripe}" stroke-width="6"/>\n'
        p += f'<rect x="{a}" y="{top}" width="{b - a}" height="14" fill="#8A5A3C"/>\n'
        p += f'<rect x="{a}" y="{top + height - 16}" width="{b - a}" height="16" fill="#B07A4F"/>\n'
    for g0, g1 in gaps:
        p += f'<rect x="{g0 - 10}" y="{top}" width="12" height="{height}" fill="#8A5A3C"/>\n'
        p += f'<rect x="{g1 - 2}" y="{top}" width="12" height="{height}" fill="#8A5A3C"/>\n'
    return p


def thin_wall(x, y, w, h):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#8A5A3C"/>\n'


def gaps_px(x0_world):
    return [((dx - DOOR_HALF - x0_world) * PX, (dx + DOOR_HALF - x0_world) * PX) for dx in DOORS_X
            if x0_world < dx < x0_world + 12.01]


def room_picture(name, x0, north, floor, paper, stripe):
    """A 12 x 6.5 room. north: True for rooms above the hallway."""
    w, h = 12 * PX, int(6.5 * PX)
    p = floor(w, h)
    face = int(NORTH_FACE * PX)
    if north:
        p += wall_face(0, w, 0, face, paper, stripe)
        # the hallway wall seen from above, with the doorway
        for a, b in [(0, gaps_px(x0)[0][0]), (gaps_px(x0)[0][1], w)]:
            p += thin_wall(a, h - THIN * PX, b - a, THIN * PX)
    else:
        p += wall_face(0, w, 0, face, paper, stripe, gaps_px(x0))
        p += thin_wall(0, h - THIN * PX, w, THIN * PX)
    # side walls: the thick outer west wall, room dividers, the outer east wall
    if x0 == 0:
        p += f'<rect x="0" y="0" width="{WEST * PX}" height="{h}" fill="#9C6B48"/>\n'
        p += f'<rect x="{WEST * PX - 14}" y="0" width="14" height="{h}" fill="#8A5A3C"/>\n'
    else:
        p += thin_wall(0, 0, 15, h)
    if x0 == 24:
        p += thin_wall(w - 30, 0, 30, h)
    else:
        p += thin_wall(w - 15, 0, 15, h)
    write(name, w, h, p)


def hallway_picture():
    w, h = 36 * PX, 3 * PX
    p = planks(w, h, '#C89868', '#B07A4F', 0.6)
    # runner rug
    p += f'<rect x="300" y="110" width="3000" height="110" rx="20" fill="#C8553D"/>\n'
    p += f'<rect x="320" y="126" width="2960" height="78" rx="14" fill="none" stroke="#F2C14E" stroke-width="6"/>\n'
    gaps = [((dx - DOOR_HALF) * PX, (dx + DOOR_HALF) * PX) for dx in DOORS_X]
    p += wall_face(0, w, 0, int(HALL_FACE * PX), '#E8D5B0', '#DCC59C', gaps)
    # south wall from above, with the doorways
    cur = 0
    for a, b in gaps:
        p += thin_wall(cur, h - THIN * PX, a - cur, THIN * PX)
        cur = b
    p += thin_wall(cur, h - THIN * PX, w - cur, THIN * PX)
    # thick west wall with the front door in it
    p += f'<rect x="0" y="0" width="{WEST * PX}" height="{h}" fill="#9C6B48"/>\n'
    p += f'<rect x="8" y="40" width="70" height="220" rx="6" fill="#7A4A2E" {st(4)}/>\n'
    p += f'<rect x="18" y="56" width="50" height="80" rx="4" fill="#9C6B48"/>\n'
    p += f'<rect x="18" y="150" width="50" height="90" rx="4" fill="#9C6B48"/>\n'
    p += f'<circle cx="62" cy="146" r="7" fill="#F2C14E" {st(2)}/>\n'
    p += f'<rect x="80" y="110" width="60" height="80" rx="8" fill="#A7C957" {st(2)}/>\n'  # door mat
    write('hallway', w, h, p)


def backyard_picture():
    w, h = 14 * PX, 16 * PX
    p = f'<rect width="{w}" height="{h}" fill="#8CC46B"/>\n'
    for i, (x, y) in enumerate([(120, 200), (400, 160), (900, 300), (1200, 520), (260, 700), (700, 640),
                                 (1100, 1000), (300, 1200), (820, 1320), (560, 1480), (1240, 1400), (150, 1000)]):
        p += f'<path d="M{x} {y} l-8 -18 M{x} {y} l0 -22 M{x} {y} l8 -18" stroke="#5E9E4A" stroke-width="5" stroke-linecap="round"/>\n'
    # stepping-stone path from the back door to the gate
    for i in range(7):
        x = 60 + i * 180
        p += f'<ellipse cx="{x}" cy="{800 + (i % 2) * 24}" rx="60" ry="38" fill="#D8CBB4" {st(3)}/>\n'
    # house wall, brick
    p += f'<rect x="0" y="0" width="30" height="{650}" fill="#B5653F"/>\n'
    p += f'<rect x="0" y="{950}" width="30" height="{650}" fill="#B5653F"/>\n'
    # fence
    def fence_h(y):
        q = f'<rect x="0" y="{y + 10}" width="{w}" height="14" fill="#C28A5C"/>\n'
        for x in range(10, w, 50):
            q += f'<rect x="{x}" y="{y}" width="34" height="40" rx="6" fill="#E0B07E" {st(2)}/>\n'
        return q
    p += fence_h(0)
    p += fence_h(h - 40)
    for y in range(10, h, 50):
        if 660 < y < 920:
            continue  # the gateway
        p += f'<rect x="{w - 40}" y="{y}" width="40" height="34" rx="6" fill="#E0B07E" {st(2)}/>\n'
    # the gateway to the neighbourhood: a gap between two stout posts, where the gate's own
    # picture (open or closed, by the day) is drawn, so the background never shows a shut gate
    p += f'<ellipse cx="{w - 70}" cy="800" rx="56" ry="36" fill="#D8CBB4" {st(3)}/>\n'
    for y in (672, 900):
        p += f'<rect x="{w - 52}" y="{y}" width="52" height="28" rx="6" fill="#8A5A3C" {st(3)}/>\n'
    write('backyard', w, h, p)


# ---- furniture ------------------------------------------------------------------------------

def box_furniture(name, w, h, top, front, deco='', face=0.28):
    """A piece seen from above and slightly in front: a top surface and a front face below it.
    w, h in world units; the picture is 100 px per unit."""
    W, H = int(w * PX), int(h * PX)
    f = int(face * PX)
    p = f'<rect x="4" y="{H - f - 4}" width="{W - 8}" height="{f}" rx="8" fill="{front}" {st()}/>\n'
    p += f'<rect x="4" y="4" width="{W - 8}" height="{H - f - 4}" rx="10" fill="{top}" {st()}/>\n'
    p += deco
    write(name, W, H, p)


def furniture_art():
    box_furniture('coffee-table', 2.0, 1.3, '#C28A5C', '#8A5A3C',
                  f'<rect x="30" y="24" width="140" height="54" rx="8" fill="none" stroke="#E0B07E" stroke-width="5"/>\n')
    box_furniture('sideboard', 3.0, 1.2, '#B07A4F', '#7A4A2E',
                  ''.join(f'<rect x="{20 + i * 92}" y="20" width="76" height="50" rx="6" fill="#C28A5C"/>\n' for i in range(3)))
    box_furniture('nightstand', 1.2, 1.1, '#C28A5C', '#8A5A3C', f'<circle cx="60" cy="40" r="18" fill="#F2C14E" {st(2)}/>\n')
    box_furniture('toy-box', 1.8, 1.2, '#5B8DB8', '#3E6A91',
                  f'<circle cx="50" cy="44" r="16" fill="#F2C14E"/><rect x="100" y="28" width="34" height="34" fill="#E05A47"/>\n')
    box_furniture('desk', 2.2, 1.2, '#E0B07E', '#B07A4F',
                  f'<rect x="30" y="22" width="60" height="44" fill="#FFF4E0" {st(2)}/><rect x="120" y="30" width="60" height="8" rx="4" fill="#5B8DB8"/>\n')
    box_furniture('bench', 3.0, 1.1, '#B07A4F', '#7A4A2E',
                  ''.join(f'<path d="M10 {22 + i * 18} H290" stroke="#8A5A3C" stroke-width="3"/>\n' for i in range(4)))
    box_furniture('side-table', 1.4, 1.1, '#C28A5C', '#8A5A3C')
    # the kitchen counter keeps left of the doorway; the knife lies on the board at its right end
    box_furniture('counter', 3.6, 1.3, '#E8E1D3', '#8A5A3C',
                  f'<rect x="30" y="18" width="120" height="72" rx="8" fill="#4A4A55"/>\n'
                  + ''.join(f'<circle cx="{60 + (i % 2) * 60}" cy="{38 + (i // 2) * 34}" r="13" fill="none" stroke="#8A8F99" stroke-width="5"/>\n' for i in range(4))
                  + f'<rect x="206" y="24" width="120" height="60" rx="10" fill="#C5CAD3" {st(2)}/>\n')
    box_furniture('kitchen-table', 3.0, 1.7, '#E0B07E', '#B07A4F',
                  f'<ellipse cx="150" cy="64" rx="110" ry="44" fill="none" stroke="#FFF4E0" stroke-width="6"/>\n')
    box_furniture('sink', 1.6, 1.1, '#FFFFFF', '#C5CAD3',
                  f'<ellipse cx="80" cy="42" rx="50" ry="24" fill="#CFE8EF" {st(2)}/><rect x="74" y="8" width="12" height="20" fill="#8A8F99"/>\n')
    box_furniture('hall-table', 1.8, 0.9, '#C28A5C', '#8A5A3C')
    box_furniture('garden-bench', 2.6, 1.0, '#C28A5C', '#8A5A3C',
                  ''.join(f'<path d="M10 {20 + i * 16} H250" stroke="#8A5A3C" stroke-width="3"/>\n' for i in range(4)))
    # tub: the duck sits on its rim
    box_furniture('tub', 3.2, 1.5, '#FFFFFF', '#C5CAD3',
                  f'<rect x="22" y="18" width="276" height="80" rx="36" fill="#BFE3EE" {st(2)}/>\n')

    # pieces drawn as their own shapes
    write('sofa', 400, 150,
          f'<rect x="6" y="6" width="388" height="70" rx="24" fill="#C8553D" {st()}/>\n'
          f'<rect x="6" y="60" width="388" height="84" rx="20" fill="#D96A50" {st()}/>\n'
          f'<rect x="40" y="70" width="150" height="50" rx="14" fill="#E07A5F"/><rect x="210" y="70" width="150" height="50" rx="14" fill="#E07A5F"/>\n'
          f'<rect x="6" y="40" width="44" height="104" rx="18" fill="#B5483A" {st()}/><rect x="350" y="40" width="44" height="104" rx="18" fill="#B5483A" {st()}/>\n')
    write('bookshelf', 180, 200,
          f'<rect x="6" y="6" width="168" height="188" rx="8" fill="#8A5A3C" {st()}/>\n'
          + ''.join(f'<rect x="16" y="{16 + r * 58}" width="148" height="48" fill="#6B4226"/>\n' for r in range(3))
          + ''.join(f'<rect x="{22 + i * 22}" y="{22 + r * 58}" width="16" height="{36 + (i % 2) * 6}" fill="{c}"/>\n'
                    for r in range(3) for i, c in enumerate(['#C8553D', '#F2C14E', '#5B8DB8', '#7FB069', '#8E6BBF', '#E07A5F'])))
    write('floor-lamp', 80, 200,
          f'<ellipse cx="40" cy="190" rx="26" ry="8" fill="#6B4226"/><rect x="36" y="60" width="8" height="130" fill="#6B4226"/>\n'
          f'<path d="M14 62 L24 10 H56 L66 62 Z" fill="#F2C14E" {st()}/>\n')
    write('dog-bed', 240, 160,
          f'<ellipse cx="120" cy="86" rx="112" ry="68" fill="#5B8DB8" {st()}/>\n'
          f'<ellipse cx="120" cy="92" rx="84" ry="46" fill="#A9C8E0" {st(2)}/>\n'
          + ''.join(f'<circle cx="{x}" cy="{y}" r="6" fill="#FFF4E0"/>\n' for x, y in ((90, 80), (140, 100), (120, 70), (160, 84), (100, 108))))
    write('rug-round', 400, 260,
          f'<ellipse cx="200" cy="130" rx="194" ry="124" fill="#E8C07A"/>\n'
          f'<ellipse cx="200" cy="130" rx="160" ry="98" fill="none" stroke="#C8553D" stroke-width="10"/>\n'
          f'<ellipse cx="200" cy="130" rx="100" ry="56" fill="none" stroke="#F6E2BE" stroke-width="8"/>\n')
    write('rug-square', 360, 240,
          f'<rect x="6" y="6" width="348" height="228" rx="20" fill="#B79BE0"/>\n'
          f'<rect x="30" y="30" width="300" height="180" rx="12" fill="none" stroke="#FFF4E0" stroke-width="8"/>\n')

    def bed(name, sheet, sheet_dark, pillow):
        write(name, 260, 320,
              f'<rect x="6" y="6" width="248" height="60" rx="16" fill="#8A5A3C" {st()}/>\n'
              f'<rect x="16" y="40" width="228" height="270" rx="20" fill="#FFF4E0" {st()}/>\n'
              f'<rect x="40" y="56" width="180" height="56" rx="20" fill="{pillow}" {st(2)}/>\n'
              f'<rect x="16" y="130" width="228" height="180" rx="20" fill="{sheet}" {st()}/>\n'
              f'<path d="M16 160 H244" stroke="{sheet_dark}" stroke-width="10"/>\n')
    bed('iris-bed', '#8E6BBF', '#B79BE0', '#F6E2BE')
    bed('grant-bed', '#4F8F46', '#7FB069', '#F2C14E')
    write('wardrobe', 280, 200,
          f'<rect x="6" y="6" width="268" height="188" rx="10" fill="#B07A4F" {st()}/>\n'
          f'<path d="M140 12 V188" {st()}/><circle cx="126" cy="100" r="6" fill="#F2C14E"/><circle cx="154" cy="100" r="6" fill="#F2C14E"/>\n')
    write('chair', 100, 120,
          f'<rect x="10" y="6" width="80" height="40" rx="10" fill="#8A5A3C" {st()}/>\n'
          f'<rect x="10" y="40" width="80" height="70" rx="10" fill="#C28A5C" {st()}/>\n')
    write('armchair', 200, 180,
          f'<rect x="10" y="6" width="180" height="80" rx="28" fill="#4FA3A5" {st()}/>\n'
          f'<rect x="10" y="60" width="180" height="110" rx="24" fill="#6CC0C0" {st()}/>\n'
          f'<rect x="10" y="50" width="40" height="120" rx="18" fill="#3E8A8C" {st()}/><rect x="150" y="50" width="40" height="120" rx="18" fill="#3E8A8C" {st()}/>\n')
    write('coat-stand', 90, 220,
          f'<ellipse cx="45" cy="210" rx="34" ry="9" fill="#6B4226"/><rect x="40" y="30" width="10" height="180" fill="#8A5A3C"/>\n'
          f'<path d="M45 40 L14 24 M45 40 L76 24" {st(6)}/><path d="M16 30 Q6 80 24 110 L40 60 Z" fill="#C8553D" {st(2)}/>\n')
    write('plant', 120, 180,
          f'<path d="M34 120 H86 L78 174 H42 Z" fill="#C8553D" {st()}/>\n'
          f'<path d="M60 120 Q20 90 14 40 Q50 60 60 120 Q70 50 104 30 Q100 90 60 120 Q58 60 60 10 Q66 60 60 120" fill="#4F8F46" {st(2)}/>\n')
    write('fridge', 150, 240,
          f'<rect x="6" y="6" width="138" height="228" rx="14" fill="#E8E1D3" {st()}/>\n'
          f'<path d="M6 90 H144" {st()}/><rect x="116" y="30" width="10" height="44" rx="4" fill="#8A8F99"/><rect x="116" y="110" width="10" height="70" rx="4" fill="#8A8F99"/>\n'
          f'<circle cx="40" cy="50" r="8" fill="#E05A47"/><rect x="54" y="120" width="30" height="22" fill="#F2C14E" transform="rotate(-8 69 131)"/>\n')
    write('toilet', 110, 150,
          f'<rect x="14" y="6" width="82" height="46" rx="10" fill="#FFFFFF" {st()}/>\n'
          f'<ellipse cx="55" cy="98" rx="44" ry="46" fill="#FFFFFF" {st()}/><ellipse cx="55" cy="96" rx="28" ry="28" fill="#CFE8EF" {st(2)}/>\n')
    write('laundry-basket', 120, 110,
          f'<path d="M10 20 H110 L98 104 H22 Z" fill="#E0B07E" {st()}/>\n'
          + ''.join(f'<path d="M{24 + i * 16} 24 L{30 + i * 12} 100" stroke="#C28A5C" stroke-width="4"/>\n' for i in range(6))
          + f'<path d="M20 22 Q40 2 60 18 Q80 0 100 20" fill="#5B8DB8" {st(2)}/>\n')
    write('towel-rack', 140, 60,
          f'<rect x="6" y="10" width="128" height="10" rx="5" fill="#8A8F99"/><rect x="20" y="16" width="100" height="40" rx="6" fill="#F28FA0" {st(2)}/>\n')
    write('tree', 300, 360,
          f'<ellipse cx="150" cy="340" rx="90" ry="18" fill="#000" fill-opacity="0.18"/>\n'
          f'<rect x="126" y="220" width="48" height="124" rx="12" fill="#8A5A3C" {st()}/>\n'
          f'<circle cx="150" cy="140" r="110" fill="#4F8F46"/><circle cx="86" cy="180" r="66" fill="#4A8741"/>\n'
          f'<circle cx="216" cy="176" r="66" fill="#4A8741"/><circle cx="118" cy="100" r="52" fill="#63A658"/><circle cx="186" cy="92" r="38" fill="#6FB364"/>\n'
          + ''.join(f'<circle cx="{x}" cy="{y}" r="9" fill="#E05A47"/>\n' for x, y in ((100, 150), (190, 130), (150, 200), (220, 200))))
    write('flowerbed', 320, 160,
          f'<rect x="6" y="30" width="308" height="124" rx="40" fill="#8A5A3C" {st()}/>\n'
          + ''.join(f'<circle cx="{x}" cy="{y}" r="14" fill="{c}"/><circle cx="{x}" cy="{y}" r="5" fill="#F2C14E"/>\n'
                    for x, y, c in ((40, 70, '#F28FA0'), (90, 110, '#8E6BBF'), (150, 66, '#F2C14E'), (220, 112, '#F28FA0'),
                                    (270, 72, '#E05A47'), (120, 128, '#FFF4E0'), (190, 90, '#8E6BBF'))))
    write('doghouse', 240, 240,
          f'<ellipse cx="120" cy="228" rx="110" ry="10" fill="#000" fill-opacity="0.16"/>\n'
          f'<rect x="24" y="100" width="192" height="128" rx="8" fill="#C8553D" {st()}/>\n'
          f'<path d="M8 112 L120 16 L232 112 Z" fill="#7A4A2E" {st()}/>\n'
          f'<path d="M86 228 V170 Q120 124 154 170 V228 Z" fill="#3A2A25"/>\n'
          f'<rect x="96" y="112" width="48" height="22" rx="6" fill="#F2C14E" {st(2)}/>\n')


# ---- the template -----------------------------------------------------------------------------

def sprite(pic, w, h, order, pivot=(0.5, 0.5)):
    return {"type": "Sprite", "sprite": "house/" + pic + ".svg", "size": [w, h], "sortingOrder": order,
            "pivot": list(pivot)}


def box(name, x0, y0, x1, y1, trigger=False):
    return {"name": name, "position": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3), 0],
            "components": [{"type": "BoxCollider", "size": [round(x1 - x0, 3), round(y1 - y0, 3)], "isTrigger": trigger}]}


def wall_run(prefix, y0, y1, x0, x1, gaps):
    out, cur, i = [], x0, 0
    for g0, g1 in gaps:
        if g0 > cur:
            out.append(box(f'{prefix}{i}', cur, y0, g0, y1))
            i += 1
        cur = g1
    if x1 > cur:
        out.append(box(f'{prefix}{i}', cur, y0, x1, y1))
    return out


def walls():
    doors = [(dx - DOOR_HALF, dx + DOOR_HALF) for dx in DOORS_X]
    out = [box('NorthFace', 0, 8 - NORTH_FACE, 36, 8),
           box('SouthOuter', 0, -8, 36, -8 + THIN),
           box('WestOuter', 0, -8, WEST, 8),
           box('EastNorth', 35.7, 1.5, 36.3, 8),
           box('EastSouth', 35.7, -8, 36.3, -1.5),
           box('DividerNorthA', 11.85, 1.5, 12.15, 8), box('DividerNorthB', 23.85, 1.5, 24.15, 8),
           box('DividerSouthA', 11.85, -8, 12.15, -1.5), box('DividerSouthB', 23.85, -8, 24.15, -1.5),
           # backyard fence
           box('FenceNorth', 36, 7.6, 50, 8), box('FenceSouth', 36, -8, 50, -7.6), box('FenceEast', 49.6, -8, 50, 8)]
    out += wall_run('HallNorth', 1.5 - HALL_FACE, 1.5 + THIN, 0, 36, doors)
    out += wall_run('HallSouth', -1.5 - NORTH_FACE, -1.5 + THIN, 0, 36, doors)
    return {"name": "Walls", "children": out}


def furniture(name, pic, x, y, w, h, solid=None, order=None, stand=True):
    """A piece whose picture's bottom edge stands at (x, y). `solid` = (w, h) of the footprint
    above that edge that stops the dog (and that items can be dropped on: the collider sits on the
    same object as the picture). Standing pieces sort by depth with the characters."""
    comps = [sprite(pic, w, h, 5 if order is None else order, (0.5, 0))]
    if solid:
        fw, fh = solid
        comps.append({"type": "BoxCollider", "size": [fw, fh], "offset": [0, round(fh / 2 + 0.05, 3)]})
    if stand:
        comps.append({"type": "PlaceZObj"})
    return {"name": name, "position": [x, y, y], "components": comps}


def deco(name, pic, x, y, w, h, order):
    return {"name": name, "position": [x, y, y], "components": [sprite(pic, w, h, order)]}


# Iris's mislaid things (keys, shoes, sweaters, necklace, magazine, kitchen things) are placed by
# day in assets/templates/IrisItems.json, Grant's in GrantItems.json; these are the rest.
ITEMS = [
    # name, kind, owner, x, y, on furniture
    ("DogToy", "DOG_TOY", "ALEX_DOG", 2.6, 3.0, False),
    ("Flowers1", "FLOWERS1", "NONE", 43.0, 3.0, False),
    ("GrantToy", "GRANT_TOY", "GRANT_BOY", 34.2, -3.4, True),
    ("Clothes", "CLOTHES", "NONE", 27.6, 3.0, False),
    ("Vase", "VASE", "NONE", 10.6, -4.3, True),
    ("Whistle", "WHISTLE", "NONE", 3.9, -3.6, True),
    ("SweaterGrant", "SWEATER_GRANT", "GRANT_BOY", 15.2, 3.0, False),
    ("Umbrella", "UMBRELLA", "GRANT_BOY", 38.6, -3.0, False),
    ("MagazineGrant", "MAGAZINE_GRANT", "GRANT_BOY", 33.9, 3.2, True),
]
PICS = {"DOG_TOY": "dog-toy", "SWEATER": "sweater", "KEYS": "keys", "SHOES": "shoes", "FLOWERS1": "flowers1",
        "GRANT_TOY": "grant-toy", "CLOTHES": "clothes", "KNIFE": "knife", "KITCHEN_ITEM": "kitchen-item",
        "MAGAZINE": "magazine", "VASE": "vase", "TOILET_PAPER": "toilet-paper", "WHISTLE": "whistle",
        "SWEATER_GRANT": "sweater-grant", "UMBRELLA": "umbrella", "MAGAZINE_GRANT": "magazine-grant",
        "NECKLACE": "necklace"}


def item(name, kind, owner, x, y, on_furniture):
    order = 8 if on_furniture else 0
    return {"name": name, "layer": "Items", "position": [x, y, y], "components": [
        {"type": "Sprite", "sprite": f"items/carried/{PICS[kind]}.svg", "size": [0.9, 0.9], "sortingOrder": order},
        {"type": "BoxCollider", "size": [0.8, 0.8], "isTrigger": True},
        {"type": "PickupObj", "itemType": kind, "ownerType": owner, "itemGlow": {"ref": f"{name}/Glow"}}],
        "children": [{"name": "Glow", "active": False, "components": [
            {"type": "Sprite", "sprite": "items/carried/item-glow.svg", "size": [1.5, 1.5], "sortingOrder": order - 1}]}]}


def layout():
    floors = {"name": "Floors", "children": [
        deco("Hallway", "hallway", 18, 0, 36, 3, -10),
        deco("LivingRoom", "living-room", 6, 4.75, 12, 6.5, -10),
        deco("IrisRoom", "iris-room", 18, 4.75, 12, 6.5, -10),
        deco("GrantRoom", "grant-room", 30, 4.75, 12, 6.5, -10),
        deco("Den", "den", 6, -4.75, 12, 6.5, -10),
        deco("Kitchen", "kitchen", 18, -4.75, 12, 6.5, -10),
        deco("Bathroom", "bathroom", 30, -4.75, 12, 6.5, -10),
        deco("Backyard", "backyard", 43, 0, 14, 16, -10),
        deco("LivingRug", "rug-round", 7.6, 3.6, 4.0, 2.6, -9),
        deco("IrisRug", "rug-square", 16.2, 3.6, 3.6, 2.4, -9),
    ]}
    rooms = {"name": "Furniture", "children": [
        # living room
        furniture("Bookshelf", "bookshelf", 1.95, 5.0, 1.5, 1.7, (1.3, 0.9)),
        furniture("LivingArmchair", "armchair", 6.1, 5.3, 1.9, 1.7, (1.8, 1.2)),
        furniture("Sideboard", "sideboard", 8.8, 5.6, 3.0, 1.2, (2.9, 0.9)),
        furniture("CoffeeTable", "coffee-table", 10.4, 2.2, 2.0, 1.3, (1.9, 1.0)),
        furniture("FloorLamp", "floor-lamp", 11.3, 5.8, 0.7, 1.8),
        # Iris's bedroom: the bed is drawn under whoever lies in it
        furniture("Wardrobe", "wardrobe", 14.3, 5.4, 2.6, 1.9, (2.5, 1.3)),
        furniture("Nightstand", "nightstand", 22.7, 5.0, 1.2, 1.1, (1.1, 0.8)),
        # Grant's bedroom
        furniture("ToyBox", "toy-box", 26.2, 5.4, 1.8, 1.2, (1.7, 0.9)),
        furniture("Desk", "desk", 34.4, 2.6, 2.2, 1.2, (2.1, 0.9)),
        furniture("DeskChair", "chair", 34.4, 1.75, 0.9, 1.0),
        # den
        furniture("Bench", "bench", 2.9, -4.1, 3.0, 1.1, (2.9, 0.8)),
        furniture("CoatStand", "coat-stand", 11.2, -3.3, 0.8, 2.0),
        furniture("Sofa", "sofa", 7.4, -7.7, 4.0, 1.5, (3.8, 1.1)),
        furniture("DenArmchair", "armchair", 10.8, -7.5, 1.9, 1.7, (1.8, 1.2)),
        furniture("SideTable", "side-table", 10.6, -4.9, 1.4, 1.1, (1.3, 0.8)),
        furniture("DenPlant", "plant", 1.7, -7.5, 1.0, 1.5),
        # kitchen
        furniture("Counter", "counter", 14.1, -4.0, 3.6, 1.3, (3.5, 1.0)),
        furniture("Fridge", "fridge", 22.8, -4.2, 1.5, 2.3, (1.4, 1.0)),
        furniture("KitchenTable", "kitchen-table", 18.4, -6.4, 3.0, 1.7, (2.9, 1.3)),
        furniture("ChairLeft", "chair", 16.2, -6.3, 0.9, 1.0),
        furniture("ChairRight", "chair", 20.6, -6.3, 0.9, 1.0),
        # bathroom
        furniture("Tub", "tub", 33.6, -4.2, 3.2, 1.5, (3.1, 1.2)),
        furniture("Toilet", "toilet", 27.2, -3.9, 1.0, 1.4, (0.9, 0.8)),
        furniture("Sink", "sink", 25.4, -4.0, 1.6, 1.1, (1.5, 0.8)),
        furniture("Laundry", "laundry-basket", 26.0, -7.4, 1.1, 1.0, (1.0, 0.6)),
        # hallway
        furniture("HallTable", "hall-table", 23.2, -1.3, 1.8, 0.9, (1.7, 0.5)),
        furniture("HallPlant", "plant", 35.0, 0.2, 0.9, 1.3),
        # backyard
        furniture("Tree", "tree", 46.5, 3.6, 3.0, 3.6, (0.6, 0.4)),
        furniture("Doghouse", "doghouse", 39.2, 5.0, 2.2, 2.2, (2.0, 1.2)),
        furniture("GardenBench", "garden-bench", 43.2, -6.2, 2.6, 1.0, (2.5, 0.7)),
    ]}
    beds = {"name": "Beds", "children": [
        {"name": "IrisBed", "position": [20.2, 4.6, 4.6], "components": [
            sprite("iris-bed", 2.6, 3.2, 3, (0.5, 0)),
            {"type": "BoxCollider", "size": [2.4, 2.0], "offset": [0, 1.1]},
            {"type": "BedSleepObj", "exitPos": {"ref": "Beds/IrisBed/Exit"}}],
         "children": [{"name": "Exit", "position": [-2.2, -0.6, 0]}]},
        {"name": "GrantBed", "position": [32.2, 4.6, 4.6], "components": [
            sprite("grant-bed", 2.6, 3.2, 3, (0.5, 0)),
            {"type": "BoxCollider", "size": [2.4, 2.0], "offset": [0, 1.1]},
            {"type": "BedSleepObj", "exitPos": {"ref": "Beds/GrantBed/Exit"}}],
         "children": [{"name": "Exit", "position": [-2.2, -0.6, 0]}]},
    ]}
    # Trigger areas stay off "Default", which the dog's walk ray reads as walls.
    dog_bed = {"name": "DogBed", "tag": "dogBed", "layer": "Doors", "position": [3.8, 4.8, 4.8], "components": [
        sprite("dog-bed", 2.4, 1.6, 1),
        {"type": "BoxCollider", "size": [1.4, 0.8], "isTrigger": True},
        {"type": "DogSleepObj", "exitPos": {"ref": "DogBed/Exit"}}],
        "children": [{"name": "Exit", "position": [0, -1.6, 0]}]}
    deco_small = {"name": "Decor", "children": [
        deco("TowelRack", "towel-rack", 30.2, -2.3, 1.4, 0.6, -4),
        deco("Flowerbed", "flowerbed", 43.0, 3.2, 3.2, 1.6, -5),
    ]}
    camera = {"name": "Main Camera", "position": [15, 0, -10], "components": [
        # held upright the view is as tall as the house (the bounds' 16 units) and follows the dog
        {"type": "Camera", "orthographicSize": 6, "background": "#3A2A25", "portraitMaxHeight": 16},
        {"type": "CameraController", "minX": 10, "maxX": 40, "minY": -2, "maxY": 2,
         "backyardObj": {"ref": "Views/Backyard"}, "gateObj": {"ref": "Views/Gate"}}]}
    views = {"name": "Views", "children": [{"name": "Backyard", "position": [43, 0, 0]},
                                           {"name": "Gate", "position": [49, 0, 0]}]}
    items = [item(*i) for i in ITEMS]
    return {"name": "HouseLayout", "children": [camera, views, floors, walls(), rooms, beds, dog_bed, deco_small] + items}


def main():
    hallway_picture()
    room_picture('living-room', 0, True, lambda w, h: planks(w, h, '#D9A870', '#C28A5C'), '#F2D9A8', '#EBCB92')
    room_picture('iris-room', 12, True, lambda w, h: carpet(w, h, '#D8C3E8', '#C4A8DC'), '#F6E2BE', '#EFD3A6')
    room_picture('grant-room', 24, True, lambda w, h: carpet(w, h, '#BFD9EC', '#A5C6E0'), '#CFE8EF', '#B9DCE6')
    room_picture('den', 0, False, lambda w, h: planks(w, h, '#C89868', '#B07A4F'), '#E8D5B0', '#DCC59C')
    room_picture('kitchen', 12, False, lambda w, h: tiles(w, h, '#F6E2BE', '#E3B57A'), '#FFF4E0', '#F6E2BE')
    room_picture('bathroom', 24, False, lambda w, h: tiles(w, h, '#DDEFF3', '#BFE3EE', 0.5), '#E8F4F6', '#CFE8EF')
    backyard_picture()
    furniture_art()
    with open('assets/templates/HouseLayout.json', 'w') as f:
        json.dump(layout(), f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main()
