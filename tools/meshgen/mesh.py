"""Closed triangle shells, their checks and the binary STL writer.

A part is a list of shells. Each shell is closed and wound counter-clockwise
seen from outside; shells of one part may overlap (a hub pushed into a plate),
but they never share a vertex, so every edge of the part still belongs to
exactly two facets. Coordinates are rounded to float32 when a shell is made,
so the checks here see the very numbers that land in the STL file.
"""
import math
import struct

_F32 = struct.Struct('<f')


def f32(value):
    """The float32 nearest to value, as a Python float."""
    return _F32.unpack(_F32.pack(value))[0]


class Shell:
    """Vertices (float32 triples) and triangles (index triples)."""

    def __init__(self, vertices, triangles):
        self.vertices = [(f32(x), f32(y), f32(z)) for x, y, z in vertices]
        self.triangles = [tuple(t) for t in triangles]

    def transformed(self, matrix, offset=(0.0, 0.0, 0.0)):
        """A copy with every vertex v mapped to matrix * v + offset.

        A mirroring matrix (negative determinant) would turn the shell inside
        out, so the triangles are reversed to keep the outward winding.
        """
        (a, b, c), (d, e, f), (g, h, i) = matrix
        det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g)
        if abs(abs(det) - 1.0) > 1e-12:
            raise ValueError('only rotations and mirrors keep the mesh sizes')
        ox, oy, oz = offset
        verts = [(a * x + b * y + c * z + ox,
                  d * x + e * y + f * z + oy,
                  g * x + h * y + i * z + oz) for x, y, z in self.vertices]
        tris = self.triangles if det > 0 else [(t[0], t[2], t[1]) for t in self.triangles]
        return Shell(verts, tris)

    def translated(self, dx, dy, dz):
        return self.transformed(IDENTITY, (dx, dy, dz))

    def mirrored(self, axis):
        """The mirror image across the plane through the origin normal to axis (0, 1, 2)."""
        m = [[1.0 if r == c else 0.0 for c in range(3)] for r in range(3)]
        m[axis][axis] = -1.0
        return self.transformed(m)


IDENTITY = ((1.0, 0.0, 0.0), (0.0, 1.0, 0.0), (0.0, 0.0, 1.0))
# Maps for shapes built about their local w axis, (u, v, w) -> (x, y, z).
# Plates keep their long direction v upright (z) when w is along X or Y.
W_ALONG_Z = IDENTITY                                               # x=u, y=v, z=w
W_ALONG_Y = ((1.0, 0.0, 0.0), (0.0, 0.0, 1.0), (0.0, 1.0, 0.0))   # x=u, y=w, z=v
W_ALONG_X = ((0.0, 0.0, 1.0), (1.0, 0.0, 0.0), (0.0, 1.0, 0.0))   # x=w, y=u, z=v
# A flat plate lying on the floor with its long direction v along x.
W_ALONG_Z_V_ALONG_X = ((0.0, 1.0, 0.0), (1.0, 0.0, 0.0), (0.0, 0.0, 1.0))  # x=v, y=u, z=w


def triangle_normal(p0, p1, p2):
    ux, uy, uz = p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]
    vx, vy, vz = p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]
    nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
    length = math.sqrt(nx * nx + ny * ny + nz * nz)
    return (nx / length, ny / length, nz / length), length / 2.0


class Part:
    """One robot part: a name, its shells and the checks every part must pass."""

    def __init__(self, name, shells, mirrors=()):
        """mirrors: the axes (0 x, 1 y, 2 z) whose mirror maps the part onto itself."""
        self.name = name
        self.shells = list(shells)
        self.mirrors = tuple(mirrors)
        self.check()
        for axis in self.mirrors:
            if not self.is_mirror_symmetric(axis):
                raise ValueError('%s: not symmetric under the mirror of axis %d' % (self.name, axis))

    def facets(self):
        for shell in self.shells:
            v = shell.vertices
            for a, b, c in shell.triangles:
                yield v[a], v[b], v[c]

    def facet_count(self):
        return sum(len(s.triangles) for s in self.shells)

    def bounds(self):
        pts = [p for s in self.shells for p in s.vertices]
        return (min(p[0] for p in pts), max(p[0] for p in pts),
                min(p[1] for p in pts), max(p[1] for p in pts),
                min(p[2] for p in pts), max(p[2] for p in pts))

    def check(self):
        """Refuse a part that is not a set of closed, outward-wound shells.

        Edges are keyed by exact coordinates (as a reader of the STL sees
        them), so shells that touched at a vertex would show up here as an
        edge with four facets.
        """
        directed = {}
        for p0, p1, p2 in self.facets():
            _, area = triangle_normal(p0, p1, p2)
            if area < 1e-6:
                raise ValueError('%s: degenerate facet at %r' % (self.name, p0))
            for a, b in ((p0, p1), (p1, p2), (p2, p0)):
                directed[(a, b)] = directed.get((a, b), 0) + 1
        for (a, b), count in directed.items():
            if count != 1 or directed.get((b, a)) != 1:
                raise ValueError('%s: edge %r-%r is not shared by exactly two facets'
                                 % (self.name, a, b))
        for index, shell in enumerate(self.shells):
            if shell_volume(shell) <= 0.0:
                raise ValueError('%s: shell %d is wound inside out' % (self.name, index))


    def is_mirror_symmetric(self, axis):
        """Whether the mirror image of every facet is a facet of the part."""
        def key(p0, p1, p2):
            first = min(range(3), key=lambda k: (p0, p1, p2)[k])
            tri = (p0, p1, p2)
            return tri[first:] + tri[:first]

        def flip(p):
            return tuple(-c if k == axis else c for k, c in enumerate(p))

        facets = {key(*f) for f in self.facets()}
        return all(key(flip(p0), flip(p2), flip(p1)) in facets for p0, p1, p2 in self.facets())


def shell_volume(shell):
    v = shell.vertices
    total = 0.0
    for a, b, c in shell.triangles:
        (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = v[a], v[b], v[c]
        total += x0 * (y1 * z2 - z1 * y2) - y0 * (x1 * z2 - z1 * x2) + z0 * (x1 * y2 - y1 * x2)
    return total / 6.0


def stl_bytes(part, header_text):
    """Binary STL: 80-byte header, facet count, 50 bytes per facet.

    The header never begins with "solid" and holds no line break, so no
    reader takes the file for ASCII STL.
    """
    header = header_text.encode('ascii')[:80]
    if header.lower().startswith(b'solid') or b'\n' in header or b'\r' in header:
        raise ValueError('header would make the file look like ASCII STL')
    out = bytearray(header.ljust(80, b' '))
    out += struct.pack('<i', part.facet_count())
    record = struct.Struct('<12fH')
    for p0, p1, p2 in part.facets():
        n, _ = triangle_normal(p0, p1, p2)
        out += record.pack(n[0], n[1], n[2], *p0, *p1, *p2, 0)
    return bytes(out)
