"""The characters' animation sets.

Signs, for a character facing -z: a positive x rotation swings a hanging limb forward and
tips an upright part (head, spine, rabbit ear) backwards; for the left side (+x) a positive z
rotation swings a hanging arm or ear outwards, for the right side a negative one.

Playback, as the game asks for it: Player_Jump and Player_LiftJump play once at half speed;
Player_SpringUp plays once; Player_Landing and Player_LiftLand loop while falling (at 1.2);
PlayerVictory loops at 0.45; Player_LiftIdle also plays once at 1.6 when a lift starts. A set
played once holds its last pose, so those end in a pose worth holding."""

import math

import numpy as np

import geom
import rig
from rig import keyframes, smooth, add

TAU = 2 * math.pi
SIDES = (("L", 1), ("R", -1))


class Style:
    def __init__(self, kind, skeleton):
        self.kind = kind
        self.ridaz = kind == "ridaz"
        self.rig = skeleton


def _yz(v):
    return np.array([v[1], v[2]], float)


def _angle(v):
    """Angle of a (y, z) vector from straight down, forwards (-z) positive, in radians."""
    return math.atan2(-v[1], -v[0])


def leg_ik(st, side, pose, target, roll):
    """Thigh, shin and foot rotations (degrees about x) that put the ankle at target (in the
    Root bone's space) for the hips pose given, with the foot tilted by roll (positive lifts
    the toes)."""
    r = st.rig
    H, J = r.head("Hips"), r.head("Leg_" + side)
    K, A = r.head("Shin_" + side), r.head("Foot_" + side)
    hp = pose.get("Hips", {})
    ht = np.asarray(hp.get("t", (0, 0, 0)), float)
    hr = hp.get("r", (0, 0, 0))
    R = rig._rotation(hr, hp.get("order", "zxy"))[:3, :3]
    q = R.T @ (np.asarray(target, float) - (H + ht)) - (J - H)
    v1, v2 = _yz(K - J), _yz(A - K)
    L1, L2 = np.linalg.norm(v1), np.linalg.norm(v2)
    a1, a2 = _angle(v1), _angle(v2)
    qy = _yz(q)
    D = min(max(np.linalg.norm(qy), abs(L1 - L2) + 1e-4), L1 + L2 - 1e-4)
    alpha = _angle(qy)
    beta = math.acos(max(-1.0, min(1.0, (L1 * L1 + D * D - L2 * L2) / (2 * L1 * D))))
    phi = math.acos(max(-1.0, min(1.0, (L1 * L1 + L2 * L2 - D * D) / (2 * L1 * L2))))
    w1 = alpha + beta
    w2 = w1 - (math.pi - phi)
    thigh = math.degrees(w1 - a1)
    shin = math.degrees((w2 - a2) - (w1 - a1))
    # the foot keeps its bind tilt in the world, plus the roll
    foot = roll - hr[0] - math.degrees(w2 - a2)
    return thigh, shin, foot


def plant(side, dy=0.0, dz=0.0, roll=0.0, weight=1.0):
    """Asks for the ankle of one leg at its bind place moved by (dy, dz), solved after blending."""
    return {"IK_" + side: {"t": (0.0, dy, dz), "r": (roll, weight, 0.0)}}


def solve(st, pose):
    """Replaces the leg rotations by the leg solution wherever a pose plants a foot."""
    out = dict(pose)
    for side, sx in SIDES:
        ik = pose.get("IK_" + side)
        if not ik:
            continue
        roll, weight = ik.get("r", (0, 0, 0))[0], ik.get("r", (0, 0, 0))[1]
        if weight <= 1e-4:
            continue
        d = np.asarray(ik.get("t", (0, 0, 0)), float)
        target = st.rig.head("Foot_" + side) + np.array([0.0, d[1], d[2]])
        thigh, shin, foot = leg_ik(st, side, pose, target, roll)
        for bone, angle in (("Leg_", thigh), ("Shin_", shin), ("Foot_", foot)):
            old = out.get(bone + side, {})
            r0 = np.asarray(old.get("r", (0, 0, 0)), float)
            out[bone + side] = dict(old, r=(r0[0] + (angle - r0[0]) * min(weight, 1.0), r0[1], r0[2]))
    return out


