"""Writes (and reads back) DirectX ".x" text files: frames, one mesh with normals, texture
coordinates, a material list, skin weights and animation sets.

Matrices in the file are row-vector matrices (translation in the fourth row); we hold
column-vector matrices and write their transposes. Rotation keys hold the quaternion of the
row-vector matrix, which is the conjugate of the rotation's usual (column-vector) quaternion;
that is how the format is read by assimp and by D3DX."""

import numpy as np

TICKS_PER_SECOND = 4800


def fmt(x, digits=5):
    text = "%.*f" % (digits, x)
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    # assimp reads "1,0" as the number 1.0, so every number keeps its decimal point
    if "." not in text:
        text += ".0"
    return text


def _matrix(m, indent):
    vals = ",".join(fmt(v, 6) for v in np.asarray(m, float).T.reshape(-1))
    return "%s%s;;\n" % (indent, vals)


class Material:
    def __init__(self, name, texture=None, diffuse=(1.0, 1.0, 1.0, 1.0), power=12.0,
                 specular=(0.12, 0.12, 0.12), emissive=(0.0, 0.0, 0.0)):
        self.name, self.texture = name, texture
        self.diffuse, self.power, self.specular, self.emissive = diffuse, power, specular, emissive


class Bone:
    def __init__(self, name, parent, head):
        self.name, self.parent, self.head = name, parent, np.asarray(head, float)


class Key:
    """One animation sample of a bone: scale (3), rotation (w, x, y, z column-vector
    quaternion), translation (3) of its local matrix."""

    def __init__(self, scale, rotation, translation):
        self.scale = np.asarray(scale, float)
        self.rotation = np.asarray(rotation, float)
        self.translation = np.asarray(translation, float)


class AnimationSet:
    def __init__(self, name, times, keys):
        """times: seconds of each sample; keys: bone name -> list of Key, one per time."""
        self.name, self.times, self.keys = name, list(times), keys

    @property
    def duration(self):
        return self.times[-1]


def _channel_keys(times, values, digits):
    ticks = [int(round(t * TICKS_PER_SECOND)) for t in times]
    vals = [[fmt(v, digits) for v in val] for val in values]
    # a channel that never changes needs only its two end keys
    if all(v == vals[0] for v in vals):
        ticks, vals = [ticks[0], ticks[-1]], [vals[0], vals[-1]]
    return ticks, vals


def _write_key(out, kind, ticks, vals, indent):
    out.append("%sAnimationKey {\n" % indent)
    out.append("%s %d;\n%s %d;\n" % (indent, kind, indent, len(ticks)))
    for i, (t, v) in enumerate(zip(ticks, vals)):
        end = ";;;" if i == len(ticks) - 1 else ";;,"
        out.append("%s %d;%d;%s%s\n" % (indent, t, len(v), ",".join(v), end))
    out.append("%s}\n" % indent)


