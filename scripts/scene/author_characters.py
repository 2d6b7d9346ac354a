#!/usr/bin/env python3
"""Writes the cinema's people: their bodies, the clips that move them, the passengers that wear
them, the emotions they show and where they show them.

Writes:
  data/templates/characters/*.json      one body per look, built from boxes and spheres
  data/records/animation/person.json    the clips every body shares (walk, idle, sit, gestures)
  data/records/materials/characters/    skin, hair and clothes
  data/templates/passenger.json, vip_passenger.json   the customers: a character, its bodies, its emoji
  data/resources/Emotions/*.json        the emotion records
and, in data/scenes/1.json, the EmotionManager beside the AgentManager. It places the seats'
reactions in data/templates/theater.json (each seat is tagged "Seat", where a customer sits, and
carries a trigger of film emotions); the reactions on the road's nodes are written by author_road.py
beside the nodes themselves.

Run it from the repository root (python3 scripts/scene/author_characters.py) after changing the
people here; the output is deterministic and committed, so the game never needs Python. Standard
library only.

Index:
  Writing     compact JSON, one leaf object per line
  Materials   the palette of skin, hair and clothes
  Bodies      the rig every body shares, and the looks
  Clips       the animator controller
  Passengers  the two customer templates
  Emotions    the records and the seats' triggers

A body is drawn at about 20 pixels high on a phone: a big head, hair or a cap of a strong colour (the
camera sees mostly the tops of heads), a bright shirt and darker legs. Every part is a box or a
sphere, and a far sphere is drawn with 36 triangles, so a person costs at most 160 triangles.
"""

import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")

BOX, SPHERE = 0, 3

# --- Writing ---


