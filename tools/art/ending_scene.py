#!/usr/bin/env python3
"""Writes the Friday-night neighbourhood where Iris walks to the cave (assets/scenes/
neighborhood_Ending.json) and its cave-mouth and lamp-light pictures (assets/art/neighborhood/).

The street, the houses, trees and lamps are taken from assets/scenes/neighborhood.json, so the
two scenes always show the same place; this script only takes away what belongs to the daytime
(flowers, the gate back home, the small cave) and adds the night, the path to the cave and Iris.
Run from the repository root after changing the neighbourhood.
"""
import copy
import json
import os

SRC = 'assets/scenes/neighborhood.json'
OUT = 'assets/scenes/neighborhood_Ending.json'
ART = 'assets/art/neighborhood'

# Where the walk starts (the dog appears one unit right of and above her) and where it ends.
START = (-22.0, -0.5)
CAVE_AT = (26.2, -4.4)      # foot of the cave picture
CAVE_NODE = (22.6, -5.6)    # where Iris stands, in front of the mouth and a little west
# Street-side nodes, west to east; a single chain, so every greedy step is towards the cave.
WAYPOINTS = [START, (-14.0, -0.6), (-6.0, -0.4), (2.0, -0.6), (10.0, -0.4), (16.0, -0.8), (19.5, -3.6)]

NIGHT_SKY = '#2f4a3a'        # the lawn colour after dusk (the camera's background)
NIGHT_VEIL = '#141c4470'     # laid over everything but the bubbles and the HUD
VEIL_ORDER = 20              # over the whole street and household; under the lamp light (21) and bubbles (30)


def svg(name, w, h, body):
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, name + '.svg'), 'w') as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n'
                f'{body}</svg>\n')


def cave_mouth():
    # Same palette as the daytime cave, larger, with the fallen rocks that shut Grant in.
    svg('cave-mouth', 320, 240, '''\
  <ellipse cx="160" cy="230" rx="156" ry="10" fill="#000" fill-opacity="0.22"/>
  <path d="M4 230 C8 150 44 70 110 44 C150 24 214 30 250 70 C292 114 316 176 316 230 Z" fill="#9a8f86"/>
  <path d="M44 190 C62 118 112 84 168 88 C128 106 104 146 98 230 L50 230 Z" fill="#aba197"/>
  <path d="M230 80 C268 110 290 160 292 230 L270 230 C266 170 250 120 222 92 Z" fill="#877c73"/>
  <path d="M96 230 C98 166 124 124 160 122 C198 124 222 166 224 230 Z" fill="#2e2a2b"/>
  <path d="M118 230 C120 178 136 150 160 148 C186 150 200 178 202 230 Z" fill="#141112"/>
  <g fill="#7f756d" stroke="#5f5650" stroke-width="3" stroke-linejoin="round">
    <path d="M104 230 L112 196 L142 186 L160 204 L156 230 Z"/>
    <path d="M150 230 L158 200 L188 192 L214 210 L218 230 Z"/>
    <path d="M128 196 L140 170 L170 166 L182 188 L160 204 L142 186 Z" fill="#8c8279"/>
  </g>
  <g fill="#7f756d"><ellipse cx="246" cy="150" rx="22" ry="12"/><ellipse cx="66" cy="140" rx="18" ry="10"/>
    <ellipse cx="196" cy="62" rx="20" ry="9"/></g>
  <g fill="#6b9c58"><circle cx="22" cy="226" r="12"/><circle cx="300" cy="224" r="14"/><circle cx="42" cy="230" r="9"/>
    <circle cx="282" cy="230" r="9"/></g>
  <g fill="#d9c46a"><circle cx="176" cy="214" r="4"/><circle cx="130" cy="218" r="3"/></g>
''')


def lamp_light():
    # A warm pool under each lamp, drawn above the night veil so the street lights read as lit.
    svg('lamp-light', 200, 200, '''\
  <defs><radialGradient id="g" gradientUnits="userSpaceOnUse" cx="100" cy="100" r="100">
    <stop offset="0" stop-color="#ffe7a0" stop-opacity="0.55"/>
    <stop offset="0.6" stop-color="#ffd56b" stop-opacity="0.18"/>
    <stop offset="1" stop-color="#ffd56b" stop-opacity="0"/></radialGradient></defs>
  <circle cx="100" cy="100" r="100" fill="url(#g)"/>
''')