def foot_cycle(phase, stride, lift, duty=0.55, heel=14.0, toe=-28.0):
    """Ankle offset (dy, dz) and roll over one step cycle: planted from front to back, then
    lifted and carried forwards. phase 0 is the heel strike."""
    phase %= 1.0
    if phase < duty:
        f = phase / duty
        dz = -stride / 2 + stride * f
        roll = heel * (1 - rig.smooth(f * 3)) + toe * rig.smooth((f - 0.7) / 0.3)
        return 0.0, dz, roll
    f = (phase - duty) / (1 - duty)
    dz = stride / 2 - stride * rig.smooth(f)
    dy = lift * math.sin(math.pi * f) ** 0.8
    roll = toe * (1 - rig.smooth(f * 2.5)) + heel * rig.smooth((f - 0.6) / 0.4)
    return dy, dz, roll


def walk_legs(phase, stride, lift, duty=0.55):
    out = {}
    for side, off in (("L", 0.0), ("R", 0.5)):
        dy, dz, roll = foot_cycle(phase + off, stride, lift, duty)
        out.update(plant(side, dy, dz, roll))
    return out


def sym(bone, r=(0, 0, 0), t=(0, 0, 0), s=None, order=None):
    """The same pose on both sides, mirrored: y and z rotations and x translation flip."""
    out = {}
    for side, sx in SIDES:
        e = {"r": (r[0], r[1] * sx, r[2] * sx), "t": (t[0] * sx, t[1], t[2])}
        if s is not None:
            e["s"] = s
        if order:
            e["order"] = order
        out["%s_%s" % (bone, side) if "%" not in bone else bone % side] = e
    return out


def one(bone, r=(0, 0, 0), t=(0, 0, 0), s=None, order=None):
    e = {"r": r, "t": t}
    if s is not None:
        e["s"] = s
    if order:
        e["order"] = order
    return {bone: e}


def ears(st, lift=0.0, back=0.0, spread=0.0, flop=0.0, left=None, right=None, tilt=0.0):
    """Ear pose. Ridaz: lift raises the hanging ears outwards like wings (degrees), back sweeps
    them back, flop bends the outer half. Rabbit: back tips them back, spread splays them,
    flop bends the upper parts back."""
    out = {}
    for side, sx in SIDES:
        extra = (left if sx > 0 else right) or {}
        l = lift + extra.get("lift", 0.0)
        b = back + extra.get("back", 0.0)
        sp = spread + extra.get("spread", 0.0)
        f = flop + extra.get("flop", 0.0)
        if st.ridaz:
            # raised about z, a hanging ear turns its flat side down like a wing
            out["Ear_%s1" % side] = {"r": (tilt, -sx * b, sx * l)}
            out["Ear_%s2" % side] = {"r": (0, 0, sx * f)}
        else:
            out["Ear_%s1" % side] = {"r": (b, 0, -sx * sp)}
            out["Ear_%s2" % side] = {"r": (f * 0.6, 0, 0)}
            out["Ear_%s3" % side] = {"r": (f, 0, 0)}
    return out


def rest(st):
    """Standing: arms relaxed at the sides."""
    p = add(sym("Arm", r=(4, 0, 4)), sym("Hand", r=(10, 0, 0)), ears(st, flop=4 if st.ridaz else 6))
    if st.ridaz:
        p = add(p, one("Cape1", r=(-2, 0, 0)), one("Cape2", r=(-2, 0, 0)))
    return p


