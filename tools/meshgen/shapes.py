"""Machine-like solids as closed shells: lathe profiles and filleted plates.

Every shape is built about a local w axis with its section in the (u, v)
plane and then placed with a map from mesh.py. Shapes that are meant to be
mirror-symmetric are built so exactly: their mirrored points are negated
copies, never recomputed, so a mirror of the part lands on the very same
float32 values.
"""
import math

from mesh import Shell, IDENTITY


def circle_table(segments):
    """(cos, sin) for 'segments' equal steps, exact under the mirrors x->-x and y->-y.

    Only the first quadrant is computed; the others are sign changes and
    swaps of it, so segments must be a multiple of 4.
    """
    if segments % 4:
        raise ValueError('segments must be a multiple of 4')
    quarter = segments // 4
    cosines = [math.cos(0.5 * math.pi * k / quarter) for k in range(quarter + 1)]
    cosines[quarter] = 0.0
    table = []
    for j in range(segments):
        q, k = divmod(j, quarter)
        c, s = cosines[k], cosines[quarter - k]
        table.append(((c, s), (-s, c), (-c, -s), (s, -c))[q])
    return table


def fillet_path(points, radii, steps):
    """The open 2-D polyline with corner i rounded by radii[i] (0 keeps it sharp).

    steps is the number of arc segments per corner, one number or one per
    corner; 1 gives a chamfer. The end points are kept as they are.
    """
    if isinstance(steps, int):
        steps = [steps] * len(points)
    out = [points[0]]
    for i in range(1, len(points) - 1):
        radius = radii[i]
        p_prev, p, p_next = points[i - 1], points[i], points[i + 1]
        d1 = _unit(p[0] - p_prev[0], p[1] - p_prev[1])
        d2 = _unit(p_next[0] - p[0], p_next[1] - p[1])
        cross = d1[0] * d2[1] - d1[1] * d2[0]
        turn = math.acos(max(-1.0, min(1.0, d1[0] * d2[0] + d1[1] * d2[1])))
        if radius <= 0.0 or turn < 1e-9:
            out.append(p)
            continue
        t = radius * math.tan(turn / 2.0)
        if t > _dist(p, p_prev) / 2.0 + 1e-9 or t > _dist(p, p_next) / 2.0 + 1e-9:
            raise ValueError('fillet %g too large at %r' % (radius, p))
        a = (p[0] - d1[0] * t, p[1] - d1[1] * t)
        side = 1.0 if cross > 0 else -1.0
        centre = (a[0] - side * d1[1] * radius, a[1] + side * d1[0] * radius)
        start = math.atan2(a[1] - centre[1], a[0] - centre[0])
        n = steps[i]
        for k in range(n + 1):
            ang = start + side * turn * k / n
            out.append((centre[0] + radius * math.cos(ang), centre[1] + radius * math.sin(ang)))
    out.append(points[-1])
    return out


def _unit(x, y):
    length = math.hypot(x, y)
    return (x / length, y / length)


def _dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def revolve(profile, segments=96, matrix=IDENTITY, offset=(0.0, 0.0, 0.0)):
    """A lathe body: profile [(r, w)] from a pole on the axis round the outside
    to a pole on the axis, turned about the w axis."""
    if profile[0][0] != 0.0 or profile[-1][0] != 0.0:
        raise ValueError('a lathe profile starts and ends on its axis')
    if any(r <= 0.0 for r, _ in profile[1:-1]):
        raise ValueError('a lathe profile touches its axis only at its ends')
    table = circle_table(segments)
    verts = [(0.0, 0.0, profile[0][1])]
    for r, w in profile[1:-1]:
        verts.extend((r * c, r * s, w) for c, s in table)
    top = len(verts)
    verts.append((0.0, 0.0, profile[-1][1]))
    rings = len(profile) - 2

    def ring(i, j):
        return 1 + i * segments + j % segments

    tris = []
    for j in range(segments):
        tris.append((0, ring(0, j + 1), ring(0, j)))
        tris.append((ring(rings - 1, j), ring(rings - 1, j + 1), top))
        for i in range(rings - 1):
            tris += _quad(ring(i, j), ring(i, j + 1), ring(i + 1, j + 1), ring(i + 1, j), i + j)
    return Shell(verts, tris).transformed(matrix, offset)


