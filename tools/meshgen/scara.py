"""A four-axis SCARA described by a model description file (ini + STL files).

Column (base), two links turning about vertical axes, a quill sliding along
z and a tool turning about the quill. The links reach out along +x in the
home pose: link 1 from the column axis to the elbow axis (A1), link 2 from
the elbow to the quill axis (A2). Each STL keeps its joint axis at its own
origin; the loader centres every mesh on its x/y box, so the [offset]
section moves each link back by its box centre.

A part's length runs along its own z (robot.py), so the level links reach
out through the x of the part after them, and their lengths are only what
they rise: link 1 lifts the elbow by its hub, link 2 holds the quill at the
elbow's height. The quill and the tool point down: the quill's length is
its drop to the tool flange and the tool's the drop to its finger tips,
the tool point.
"""
from mesh import Part, W_ALONG_Y, W_ALONG_Z_V_ALONG_X
from robot import (Joint, GROUP_BASE, GROUP_ARM, GROUP_HAND, AXIS_NONE, AXIS_ROTATE_Z,
                   AXIS_MOVE_Z)
from shapes import capsule, four_fold, lathe, mirror_pair, plate, rounded_rect

MODEL_FOLDER = 'scara'
MODEL_FILE = 'scara.ini'
DISPLAY_NAME = 'SCARA (description file)'
KINEMATICS_ID = 4

COLUMN, A1, A2, QUILL_DROP = 450.0, 325.0, 275.0, 250.0
LINK1_TOP, QUILL_STROKE = 85.0, 150.0
# The fingers' lower round ends: centre and radius, below the tool flange.
FINGER_END, FINGER_END_RADIUS = -100.0, 7.0
TOOL_TIP = FINGER_END - FINGER_END_RADIUS


def column():
    shells = [plate(rounded_rect(170.0, 170.0, 40.0), 24.0, 4.0, offset=(0.0, 0.0, 12.0)),
              lathe([(0.0, 20.0, 0), (125.0, 20.0, 0), (125.0, 42.0, -4.0), (102.0, 42.0, 10.0),
                     (95.0, COLUMN - 40.0, 6.0), (108.0, COLUMN - 40.0, -2.0), (108.0, COLUMN, -3.0),
                     (0.0, COLUMN, 0)])]
    shells += four_fold(lathe([(0.0, 22.0, 0), (14.0, 22.0, 0), (14.0, 34.0, -2.0), (0.0, 34.0, 0)],
                              24, offset=(135.0, 135.0, 0.0)))
    return Part('base', shells, mirrors=(0, 1))


def link1():
    shells = [plate(capsule(0.0, 100.0, A1, 80.0), 60.0, 8.0, matrix=W_ALONG_Z_V_ALONG_X,
                    offset=(0.0, 0.0, 45.0)),
              lathe([(0.0, -3.0, 0), (111.0, -3.0, 0), (111.0, 16.0, -3.0), (88.0, 16.0, 0),
                     (88.0, 80.0, 0), (70.0, 80.0, 0), (70.0, 112.0, 12.0), (0.0, 112.0, 0)]),
              lathe([(0.0, 60.0, 0), (84.0, 60.0, 0), (84.0, LINK1_TOP, -2.0), (0.0, LINK1_TOP, 0)],
                    offset=(A1, 0.0, 0.0))]
    return Part('link1', shells, mirrors=(1,))


def link2():
    shells = [plate(capsule(0.0, 85.0, A2, 70.0), 55.0, 8.0, matrix=W_ALONG_Z_V_ALONG_X,
                    offset=(0.0, 0.0, 37.5)),
              lathe([(0.0, -2.0, 0), (84.0, -2.0, 0), (84.0, 14.0, -3.0), (62.0, 14.0, 0),
                     (62.0, 95.0, 10.0), (0.0, 95.0, 0)]),
              lathe([(0.0, -25.0, 0), (40.0, -25.0, -3.0), (40.0, 5.0, 0), (58.0, 5.0, 0),
                     (58.0, 118.0, 8.0), (30.0, 118.0, 0), (30.0, 130.0, -2.0), (0.0, 130.0, 0)],
                    offset=(A2, 0.0, 0.0))]
    return Part('link2', shells, mirrors=(1,))


def quill():
    # A ball-screw spline: grooves every 40 mm along the rod, a stop collar on top.
    rod = [(0.0, -QUILL_DROP, 0), (14.0, -QUILL_DROP, -1.0)]
    for z in range(-210, 150, 40):
        rod += [(14.0, z - 2.0, 0), (12.5, z - 1.0, 0), (12.5, z + 1.0, 0), (14.0, z + 2.0, 0)]
    rod += [(14.0, 150.0, -1.0), (0.0, 150.0, 0)]
    shells = [lathe(rod, 48),
              lathe([(0.0, 148.0, 0), (24.0, 148.0, -2.0), (24.0, 166.0, -2.0), (0.0, 166.0, 0)], 48)]
    return Part('quill', shells, mirrors=(0, 1))


def tool():
    shells = [lathe([(0.0, -22.0, 0), (34.0, -22.0, -2.0), (34.0, 2.0, -2.0), (0.0, 2.0, 0)]),
              plate(rounded_rect(44.0, 26.0, 8.0), 40.0, 4.0, offset=(0.0, 0.0, -40.0))]
    finger = plate(capsule(FINGER_END, FINGER_END_RADIUS, -55.0, 9.0), 20.0, 2.0, matrix=W_ALONG_Y,
                   offset=(22.0, 0.0, 0.0))
    shells += mirror_pair(finger, 0)
    return Part('tool', shells, mirrors=(0, 1))


def joints():
    # Neither the selection colour's orange nor the dials' light grey (see
    # kv31507.py): white links and a silver quill did not show on their dials.
    base_c, link_c, quill_c, tool_c = (90, 90, 95), (245, 222, 40), (62, 66, 76), (40, 110, 200)
    return [
        Joint('base', GROUP_BASE, AXIS_NONE, COLUMN, 0, 0, 0, (0, 0), base_c, column),
        Joint('link1', GROUP_ARM, AXIS_ROTATE_Z, LINK1_TOP, 0, 0, COLUMN, (-130, 130), link_c, link1),
        Joint('link2', GROUP_ARM, AXIS_ROTATE_Z, 0.0, A1, 0, LINK1_TOP, (-145, 145), link_c, link2),
        Joint('quill', GROUP_ARM, AXIS_MOVE_Z, -QUILL_DROP, A1 + A2, 0, 0, (-QUILL_STROKE, 0),
              quill_c, quill),
        # -360/360 is the workbench's "no limit": the tool turns endlessly.
        Joint('tool', GROUP_HAND, AXIS_ROTATE_Z, TOOL_TIP, A1 + A2, 0, -QUILL_DROP, (-360, 360),
              tool_c, tool),
    ]