def arms_swing(ph, swing, bend, out_angle=8.0):
    out = {}
    for side, sx, off in (("L", 1, 0.0), ("R", -1, math.pi)):
        a = -swing * math.sin(ph + off)
        out["Arm_%s" % side] = {"r": (a, 0, sx * out_angle)}
        out["Hand_%s" % side] = {"r": (bend + max(0.0, a) * 0.4, 0, 0)}
    return out


def arms_overhead(wobble=0.0):
    """Both arms up beside the head, holding something on it; the upper arms stretch a little,
    cartoon-fashion, since the heads are big and the arms short."""
    out = {}
    for side, sx in SIDES:
        out["Arm_%s" % side] = {"r": (180 + wobble, 0, sx * 12), "s": (1.0, 2.3, 1.0)}
        out["Hand_%s" % side] = {"r": (4, 0, -sx * 12), "s": (1.0, 1 / 2.3, 1.0)}
    return out


def cape(base=-2.0, wave=0.0, ph=0.0):
    return {"Cape1": {"r": (base + wave * math.sin(ph), 0, 0)},
            "Cape2": {"r": (base * 0.6 + wave * 1.3 * math.sin(ph - 1.1), 0, 0)}}


def blink(t, at, length=0.14):
    """Eyes close and open around time at."""
    x = (t - at) / length
    if 0 <= x <= 1:
        return one("Eyes", s=(1, 0.12 + 0.88 * abs(1 - 2 * x) ** 1.5, 1))
    return {}


# --- the sets ---------------------------------------------------------------------------------

def both_planted(dy=0.0, dz=0.0, roll=0.0):
    return add(plant("L", dy, dz, roll), plant("R", dy, dz, roll))


def idle(st):
    T = 2.4

    def fn(t):
        ph = TAU * t / T
        breathe = math.sin(ph)
        p = add(rest(st), both_planted(),
                one("Hips", t=(0, -0.12 - 0.08 * (1 - math.cos(ph)), 0)),
                one("Spine", r=(-2 + 1.5 * breathe, 0, 0), s=(1 + 0.012 * breathe, 1 + 0.03 * breathe, 1 + 0.012 * breathe)),
                one("Head", r=(2 * math.sin(ph + 0.6), 6 * math.sin(ph * 0.5) * math.sin(ph), 3 * math.sin(ph))),
                sym("Arm", r=(2 * math.sin(ph), 0, 3 + 2 * breathe)),
                blink(t, 1.2))
        # a flick of one ear now and then
        flick = math.sin(min(max((t - 1.7) / 0.3, 0.0), 1.0) * math.pi)
        if st.ridaz:
            p = add(p, ears(st, lift=3 * breathe, left={"flop": 14 * flick, "lift": 10 * flick}),
                    cape(-1, 2, ph))
        else:
            p = add(p, ears(st, back=4 + 3 * breathe, spread=6, flop=5 * math.sin(ph - 0.8),
                            right={"back": -12 * flick, "flop": 20 * flick}),
                    one("Tail", r=(0, 10 * math.sin(ph * 2), 0)))
        return p
    return "Player_Idle", T, fn


def gait(st, phase, stride, lift, duty, drop, bob, lean, twist, arm, elbow, lifting):
    """A step cycle: planted feet, hips that dip at each footfall, arms against the legs."""
    c = math.cos(TAU * phase)
    low = math.cos(2 * TAU * (phase - duty / 2))
    p = add(one("Hips", r=(lean * 0.4, twist * c, 0), t=(0, -drop - bob * low, 0)),
            one("Spine", r=(lean * 0.6, -twist * 1.3 * c, 0)),
            one("Head", r=(-lean * 0.8 + 2 * low, twist * 0.6 * c, 0)),
            walk_legs(phase, stride, lift, duty))
    if lifting:
        p = add(p, arms_overhead(3 * math.sin(2 * TAU * phase)))
    else:
        p = add(p, {"Arm_L": {"r": (-arm * c, 0, 8)}, "Arm_R": {"r": (arm * c, 0, -8)},
                    "Hand_L": {"r": (elbow + max(0.0, -arm * c) * 0.3, 0, 0)},
                    "Hand_R": {"r": (elbow + max(0.0, arm * c) * 0.3, 0, 0)}})
    return p


