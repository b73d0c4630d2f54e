#!/usr/bin/env python3
"""Writes the trick scenes' animation files, the trick rig template and the two trick scenes:

- assets/animations/trainerHand.json, trickDog.json, caveDig.json, caveCall.json, cavePull.json
- assets/templates/TrickRig.json: the trick game with its screen layer (hand, dog, text box,
  buttons, praise pop-up) and three trick groups
- assets/scenes/tricksMinigame.json (the backyard at dusk) and tricksCave.json (the cave mouth at
  night, with the rescue animations outside the trick layer)

World layout (camera half-height 5, 16:9): the hand stands left of centre and the dog right of it,
both above the row of buttons, which the UI anchors to the bottom edge. The praise pop-up is
anchored so that it sits between the two, above the hoop, on every screen shape. Run from the repository root,
after tools/art/trick_art.py.
"""
import json
import os

TRICKS = ['JUMP', 'SIT', 'CRAWL', 'ROLL', 'BARK']
WORDS = {'JUMP': 'Jump', 'SIT': 'Sit', 'CRAWL': 'Crawl', 'ROLL': 'Roll', 'BARK': 'Bark'}
OPS = {'JUMP': 'JumpButtonPressed', 'SIT': 'SitButtonPressed', 'CRAWL': 'CrawlButtonPressed',
       'ROLL': 'RollButtonPressed', 'BARK': 'BarkButtonPressed'}
TEXT = '#3B2414'


