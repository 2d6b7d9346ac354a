#!/usr/bin/env python3
"""Writes the customer road of scene 1: the parking, the ticket office and the two snack stands, with
the waypoint graph that links them, and the templates they are built from.

The customers' reactions (emotion triggers) sit on the nodes where a player expects them: waiting in
the line and at a stand's entry, served at a counter, leaving the hall and walking home.

Rewrites, in data/scenes/1.json, only these spans (the rest of the file keeps its text):
  the groups "parkingGroup", "ticketOfficeGroup" and "foodDrinksGroup" under "Zones"
  the AgentManager line of "Managers" (its m_ParkingZone)
  the next list of the cinema wing's "Wing Exit" (the wing's own graph is authored in the scene)
and writes data/templates/venues/parking_place.json and queue_place.json.

Run it from the repository root (python3 scripts/scene/author_road.py) after changing the layout here;
the output is deterministic and committed, so the game never needs Python. Standard library only.

Index:
  Layout        world positions of everything, in one place
  Writing       a compact JSON writer (leaf objects on one line) and the span replacer
  Templates     a parking place, a waiting-line place
  Parking       places, overflow lot, entrance gate, road, the sign with its name and counters
  Plates        every venue's name plate and the arrow over it while an upgrade is affordable
  Ticket office sale spots, line exit and entry, the waiting line
  Snacks        the choice of stand, two stands, the walk to the cinema wing and back to the cars

Coordinates: x to the right of the screen, z up the screen (towards the hall), y up. The camera looks
down +z from the road's side; cars drive in from the right on the near lane and leave to the left.
"""

import json
import os
import re

from highlight import highlight

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCENE = os.path.join(ROOT, "data", "scenes", "1.json")

# --- Layout ---

# The group's depth is where the free camera's target stops on the road side (the first zone group
# bounds it): from there the first screen shows the road at its bottom edge. The lot itself lies
# at LOT_ORIGIN.
PARKING_GROUP = (-19.0, 0.0, 6.0)
LOT_ORIGIN = (-19.0, 0.0, -1.0)
OFFICE_GROUP = (-5.0, 0.0, 0.5)
SNACKS_GROUP = (5.0, 0.0, 0.5)

# Visible places: two rows either side of the aisle, opening from the plaza side outward, front row
# first. 12 visible + the overflow lot hold the 30 places of the "Parking_Slot" track's maximum.
PLACE_COLUMNS = [-13.8 - 2.25 * i for i in range(6)]
PLACE_ROWS = [(-4.3, 0.0), (2.3, 180.0)]  # anchor z, turn about y (the back row faces the aisle too)
AISLE_Z = -1.0
# Cars turn in at the lot's end nearest the hall, where the first places open, and leave at the far
# end, on their way left: a fresh road has its first car on a place within 3 s.
LOT_GATE = (-12.1, AISLE_Z)
OVERFLOW = (-29.3, AISLE_Z)
OVERFLOW_DOOR = (-27.3, -2.6)
LOT_EXIT = (-26.9, AISLE_Z)
EXIT_LANE = (-26.9, -13.2)
ROAD_LEAVE = (-60.0, -13.2)
ROAD_TURN = (LOT_GATE[0], -11.0)
# (position, period, noise), both just off the left edge of the opening view, beside the turn: the
# first sends the odd car (the VIP bonus turns its cars into VIP cars, and the tutorial follows its
# first car to a place), the second brings the crowd.
GENERATORS = [((-11.8, -11.0), 5.0, 2.0), ((-11.2, -11.0), 0.8, 0.4)]
# Where the cars already on their way when the tutorial ends set out: near the turn into the lot, so
# the first of them parks within seconds, in view.
CARS_ON_THE_WAY = [(-4.0, -11.0), (8.0, -11.0)]
LOT_WALK = (-10.6, -2.2)
PARKING_SIGN = (-14.4, -7.6)  # beside the way into the lot, by the pavement

OFFICE = (-5.0, 0.5)
OFFICE_SPOTS = [(-5.7, -2.5), (-4.3, -2.5)]
LINE_EXIT = (-5.0, -3.2)
LINE_ENTRY = (-7.3, -4.2)
LINE_PLACES = 11  # 10 can open (the track's maximum); the last is only ever the tail
OFFICE_OUT = (-2.6, -2.9)