def _quad(a, b, c, d, parity):
    """Two facets of the quad a-b-c-d (counter-clockwise from outside).

    The diagonal alternates like a chess board. A mirror turns a quad's
    diagonal into the other kind, so with alternating diagonals the mirror
    image of the facets is again a facet of the mesh (one diagonal
    everywhere would only give back the same surface, not the same facets).
    """
    if parity % 2:
        return [(a, b, d), (b, c, d)]
    return [(a, b, c), (a, c, d)]


def lathe(corners, segments=96, matrix=IDENTITY, offset=(0.0, 0.0, 0.0), arc_steps=6):
    """revolve() of a profile given as corners (r, w, edge): edge > 0 rounds
    the corner with that radius, edge < 0 chamfers it by -edge, 0 keeps it."""
    points = [(r, w) for r, w, _ in corners]
    radii = [abs(e) for _, _, e in corners]
    steps = [1 if e < 0 else arc_steps for _, _, e in corners]
    return revolve(fillet_path(points, radii, steps), segments, matrix, offset)


def mirrored_lathe(lower, segments=96, matrix=IDENTITY, offset=(0.0, 0.0, 0.0), arc_steps=6):
    """A lathe body symmetric about w = 0: lower is its profile from the pole
    at the bottom up to a last corner on w = 0, which becomes the middle ring.

    The upper half is the negated lower half, so the body is exactly
    symmetric, and its odd ring count lets the alternating diagonals mirror.
    """
    if lower[-1][1] != 0.0:
        raise ValueError('the lower half ends on w = 0')
    points = [(r, w) for r, w, _ in lower]
    radii = [abs(e) for _, _, e in lower]
    steps = [1 if e < 0 else arc_steps for _, _, e in lower]
    # Round the corners with the middle corner seen as straight on.
    points.append((points[-1][0], -points[-2][1]))
    radii.append(0.0)
    steps.append(1)
    half = fillet_path(points, radii, steps)[:-1]
    profile = half + [(r, -w) for r, w in reversed(half[:-1])]
    return revolve(profile, segments, matrix, offset)


def cylinder(radius, length, chamfer=0.0, segments=64, matrix=IDENTITY, offset=(0.0, 0.0, 0.0)):
    """A round bar of the given length centred on w = 0, both rims chamfered."""
    half = length / 2.0
    return mirrored_lathe([(0.0, -half, 0), (radius, -half, -chamfer), (radius, 0.0, 0)],
                          segments, matrix, offset)


# ---- outlines for plates: callables inset -> CCW [(u, v)] ----------------------

def capsule(v0, r0, v1, r1, arc_steps=48):
    """Hull of two circles on the v axis (centres v0 < v1), symmetric in u."""
    sin_b = (r0 - r1) / (v1 - v0)
    beta = math.asin(sin_b)
    n0 = max(2, round(arc_steps * (beta + math.pi / 2) / math.pi))
    n1 = max(2, round(arc_steps * (math.pi / 2 - beta) / math.pi))
    angles0 = [-math.pi / 2 + (beta + math.pi / 2) * k / n0 for k in range(1, n0 + 1)]
    angles1 = [beta + (math.pi / 2 - beta) * k / n1 for k in range(0, n1)]

    def outline(inset):
        p0, p1 = r0 - inset, r1 - inset
        right = [(0.0, v0 - p0)]
        right += [(p0 * math.cos(a), v0 + p0 * math.sin(a)) for a in angles0]
        right += [(p1 * math.cos(a), v1 + p1 * math.sin(a)) for a in angles1]
        right.append((0.0, v1 + p1))
        return right + [(-u, v) for u, v in reversed(right[1:-1])]
    return outline