def dump(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        json.dump(data, f, indent=1)
        f.write('\n')


def pics(*names):
    return [f'tricks/{n}.svg' for n in names]


# ---- animations -------------------------------------------------------------------------------

def hand_animation():
    states = [{'name': 'idle', 'frames': pics('hand-idle-1', 'hand-idle-2'), 'frameRate': 1.5}]
    transitions = []
    for trick in TRICKS:
        word = trick.lower()
        name = 'trainerHand' + trick.capitalize()
        states.append({'name': name, 'frames': pics(f'hand-{word}-1', f'hand-{word}-2'),
                       'frameRate': 4 if trick == 'BARK' else 3})
        # the gesture lasts while the hand shows the trick; in the pause between tricks it rests
        transitions.append({'from': name, 'to': 'idle', 'when': [{'param': 'ShowingMove', 'is': False}]})
    return {'parameters': {'ShowingMove': False}, 'defaultState': 'idle', 'states': states,
            'transitions': transitions}


def dog_animation():
    tricks = {
        'trickDogJump': (pics('dog-jump-1', 'dog-jump-2', 'dog-jump-3', 'dog-jump-3', 'dog-jump-2', 'dog-jump-1'), 8),
        'trickDogSit': (pics('dog-sit-1', 'dog-sit-2', 'dog-sit-3', 'dog-sit-3', 'dog-sit-2'), 4),
        'trickDogCrawl': (pics('dog-crawl-1', 'dog-crawl-2', 'dog-crawl-3', 'dog-crawl-2', 'dog-crawl-3',
                               'dog-crawl-1'), 5),
        'trickDogRoll': (pics('dog-roll-1', 'dog-roll-2', 'dog-roll-3', 'dog-roll-4', 'dog-roll-5', 'dog-roll-1'), 6),
        'trickDogBark': (pics('dog-bark-1', 'dog-bark-2', 'dog-bark-1', 'dog-bark-2'), 6),
    }
    states = [{'name': 'idle', 'frames': pics('dog-idle-1', 'dog-idle-2'), 'frameRate': 1}]
    transitions = []
    for name, (frames, rate) in tricks.items():
        states.append({'name': name, 'frames': frames, 'frameRate': rate, 'loop': False})
        transitions.append({'from': name, 'to': 'idle'})  # back to idle after one pass
    return {'parameters': {}, 'defaultState': 'idle', 'states': states, 'transitions': transitions}


def cave_animation(frames, rate, loop=True):
    return {'parameters': {}, 'defaultState': 'play',
            'states': [{'name': 'play', 'frames': frames, 'frameRate': rate, 'loop': loop}], 'transitions': []}


# ---- the rig --------------------------------------------------------------------------------------

def rect(anchor, pivot, offset, size):
    return {'type': 'UiRect', 'anchor': anchor, 'pivot': pivot, 'offset': offset, 'size': size}


def label(text, size, color=TEXT):
    return {'type': 'TextLabel', 'text': text, 'fontSize': size, 'color': color}


def trick_button(k, trick):
    word = trick.lower()
    return {'name': WORDS[trick],
            'components': [rect([0, 0], [0, 0], [216 * k, 0], [200, 160]),
                           {'type': 'FillImage', 'sprite': f'tricks/button-{word}.svg'},
                           {'type': 'Button', 'onClick': {'target': {'ref': '.'}, 'component': 'TrickGame',
                                                          'operation': OPS[trick]}}],
            'children': [
                {'name': 'Icon', 'components': [rect([0.5, 0], [0.5, 0], [0, 10], [100, 100]),
                                                {'type': 'FillImage', 'sprite': f'tricks/icon-{word}.svg'}]},
                {'name': 'Label', 'components': [rect([0.5, 1], [0.5, 1], [0, -16], [190, 40]),
                                                 label(WORDS[trick], 30)]}]}


def rig():
    groups = [['JUMP', 'SIT', 'JUMP', 'SIT', 'JUMP'], ['CRAWL', 'ROLL', 'CRAWL', 'ROLL', 'BARK'],
              ['SIT', 'BARK', 'JUMP', 'ROLL', 'CRAWL']]
    ui = {'name': 'Ui',
          'components': [{'type': 'Canvas', 'sortingOrder': 50}, {'type': 'UiRect', 'stretch': True}],
          'children': [
              {'name': 'TextBox',
               # at the left, below the row of the pause button and the mood meter, so neither
               # corner covers it on any screen shape (the HUD's 130 reference px down to the pause
               # button's foot are 117 of this canvas's, held either way); its tail points at the hand
               'components': [rect([0, 0], [0, 0], [40, 132], [640, 160]),
                              {'type': 'FillImage', 'sprite': 'tricks/text-box.svg'}],
               'children': [
                   {'name': 'Text', 'components': [rect([0, 0], [0, 0], [30, 10], [480, 116]), label('', 32)]},
                   # inside the box, so it cannot be pressed while the box is hidden during play
                   {'name': 'Next', 'components': [rect([1, 0], [1, 0], [-22, 22], [100, 100]),
                                                   {'type': 'FillImage', 'sprite': 'tricks/next-arrow.svg'},
                                                   {'type': 'Button', 'onClick': {
                                                       'target': {'ref': '.'}, 'component': 'TrickGame',
                                                       'operation': 'NextTextButtonPressed'}}]}]},
              {'name': 'Buttons',
               # one row across a screen held sideways, two (three and two) held upright
               'components': [rect([0.5, 1], [0.5, 1], [0, -12], [1064, 160]),
                              {'type': 'UiFlow', 'spacing': [16, 16], 'margin': 12}],
               'children': [trick_button(k, t) for k, t in enumerate(TRICKS)]},
              {'name': 'Praise', 'active': False,
               'components': [rect([0.5, 0.5], [0.5, 0.5], [40, -150], [260, 140]),
                              {'type': 'FillImage', 'sprite': 'tricks/praise.svg'},
                              {'type': 'GoodTextPanel', 'goodText': {'ref': 'Canvas/Ui/Praise/Text'}}],
               'children': [{'name': 'Text', 'components': [{'type': 'UiRect', 'stretch': True},
                                                            label('Good!', 42, '#7A3F1D')]}]}]}
    stage = {'name': 'Stage', 'children': [
        {'name': 'Hand', 'position': [-4.6, -1.15, 0],
         'components': [{'type': 'Sprite', 'sprite': 'tricks/hand-idle-1.svg', 'size': [8.8, 7.7], 'sortingOrder': 10},
                        {'type': 'AnimationController', 'controller': 'trainerHand'},
                        {'type': 'TrainerHand', 'currentTrick': 'NONE'}]},
        {'name': 'Dog', 'position': [4.2, 0.6, 0],
         'components': [{'type': 'Sprite', 'sprite': 'tricks/dog-idle-1.svg', 'size': [4.5, 6.0], 'sortingOrder': 10},
                        {'type': 'AnimationController', 'controller': 'trickDog'},
                        {'type': 'TrickDog'}]}]}
    return {
        'name': 'Tricks',
        'components': [{'type': 'TrickGame',
                        'trickDog': {'ref': 'Canvas/Stage/Dog'},
                        'trainerHand': {'ref': 'Canvas/Stage/Hand'},
                        'caveVersion': False,
                        'introText': {'ref': 'Canvas/Ui/TextBox/Text'},
                        'introTextBox': {'ref': 'Canvas/Ui/TextBox'},
                        'buttonGroup': {'ref': 'Canvas/Ui/Buttons'},
                        'canvasTricks': {'ref': 'Canvas'},
                        'trickGroupList': [{'ref': f'Groups/Group{k + 1}'} for k in range(3)],
                        'goodPanel': {'ref': 'Canvas/Ui/Praise'},
                        'animationList': []}],
        'children': [
            {'name': 'Canvas', 'children': [stage, ui]},
            {'name': 'Groups', 'children': [
                {'name': f'Group{k + 1}', 'components': [{'type': 'TrickGroup', 'trickList': g, 'trickTimeWait': 3.0}]}
                for k, g in enumerate(groups)]}]}


def scene(name, backdrop, sky, ground, extra=None, rig_set=None):
    # The backdrop runs on to 24:9 at the sides; above and below it the camera's colours carry its
    # sky and its ground on, so no screen shape shows bands.
    objs = [{'template': 'HudGroup'},
            {'name': 'MainCamera', 'position': [0, 0, -10],
             'components': [{'type': 'Camera', 'orthographicSize': 5, 'background': sky,
                             'ground': ground, 'groundBelow': -5,
                             # held upright the stage is as wide as hand, hoop and dog need, so
                             # it is as tall as it can be, and it stands on the two rows of
                             # buttons (6.3 units at that width) with the sky above it
                             'portraitWidth': 13, 'portraitKeepBottom': True, 'portraitBottom': -11.3}]},
            {'name': 'Backdrop', 'position': [0, 0, 10],
             'components': [{'type': 'Sprite', 'sprite': f'tricks/{backdrop}.svg', 'size': [24, 10],
                             'sortingOrder': -10}]}]
    objs += extra or []
    r = {'template': 'TrickRig'}
    if rig_set:
        r['set'] = rig_set
    objs.append(r)
    return {'name': name, 'objects': objs}


def cave_animations():
    def anim(name, controller, first):
        return {'name': name, 'active': False, 'position': [0, 0.4, 0],
                'components': [{'type': 'Sprite', 'sprite': f'tricks/{first}.svg', 'size': [11.2, 7.0],
                                'sortingOrder': 20},
                               {'type': 'AnimationController', 'controller': controller}]}
    # outside the trick layer: the game hides that layer while an animation plays
    return {'name': 'CaveAnimations', 'children': [anim('Dig', 'caveDig', 'cave-dig-1'),
                                                   anim('Call', 'caveCall', 'cave-call-1'),
                                                   anim('Pull', 'cavePull', 'cave-pull-1')]}


def main():
    dump('assets/animations/trainerHand.json', hand_animation())
    dump('assets/animations/trickDog.json', dog_animation())
    dump('assets/animations/caveDig.json', cave_animation(pics('cave-dig-1', 'cave-dig-2', 'cave-dig-3', 'cave-dig-2'), 6))
    dump('assets/animations/caveCall.json', cave_animation(pics('cave-call-1', 'cave-call-2'), 2))
    dump('assets/animations/cavePull.json', cave_animation(pics('cave-pull-1', 'cave-pull-2', 'cave-pull-3'), 1.5,
                                                           loop=False))
    dump('assets/templates/TrickRig.json', rig())
    dump('assets/scenes/tricksMinigame.json', scene('tricksMinigame', 'backyard-dusk', '#43306B', '#3E6B38'))
    cave_groups = [['CRAWL', 'CRAWL', 'ROLL', 'CRAWL', 'JUMP'], ['BARK', 'SIT', 'BARK', 'JUMP', 'BARK'],
                   ['CRAWL', 'ROLL', 'JUMP', 'SIT', 'BARK']]
    rig_set = {'.': {'TrickGame': {'caveVersion': True,
                                   'animationList': [{'ref': '/CaveAnimations/Dig'}, {'ref': '/CaveAnimations/Call'},
                                                     {'ref': '/CaveAnimations/Pull'}]}}}
    for k, g in enumerate(cave_groups):
        # the rescue always asks the same tricks, whatever the day
        rig_set[f'Groups/Group{k + 1}'] = {'TrickGroup': {'trickList': g, 'canRandomize': False}}
    dump('assets/scenes/tricksCave.json', scene('tricksCave', 'cave-night', '#0E1433', '#2F4A3A', [cave_animations()], rig_set))


if __name__ == '__main__':
    main()