SNACK_CHOICE = (1.2, -3.6)
STANDS = [(3.5, 0.5), (8.0, 0.5)]  # the first at the hall's own booth
STAND_SPOTS = 5  # the "Food&Drinks_SaleSpots" track's maximum
# From the counters to the hall's door, past the first stand's booth, and from the door back down to
# the pavement and along it to the cars.
HALL_WALK = (0.3, -1.8)
HALL_STEPS = (1.1, -1.4)
PLAZA_WALK = (0.8, -8.3)
BACK_TO_CAR = (-10.5, -8.3)

PASSENGERS = [{"template": "templates/passenger"}, {"template": "templates/vip_passenger"}]
# Passengers per car: 3 or 4. With the places the track opens this is the crowd that keeps the
# venues' counters busy, customers' stops to show what they feel included (docs/balance.md).
CAR_GROUPS = [{"m_Count": 3, "m_Weight": 1}, {"m_Count": 4, "m_Weight": 1}]

# Where customers show what they feel (the emotion records are authored by author_characters.py).
# A random trigger draws every frame while a customer waits at its node, from its delay on: 1 in 600
# a frame is a reaction about every 10 s of waiting.
WAITING = {"type": "EmotionTrigger_Random", "m_Types": ["WAIT"], "m_StartDelay": 3, "m_Proba": 0.0017}
# Served at a counter: most walk away with a snack to show.
SERVED = {"type": "EmotionTrigger_Out", "m_Types": ["SNACKS"], "m_StartDelay": 0.2, "m_Proba": 0.6}
# Out of the hall after the film, heading down the steps, and along the pavement to the car.
LEAVING = {"type": "EmotionTrigger_Target", "m_Types": ["LEAVE"], "m_StartDelay": 0.3, "m_Proba": 0.4}
GOING_HOME = {"type": "EmotionTrigger_Out", "m_Types": ["LEAVE"], "m_StartDelay": 0, "m_Proba": 0.15}


def local(world, group, y=0.0):
    """A world (x, z) as a position under a group."""
    return [round(world[0] - group[0], 3), y, round(world[1] - group[2], 3)]


def mesh(name, primitive, material, position, scale, rotation=None, active=True):
    obj = {"name": name, "position": position, "scale": scale}
    if rotation:
        obj["rotation"] = rotation
    if not active:
        obj["active"] = False
    obj["components"] = [{"type": "MeshRenderer", "m_Primitive": primitive, "m_Materials": [material]}]
    return obj


BOX, PLANE, CYLINDER, SPHERE, CAPSULE, CONE = range(6)

# Signs read at arm's length: white and yellow on navy (15.8:1 and 11.1:1), bold, a line of 0.85 or
# more (about 20 px on a 540 x 960 screen from the free camera).
PLATE_WHITE = [1, 1, 1, 1]
PLATE_YELLOW = [1, 0.83, 0.3, 1]


def facing_camera(centre, up):
    """`centre` moved `up` units along the camera's screen-up (the camera is pitched 60 degrees, so a
    billboard label stacks on the screen by moving back as well as up)."""
    return [centre[0], round(centre[1] + up * 0.5, 3), round(centre[2] + up * 0.866, 3)]


def name_plate(text_key, position, width, height=0.9, post_height=2.0):
    """A venue's name on a navy board on two posts (on the venue's roof, for a booth), the board
    turned to face the camera, so the name still shows above a panel that covers the counters."""
    board_y = round(post_height + 0.3, 3)
    return {"name": "Name Plate", "position": position, "children": [
        mesh("Plate Post Left", CYLINDER, "materials/ground/scaffold", [-width / 2 + 0.3, post_height / 2, 0.05],
             [0.12, post_height, 0.12]),
        mesh("Plate Post Right", CYLINDER, "materials/ground/scaffold", [width / 2 - 0.3, post_height / 2, 0.05],
             [0.12, post_height, 0.12]),
        mesh("Plate Board", BOX, "materials/ground/sign_navy", [0, board_y, 0], [width, height, 0.1], rotation=[60, 0, 0]),
        {"name": "Plate Label", "position": [0, round(board_y + 0.1, 3), -0.06], "components": [
            {"type": "TextLabel3D", "m_Text": "", "m_Color": PLATE_WHITE, "m_FontSize": 0.85, "m_Bold": True},
            {"type": "LocalizedLabel", "m_TextKey": text_key}]},
    ]}