def walk(st, name="Player_Walk", lifting=False):
    T = 0.56
    stride = 2.5 if st.ridaz else 3.1

    def fn(t):
        phase = t / T
        ph = TAU * phase
        p = gait(st, phase, stride * (0.85 if lifting else 1.0), 0.9, 0.56, 0.32, 0.16,
                 -6 if not lifting else -2, 7, 26, 18, lifting)
        if st.ridaz:
            p = add(p, ears(st, back=8, lift=4 + 5 * math.cos(2 * ph - 0.8), flop=7 * math.cos(2 * ph - 1.6)),
                    cape(-7, 4, 2 * ph))
        else:
            p = add(p, ears(st, back=10 + 5 * math.cos(2 * ph - 0.8), spread=5, flop=9 * math.cos(2 * ph - 1.7)),
                    one("Tail", r=(0, 12 * math.sin(ph), 0)))
        if not lifting:
            p = add(p, blink(t, 10))
        return p
    return name, T, fn


def run(st):
    T = 0.38
    stride = 3.4 if st.ridaz else 4.2

    def fn(t):
        phase = t / T
        ph = TAU * phase
        p = gait(st, phase, stride, 1.6, 0.4, 0.18, -0.35, -22, 10, 52, 74, False)
        if st.ridaz:
            p = add(p, ears(st, back=42, lift=20 + 8 * math.cos(2 * ph - 0.9), flop=14 * math.cos(2 * ph - 1.8)),
                    cape(-46, 10, 4 * ph))
        else:
            p = add(p, ears(st, back=40 + 6 * math.cos(2 * ph - 0.9), spread=8, flop=22 + 10 * math.cos(2 * ph - 1.9)),
                    one("Tail", r=(0, 14 * math.sin(ph), 0)))
        return p
    return "Player_Run", T, fn


def crouch(st, depth=1.0, arms_back=True):
    d = depth * (1.05 if st.ridaz else 1.35)
    p = add(both_planted(roll=0.0),
            one("Hips", r=(-10 * depth, 0, 0), t=(0, -d, 0.35 * depth)),
            one("Spine", r=(-12 * depth, 0, 0)),
            one("Head", r=(14 * depth, 0, 0)))
    if arms_back:
        p = add(p, sym("Arm", r=(-40 * depth, 0, 12)), sym("Hand", r=(14, 0, 0)))
    return p


