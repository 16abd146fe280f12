"""KV31507: a six-axis industrial arm of about 1.4 m reach.

Home pose: every link upright (the "candle"), so each link's joint sits
straight above the previous one, at the previous link's length. In that
pose the 3D scene (part translations) and the kinematics library (link
starts at the previous link's end) place every joint at the same point.

Joints: J1 turret about z, J2 shoulder about y, J3 elbow about y, J4 forearm
roll about z, J5 wrist pitch about y, J6 flange roll about z; the hand is a
tool that slides out along z. Lengths in millimetres.
"""
import math

from mesh import Part, W_ALONG_Y
from robot import (Joint, GROUP_BASE, GROUP_ARM, GROUP_HAND, AXIS_NONE,
                   AXIS_ROTATE_Y, AXIS_ROTATE_Z, AXIS_MOVE_Z)
from shapes import (capsule, circle_hull, cylinder, four_fold, lathe, mirror_pair, plate,
                    rounded_rect)

MODEL_NAME = 'KV31507'
RESOURCE_TYPE = 'STL'
KINEMATICS_ID = 6
# Colours that a pick and the joint dials can show: a highlighted part is
# drawn in the selection colour, an orange (237, 109, 0), so no pickable
# part is orange; and each joint's dial fills its part's colour over a light
# grey, so none is silver or white either.
YELLOW = (245, 222, 40)
GRAPHITE = (62, 66, 76)

# Lengths: base height, turret to shoulder, upper arm, elbow housing,
# forearm, wrist, flange, tool.
L_BASE, L_J1, L_J2, L_J3, L_J4, L_J5, L_J6, L_TOOL = 250.0, 250.0, 560.0, 200.0, 420.0, 90.0, 40.0, 120.0
TOOL_STROKE = 50.0


def base():
    shells = [plate(rounded_rect(280.0, 280.0, 60.0), 30.0, 5.0, offset=(0.0, 0.0, 15.0))]
    bolt = lathe([(0.0, 26.0, 0), (17.0, 26.0, 0), (17.0, 40.0, -3.0), (0.0, 40.0, 0)], 24,
                 offset=(215.0, 215.0, 0.0))
    shells += four_fold(bolt)
    shells.append(lathe([(0.0, 25.0, 0), (205.0, 25.0, 0), (205.0, 50.0, 6.0), (170.0, 50.0, 10.0),
                         (150.0, 215.0, 8.0), (185.0, 215.0, -3.0), (185.0, 250.0, -3.0),
                         (0.0, 250.0, 0)]))
    # Four gussets between the foot ring and the column.
    gusset = plate(circle_hull([(148.0, 54.0, 4.0), (198.0, 54.0, 4.0), (146.0, 175.0, 4.0)]),
                   18.0, 2.0, 2, centre=(164.0, 94.0), matrix=W_ALONG_Y)
    turned = gusset.transformed(((0.0, -1.0, 0.0), (1.0, 0.0, 0.0), (0.0, 0.0, 1.0)))
    shells += mirror_pair(gusset, 0) + mirror_pair(turned, 1)
    return Part('kv31507_base', shells, mirrors=(0, 1))


def turret():
    shells = [lathe([(0.0, -3.0, 0), (180.0, -3.0, 0), (180.0, 18.0, -3.0), (165.0, 18.0, 0),
                     (165.0, 75.0, 12.0), (95.0, 75.0, 8.0), (95.0, 110.0, 15.0), (0.0, 110.0, 0)])]
    cheek = plate(capsule(120.0, 110.0, L_J1, 95.0), 45.0, 8.0, matrix=W_ALONG_Y,
                  offset=(0.0, 125.0, 0.0))
    gear = cylinder(85.0, 36.0, 4.0, 96, W_ALONG_Y, (0.0, 163.5, L_J1))
    cap = cylinder(55.0, 20.0, 3.0, 64, W_ALONG_Y, (0.0, 189.5, L_J1))
    for shell in (cheek, gear, cap):
        shells += mirror_pair(shell, 1)
    return Part('kv31507_j1', shells, mirrors=(0, 1))


def upper_arm():
    shells = [plate(capsule(0.0, 112.0, L_J2, 88.0), 150.0, 14.0, matrix=W_ALONG_Y),
              plate(capsule(95.0, 60.0, 465.0, 48.0), 166.0, 6.0, matrix=W_ALONG_Y),
              cylinder(80.0, 196.0, 5.0, 96, W_ALONG_Y),
              cylinder(66.0, 190.0, 4.0, 96, W_ALONG_Y, (0.0, 0.0, L_J2))]
    return Part('kv31507_j2', shells, mirrors=(0, 1))


def elbow():
    shells = [plate(rounded_rect(100.0, 138.0, 30.0), 100.0, 10.0, offset=(0.0, 0.0, 150.0))]
    cheek = plate(capsule(0.0, 90.0, 110.0, 90.0), 35.0, 6.0, matrix=W_ALONG_Y,
                  offset=(0.0, 117.5, 0.0))
    cover = cylinder(72.0, 30.0, 4.0, 96, W_ALONG_Y, (0.0, 148.0, 0.0))
    for shell in (cheek, cover):
        shells += mirror_pair(shell, 1)
    return Part('kv31507_j3', shells, mirrors=(0, 1))