def upgrade_arrow(arrow_id, position):
    """The green arrow UpgradeHint bobs over a venue while one of its upgrades is affordable: a
    picture on a plane turned to face the camera (upright, then tilted back 60 degrees), drawn
    see-through (its material's alpha below 1) so its corners show the scene."""
    return {"id": arrow_id, "name": "Upgrade Arrow", "position": position, "active": False, "children": [
        mesh("Arrow", PLANE, "materials/ground/hint_arrow", [0, 0, 0], [1.5, 1, 1.5], rotation=[-30, 0, 0]),
    ]}


# --- Writing ---


def write(value, indent):
    """JSON with objects that hold children broken over lines and everything else on one line."""
    pad = " " * indent
    if isinstance(value, dict) and "children" in value:
        lines = ["{"]
        items = [(k, v) for k, v in value.items() if k not in ("components", "children")]
        head = ", ".join(json.dumps(k) + ": " + json.dumps(v) for k, v in items)
        lines.append(pad + "  " + head + ",")
        if "components" in value:
            lines.append(pad + '  "components": [')
            comps = value["components"]
            for i, c in enumerate(comps):
                lines.append(pad + "    " + json.dumps(c) + ("," if i + 1 < len(comps) else ""))
            lines.append(pad + "  ],")
        lines.append(pad + '  "children": [')
        children = value["children"]
        for i, child in enumerate(children):
            lines.append(pad + "    " + write(child, indent + 4) + ("," if i + 1 < len(children) else ""))
        lines.append(pad + "  ]")
        lines.append(pad + "}")
        return "\n".join(lines)
    return json.dumps(value)


def object_span(text, pattern):
    """The [start, end) of the JSON object holding the first match of `pattern` (no braces in strings)."""
    match = re.search(pattern, text)
    if not match:
        raise SystemExit("author_road: no match for " + pattern + " in " + SCENE)
    depth = 0
    start = match.start()
    while True:
        start -= 1
        if text[start] == "}":
            depth += 1
        elif text[start] == "{":
            if depth == 0:
                break
            depth -= 1
    depth = 0
    end = start
    while True:
        if text[end] == "{":
            depth += 1
        elif text[end] == "}":
            depth -= 1
            if depth == 0:
                return start, end + 1
        end += 1


def replace_object(text, pattern, replacement):
    start, end = object_span(text, pattern)
    return text[:start] + replacement + text[end:]


def remove_objects(text, pattern):
    """Every object matching `pattern`, with the comma that separated it from its neighbour."""
    while re.search(pattern, text):
        start, end = object_span(text, pattern)
        before = text[:start].rstrip()
        if before.endswith(","):
            text = before[:-1] + text[end:]
        else:
            after = text[end:]
            text = text[:start] + after[after.index(",") + 1:].lstrip()
    return text


# --- Templates ---


def parking_place_template():
    look = {
        "id": "look", "name": "Look",
        "components": [
            {"type": "UnlockableVisual"},
            {"type": "ScaleEffect", "m_ScaleUpData": "effects/scale_up", "m_ScaleDownData": "effects/scale_down"},
        ],
        "children": [
            mesh("Bay", BOX, "materials/ground/pavement", [0, 0.075, 0], [2.0, 0.02, 4.2]),
            dict(mesh("Post", CYLINDER, "materials/ground/wall_cream", [0.85, 0.4, -1.9], [0.15, 0.8, 0.15],
                      active=False), id="post"),
            dict(mesh("Hedge", BOX, "materials/ground/grass_dark", [0, 0.3, -2.3], [1.8, 0.5, 0.35], active=False),
                 id="hedge"),
            dict(mesh("Lamp", SPHERE, "materials/prestige_1/gold", [0.85, 1.1, -1.9], [0.45, 0.45, 0.45],
                      active=False), id="lamp"),
        ],
    }
    return {"object": {
        "name": "Parking Place",
        "components": [{"type": "ParkingSlot", "m_NodeAnchor": "anchor", "m_UnlockableVisual": "look",
                        "m_NodeIn": "in", "m_NodeOut": "out", "m_AgentGen": "door",
                        "m_Steps": ["post", None, "hedge", None, "lamp"]}],
        "children": [
            {"id": "anchor", "name": "Anchor", "components": [{
                "type": "NodeAnchor", "m_Capacity": 1, "m_AgentTypeForCount": 0, "m_Nexts": ["out"], "m_StartNode": "door",
                "m_AgentsToGenerate": PASSENGERS, "m_StartDelayRange": [0.4, 0.8], "m_DelayRange": [0.3, 0.6],
                "m_Counts": CAR_GROUPS}]},
            # Targetable only while the place is open and free: its capacity is the anchor's.
            {"id": "in", "name": "In", "position": [-0.45, 0, 3.3], "components": [{
                "type": "NodeGroup", "m_CapacityGroup": ["anchor"], "m_CountGroup": ["anchor"],
                "m_IncludeSelfInCount": True, "m_Nexts": ["anchor"]}]},
            {"id": "out", "name": "Out", "position": [0.45, 0, 3.3], "components": [{"type": "Node"}]},
            {"id": "door", "name": "Door", "position": [1.25, 0, 1.6],
             "components": [{"type": "Node", "m_HasPathNoise": True, "m_PathNoise": 0.1}]},
            look,
        ],
    }}