def write_json(relative, value):
    path = os.path.join(DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write(dump(value, 0) + "\n")


def dump(value, indent):
    """Objects with children and lists of objects broken over lines, everything else on one line."""
    pad = " " * indent
    if isinstance(value, dict) and any(isinstance(v, (dict, list)) and v and k in ("object", "children",
                                                                                    "m_States", "m_Tracks")
                                       for k, v in value.items()):
        items = []
        for k, v in value.items():
            items.append(pad + "  " + json.dumps(k) + ": " + dump(v, indent + 2))
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and value and all(isinstance(v, dict) for v in value) and len(json.dumps(value)) > 100:
        return "[\n" + ",\n".join(pad + "  " + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    return json.dumps(value)


# --- Materials ---

PALETTE = {
    "skin_light": [0.98, 0.84, 0.72], "skin_tan": [0.9, 0.7, 0.52], "skin_brown": [0.7, 0.47, 0.32],
    "skin_dark": [0.45, 0.29, 0.2],
    "hair_black": [0.12, 0.1, 0.1], "hair_brown": [0.42, 0.25, 0.13], "hair_blonde": [0.98, 0.82, 0.38],
    "hair_red": [0.85, 0.35, 0.12], "hair_grey": [0.78, 0.78, 0.8],
    "shirt_red": [0.9, 0.22, 0.24], "shirt_purple": [0.58, 0.32, 0.82], "shirt_yellow": [1.0, 0.8, 0.18],
    "shirt_teal": [0.1, 0.68, 0.66], "shirt_blue": [0.22, 0.48, 0.92], "shirt_orange": [1.0, 0.55, 0.15],
    "shirt_green": [0.35, 0.75, 0.3], "shirt_white": [0.96, 0.96, 0.94], "shirt_pink": [0.98, 0.5, 0.7],
    "trousers_denim": [0.2, 0.3, 0.5], "trousers_dark": [0.2, 0.2, 0.26], "trousers_khaki": [0.66, 0.58, 0.42],
    "trousers_grey": [0.45, 0.46, 0.5],
    "cap_green": [0.15, 0.55, 0.25], "cap_red": [0.88, 0.15, 0.15], "cap_blue": [0.15, 0.3, 0.8],
    "vip_gold": [1.0, 0.78, 0.2], "vip_black": [0.08, 0.08, 0.1],
}


def material(name):
    return "materials/characters/" + name


def write_materials():
    for name, colour in PALETTE.items():
        write_json("records/materials/characters/%s.json" % name, {"type": "Material", "m_Color": colour + [1]})


# --- Bodies ---
# The rig, in the body's own space (the character's feet at the origin, facing +z):
#   Hips                 the upper body's pivot, 0.86 up; the clips bob it and lower it to sit
#     Torso              the shirt
#     Head               the neck's pivot: Face, and the hair, cap or glasses of the look
#     Shoulder L / R     each arm hangs from its shoulder
#     Hip L / R          each leg hangs from its hip
# Parts the clips move are pivots without a mesh, so turning one swings what hangs from it.

HIPS_Y = 0.86


def part(name, primitive, colour, position, scale, rotation=None):
    obj = {"name": name, "position": position, "scale": scale}
    if rotation:
        obj["rotation"] = rotation
    obj["components"] = [{"type": "MeshRenderer", "m_Primitive": primitive, "m_Materials": [material(colour)]}]
    return obj


def hair_parts(style, colour):
    """What the look wears on its head, in the Head pivot's space (the face's centre at y 0.26)."""
    crown = part("Hair", SPHERE, colour, [0, 0.34, -0.04], [0.56, 0.38, 0.56])
    if style == "short":
        return [crown]
    if style == "long":
        return [crown, part("Hair Back", BOX, colour, [0, 0.1, -0.15], [0.5, 0.52, 0.2])]
    if style == "bun":
        return [crown, part("Bun", BOX, colour, [0, 0.5, -0.12], [0.2, 0.2, 0.2], [45, 0, 45])]
    if style == "afro":
        return [part("Hair", SPHERE, colour, [0, 0.34, -0.04], [0.74, 0.58, 0.74])]
    if style == "ring":
        # Grey at the sides and the back, the top of the head bare.
        return [part("Hair", SPHERE, colour, [0, 0.22, -0.06], [0.56, 0.34, 0.52])]
    if style == "cap":
        return [part("Cap", SPHERE, colour, [0, 0.37, 0], [0.56, 0.3, 0.56]),
                part("Brim", BOX, colour, [0, 0.37, 0.22], [0.44, 0.04, 0.3])]
    raise SystemExit("author_characters: no hair style " + style)


def body(name, skin, hair, hairColour, shirt, trousers, scale=1.0, glasses=False):
    head = [part("Face", SPHERE, skin, [0, 0.26, 0], [0.52, 0.52, 0.5])] + hair_parts(hair, hairColour)
    if glasses:
        head.append(part("Glasses", BOX, "vip_black", [0, 0.28, 0.23], [0.44, 0.09, 0.08]))
    arm = lambda side: {"name": "Shoulder " + side, "position": [(-0.34 if side == "L" else 0.34), 0.58, 0],
                        "children": [part("Arm", BOX, shirt, [0, -0.27, 0], [0.15, 0.58, 0.17])]}
    leg = lambda side: {"name": "Hip " + side, "position": [(-0.13 if side == "L" else 0.13), 0, 0],
                        "children": [part("Leg", BOX, trousers, [0, -0.43, 0], [0.21, 0.86, 0.24])]}
    hips = {"name": "Hips", "position": [0, HIPS_Y, 0], "children": [
        part("Torso", BOX, shirt, [0, 0.32, 0], [0.52, 0.62, 0.32]),
        {"name": "Head", "position": [0, 0.64, 0], "children": head},
        arm("L"), arm("R"), leg("L"), leg("R")]}
    root = {"name": name, "components": [{"type": "Animator", "m_Controller": "animation/person"}],
            "children": [hips]}
    if scale != 1.0:
        root["scale"] = [scale, scale, scale]
    return root


# (file, look): the ordinary customers, then the VIPs in gold with dark glasses.
BODIES = [
    ("red_shirt", body("Red Shirt", "skin_light", "short", "hair_brown", "shirt_red", "trousers_denim")),
    ("blonde", body("Blonde", "skin_light", "long", "hair_blonde", "shirt_purple", "trousers_dark")),
    ("green_cap", body("Green Cap", "skin_tan", "cap", "cap_green", "shirt_yellow", "trousers_grey")),
    ("bun", body("Bun", "skin_brown", "bun", "hair_black", "shirt_teal", "trousers_khaki")),
    ("grey_hair", body("Grey Hair", "skin_tan", "ring", "hair_grey", "shirt_blue", "trousers_khaki")),
    ("afro", body("Afro", "skin_dark", "afro", "hair_black", "shirt_orange", "trousers_denim")),
    ("kid", body("Kid", "skin_brown", "cap", "cap_red", "shirt_green", "trousers_denim", scale=0.72)),
    ("redhead", body("Redhead", "skin_light", "long", "hair_red", "shirt_white", "trousers_denim")),
    ("pink_top", body("Pink Top", "skin_dark", "short", "hair_black", "shirt_pink", "trousers_dark")),
    ("blue_cap", body("Blue Cap", "skin_light", "cap", "cap_blue", "shirt_white", "trousers_khaki")),
]
VIP_BODIES = [
    ("vip_suit", body("Gold Suit", "skin_tan", "short", "hair_black", "vip_gold", "vip_black", glasses=True)),
    ("vip_dress", body("Gold Dress", "skin_dark", "long", "hair_black", "vip_gold", "vip_gold", glasses=True)),
]


def write_bodies():
    for file, root in BODIES + VIP_BODIES:
        write_json("templates/characters/%s.json" % file, {"object": root})


# --- Clips ---
# Rotations are Euler degrees as the scene writes them. About x, a negative angle swings a hanging
# limb forward (+z); about z, a positive angle swings it towards +x. Every clip that moves a part
# names every part another state moves, so a state change leaves no part where the last one put it;
# the gestures move only what they show, so they play over a standing or a seated body.

WALK = 0.64  # seconds of a stride of both legs, at the customers' 2.5 units per second
SWING = 28.0


def track(path, keys, prop="Rotation"):
    return {"m_Path": path, "m_Property": prop, "m_Keys": keys}


def still(path, value, prop="Rotation"):
    return track(path, [[0] + value], prop)


def pose(hipsY=HIPS_Y, hipsZ=0.0, legs=0.0, arms=(0.0, 0.0, 0.0)):
    """Tracks of one still pose: the hips, both legs turned about x, both arms (x, and z outwards)."""
    ax, _, az = arms
    return [still("Hips", [0, hipsY, hipsZ], "Position"), still("Hips/Head", [0, 0, 0]),
            still("Hips/Hip L", [legs, 0, 0]), still("Hips/Hip R", [legs, 0, 0]),
            still("Hips/Shoulder L", [ax, 0, -az]), still("Hips/Shoulder R", [ax, 0, az])]


def swing(path, amplitude, length, phase=1.0):
    """A limb swinging back and forth about x, once per `length`."""
    a = amplitude * phase
    return track(path, [[0, a, 0, 0], [length / 2, -a, 0, 0], [length, a, 0, 0]])


def controller():
    walk = [track("Hips", [[t, 0, HIPS_Y + (0.04 if i % 2 else 0), 0] for i, t in
                           enumerate([0, WALK / 4, WALK / 2, 3 * WALK / 4, WALK])], "Position"),
            still("Hips/Head", [0, 0, 0]),
            swing("Hips/Hip L", SWING, WALK), swing("Hips/Hip R", SWING, WALK, -1),
            swing("Hips/Shoulder L", 24, WALK, -1), swing("Hips/Shoulder R", 24, WALK)]
    idle = [track("Hips", [[0, 0, HIPS_Y, 0], [1.2, 0, HIPS_Y + 0.015, 0], [2.4, 0, HIPS_Y, 0]], "Position"),
            track("Hips/Head", [[0, 0, 0, 0], [0.8, 0, 10, 0], [1.6, 0, -6, 0], [2.4, 0, 0, 0]]),
            still("Hips/Hip L", [0, 0, 0]), still("Hips/Hip R", [0, 0, 0]),
            still("Hips/Shoulder L", [0, 0, -4]), still("Hips/Shoulder R", [0, 0, 4])]
    # Sitting: the hips down on the cushion and back against the seat, thighs forward, hands in the lap.
    sit = pose(hipsY=0.6, hipsZ=-0.08, legs=-80.0, arms=(-38.0, 0.0, 0.0))
    # Gestures standing: both arms up and two hops; a wave of the right hand; stamping the left foot
    # with the hands on the hips. They end as a standing body rests.
    hop = [[0, 0, HIPS_Y, 0], [0.2, 0, HIPS_Y + 0.22, 0], [0.4, 0, HIPS_Y, 0], [0.6, 0, HIPS_Y + 0.22, 0],
           [0.8, 0, HIPS_Y, 0]]
    cheer = [track("Hips", hop, "Position"), still("Hips/Hip L", [0, 0, 0]), still("Hips/Hip R", [0, 0, 0]),
             track("Hips/Shoulder L", [[0, 0, 0, 0], [0.15, 0, 0, -150], [0.85, 0, 0, -150], [1.0, 0, 0, 0]]),
             track("Hips/Shoulder R", [[0, 0, 0, 0], [0.15, 0, 0, 150], [0.85, 0, 0, 150], [1.0, 0, 0, 0]])]
    wave = [still("Hips", [0, HIPS_Y, 0], "Position"), still("Hips/Hip L", [0, 0, 0]), still("Hips/Hip R", [0, 0, 0]),
            still("Hips/Shoulder L", [0, 0, 0]),
            track("Hips/Shoulder R", [[0, 0, 0, 0], [0.2, 0, 0, 160], [0.4, 0, 0, 125], [0.6, 0, 0, 160],
                                      [0.8, 0, 0, 125], [1.0, 0, 0, 160], [1.2, 0, 0, 0]])]
    stomp = [track("Hips", [[0, 0, HIPS_Y, 0], [0.15, 0, HIPS_Y + 0.05, 0], [0.3, 0, HIPS_Y, 0],
                            [0.45, 0, HIPS_Y + 0.05, 0], [0.6, 0, HIPS_Y, 0]], "Position"),
             track("Hips/Hip L", [[0, 0, 0, 0], [0.15, -35, 0, 0], [0.3, 0, 0, 0], [0.45, -35, 0, 0], [0.6, 0, 0, 0]]),
             still("Hips/Hip R", [0, 0, 0]),
             track("Hips/Shoulder L", [[0, 0, 0, 0], [0.1, 0, 0, -28], [0.8, 0, 0, -28], [0.9, 0, 0, 0]]),
             track("Hips/Shoulder R", [[0, 0, 0, 0], [0.1, 0, 0, 28], [0.8, 0, 0, 28], [0.9, 0, 0, 0]])]
    # Gestures seated, in the film: hands clapping in front, and a laugh that throws the head back.
    # The arms end in the lap, as they sit.
    lap = [0, -38, 0, 0]
    clap = [track("Hips/Shoulder L", [lap] + [[0.15 + 0.2 * i, -75, 0, 22 if i % 2 else 8] for i in range(5)] +
                  [[1.2, -38, 0, 0]]),
            track("Hips/Shoulder R", [lap] + [[0.15 + 0.2 * i, -75, 0, -22 if i % 2 else -8] for i in range(5)] +
                  [[1.2, -38, 0, 0]])]
    laugh = [track("Hips/Head", [[0, 0, 0, 0], [0.15, -18, 0, 0], [0.3, 4, 0, 0], [0.45, -18, 0, 0], [0.6, 4, 0, 0],
                                 [0.8, -12, 0, 0], [1.0, 0, 0, 0]])]
    states = [("Idle", True, idle), ("Walk", True, walk), ("Sit", False, sit), ("Cheer", False, cheer),
              ("Wave", False, wave), ("Stomp", False, stomp), ("Clap", False, clap), ("Laugh", False, laugh)]
    return {
        "type": "AnimatorController",
        "m_DefaultState": "Idle",
        "m_States": [{"m_Name": n, "m_Loop": loop, "m_Tracks": tracks} for n, loop, tracks in states],
        "m_Transitions": [{"m_Trigger": n, "m_To": n} for n, _, _ in states],
    }


# --- Passengers ---

# The pop-up: from nothing up past its size and back (a little overshoot), then down to nothing.
SCALE_CURVE = {"m_Keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 3.2},
                          {"time": 0.7, "value": 1.12, "inTangent": 0, "outTangent": 0},
                          {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]}
DESCALE_CURVE = {"m_Keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                            {"time": 1, "value": 1, "inTangent": 2, "outTangent": 0}]}


def passenger(name, level, bodies):
    return {"object": {
        "id": "character", "name": name,
        "components": [
            {"type": "NodeAgent_Character", "m_AgentType": 1, "m_AgentLevel": level, "m_Speed": 2.5,
             "m_Model": "character", "m_EmojiContainer": "emoji", "m_EmojiAnchor": "emojiAnchor",
             "m_EmojiImage": "emojiPicture", "m_EmojiScaleCurve": SCALE_CURVE, "m_EmojiDescaleCurve": DESCALE_CURVE,
             "m_MaxScaleEmoji": 1.4},
            {"type": "CharacterModel", "m_Objects": [{"template": "templates/characters/" + b} for b, _ in bodies],
             "m_Animation": True},
        ],
        # Above the head; the anchor turns to the camera, the canvas on it faces its -z, so it is turned
        # round to show its picture to the camera. One canvas unit is one world unit times the pop-up's
        # scale. It takes no taps: a venue under an emoji still opens.
        "children": [{"id": "emojiAnchor", "name": "Emoji Anchor", "position": [0, 2.85, 0], "children": [{
            "id": "emoji", "name": "Emoji", "rotation": [0, 180, 0], "active": False,
            "components": [{"type": "Canvas", "m_RenderMode": 1}, {"type": "RectTransform", "m_SizeDelta": [1, 1]},
                           {"type": "UIGroup", "m_ReceivesTaps": False}],
            "children": [{"id": "emojiPicture", "name": "Picture", "components": [
                {"type": "RectTransform", "m_AnchorMin": [0, 0], "m_AnchorMax": [1, 1], "m_SizeDelta": [0, 0]},
                {"type": "Image", "m_Sprite": "textures/emoji/happy.png"}]}]}]}],
    }}


# --- Emotions ---


def emoji(name):
    return "textures/emoji/%s.png" % name


# (file, type, stop seconds or 0, animation triggers, pictures, seconds at full size)
EMOTIONS = [
    # A snack in hand: a little cheer on the spot, or a look of love walking away.
    ("snacks_cheer", "SNACKS", 1.1, ["Cheer"], ["yum", "popcorn"], 1.4),
    ("snacks_love", "SNACKS", 0, [], ["love", "yum"], 1.4),
    # In the seats during the film: clapping, laughing, moved, amazed.
    ("movie_clap", "MOVIE", 0, ["Clap"], ["star", "wow"], 1.6),
    ("movie_laugh", "MOVIE", 0, ["Laugh"], ["laugh"], 1.6),
    ("movie_moved", "MOVIE", 0, [], ["cry", "love"], 1.6),
    # On the way out: a wave from the hall's steps, or a heart and a thumb up.
    ("leave_wave", "LEAVE", 1.3, ["Wave"], ["thumbs", "happy"], 1.4),
    ("leave_happy", "LEAVE", 0, [], ["heart", "thumbs", "happy"], 1.4),
    # Waiting in a line: bored, or stamping a foot at the time it takes.
    ("wait_bored", "WAIT", 0, [], ["bored", "hourglass"], 1.4),
    ("wait_angry", "WAIT", 0, ["Stomp"], ["angry"], 1.2),
]


def write_emotions():
    folder = os.path.join(DATA, "resources", "Emotions")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    for file, kind, stop, triggers, pictures, seconds in EMOTIONS:
        write_json("resources/Emotions/%s.json" % file, {
            "type": "EmotionData", "m_Type": kind, "m_IsStopped": stop > 0, "m_StopDuration": stop,
            "m_IsAnimated": bool(triggers), "m_AnimationTriggers": triggers, "m_HasEmoji": True,
            "m_Emojies": [emoji(p) for p in pictures], "m_EmojiDuration": seconds})


# In the film, each seated customer now and then shows what it feels: from 4 s after sitting down,
# a chance of 1 in 1000 each frame (a reaction about every 17 s per seat).
SEAT_TRIGGER = {"type": "EmotionTrigger_Random", "m_Types": ["MOVIE"], "m_StartDelay": 4, "m_Proba": 0.001}


def place_seat_triggers():
    path = os.path.join(DATA, "templates", "theater.json")
    with open(path) as f:
        text = f.read()
    # Each seat's node line, with or without the trigger an earlier run placed after it.
    node = r'(\{"type": "Node", "m_Capacity": 1, "m_SnapMode": 2, "m_Nexts": \["place_\d+_\d+"\]\},)'
    text = re.sub(node + r'(\n\s*\{"type": "EmotionTrigger_Random"[^\n]*\},)?',
                  lambda m: m.group(1) + "\n              " + json.dumps(SEAT_TRIGGER) + ",", text)
    # Seats are tagged where they are named, so that a customer blocked there sits.
    text = re.sub(r'("name": "Seat \d+",)(\n\s*"tag": "Seat",)?', lambda m: m.group(1) + '\n            "tag": "Seat",',
                  text)
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


def place_emotion_manager():
    """The records' manager beside the agents' registry among scene 1's managers, once."""
    path = os.path.join(DATA, "scenes", "1.json")
    with open(path) as f:
        text = f.read()
    if '"type": "EmotionManager"' not in text:
        text = re.sub(r'(\n(\s*)\{ "type": "AgentManager"[^}]*\},)', r'\1\n\2{ "type": "EmotionManager" },', text, count=1)
    json.loads(text)
    with open(path, "w") as f:
        f.write(text)


def main():
    write_materials()
    write_bodies()
    write_json("records/animation/person.json", controller())
    write_json("templates/passenger.json", passenger("Passenger", 0, BODIES))
    write_json("templates/vip_passenger.json", passenger("VipPassenger", 1, VIP_BODIES))
    write_emotions()
    place_seat_triggers()
    place_emotion_manager()


if __name__ == "__main__":
    main()