def rounded_rect(half_u, half_v, corner, arc_steps=12):
    """Rectangle centred on the origin with rounded corners, symmetric in u and v."""
    cu, cv = half_u - corner, half_v - corner
    angles = [0.5 * math.pi * k / arc_steps for k in range(arc_steps + 1)]

    def outline(inset):
        r = corner - inset
        first = [(half_u - inset, 0.0)]
        first += [(cu + r * math.cos(a), cv + r * math.sin(a)) for a in angles]
        first.append((0.0, half_v - inset))
        upper = first + [(-u, v) for u, v in reversed(first[:-1])]
        return upper + [(u, -v) for u, v in reversed(upper[1:-1])]
    return outline


def circle_hull(circles, arc_steps=8):
    """Outline of a convex chain of circles [(u, v, r)] given counter-clockwise."""
    count = len(circles)
    normals = []
    for i in range(count):
        (u0, v0, r0), (u1, v1, r1) = circles[i], circles[(i + 1) % count]
        du, dv = _unit(u1 - u0, v1 - v0)
        sin_a = (r0 - r1) / math.hypot(u1 - u0, v1 - v0)
        cos_a = math.sqrt(1.0 - sin_a * sin_a)
        normals.append(math.atan2(-du * cos_a + dv * sin_a, dv * cos_a + du * sin_a))
    arcs = []
    for i in range(count):
        a0, a1 = normals[i - 1], normals[i]
        while a1 < a0:
            a1 += 2.0 * math.pi
        arcs.append([a0 + (a1 - a0) * k / arc_steps for k in range(arc_steps + 1)])

    def outline(inset):
        pts = []
        for (u, v, r), angles in zip(circles, arcs):
            pts += [(u + (r - inset) * math.cos(a), v + (r - inset) * math.sin(a)) for a in angles]
        return pts
    return outline


def plate(outline, width, fillet, fillet_steps=4, centre=(0.0, 0.0),
          matrix=IDENTITY, offset=(0.0, 0.0, 0.0)):
    """The outline extruded from w = -width/2 to +width/2 with rounded edges.

    centre is a point inside the outline; the two faces are fans about it.
    """
    half = width / 2.0
    if fillet > 0.0:
        if width <= 2.0 * fillet:
            raise ValueError('plate thinner than its two fillets')
        edge = []
        for k in range(fillet_steps + 1):
            phi = 0.5 * math.pi * k / fillet_steps
            edge.append((fillet * (1.0 - math.sin(phi)), half - fillet * (1.0 - math.cos(phi))))
    else:
        edge = [(0.0, half)]
    # A middle ring on w = 0 makes the count of ring gaps even, so the
    # alternating diagonals stay mirror images across w = 0.
    edge += [(0.0, 0.0)] + [(d, -w) for d, w in reversed(edge)]
    rings = [outline(d) for d, _ in edge]
    m = len(rings[0])
    verts = []
    for ring, (_, w) in zip(rings, edge):
        if len(ring) != m:
            raise ValueError('outline changed its point count with the inset')
        verts.extend((u, v, w) for u, v in ring)
    top, bottom = len(verts), len(verts) + 1
    verts.append((centre[0], centre[1], half))
    verts.append((centre[0], centre[1], -half))
    last = len(rings) - 1
    tris = []
    for j in range(m):
        jn = (j + 1) % m
        tris.append((top, j, jn))
        tris.append((bottom, last * m + jn, last * m + j))
        for k in range(last):
            tris += _quad((k + 1) * m + j, (k + 1) * m + jn, k * m + jn, k * m + j, j + k)
    return Shell(verts, tris).transformed(matrix, offset)


def mirror_pair(shell, axis):
    """The shell and its mirror image across the plane normal to axis."""
    return [shell, shell.mirrored(axis)]


def four_fold(shell):
    """The shell and its images under the mirrors x->-x and y->-y (four copies)."""
    pair = mirror_pair(shell, 0)
    return pair + [s.mirrored(1) for s in pair]