def queue_place_template():
    # The place's node is on the place itself, so the line's links read as place names.
    return {"object": {
        "id": "place", "name": "Queue Place",
        "components": [{"type": "QueueSlot", "m_Node": "place", "m_UnlockableVisual": "look"},
                       {"type": "Node", "m_Capacity": 1}, WAITING],
        "children": [
            {"id": "look", "name": "Marker", "components": [
                {"type": "UnlockableVisual"},
                {"type": "ScaleEffect", "m_ScaleUpData": "effects/scale_up", "m_ScaleDownData": "effects/scale_down"}],
             "children": [mesh("Disc", CYLINDER, "materials/ground/roof_blue", [0, 0.12, 0], [0.55, 0.02, 0.55])]},
        ],
    }}


# --- Parking ---


def focus(name, world_xz, group, height=20.0):
    """A camera focus point looking at `world_xz` from the camera's own angle, closer."""
    return {"id": name, "name": name[0].upper() + name[1:] + " Point",
            "position": [round(world_xz[0] - group[0], 3), height, round(world_xz[1] - group[2] - height * 21 / 38, 3)],
            "rotation": [60, 0, 0], "components": [{"type": "CameraFocusPoint"}]}


def places():
    """(id, world x, anchor z, turn) in opening order."""
    result = []
    for z, turn in PLACE_ROWS:
        for x in PLACE_COLUMNS:
            result.append(("place" + str(len(result) + 1), x, z, turn))
    return result