def write(path, scene_name, mesh_name, mesh, material, bones=None, animations=None):
    """Writes one file; bones (list of Bone, parents first) makes it a skinned model."""
    out = ["xof 0303txt 0032\n\n"]
    if animations:
        out.append("AnimTicksPerSecond {\n %d;\n}\n\n" % TICKS_PER_SECOND)
    out.append("Frame %s {\n FrameTransformMatrix {\n" % scene_name)
    out.append(_matrix(np.eye(4), "  "))
    out.append(" }\n")
    if bones:
        children = {}
        for b in bones:
            children.setdefault(b.parent, []).append(b)
        by_name = {b.name: b for b in bones}

        def frame(b, depth):
            ind = " " * depth
            out.append("%sFrame %s {\n%s FrameTransformMatrix {\n" % (ind, b.name, ind))
            parent_head = by_name[b.parent].head if b.parent else np.zeros(3)
            m = np.eye(4)
            m[:3, 3] = b.head - parent_head
            out.append(_matrix(m, ind + "  "))
            out.append("%s }\n" % ind)
            for c in children.get(b.name, []):
                frame(c, depth + 1)
            out.append("%s}\n" % ind)

        for root in children.get(None, []):
            frame(root, 1)
        out.append(" Frame %s_Mesh {\n  FrameTransformMatrix {\n" % scene_name)
        out.append(_matrix(np.eye(4), "   "))
        out.append("  }\n")
        _mesh(out, mesh_name, mesh, material, bones, "  ")
        out.append(" }\n")
    else:
        _mesh(out, mesh_name, mesh, material, None, " ")
    out.append("}\n")
    for anim in animations or []:
        out.append("\nAnimationSet %s {\n" % anim.name)
        for b in bones:
            keys = anim.keys[b.name]
            out.append(" Animation {\n  {%s}\n" % b.name)
            ticks, vals = _channel_keys(anim.times, [k.rotation * (1, -1, -1, -1) for k in keys], 5)
            _write_key(out, 0, ticks, vals, "  ")
            ticks, vals = _channel_keys(anim.times, [k.scale for k in keys], 4)
            _write_key(out, 1, ticks, vals, "  ")
            ticks, vals = _channel_keys(anim.times, [k.translation for k in keys], 4)
            _write_key(out, 2, ticks, vals, "  ")
            out.append(" }\n")
        out.append("}\n")
    with open(path, "w", newline="\n") as f:
        f.write("".join(out))


def _mesh(out, name, mesh, material, bones, ind):
    n, m = len(mesh.pos), len(mesh.tri)
    out.append("%sMesh %s {\n" % (ind, name))
    out.append("%s %d;\n" % (ind, n))
    out.append(",\n".join("%s %s;%s;%s;" % (ind, fmt(p[0]), fmt(p[1]), fmt(p[2])) for p in mesh.pos) + ";\n")
    out.append("%s %d;\n" % (ind, m))
    faces = ",\n".join("%s 3;%d,%d,%d;" % (ind, t[0], t[1], t[2]) for t in mesh.tri) + ";\n"
    out.append(faces)
    out.append("%s MeshNormals {\n%s  %d;\n" % (ind, ind, n))
    out.append(",\n".join("%s  %s;%s;%s;" % (ind, fmt(v[0], 4), fmt(v[1], 4), fmt(v[2], 4)) for v in mesh.nrm) + ";\n")
    out.append("%s  %d;\n" % (ind, m))
    out.append(",\n".join("%s  3;%d,%d,%d;" % (ind, t[0], t[1], t[2]) for t in mesh.tri) + ";\n")
    out.append("%s }\n" % ind)
    out.append("%s MeshTextureCoords {\n%s  %d;\n" % (ind, ind, n))
    out.append(",\n".join("%s  %s;%s;" % (ind, fmt(v[0], 5), fmt(v[1], 5)) for v in mesh.uv) + ";\n")
    out.append("%s }\n" % ind)
    out.append("%s MeshMaterialList {\n%s  1;\n%s  %d;\n" % (ind, ind, ind, m))
    out.append(",\n".join("%s  0" % ind for _ in range(m)) + ";\n")
    mat = material
    out.append("%s  Material %s {\n" % (ind, mat.name))
    out.append("%s   %s;;\n" % (ind, ";".join(fmt(c, 6) for c in mat.diffuse)))
    out.append("%s   %s;\n" % (ind, fmt(mat.power, 6)))
    out.append("%s   %s;;\n" % (ind, ";".join(fmt(c, 6) for c in mat.specular)))
    out.append("%s   %s;;\n" % (ind, ";".join(fmt(c, 6) for c in mat.emissive)))
    if mat.texture:
        out.append('%s   TextureFilename {\n%s    "%s";\n%s   }\n'
                   % (ind, ind, mat.texture.replace("\\", "\\\\"), ind))
    out.append("%s  }\n%s }\n" % (ind, ind))
    if bones:
        used = {}
        for vi, ws in enumerate(mesh.weights):
            if not ws:
                raise ValueError("vertex %d of %s has no bone" % (vi, name))
            for b, w in ws:
                used.setdefault(b, []).append((vi, w))
        names = [b.name for b in bones if b.name in used]
        unknown = set(used) - {b.name for b in bones}
        if unknown:
            raise ValueError("%s binds to unknown bones %s" % (name, sorted(unknown)))
        per_vertex = max(len(ws) for ws in mesh.weights)
        per_face = max(len({b for v in t for b, _ in mesh.weights[v]}) for t in mesh.tri)
        out.append("%s XSkinMeshHeader {\n%s  %d;\n%s  %d;\n%s  %d;\n%s }\n"
                   % (ind, ind, per_vertex, ind, per_face, ind, len(names), ind))
        heads = {b.name: b.head for b in bones}
        for bname in names:
            vw = used[bname]
            out.append('%s SkinWeights {\n%s  "%s";\n%s  %d;\n' % (ind, ind, bname, ind, len(vw)))
            out.append("%s  %s;\n" % (ind, ",".join(str(v) for v, _ in vw)))
            out.append("%s  %s;\n" % (ind, ",".join(fmt(w, 5) for _, w in vw)))
            off = np.eye(4)
            off[:3, 3] = -heads[bname]
            out.append(_matrix(off, ind + "  "))
            out.append("%s }\n" % ind)
    out.append("%s}\n" % ind)