def night_veil():
    svg('night-veil', 16, 16, '  <rect width="16" height="16" fill="#fff"/>\n')


def node(name, pos, links, attr=None, stay=(0, 0)):
    pn = {'type': 'PathNode', 'nodeConnections': [{'ref': 'EndingPaths/' + n} for n in links],
          'stayTimeMin': stay[0], 'stayTimeMax': stay[1]}
    if attr:
        pn['specialAttribute'] = attr
    return {'name': name, 'position': [pos[0], pos[1], pos[1]], 'components': [pn]}


def paths():
    names = [f'Street{i}' for i in range(len(WAYPOINTS))] + ['Cave']
    points = WAYPOINTS + [CAVE_NODE]
    children = []
    for i, (n, p) in enumerate(zip(names, points)):
        links = ([names[i - 1]] if i > 0 else []) + ([names[i + 1]] if i + 1 < len(names) else [])
        children.append(node(n, p, links, 'CAVE' if n == 'Cave' else None))
    return {'name': 'EndingPaths', 'children': children}


def main():
    cave_mouth()
    lamp_light()
    night_veil()
    day = json.load(open(SRC))
    by_name = {o.get('name', o.get('template')): o for o in day['objects']}

    ground = copy.deepcopy(by_name['Ground'])
    scenery = copy.deepcopy(by_name['Scenery'])
    scenery['children'] = [c for c in scenery['children'] if c['name'] != 'Cave']
    lamps = [c for c in scenery['children'] if c['name'].startswith('Lamp')]
    scenery['children'].append({
        'name': 'CaveMouth', 'position': [CAVE_AT[0], CAVE_AT[1], 0],
        'components': [
            {'type': 'Sprite', 'sprite': 'neighborhood/cave-mouth.svg', 'size': [7.2, 5.4], 'sortingOrder': 0,
             'pivot': [0.5, 0]},
            {'type': 'PlaceZObj'},
            {'type': 'BoxCollider', 'size': [6.4, 0.9], 'offset': [0, 0.45]}]})

    night = {'name': 'Night', 'children': [
        {'name': 'Veil', 'position': [0, -2, 0],
         'components': [{'type': 'Sprite', 'sprite': 'neighborhood/night-veil.svg', 'size': [70, 60],
                         'sortingOrder': VEIL_ORDER, 'color': NIGHT_VEIL}]}]}
    for lamp in lamps:
        x, y = lamp['position'][0], lamp['position'][1]
        night['children'].append({
            'name': lamp['name'] + 'Light', 'position': [x, y + 0.6, 0],
            'components': [{'type': 'Sprite', 'sprite': 'neighborhood/lamp-light.svg', 'size': [5, 5],
                            'sortingOrder': VEIL_ORDER + 1}]})

    camera = copy.deepcopy(by_name['Main Camera'])
    camera['position'] = [START[0] + 2.7, 0, -20]
    cam, ctrl = camera['components']
    cam['background'] = NIGHT_SKY
    ctrl['minY'] = -2.5

    iris = {'template': 'Iris', 'position': [START[0], START[1], START[1]], 'set': {'.': {
        'PathManager': {'pathNodeGroup': {'ref': '/EndingPaths'}},
        'IrisNPC': {'caveEndingWalk': True, 'cavePathNode': {'ref': '/EndingPaths/Cave'},
                    'myBed': {'ref': '/RestSpot'},
                    # She thinks of Grant the whole way; no evening errand.
                    'worryList': ['GRANT_TOY'] * 6, 'worryListAfterWork': ['NONE'] * 6}}}}
    # Never reached on a walk that starts after six and lasts well under a minute; a bed must be
    # there all the same, since a leg that ends late in the night sends her to it.
    rest = {'name': 'RestSpot', 'position': [START[0] - 3, START[1] + 2, START[1] + 2],
            'components': [{'type': 'BedSleepObj', 'exitPos': {'ref': 'RestSpot/Exit'}}],
            'children': [{'name': 'Exit', 'position': [1, 0, 0]}]}

    scene = {'name': 'neighborhood_Ending', 'objects': [
        {'template': 'HudGroup'}, ground, scenery, night, copy.deepcopy(by_name['Walls']), paths(), rest,
        camera, {'template': 'Dog', 'position': [START[0] + 1, START[1] + 1, 0]}, iris]}
    with open(OUT, 'w') as f:
        json.dump(scene, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main()