def jump(st, name="Player_Jump", lifting=False):
    # played once at half speed: the crouch lasts 0.12 s of game time, the push 0.16 s
    T = 0.5
    crouched = crouch(st, 0.95, not lifting)
    stretch = add(one("Hips", t=(0, 0.35, 0), s=(0.94, 1.1, 0.94)),
                  one("Spine", r=(4, 0, 0)), one("Head", r=(-6, 0, 0)),
                  sym("Leg", r=(-6, 0, 2)), sym("Shin", r=(-4, 0, 0)), sym("Foot", r=(-40, 0, 0)))
    tuck = add(one("Hips", t=(0, 0.2, 0)), one("Spine", r=(-6, 0, 0)), one("Head", r=(4, 0, 0)),
               {"Leg_L": {"r": (58, 0, 4)}, "Shin_L": {"r": (-92, 0, 0)}, "Foot_L": {"r": (16, 0, 0)},
                "Leg_R": {"r": (18, 0, -4)}, "Shin_R": {"r": (-44, 0, 0)}, "Foot_R": {"r": (-10, 0, 0)}})
    air = add(one("Hips", t=(0, 0.1, 0)), one("Spine", r=(-4, 0, 0)), one("Head", r=(2, 0, 0)),
              {"Leg_L": {"r": (40, 0, 4)}, "Shin_L": {"r": (-66, 0, 0)}, "Foot_L": {"r": (8, 0, 0)},
               "Leg_R": {"r": (10, 0, -4)}, "Shin_R": {"r": (-28, 0, 0)}, "Foot_R": {"r": (-16, 0, 0)}})
    if lifting:
        for pose in (crouched, stretch, tuck, air):
            pose.update(arms_overhead())
    else:
        stretch = add(stretch, sym("Arm", r=(150, 0, 14)), sym("Hand", r=(8, 0, 0)))
        tuck = add(tuck, sym("Arm", r=(70, 0, 52)), sym("Hand", r=(30, 0, 0)))
        air = add(air, sym("Arm", r=(46, 0, 46)), sym("Hand", r=(24, 0, 0)))
    if st.ridaz:
        crouched = add(crouched, ears(st, lift=12, flop=10), cape(-20))
        stretch = add(stretch, ears(st, lift=-4, back=10, flop=-8), cape(-4))
        tuck = add(tuck, ears(st, lift=28, back=12, flop=14), cape(-34))
        air = add(air, ears(st, lift=22, back=8, flop=10), cape(-26))
    else:
        crouched = add(crouched, ears(st, back=-12, spread=10, flop=-14), one("Tail", r=(-20, 0, 0)))
        stretch = add(stretch, ears(st, back=30, spread=3, flop=26))
        tuck = add(tuck, ears(st, back=8, spread=14, flop=-6))
        air = add(air, ears(st, back=4, spread=12, flop=-4))
    start = add(rest(st) if not lifting else add(arms_overhead(), ears(st)), both_planted())
    frames = [(0.0, start), (0.06, crouched), (0.14, stretch), (0.3, tuck), (0.5, air)]

    def fn(t):
        return add(keyframes(frames, t), blink(t, 10))
    return name, T, fn


def falling(st, name="Player_Landing", lifting=False):
    # loops while the character falls: limbs reach for the ground, ears and cape stream up
    T = 0.6

    def fn(t):
        ph = TAU * t / T
        p = add(one("Hips", t=(0, 0.15 * math.sin(ph), 0)),
                one("Spine", r=(2, 0, 0)), one("Head", r=(-6 + 2 * math.sin(ph), 0, 0)),
                {"Leg_L": {"r": (18 + 8 * math.sin(ph), 0, 6)}, "Shin_L": {"r": (-30 - 8 * math.sin(ph), 0, 0)},
                 "Leg_R": {"r": (4 - 8 * math.sin(ph), 0, -6)}, "Shin_R": {"r": (-16 + 8 * math.sin(ph), 0, 0)}},
                sym("Foot", r=(10, 0, 0)))
        if lifting:
            p = add(p, arms_overhead(4 * math.sin(ph)))
        else:
            p = add(p, {"Arm_L": {"r": (24, 0, 76 + 10 * math.sin(ph))}, "Arm_R": {"r": (24, 0, -76 - 10 * math.sin(ph + 0.7))}},
                    sym("Hand", r=(20, 0, 8)))
        if st.ridaz:
            p = add(p, ears(st, lift=38 + 6 * math.sin(2 * ph), back=4, flop=18 + 8 * math.sin(2 * ph - 1)),
                    cape(-52, 8, 2 * ph))
        else:
            p = add(p, ears(st, back=-14, spread=18, flop=-22 - 8 * math.sin(2 * ph - 1)),
                    one("Tail", r=(0, 0, 10 * math.sin(ph))))
        return p
    return name, T, fn