# --- reading back (for previews) -------------------------------------------------------------

class _Tokens:
    def __init__(self, text):
        import re
        self.tok = re.findall(r'"(?:[^"\\]|\\.)*"|[{};,]|[^\s{};,]+', text.split("\n", 1)[1])
        self.i = 0

    def peek(self):
        return self.tok[self.i] if self.i < len(self.tok) else None

    def next(self):
        t = self.tok[self.i]
        self.i += 1
        return t

    def expect(self, t):
        got = self.next()
        if got != t:
            raise ValueError("expected %r, got %r at token %d" % (t, got, self.i))

    def numbers(self, count):
        out = []
        while len(out) < count:
            t = self.next()
            if t in (";", ","):
                continue
            out.append(float(t))
        return out

    def block(self, count):
        """A "{ n; ... }" block of count numbers."""
        self.expect("{")
        out = self.numbers(count)
        self.skip_separators()
        self.expect("}")
        return out

    def skip_separators(self):
        while self.peek() in (";", ","):
            self.i += 1

    def skip_block(self):
        depth = 0
        while True:
            t = self.next()
            if t == "{":
                depth += 1
            elif t == "}":
                depth -= 1
                if depth == 0:
                    return


class Scene:
    """What a file holds, in the reading game's terms."""

    def __init__(self):
        self.frames = {}      # name -> (parent, local column matrix)
        self.order = []
        self.mesh = None      # dict: pos, nrm, uv, tri, weights {bone: (indices, weights)}, offsets
        self.textures = []
        self.materials = []
        self.ticks = TICKS_PER_SECOND
        self.animations = {}  # name -> {bone: {0: [(tick, vals)], 1: ..., 2: ...}}
        self.anim_order = []