def forearm():
    shells = [lathe([(0.0, -3.0, 0), (92.0, -3.0, 0), (92.0, 30.0, -4.0), (70.0, 45.0, 8.0),
                     (62.0, 300.0, 10.0), (72.0, 318.0, 5.0), (72.0, 332.0, -3.0), (0.0, 332.0, 0)])]
    cheek = plate(capsule(330.0, 62.0, L_J4, 56.0), 24.0, 5.0, matrix=W_ALONG_Y,
                  offset=(0.0, 73.0, 0.0))
    pivot = cylinder(42.0, 14.0, 3.0, 64, W_ALONG_Y, (0.0, 90.0, L_J4))
    for shell in (cheek, pivot):
        shells += mirror_pair(shell, 1)
    return Part('kv31507_j4', shells, mirrors=(0, 1))


def wrist():
    shells = [cylinder(54.0, 116.0, 4.0, 96, W_ALONG_Y),
              lathe([(0.0, 0.0, 0), (46.0, 0.0, 0), (46.0, 55.0, 8.0), (40.0, 68.0, 4.0),
                     (40.0, L_J5 + 2.0, -2.0), (0.0, L_J5 + 2.0, 0)])]
    return Part('kv31507_j5', shells, mirrors=(0, 1))


def flange():
    shells = [lathe([(0.0, -6.0, 0), (36.0, -6.0, 0), (36.0, 8.0, 3.0), (56.0, 8.0, -2.0),
                     (56.0, L_J6, -2.0), (22.0, L_J6, 0), (22.0, 36.0, 0), (0.0, 36.0, 0)])]
    bolt_profile = [(0.0, 38.0, 0), (5.0, 38.0, 0), (5.0, 44.0, -1.0), (0.0, 44.0, 0)]
    on_x = lathe(bolt_profile, 24, offset=(47.0, 0.0, 0.0))
    at_60 = lathe(bolt_profile, 24, offset=(47.0 * 0.5, 47.0 * math.sqrt(0.75), 0.0))
    shells += mirror_pair(on_x, 0) + four_fold(at_60)
    return Part('kv31507_j6', shells, mirrors=(0, 1))


def tool():
    shells = [lathe([(0.0, -60.0, 0), (16.0, -60.0, -2.0), (16.0, 2.0, 0), (0.0, 2.0, 0)], 48),
              lathe([(0.0, 0.0, 0), (38.0, 0.0, 0), (38.0, 16.0, -2.0), (0.0, 16.0, 0)]),
              plate(rounded_rect(60.0, 36.0, 12.0), 56.0, 5.0, offset=(0.0, 0.0, 42.0))]
    finger = plate(capsule(64.0, 11.0, L_TOOL, 8.0), 30.0, 3.0, matrix=W_ALONG_Y,
                   offset=(34.0, 0.0, 0.0))
    shells += mirror_pair(finger, 0)
    return Part('kv31507_tool', shells, mirrors=(0, 1))


def joints():
    grey, dark = (64, 64, 68), (45, 45, 50)
    return [
        Joint('kv31507_base', GROUP_BASE, AXIS_NONE, L_BASE, 0, 0, 0, (0, 0), grey, base),
        Joint('kv31507_j1', GROUP_ARM, AXIS_ROTATE_Z, L_J1, 0, 0, L_BASE, (-170, 170), YELLOW, turret),
        Joint('kv31507_j2', GROUP_ARM, AXIS_ROTATE_Y, L_J2, 0, 0, L_J1, (-100, 110), YELLOW, upper_arm),
        Joint('kv31507_j3', GROUP_ARM, AXIS_ROTATE_Y, L_J3, 0, 0, L_J2, (-140, 140), YELLOW, elbow),
        Joint('kv31507_j4', GROUP_ARM, AXIS_ROTATE_Z, L_J4, 0, 0, L_J3, (-185, 185), YELLOW, forearm),
        Joint('kv31507_j5', GROUP_ARM, AXIS_ROTATE_Y, L_J5, 0, 0, L_J4, (-120, 120), YELLOW, wrist),
        Joint('kv31507_j6', GROUP_ARM, AXIS_ROTATE_Z, L_J6, 0, 0, L_J5, (-350, 350), GRAPHITE, flange),
        Joint('kv31507_tool', GROUP_HAND, AXIS_MOVE_Z, L_TOOL, 0, 0, L_J6, (0, TOOL_STROKE), dark, tool),
    ]


def resource_id(joint, row):
    return 100 * joint.group + 1 + row


def work_area(joints_):
    """A box round everything the arm reaches: the links beyond the
    shoulder stretched out in any direction about the shoulder, rounded up
    to the next 100 mm."""
    shoulder = L_BASE + L_J1
    reach = sum(j.length for j in joints_[2:]) + TOOL_STROKE
    side = 100.0 * math.ceil(reach / 100.0)
    top = 100.0 * math.ceil((shoulder + reach) / 100.0)
    return (-side, side, -side, side, 0.0, top)
