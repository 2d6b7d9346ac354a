#!/usr/bin/env python3
"""Writes the tutorial of scene 1: its steps in order, with the zones each one watches and has the
player tap, and the highlight the cinema rooms show when the tutorial asks for a tap on one.

Rewrites, in data/scenes/1.json, only these spans (the rest of the file keeps its text):
  the TutorialManager line of "Progression" (its m_TutoSteps)
  the "tutorial" object among the children of "Progression" (added when it is missing)
and writes data/templates/venues/room_highlight.json, which the cinema room template names. The
parking's and the ticket office's highlights, and the cars on their way that the last step sends,
are written with the road by author_road.py.

Run it from the repository root (python3 scripts/scene/author_tutorial.py); the output is
deterministic and committed, so the game never needs Python. Standard library only.
"""

import json
import os
import re

from author_road import ROOT, SCENE, object_span, write
from highlight import highlight

# --- The steps, in the order they run ---

STEPS = [
    ("tutoParking", "Parking Step", {"type": "ParkingTutoStep", "m_ParkingZone": "parking"}),
    ("tutoTicket", "Ticket Step", {"type": "TicketSaleTutoStep", "m_TicketOfficeZone": "ticketOffice"}),
    ("tutoSnack", "Snack Step", {"type": "SnackTutoStep", "m_FoodDrinkZones": ["stand0", "stand1"]}),
    # The room every customer of the first minutes goes to: the only one open at a new start.
    ("tutoRoom", "Cinema Room Step", {"type": "CinemaRoomTutoStep", "m_RoomZone": "room0"}),
    ("tutoFinal", "Final Step", {"type": "FinalStepTuto", "m_CarsOnTheWay": ["carOnTheWay0", "carOnTheWay1"]}),
]

# A room's lobby floor is 13 x 10 around its object; the arrow stands over the roof.
ROOM_FLOOR = (13.4, 10.4)
ROOM_ARROW_HEIGHT = 5.0


def tutorial_object():
    return {"id": "tutorial", "name": "Tutorial", "children": [
        {"id": step_id, "name": name, "components": [component]} for step_id, name, component in STEPS]}


def set_steps(text):
    manager = {"type": "TutorialManager", "m_TutoSteps": [step_id for step_id, _, _ in STEPS]}
    text, count = re.subn(r'\{ "type": "TutorialManager"[^}]*\}', json.dumps(manager).replace("{", "{ ", 1)[:-1] + " }",
                          text)
    if count != 1:
        raise SystemExit("author_tutorial: no TutorialManager line in " + SCENE)
    block = write(tutorial_object(), 8)
    if re.search(r'"id": "tutorial"', text):
        start, end = object_span(text, r'"id": "tutorial"')
        return text[:start] + block + text[end:]
    # First time: after the missions, the last child of "Progression".
    start, end = object_span(text, r'"id": "missions"')
    return text[:end] + ",\n        " + block + text[end:]


def main():
    with open(os.path.join(ROOT, "data", "templates", "venues", "room_highlight.json"), "w") as out:
        out.write("{\n  \"object\": " + write(highlight("highlight", (0.0, 0.0), ROOM_FLOOR, ROOM_ARROW_HEIGHT), 2) +
                  "\n}\n")
    with open(SCENE) as f:
        text = f.read()
    text = set_steps(text)
    json.loads(text)
    with open(SCENE, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