def read(path):
    with open(path) as f:
        tk = _Tokens(f.read())
    sc = Scene()

    def read_mesh(name):
        tk.expect("{")
        n = int(tk.numbers(1)[0])
        pos = np.array(tk.numbers(3 * n)).reshape(n, 3)
        m = int(tk.numbers(1)[0])
        tri = []
        for _ in range(m):
            k = int(tk.numbers(1)[0])
            tri.append(tk.numbers(k))
        mesh = {"name": name, "pos": pos, "tri": np.array(tri, int), "weights": {}, "offsets": {}}
        tk.skip_separators()
        while tk.peek() != "}":
            kind = tk.next()
            if kind == "MeshNormals":
                tk.expect("{")
                nn = int(tk.numbers(1)[0])
                mesh["nrm"] = np.array(tk.numbers(3 * nn)).reshape(nn, 3)
                nf = int(tk.numbers(1)[0])
                for _ in range(nf):
                    k = int(tk.numbers(1)[0])
                    tk.numbers(k)
                tk.skip_separators()
                tk.expect("}")
            elif kind == "MeshTextureCoords":
                tk.expect("{")
                nn = int(tk.numbers(1)[0])
                mesh["uv"] = np.array(tk.numbers(2 * nn)).reshape(nn, 2)
                tk.skip_separators()
                tk.expect("}")
            elif kind == "MeshMaterialList":
                tk.expect("{")
                nm = int(tk.numbers(1)[0])
                nf = int(tk.numbers(1)[0])
                tk.numbers(nf)
                tk.skip_separators()
                for _ in range(nm):
                    tk.expect("Material")
                    mname = tk.next()
                    tk.expect("{")
                    vals = tk.numbers(11)
                    tk.skip_separators()
                    tex = None
                    if tk.peek() == "TextureFilename":
                        tk.next()
                        tk.expect("{")
                        tex = tk.next().strip('"').replace("\\\\", "\\")
                        tk.skip_separators()
                        tk.expect("}")
                    tk.expect("}")
                    sc.materials.append((mname, vals, tex))
                    sc.textures.append(tex)
                tk.expect("}")
            elif kind == "XSkinMeshHeader":
                tk.block(3)
            elif kind == "SkinWeights":
                tk.expect("{")
                bone = tk.next().strip('"')
                tk.skip_separators()
                k = int(tk.numbers(1)[0])
                idx = np.array(tk.numbers(k), int)
                w = np.array(tk.numbers(k))
                off = np.array(tk.numbers(16)).reshape(4, 4).T
                tk.skip_separators()
                tk.expect("}")
                mesh["weights"][bone] = (idx, w)
                mesh["offsets"][bone] = off
            else:
                raise ValueError("unknown mesh block " + kind)
            tk.skip_separators()
        tk.expect("}")
        return mesh

    def read_frame(parent):
        name = tk.next()
        tk.expect("{")
        local = np.eye(4)
        sc.frames[name] = (parent, local)
        sc.order.append(name)
        while tk.peek() != "}":
            kind = tk.next()
            if kind == "FrameTransformMatrix":
                sc.frames[name] = (parent, np.array(tk.block(16)).reshape(4, 4).T)
            elif kind == "Frame":
                read_frame(name)
            elif kind == "Mesh":
                read_mesh_in(name)
        tk.expect("}")

    def read_mesh_in(frame):
        mname = tk.next() if tk.peek() != "{" else ""
        sc.mesh = read_mesh(mname)
        sc.mesh["frame"] = frame

    while tk.peek() is not None:
        kind = tk.next()
        if kind == "AnimTicksPerSecond":
            sc.ticks = int(tk.block(1)[0])
        elif kind == "Frame":
            read_frame(None)
        elif kind == "Mesh":
            read_mesh_in(None)
        elif kind == "AnimationSet":
            aname = tk.next()
            tk.expect("{")
            chans = {}
            while tk.peek() != "}":
                tk.expect("Animation")
                if tk.peek() != "{":
                    tk.next()
                tk.expect("{")
                tk.expect("{")
                bone = tk.next()
                tk.expect("}")
                chans[bone] = {}
                while tk.peek() != "}":
                    tk.expect("AnimationKey")
                    tk.expect("{")
                    kind_ = int(tk.numbers(1)[0])
                    nk = int(tk.numbers(1)[0])
                    keys = []
                    for _ in range(nk):
                        t = int(tk.numbers(1)[0])
                        cnt = int(tk.numbers(1)[0])
                        keys.append((t, np.array(tk.numbers(cnt))))
                    tk.skip_separators()
                    tk.expect("}")
                    chans[bone][kind_] = keys
                tk.expect("}")
            tk.expect("}")
            sc.animations[aname] = chans
            sc.anim_order.append(aname)
        else:
            raise ValueError("unknown top-level block " + kind)
    return sc