def float_(st):
    T = 0.56

    def fn(t):
        ph = TAU * t / T
        flap = math.sin(ph)
        p = add(one("Hips", t=(0, 0.45 * math.sin(ph + math.pi * 0.6), 0)),
                one("Spine", r=(-3, 0, 0)), one("Head", r=(6 + 3 * math.sin(ph + 1), 0, 0)),
                {"Leg_L": {"r": (10 + 5 * math.sin(ph + 1), 0, 4)}, "Shin_L": {"r": (-22, 0, 0)},
                 "Leg_R": {"r": (4 + 5 * math.sin(ph + 2), 0, -4)}, "Shin_R": {"r": (-14, 0, 0)}},
                sym("Foot", r=(-22, 0, 0)),
                sym("Arm", r=(30, 0, 44 + 12 * math.sin(ph - 0.6))), sym("Hand", r=(34, 0, -10)))
        if st.ridaz:
            # the big ears beat like wings; the tips trail the roots
            p = add(p, ears(st, lift=80 + 34 * flap, back=6, flop=-26 * math.sin(ph - 0.9), tilt=32),
                    cape(-30, 12, 2 * ph))
        else:
            p = add(p, ears(st, back=10, spread=62 + 30 * flap, flop=-18 * math.sin(ph - 0.9)),
                    one("Tail", r=(0, 16 * flap, 0)))
        return p
    return "Player_Float", T, fn


def push(st):
    T = 1.0

    def fn(t):
        phase = t / T
        ph = TAU * phase
        strain = 0.8 * math.sin(ph * 6)
        p = add(one("Hips", r=(-16, 0, 0), t=(0, -0.5 + 0.1 * math.cos(2 * ph), 0.5)),
                one("Spine", r=(-22 + strain, 3 * math.sin(ph), 0)),
                one("Head", r=(26, 0, 0)),
                walk_legs(phase, 1.5, 0.6, 0.65),
                {"IK_L": {"t": (0, 0, 0.9)}, "IK_R": {"t": (0, 0, 0.9)}},
                sym("Arm", r=(88 + 3 * math.sin(2 * ph), 0, -4)), sym("Hand", r=(14, 0, -10)),
                blink(t, 10))
        if st.ridaz:
            p = add(p, ears(st, back=14, lift=6, flop=4 * math.sin(2 * ph)), cape(-18, 4, 2 * ph))
        else:
            p = add(p, ears(st, back=34, spread=6, flop=14 + 4 * math.sin(2 * ph)))
        return p
    return "Player_Push", T, fn


def lift_idle(st):
    T = 1.6

    def fn(t):
        ph = TAU * t / T
        sag = math.sin(ph)
        p = add(arms_overhead(2 * sag), both_planted(),
                one("Hips", t=(0, -0.45 + 0.14 * sag, 0)),
                one("Spine", r=(2, 0, 0), s=(1, 1 + 0.02 * sag, 1)),
                one("Head", r=(10 + 2 * sag, 0, 0)),
                blink(t, 0.9))
        if st.ridaz:
            p = add(p, ears(st, lift=6 + 3 * sag, flop=6), cape(-6, 3, ph))
        else:
            p = add(p, ears(st, back=8, spread=10, flop=8 * sag))
        return p
    return "Player_LiftIdle", T, fn


