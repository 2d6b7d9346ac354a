"""The tutorial's highlight of a venue, as scene JSON: a bright outline round the venue's ground
rectangle and an arrow over it pointing down, all swelling and settling on a PulseEffect so that
the eye finds it on the plaza, the asphalt and the hall's roof alike. Authored hidden: the zone hides
it at start and the tutorial shows it when it asks for the tap. Used by author_road.py (the parking
and the ticket office) and author_tutorial.py (the cinema rooms).
"""

OUTLINE = "materials/tutorial/highlight"
ARROW_BAND = "materials/tutorial/highlight_light"
THICKNESS = 0.6
LINE_HEIGHT = 0.12
BOX, CYLINDER, CONE = 0, 2, 5


def _mesh(name, primitive, material, position, scale, rotation=None):
    obj = {"name": name, "position": [round(v, 3) for v in position], "scale": [round(v, 3) for v in scale]}
    if rotation:
        obj["rotation"] = rotation
    obj["components"] = [{"type": "MeshRenderer", "m_Primitive": primitive, "m_Materials": [material]}]
    return obj


def highlight(object_id, centre, size, arrow_height):
    """The highlight under a zone's object: `centre` (x, z) and `size` (width, depth) in the zone's
    ground plane, the arrow's tip `arrow_height` above the ground."""
    width, depth = size
    y = LINE_HEIGHT / 2 + 0.06
    half_w, half_d = width / 2, depth / 2
    bars = [
        _mesh("Outline Near", BOX, OUTLINE, [0, y, -half_d], [width + THICKNESS, LINE_HEIGHT, THICKNESS]),
        _mesh("Outline Far", BOX, OUTLINE, [0, y, half_d], [width + THICKNESS, LINE_HEIGHT, THICKNESS]),
        _mesh("Outline Left", BOX, OUTLINE, [-half_w, y, 0], [THICKNESS, LINE_HEIGHT, depth]),
        _mesh("Outline Right", BOX, OUTLINE, [half_w, y, 0], [THICKNESS, LINE_HEIGHT, depth]),
    ]
    # A cone turned over, its tip at the bottom, under a shaft with a light band. The arrow leans
    # towards the camera (pitched 60 degrees down): seen from there it points straight down the
    # screen at the venue, where an upright one would show as a disc.
    arrow = {"name": "Arrow", "position": [0, round(arrow_height, 3), 0], "rotation": [60, 0, 0], "children": [
        _mesh("Arrow Head", CONE, OUTLINE, [0, 1.1, 0], [2.1, 2.2, 2.1], rotation=[180, 0, 0]),
        _mesh("Arrow Band", CYLINDER, ARROW_BAND, [0, 2.35, 0], [0.9, 0.3, 0.9]),
        _mesh("Arrow Shaft", CYLINDER, OUTLINE, [0, 3.5, 0], [0.9, 2.0, 0.9]),
    ]}
    return {"id": object_id, "name": "Highlight", "active": False,
            "position": [round(centre[0], 3), 0, round(centre[1], 3)],
            "components": [{"type": "PulseEffect", "m_PeriodSeconds": 0.9, "m_Growth": 0.07}],
            "children": bars + [arrow]}