def parking_group():
    g = PARKING_GROUP
    lot = places()
    anchors = [p[0] + "/Anchor" for p in lot] + ["overflow"]
    entries = [p[0] + "/In" for p in lot] + ["overflow"]  # each entry counts its own place's car too
    children = [{
        "id": "parking", "name": "Parking Lot", "position": local((LOT_ORIGIN[0], LOT_ORIGIN[2]), g),
        "components": [
            {"type": "ParkingZone", "m_UnlockAtStart": True, "m_ZoneData": "zones/parking",
             "m_FocusPoint": "parkingFocus", "m_HighlightZone": "parkingHighlight",
             "m_ParkingSlotsReordorable": {"m_Slots": [p[0] for p in lot]},
             "m_UndergroundParkingSlot": "overflow", "m_ParkingEntrance": "lotGate",
             "m_BusyPlaceCount": "parkingBusy", "m_TotalPlaceCount": "parkingTotal",
             "m_GeneratorNode": ["roadGenerator0", "roadGenerator1"]},
            {"type": "ClickableZone", "m_HeightLayer": 1, "m_RectClickableScale": [0, 0, 14, 12]},
            {"type": "UpgradeHint", "m_Zone": "parking", "m_Arrow": "parkingArrow"},
        ],
        # The lot is deep: looked at from higher up and from its front edge, both rows stand above
        # the panel that opens over the lower half of the screen.
        "children": [focus("parkingFocus", (-17.0, -9.5), LOT_ORIGIN, height=24.0),
                     highlight("parkingHighlight", (0.0, 0.0), (14.4, 12.4), 3.0),
                     upgrade_arrow("parkingArrow", [1.5, 3.4, -0.5])],
    }]
    for pid, x, z, turn in lot:
        instance = {"template": "templates/venues/parking_place", "id": pid, "name": "Parking Place " + pid[5:],
                    "position": local((x, z), g)}
        if turn:
            instance["rotation"] = [0, turn, 0]
        instance["overrides"] = [
            {"path": "Out", "component": "Node", "fields": {"m_Nexts": ["lotExit"]}},
            {"path": "Door", "component": "Node", "fields": {"m_Nexts": ["lotWalk"]}},
        ]
        children.append(instance)
    # The overflow lot: one anchor whose capacity the purchases past the visible places raise. Authored
    # 0, never -1: every purchase adds one.
    children += [
        {"id": "overflow", "name": "Underground Parking", "position": local(OVERFLOW, g), "components": [{
            "type": "NodeAnchor", "m_Capacity": 0, "m_AgentTypeForCount": 0, "m_Nexts": ["lotExit"], "m_StartNode": "overflowDoor",
            "m_AgentsToGenerate": PASSENGERS, "m_StartDelayRange": [0.4, 0.8], "m_DelayRange": [0.3, 0.6],
            "m_Counts": CAR_GROUPS}]},
        {"id": "overflowDoor", "name": "Underground Door", "position": local(OVERFLOW_DOOR, g),
         "components": [{"type": "Node", "m_Nexts": ["lotWalk"]}]},
        # Every car from the turn into the lot on counts against the places (on its way to the gate, to a
        # place's entry, on the place), so that no more turn in than the lot holds: the others drive on
        # instead of waiting at the gate, and the sign never shows more cars than places.
        {"id": "lotGate", "name": "Parking Entrance", "position": local(LOT_GATE, g), "components": [{
            "type": "NodeGroup", "m_CapacityGroup": anchors, "m_CountGroup": entries, "m_IncludeSelfInCount": True,
            "m_Nexts": [p[0] + "/In" for p in lot] + ["overflow"]}]},
        {"id": "lotExit", "name": "Parking Exit", "position": local(LOT_EXIT, g),
         "components": [{"type": "Node", "m_Nexts": ["exitLane"]}]},
        {"id": "exitLane", "name": "Exit Lane", "position": local(EXIT_LANE, g),
         "components": [{"type": "Node", "m_Nexts": ["roadLeave"]}]},
        {"id": "roadLeave", "name": "Road Leave", "position": local(ROAD_LEAVE, g),
         "components": [{"type": "NodeDestroy"}]},
        # A car that finds the parking full drives on rather than wait on the road for ever.
        {"id": "roadTurn", "name": "Road Turn", "position": local(ROAD_TURN, g),
         "components": [{"type": "Node", "m_Nexts": ["lotGate"], "m_Exit": "roadLeave"}]},
        {"id": "lotWalk", "name": "Parking Walk", "position": local(LOT_WALK, g),
         "components": [{"type": "Node", "m_Nexts": ["lineEntry"], "m_HasPathNoise": True, "m_PathNoise": 0.1}]},
    ]
    # Two road generators. Entry 0 is the ordinary car, entry 1 the VIP car that the VIP bonus weighs in.
    for i, (at, period, noise) in enumerate(GENERATORS):
        children.append({"id": "roadGenerator" + str(i), "name": "Road Generator " + str(i),
                         "position": local(at, g), "rotation": [0, -90, 0], "components": [{
                             "type": "NodeGenerator", "m_PlayAtStart": True, "m_Frequency": period, "m_Noise": noise,
                             "m_Nexts": ["roadTurn"],
                             "m_AgentsToGenerate": [{"m_Weight": 1, "m_Agent": {"template": "templates/car"}},
                                                    {"m_Weight": 0, "m_Agent": {"template": "templates/vip_car"}}]}]})
    # Not road generators: they never run on their own; the tutorial's last step sends one car from each.
    for i, at in enumerate(CARS_ON_THE_WAY):
        children.append({"id": "carOnTheWay" + str(i), "name": "Car On The Way " + str(i),
                         "position": local(at, g), "rotation": [0, -90, 0], "components": [{
                             "type": "NodeGenerator", "m_Nexts": ["roadTurn"],
                             "m_AgentsToGenerate": [{"m_Weight": 1, "m_Agent": {"template": "templates/car"}}]}]})
    # Ground: bay separators, driveways, the ramp down to the underground lot, the counters' sign.
    markings = []
    for z, _ in PLACE_ROWS:
        for x in PLACE_COLUMNS + [PLACE_COLUMNS[-1] - 2.25]:
            markings.append(mesh("Bay Line", BOX, "materials/ground/road_line", local((x + 1.125, z), g, 0.075),
                                 [0.12, 0.02, 4.2]))
    children.append({"name": "Markings", "children": markings})
    children += [
        mesh("Entrance Drive", BOX, "materials/ground/road", local((LOT_GATE[0], -8.25), g, 0.045), [2.6, 0.09, 2.6]),
        mesh("Exit Drive", BOX, "materials/ground/road", local((EXIT_LANE[0], -8.25), g, 0.045), [1.8, 0.09, 2.6]),
        # The way down to the underground lot: tall enough to hide the cars standing on its anchor.
        mesh("Underground Ramp", BOX, "materials/ground/pavement", local(OVERFLOW, g, 1.1), [3.0, 2.2, 4.8]),
        mesh("Ramp Roof", BOX, "materials/ground/roof_blue", local(OVERFLOW, g, 2.27), [3.3, 0.15, 5.1]),
        # The lot's sign by the road: its name over the places in use and open, white and yellow on
        # navy, as every venue's plate.
        mesh("Sign Post", CYLINDER, "materials/ground/scaffold", local(PARKING_SIGN, g, 1.2), [0.15, 2.4, 0.15]),
        mesh("Sign Board", BOX, "materials/ground/sign_navy", local(PARKING_SIGN, g, 3.0), [3.6, 2.1, 0.12],
             rotation=[60, 0, 0]),
        {"name": "Plate Label", "position": facing_camera(local(PARKING_SIGN, g, 3.1), 0.5), "components": [
            {"type": "TextLabel3D", "m_Text": "", "m_Color": PLATE_WHITE, "m_FontSize": 0.85, "m_Bold": True},
            {"type": "LocalizedLabel", "m_TextKey": "Plate_Parking"}]},
        {"id": "parkingBusy", "name": "Busy Places", "position": facing_camera(local((PARKING_SIGN[0] - 0.8, PARKING_SIGN[1]), g, 3.1), -0.45),
         "components": [{"type": "TextLabel3D", "m_Text": "0", "m_Color": PLATE_YELLOW, "m_FontSize": 1.0, "m_Bold": True}]},
        {"name": "Places Separator", "position": facing_camera(local(PARKING_SIGN, g, 3.1), -0.45),
         "components": [{"type": "TextLabel3D", "m_Text": "/", "m_Color": PLATE_WHITE, "m_FontSize": 1.0, "m_Bold": True}]},
        {"id": "parkingTotal", "name": "Open Places", "position": facing_camera(local((PARKING_SIGN[0] + 0.8, PARKING_SIGN[1]), g, 3.1), -0.45),
         "components": [{"type": "TextLabel3D", "m_Text": "0", "m_Color": PLATE_WHITE, "m_FontSize": 1.0, "m_Bold": True}]},
    ]
    children.append(park_behind_lot(g))
    return {"id": "parkingGroup", "name": "Parking", "position": list(PARKING_GROUP),
            "components": [{"type": "ZoneGroup", "m_Zones": ["parking"]}], "children": children}