def spring_up(st):
    # launched off the partner's head: stretch, a forward somersault, then arms wide
    T = 0.9
    centre = (0.0, 8.0, 0.0)
    launch = add(crouch(st, 0.7), ears(st, lift=10) if st.ridaz else ears(st, back=-10, spread=10))
    stretch = add(one("Hips", s=(0.93, 1.12, 0.93)), sym("Arm", r=(160, 0, 10)), sym("Foot", r=(-40, 0, 0)),
                  ears(st, back=10, lift=-4) if st.ridaz else ears(st, back=34, flop=30))
    ball = add(one("Spine", r=(-20, 0, 0)), one("Head", r=(-14, 0, 0)),
               sym("Leg", r=(78, 0, 6)), sym("Shin", r=(-110, 0, 0)), sym("Foot", r=(20, 0, 0)),
               sym("Arm", r=(62, 0, 10)), sym("Hand", r=(50, 0, -10)),
               ears(st, lift=30, flop=30) if st.ridaz else ears(st, back=30, spread=20, flop=20))
    star = add(one("Spine", r=(4, 0, 0)), one("Head", r=(-8, 0, 0)),
               sym("Leg", r=(8, 0, 12)), sym("Shin", r=(-16, 0, 0)), sym("Foot", r=(-24, 0, 0)),
               sym("Arm", r=(30, 0, 118)), sym("Hand", r=(10, 0, 0)),
               ears(st, lift=46, back=4, flop=16) if st.ridaz else ears(st, spread=30, flop=-10))
    frames = [(0.0, launch), (0.1, stretch), (0.26, ball), (0.62, ball), (0.8, star), (0.9, star)]

    def fn(t):
        p = keyframes(frames, t)
        turn = -360.0 * smooth((t - 0.16) / 0.54)
        m = geom.rot_x(turn)
        c = np.array(centre)
        shift = c - m[:3, :3] @ c
        p = add(p, one("Root", r=(turn, 0, 0), t=tuple(shift)))
        if st.ridaz:
            p = add(p, cape(-20 - 30 * smooth((t - 0.1) / 0.3)))
        return p
    return "Player_SpringUp", T, fn


def victory(st):
    # looped at 0.45 speed: two seconds of hop, cheer and wave
    T = 0.9
    stand = add(rest(st), both_planted())
    dip = add(crouch(st, 0.55, arms_back=False), sym("Arm", r=(-20, 0, 20)))
    up = add(one("Root", t=(0, 2.6, 0)), one("Hips", s=(0.95, 1.08, 0.95)),
             sym("Arm", r=(150, 0, 34)), sym("Hand", r=(10, 0, 0)), one("Head", r=(-10, 0, 0)),
             sym("Leg", r=(24, 0, 6)), sym("Shin", r=(-50, 0, 0)), sym("Foot", r=(-20, 0, 0)))
    land = add(both_planted(), one("Hips", t=(0, -0.6, 0.2), s=(1.05, 0.93, 1.05)), sym("Arm", r=(150, 0, 40)),
               one("Head", r=(-6, 0, 0)))
    wave = add(both_planted(), sym("Arm", r=(160, 0, 30)), one("Head", r=(-8, 0, 6)))
    frames = [(0.0, stand), (0.1, dip), (0.28, up), (0.42, land), (0.54, wave), (0.78, wave), (0.9, stand)]

    def fn(t):
        p = keyframes(frames, t)
        w = math.sin(TAU * (t - 0.5) / 0.14) * smooth((t - 0.46) / 0.08) * (1 - smooth((t - 0.74) / 0.1))
        p = add(p, {"Arm_L": {"r": (0, 0, 22 * w)}, "Arm_R": {"r": (0, 0, 22 * w)}, "Spine": {"r": (0, 0, 5 * w)}})
        happy = math.sin(TAU * t / T)
        if st.ridaz:
            p = add(p, ears(st, lift=18 + 16 * happy, flop=14 * math.sin(TAU * t / T * 2)), cape(-16, 10, TAU * t / T * 2))
        else:
            p = add(p, ears(st, back=6 * happy, spread=14 + 10 * happy, flop=16 * math.sin(TAU * t / T * 2 - 1)),
                    one("Tail", r=(0, 20 * math.sin(TAU * t / T * 2), 0)))
        return p
    return "PlayerVictory", T, fn


def player_sets(r, kind):
    st = Style(kind, r)
    makers = [idle(st), walk(st), run(st), jump(st), falling(st), float_(st), push(st), lift_idle(st),
              walk(st, "Player_LiftWalk", lifting=True), jump(st, "Player_LiftJump", lifting=True),
              falling(st, "Player_LiftLand", lifting=True), spring_up(st), victory(st)]
    return [r.animation(name, T, lambda t, fn=fn: solve(st, fn(t))) for name, T, fn in makers]
