"""What both demo robots have in common: joints, their assembly records and
the rules by which the workbench places the parts.

The 3D scene places part k at the product of every earlier part's
translation and rotation, so a part's joint turns every later part about
the part's own origin. Each part mesh therefore has its joint axis through
its own origin, along x, y or z by its axis type, and the assembly record
of part k+1 says where part k+1's joint sits: x and y absolute (the scene
subtracts the previous part's x and y), z relative to part k's joint.

The kinematics sees each part as a link from its joint along the part's own
z by the length l, the next link starting at that end moved sideways by the
step in x and y. So l of part k is the z of part k+1 (negative for a part
that hangs down), and the last part's l reaches the tool point.
"""
from dataclasses import dataclass, field

AXIS_NONE, AXIS_ROTATE_X, AXIS_ROTATE_Y, AXIS_ROTATE_Z = 0, 1, 2, 3
AXIS_MOVE_X, AXIS_MOVE_Y, AXIS_MOVE_Z = 4, 5, 6

GROUP_BASE, GROUP_ARM, GROUP_HAND = 1, 2, 3
GROUP_PREFIX = {GROUP_BASE: 'b', GROUP_ARM: 'a', GROUP_HAND: 'h'}
GROUP_SECTION = {GROUP_BASE: 'base', GROUP_ARM: 'arm', GROUP_HAND: 'hand'}


@dataclass
class Joint:
    """One part of a robot and the joint it turns or slides on."""
    name: str            # file stem of the part's STL
    group: int           # GROUP_BASE, GROUP_ARM or GROUP_HAND
    axis: int            # AXIS_* of the part's own joint
    length: float        # link length l: along the part's own z to the next joint (the tool point)
    x: float             # assembly x, y (absolute) and z (relative to the previous joint)
    y: float
    z: float
    limits: tuple        # (down, up) relative to the home value
    colour: tuple        # (r, g, b), 0..255
    build: object = field(repr=False, default=None)   # () -> mesh.Part
    turn: float = 0.0                                   # mesh turn about z, degrees

    def packed_colour(self):
        r, g, b = self.colour
        return r | (g << 8) | (b << 16)

    def assembly(self):
        """ModelAssembly: x, y, z, xa, ya, za, m, l. Every home pose here is
        built with zero assembly angles: the links stand upright."""
        return (self.x, self.y, self.z, 0.0, 0.0, 0.0, float(self.axis), self.length)


def check_robot(joints):
    """Counts the loader holds: 32 parts a group, 16 limit pairs, 64 parts."""
    if len(joints) > 64:
        raise ValueError('more than 64 parts')
    for group in (GROUP_BASE, GROUP_ARM, GROUP_HAND):
        members = [j for j in joints if j.group == group]
        if len(members) > 16:
            raise ValueError('group %d has more parts than its limit table' % group)
        if group != GROUP_BASE and len(members) > 15:
            raise ValueError('group %d has more joints than the jog panel' % group)
        for j in members:
            down, up = j.limits
            if not down <= 0.0 <= up:
                raise ValueError('%s: home pose outside its limits' % j.name)
    order = [j.group for j in joints]
    if order != sorted(order):
        raise ValueError('parts must come base first, then arm, then hand')
    for before, after in zip(joints, joints[1:]):
        if after.z != before.length:
            raise ValueError('%s: its z %g is not the length %g of %s, where the kinematics '
                             'starts it' % (after.name, after.z, before.length, before.name))


def colour_text(joint):
    r, g, b = joint.colour
    return '%d,%d,%d' % (r, g, b)