def park_behind_lot(g):
    """The lawn behind the lot, where the first screen would otherwise show bare grass: two rows of
    trees and a billboard of the films now showing, facing the road."""
    children = [mesh("Park Lawn", BOX, "materials/ground/grass_dark", local((-20.5, 10.5), g, 0.02), [17.0, 0.04, 11.0])]
    for row, z in enumerate((6.3, 14.5)):
        for column, x in enumerate((-28.0, -24.5, -17.0, -13.5)):
            crown = 2.2 if (row + column) % 2 == 0 else 1.8
            children += [
                mesh("Tree Trunk", CYLINDER, "materials/prestige_1/trunk_brown", local((x, z), g, 0.75), [0.4, 1.5, 0.4]),
                mesh("Tree Crown", SPHERE, "materials/prestige_1/leaf_green", local((x, z), g, 1.5 + crown / 2),
                     [crown, crown, crown]),
            ]
    # The billboard between the rows: two posters on a navy frame, high enough to read over the cars.
    children += [
        mesh("Billboard Leg Left", CYLINDER, "materials/ground/scaffold", local((-24.0, 10.4), g, 1.5), [0.25, 3.0, 0.25]),
        mesh("Billboard Leg Right", CYLINDER, "materials/ground/scaffold", local((-17.0, 10.4), g, 1.5), [0.25, 3.0, 0.25]),
        mesh("Billboard Frame", BOX, "materials/ground/sign_navy", local((-20.5, 10.3), g, 4.6), [9.0, 3.6, 0.2]),
        mesh("Billboard Poster Left", BOX, "materials/posters/poster_0", local((-22.6, 10.15), g, 4.6), [2.2, 3.2, 0.05]),
        mesh("Billboard Poster Middle", BOX, "materials/posters/poster_1", local((-20.5, 10.15), g, 4.6), [2.2, 3.2, 0.05]),
        mesh("Billboard Poster Right", BOX, "materials/posters/poster_2", local((-18.4, 10.15), g, 4.6), [2.2, 3.2, 0.05]),
    ]
    return {"name": "Park", "children": children}


# --- Ticket office ---


def line_place(i):
    """Head first: six places down from the exit, then back up beside them (a snake)."""
    if i < 6:
        return (LINE_EXIT[0], LINE_EXIT[1] - 0.7 - 0.65 * i)
    return (LINE_EXIT[0] - 1.1, LINE_EXIT[1] - 0.7 - 0.65 * (LINE_PLACES - i))


def office_group():
    g = OFFICE_GROUP
    spots = ["officeSpot" + str(i) for i in range(len(OFFICE_SPOTS))]
    line = [{"template": "templates/venues/queue_place", "id": "linePlace" + str(i), "name": "Line Place " + str(i),
             "position": [round(line_place(i)[0] - LINE_EXIT[0], 3), 0, round(line_place(i)[1] - LINE_EXIT[1], 3)]}
            for i in range(LINE_PLACES)]
    children = [{
        "id": "ticketOffice", "name": "Ticket Office", "position": [0, 0, 0],
        "components": [
            {"type": "TicketOfficeZone", "m_UnlockAtStart": True, "m_ZoneData": "zones/ticket_office",
             "m_FocusPoint": "officeFocus", "m_HighlightZone": "officeHighlight", "m_SaleSpots": spots,
             "m_WaitLine": "officeLine"},
            {"type": "ClickableZone", "m_HeightLayer": 2, "m_RectClickableScale": [0, -3, 6, 11]},
            {"type": "UpgradeHint", "m_Zone": "ticketOffice", "m_Arrow": "officeArrow"},
        ],
        "children": [focus("officeFocus", (OFFICE[0], -2.0), (OFFICE[0], 0.0, OFFICE[1])),
                     highlight("officeHighlight", (0.0, -3.0), (6.4, 11.4), 4.5),
                     upgrade_arrow("officeArrow", [0, 4.4, -0.5]),
                     name_plate("Plate_Tickets", [0, 2.0, -1.6], 3.2, post_height=0.8)],
    }]
    for i, at in enumerate(OFFICE_SPOTS):
        children.append({"id": spots[i], "name": "Ticket Window " + str(i), "position": local(at, g),
                         "components": [{"type": "NodeQueue", "m_Capacity": 1, "m_PassRate": 3,
                                         "m_Nexts": ["officeOut"]}]})
    children += [
        # One customer at a time waits here for a free window; it counts in the line's entry.
        {"id": "lineExit", "name": "Line Exit", "position": local(LINE_EXIT, g), "components": [{
            "type": "NodeGroup", "m_Capacity": 1, "m_IncludeSelfInCapacity": True, "m_IncludeSelfInCount": True,
            "m_Nexts": spots}, WAITING]},
        {"id": "lineEntry", "name": "Line Entry", "position": local(LINE_ENTRY, g),
         "components": [{"type": "NodeGroup"}]},
        {"id": "officeLine", "name": "Waiting Line", "position": local(LINE_EXIT, g),
         "components": [{"type": "TicketOffice_WaitLine", "m_NodeIn": "lineEntry", "m_NodeOut": "lineExit"}],
         "children": line},
        {"id": "officeOut", "name": "Office Out", "position": local(OFFICE_OUT, g),
         "components": [{"type": "Node", "m_Nexts": ["snackChoice"]}]},
    ]
    return {"id": "ticketOfficeGroup", "name": "Ticket Office", "position": list(OFFICE_GROUP),
            "components": [{"type": "ZoneGroup", "m_Zones": ["ticketOffice"]}], "children": children}


# --- Snacks ---


def stand(i, at):
    g = SNACKS_GROUP
    sid = "stand" + str(i)
    spots = [sid + "Spot" + str(k) for k in range(STAND_SPOTS)]
    origin = (at[0], 0.0, at[1])
    children = [focus(sid + "Focus", (at[0], -2.0), origin)]
    children.append({"id": sid + "Entry", "name": "Stand " + str(i) + " Entry", "position": [0, 0, -4.7],
                     "components": [{"type": "NodeGroup", "m_HasPathNoise": True, "m_PathNoise": 0.15}, WAITING]})
    for k in range(STAND_SPOTS):
        children.append({"id": spots[k], "name": "Stand " + str(i) + " Counter " + str(k),
                         "position": [round(-1.2 + 0.6 * k, 3), 0, -3.2],
                         "components": [{"type": "NodeQueue", "m_Capacity": 1, "m_PassRate": 4,
                                         "m_Nexts": ["hallWalk"]}, SERVED]})
    if i > 0:
        # The hall was built with one stand; the others bring their own booth.
        children += [mesh("Stand Block", BOX, "materials/ground/wall_mint", [0, 1.25, 0], [3.5, 2.5, 2.5]),
                     mesh("Stand Roof", BOX, "materials/ground/roof_blue", [0, 2.65, 0], [4, 0.3, 3])]
    children += [upgrade_arrow(sid + "Arrow", [0, 4.6, 0]),
                 name_plate("Plate_Snacks", [0, 2.0, -1.5], 3.0, post_height=0.9)]
    return {"id": sid, "name": "Snack Stand " + str(i), "position": local(at, g), "components": [
        {"type": "FoodDrinkZone", "m_UnlockAtStart": True, "m_ZoneData": "zones/food_drinks", "m_FocusPoint": sid + "Focus",
         "m_NodeIn": sid + "Entry", "m_SaleSpots": spots},
        {"type": "ClickableZone", "m_HeightLayer": 2, "m_RectClickableScale": [0, -2, 4, 6]},
        {"type": "UpgradeHint", "m_Zone": sid, "m_Arrow": sid + "Arrow"}], "children": children}


def snacks_group():
    g = SNACKS_GROUP
    children = [stand(i, at) for i, at in enumerate(STANDS)]
    children += [
        {"id": "snackChoice", "name": "Snack Choice", "position": local(SNACK_CHOICE, g),
         "components": [{"type": "Node", "m_Nexts": ["stand" + str(i) + "Entry" for i in range(len(STANDS))]}]},
        # With a snack, on to the cinema wing's door, whose choice sends each customer to a room.
        {"id": "hallWalk", "name": "Hall Walk", "position": local(HALL_WALK, g),
         "components": [{"type": "Node", "m_Nexts": ["wingEntry"], "m_HasPathNoise": True, "m_PathNoise": 0.1}]},
        # Out of the wing's door after the film, down the plaza and along the pavement to the car.
        {"id": "hallSteps", "name": "Hall Steps", "position": local(HALL_STEPS, g),
         "components": [{"type": "Node", "m_Nexts": ["plazaWalk"], "m_HasPathNoise": True, "m_PathNoise": 0.1},
                        LEAVING]},
        {"id": "plazaWalk", "name": "Plaza Walk", "position": local(PLAZA_WALK, g),
         "components": [{"type": "Node", "m_Nexts": ["backToCar"], "m_HasPathNoise": True, "m_PathNoise": 0.05},
                        GOING_HOME]},
        {"id": "backToCar", "name": "Back To Car", "position": local(BACK_TO_CAR, g),
         "components": [{"type": "NodeBackToAnchor"}]},
    ]
    return {"id": "foodDrinksGroup", "name": "Food and Drinks", "position": list(SNACKS_GROUP),
            "components": [{"type": "FoodDrinkZoneGroup", "m_Zones": ["stand" + str(i) for i in range(len(STANDS))]}],
            "children": children}


def set_wing_exit(text):
    """Every room's way out and the wing's arrival lead to "Wing Exit"; from there the road goes home."""
    start, end = object_span(text, r'"id": "wingExit"')
    exit_node = json.loads(text[start:end])
    for component in exit_node["components"]:
        if component["type"] == "Node":
            component["m_Nexts"] = ["hallSteps"]
    return text[:start] + json.dumps(exit_node) + text[end:]


def main():
    os.makedirs(os.path.join(ROOT, "data", "templates", "venues"), exist_ok=True)
    for name, template in (("parking_place", parking_place_template()), ("queue_place", queue_place_template())):
        with open(os.path.join(ROOT, "data", "templates", "venues", name + ".json"), "w") as out:
            out.write("{\n  \"object\": " + write(template["object"], 2) + "\n}\n")
    with open(SCENE) as f:
        text = f.read()
    text = replace_object(text, r'"id": "parkingGroup"', write(parking_group(), 8))
    text = replace_object(text, r'"id": "ticketOfficeGroup"', write(office_group(), 8))
    text = replace_object(text, r'"id": "foodDrinksGroup"', write(snacks_group(), 8))
    text = set_wing_exit(text)
    text = re.sub(r'\{ "type": "AgentManager"[^}]*\}', '{ "type": "AgentManager", "m_ParkingZone": "parking" }', text)
    # The old painted lines ran along what is now the aisle; the bays bring their own.
    text = remove_objects(text, r'"name": "Parking Line"')
    json.loads(text)
    with open(SCENE, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
