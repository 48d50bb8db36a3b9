#!/usr/bin/env python3
"""Writes the campaign's later level files from one table, so the difficulty curve is designed in
one place.

Levels 1-22, the reserve level and bonus levels 1-3 are hand-made files and are left alone; this
writes level23.json onwards and bonus04.json onwards into content/levels/ and rewrites
catalogue.json with the hand-made entries first (stored level orders keep their meaning: new
levels are only ever appended).

    scripts/levelgen.py            write the files
    scripts/levelgen.py --check    fail when a written file differs from what the table makes

Each row of LEVELS is one level: its name, the look of its field, its layout, its waves and the
mechanics it carries. A wave is a string of sends, each `kind[r][xN]` (r: runs, xN: N of them),
e.g. "1x3 2 10rx2", followed by the spawn points and the targets it uses.
"""

import json
import math
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LEVEL_DIR = ROOT / "content" / "levels"
HAND_MADE = [f"level{n:02d}.json" for n in range(1, 23)]
HAND_MADE_BONUS = [f"bonus{n:02d}.json" for n in range(1, 4)]

# ---- the looks of a field ----
# ground colour, fog colour, sun angles, fog on, the props that grow there (kind: weight)
THEMES = {
    "meadow": ([0.4, 0.58, 0.27], [0.85, 0.9, 0.95], [50, -115, 0], True, {"tree": 5, "bush": 3, "rock": 2, "fence": 1}),
    "clear": ([0.38, 0.56, 0.26], [0.8, 0.88, 1.0], [55, -100, 0], False, {"tree": 5, "bush": 3, "rock": 2, "fence": 1}),
    "autumn": ([0.52, 0.45, 0.24], [0.92, 0.82, 0.68], [35, -125, 0], True, {"tree": 4, "bush": 4, "rock": 2, "fence": 2}),
    "moor": ([0.4, 0.45, 0.3], [0.75, 0.78, 0.8], [25, -150, 0], True, {"rock": 5, "bush": 4, "tree": 1}),
    "marsh": ([0.3, 0.42, 0.3], [0.7, 0.78, 0.72], [30, -140, 0], True, {"bush": 5, "tree": 3, "rock": 1}),
    "snow": ([0.86, 0.88, 0.9], [0.9, 0.92, 0.96], [30, -120, 0], True, {"tree": 4, "rock": 4, "fence": 1}),
    "frost": ([0.8, 0.84, 0.88], [0.85, 0.9, 1.0], [45, -100, 0], False, {"tree": 3, "rock": 5}),
    "desert": ([0.72, 0.62, 0.4], [0.95, 0.88, 0.7], [60, -85, 0], True, {"rock": 6, "bush": 2, "banner": 1}),
    "dunes": ([0.78, 0.68, 0.45], [0.98, 0.9, 0.75], [65, -80, 0], False, {"rock": 5, "bush": 1}),
    "night": ([0.2, 0.26, 0.2], [0.18, 0.2, 0.3], [12, -160, 0], True, {"tree": 5, "rock": 2, "bush": 2}),
    "dusk": ([0.36, 0.36, 0.26], [0.7, 0.5, 0.45], [10, -95, 0], True, {"tree": 3, "rock": 3, "banner": 1, "fence": 1}),
    "ashen": ([0.3, 0.28, 0.26], [0.55, 0.45, 0.45], [20, -170, 0], True, {"rock": 6, "banner": 2}),
    "siege": ([0.45, 0.42, 0.3], [0.8, 0.76, 0.7], [40, -120, 0], True, {"banner": 3, "fence": 3, "rock": 2, "tree": 2}),
    "highland": ([0.34, 0.5, 0.3], [0.85, 0.88, 0.9], [50, -110, 0], False, {"rock": 4, "tree": 3, "bush": 2}),
}

# ---- layouts: the named places of a field ----
GATE_POINTS = {"gateL": [-1.4, 0, 1.6], "gateC": [0, 0, 1.8], "gateR": [1.4, 0, 1.6]}
FIELD_POINTS = {
    "spawnL": [-8, 0, 24], "spawnR": [8, 0, 24], "spawnC": [0, 0, 26],
    "wideL": [-14, 0, 21], "wideR": [14, 0, 21],
    "farL": [-12, 0, 40], "farR": [12, 0, 40], "farLb": [-12, 0, 34], "farRb": [12, 0, 34], "camp": [0, 0, 50], "bossCamp": [0, 0, 62],
    # shooting bosses stop clear of the gate area; ballista beasts and spiders have their own stands
    "standL": [-2.5, 0, 9.5], "standC": [0, 0, 10], "standR": [2.5, 0, 9.5],
    "rangeL": [-2.5, 0, 5], "rangeR": [2.5, 0, 5],
    "webL": [-3, 0, 15], "webC": [0, 0, 16], "webR": [3, 0, 15],
    # spider brood runs 2-4 m a second: its nests lie far out
    "nestL": [-10, 0, 48], "nestR": [10, 0, 48],
}
# a princess tower level: the attackers' targets stand in front of her tower, the camps far out
PRINCESS_POINTS = {
    "gateL": [-2.3, 0, 12.6], "gateC": [0, 0, 14.4], "gateR": [2.3, 0, 12.6],
    "spawnL": [-9, 0, 35], "spawnR": [9, 0, 35], "spawnC": [0, 0, 36],
    "wideL": [-15, 0, 33], "wideR": [15, 0, 33],
}
GATES = ["gateL", "gateC", "gateR"]


def yaw_to_gate(p):
    return round(math.degrees(math.atan2(-p[0], -p[2])) % 360, 3)


def parse_wave(text, swell=1.0):
    sends = []
    for token in text.split():
        count = 1
        if "x" in token:
            token, n = token.split("x")
            count = max(int(n), round(int(n) * swell))  # a lone boss or runner stays alone
        run = token.endswith("r")
        kind = token.rstrip("r")
        boss = 0
        if "b" in kind:  # 14b1: the boss template of index 1
            kind, b = kind.split("b")
            boss = int(b)
        sends += [{"enemyType": int(kind), "Run": run, "BossIndex": boss}] * count
    return sends


def wave(text, spawns, targets=None, random_target=True, swell=1.0):
    return {"Enemies": parse_wave(text, swell), "SpawnPoints": spawns, "GatesDirection": targets or GATES,
            "PickRandomDirection": random_target}


def props_for(theme, seed, lanes, keep_clear=()):
    """Scattered props clear of the roads and the firing lanes, and a tree line at the back."""
    rng = random.Random(seed)
    weights = THEMES[theme][4]
    kinds = [k for k, w in weights.items() for _ in range(w)]
    out = []

    def clear_of(x, z):
        if abs(x) < 10 and z < 14:
            return False
        for a, b in lanes:
            ax, az, bx, bz = a[0], a[2], b[0], b[2]
            dx, dz = bx - ax, bz - az
            t = max(0, min(1, ((x - ax) * dx + (z - az) * dz) / max(dx * dx + dz * dz, 1e-6)))
            if math.hypot(x - (ax + t * dx), z - (az + t * dz)) < 4.5:
                return False
        return all(math.hypot(x - c[0], z - c[2]) > 5 for c in keep_clear)

    tries = 0
    while len(out) < 48 and tries < 2000:
        tries += 1
        x, z = rng.uniform(-30, 30), rng.uniform(10, 70)
        if not clear_of(x, z):
            continue
        out.append({"kind": rng.choice(kinds), "position": [round(x, 3), 0, round(z, 3)],
                    "rotation": [0, round(rng.uniform(0, 360), 3), 0], "scale": round(rng.uniform(0.8, 1.3), 3)})
    back = "tree" if "tree" in weights else "rock"
    x = -45.0
    while x <= 45:
        out.append({"kind": back, "position": [round(x + rng.uniform(-1, 1), 3), 0, round(rng.uniform(77, 83), 3)],
                    "rotation": [0, round(rng.uniform(0, 360), 3), 0], "scale": round(rng.uniform(1.1, 1.5), 3)})
        x += rng.uniform(3.5, 5)
    return out


def pacing(number):
    """How hard a level of a stretch presses: the seconds between two sends and after a wave, and
    how much its groups swell. A stretch opens at its own pace and tightens towards its end; each
    stretch starts and ends harder than the one before, so the gate life a player keeps falls
    across a stretch and comes back when the next stretch opens and an upgrade tier is bought."""
    for first, last, (b0, b1), (s0, s1), (r0, r1), (k0, k1) in STRETCHES:
        if first <= number <= last:
            t = (number - first) / max(last - first, 1)
            between = b0 + (b1 - b0) * t
            return (round(between, 2), round(5 - 2 * t, 2), s0 + (s1 - s0) * t, r0 + (r1 - r0) * t,
                    round(k0 + (k1 - k0) * t))
    return 2.5, 5, 1.0, 0.0, 0


# Foot soldiers, the barbarian, the spartan and the thief may be sent running.
CAN_RUN = set(range(12)) | {17, 18, 30, 31}
RUN_AFTER = 14  # s of play before the first extra runner is sent: it still reaches the gate after 20 s


# Raiders hurt the gate most for the time they live: a running thief's bomb and a wolf's bite.
RAIDERS = [{"enemyType": 17, "Run": True, "BossIndex": 0}, {"enemyType": 28, "Run": False, "BossIndex": 0}]


def raid(waves, raiders, between, after):
    """Spreads `raiders` raiders, thieves and wolves in turn, evenly over the sends that leave
    after RUN_AFTER seconds of play."""
    at, later = 0.0, []
    for w in waves:
        for i in range(len(w["Enemies"])):
            if at >= RUN_AFTER:
                later.append((w, i))
            at += between
        at += after
    if not later:
        later = [(waves[-1], len(waves[-1]["Enemies"]))]
    picks = [later[(k * len(later)) // raiders] for k in range(raiders)] if raiders else []
    for k, (w, i) in reversed(list(enumerate(picks))):
        w["Enemies"].insert(i, dict(RAIDERS[k % 2]))


def hurry(waves, between, after, rush):
    """Sends a share `rush` of the foot soldiers sent after RUN_AFTER seconds running."""
    at, owed = 0.0, 0.0
    for w in waves:
        for i, e in enumerate(w["Enemies"]):
            if at >= RUN_AFTER and e["enemyType"] in CAN_RUN and not e["Run"]:
                owed += rush
                if owed >= 1:
                    owed -= 1
                    w["Enemies"][i] = dict(e, Run=True)
            at += between
        at += after


def build(number, row):
    name, theme, layout = row["name"], row["theme"], row.get("layout", "field")
    ground, fog, light, fog_on, _ = THEMES[theme]
    named = dict(PRINCESS_POINTS if layout == "princess" else {**GATE_POINTS, **FIELD_POINTS})
    named.update(row.get("points", {}))
    between, after, swell, rush, raiders = pacing(number)
    if row.get("timer"):
        swell = 1.0  # a timed level sends its own rush
    waves = [wave(*w, swell=swell) if isinstance(w, tuple) and len(w) < 4 else wave(*w) if isinstance(w, tuple) else w
             for w in row["waves"]]
    if not row.get("timer"):
        raid(waves, raiders, row.get("between", between), row.get("after", after))
        hurry(waves, row.get("between", between), row.get("after", after), rush)
    used = []
    for w in waves:
        for p in w["SpawnPoints"] + w["GatesDirection"]:
            if p not in used:
                used.append(p)
    for dp in row.get("directionPoints", []):
        if dp["Direction"] not in used:
            used.append(dp["Direction"])
    points = [{"name": p, "position": named[p], "rotation": [0, yaw_to_gate(named[p]), 0]} for p in used]
    spawns = [p for p in used if p not in GATES and not p.startswith(("stand", "range", "web"))]
    spawns = [p for p in spawns if any(p in w["SpawnPoints"] for w in waves)]
    kills = sum(len(w["Enemies"]) for w in waves)
    d = {"name": name}
    if row.get("timer"):
        d.update({"DirectStart": True, "ShowTimer": True, "TimerValue": row["timer"]})
    else:
        d["DirectStart"] = True
    if row.get("boss"):
        d["BossLevel"] = True
    if layout == "princess":
        d["PrincessLevel"] = True
    d.update({
        "totalEnemiesToKill": kills,
        "WaveInBetweenDelay": row.get("between", between),
        "WaveDelay": row.get("after", after),
        "PlayerPosition": {"position": [0, 6.5, -2.5], "rotation": [12, 0, 0]},
        "MyGateDirection": [0, 1.5, 0.4],
        "InsideGateDirection": [0, 0, -8],
        "DirectionalLightRotation": row.get("light", light),
    })
    if not row.get("fog", fog_on):
        d["FogEnable"] = False
    d["FogColor"] = fog
    d["gate"] = {"position": [0, 0, 0], "rotation": [0, 0, 0],
                 "areaSize": [9, 4, 15.5] if layout == "princess" else [6, 4, 3]}
    if row.get("shield"):
        d["SpartanShieldCanTakeDemage"] = row["shield"]
    if layout == "princess":
        d["princessTower"] = {"TowerHeight": row.get("tower", 0), "TowerIncrementFactor": row.get("towerStep", 0.7),
                              "position": [0, 0, 12]}
    d["points"] = points
    d["EnemiesInformation"] = waves
    for key in ("chests", "coinTargets", "traps", "water", "companions", "directionPoints", "countingVolumes",
                "deathZones"):
        if row.get(key):
            d[key] = row[key]
    d["ground"] = {"size": [90, 96], "center": [0, 0, 40], "color": ground}
    start = [0, 0, 13] if layout == "princess" else [0, 0, 1]
    lanes = [(start, named[s]) for s in spawns]
    roads = row.get("roads") or [[start, [named[s][0], 0, named[s][2] + 4]] for s in spawns]
    d["paths"] = [{"points": r, "width": 4} for r in roads]
    for r in roads:
        lanes += list(zip(r, r[1:]))
    keep = [c["position"] for c in row.get("chests", [])] + [t["position"] for t in row.get("traps", [])]
    keep += [w["position"] for w in row.get("water", [])] + [c["position"] for c in row.get("companions", [])]
    keep += [c if isinstance(c, list) else c["position"] for c in row.get("coinTargets", [])]
    d["props"] = props_for(theme, 1000 + number, lanes, keep)
    return d


def build_bonus(number, row):
    ground, fog, light, fog_on, _ = THEMES[row["theme"]]
    d = {"name": row["name"], "ShowTimer": True, "TimerValue": row.get("timer", 30), "BonusLevel": True,
         "totalEnemiesToKill": 1,
         "PlayerPosition": {"position": [0, 6.5, -2.5], "rotation": [12, 0, 0]},
         "MyGateDirection": [0, 1.5, 0.4], "InsideGateDirection": [0, 0, -8],
         "DirectionalLightRotation": light}
    if not fog_on:
        d["FogEnable"] = False
    d.update({"FogColor": fog, "gate": {"position": [0, 0, 0], "rotation": [0, 0, 0], "areaSize": [6, 4, 3]},
              "points": [], "chests": row["chests"], "coinTargets": row["coins"],
              "ground": {"size": [90, 96], "center": [0, 0, 40], "color": ground}})
    road = [[0, 0, 1], [0, 0, 44]]
    d["paths"] = [{"points": road, "width": 4}]
    keep = [c["position"] for c in row["chests"]] + [c if isinstance(c, list) else c["position"] for c in row["coins"]]
    d["props"] = props_for(row["theme"], 5000 + number, [tuple(road)], keep)
    return d


# ---- mechanics ----
def chest(x, z, yaw=180):
    return {"position": [x, 0, z], "rotation": [0, yaw, 0]}


def trap(x, z, kind, yaw=0, height=4, pieces=6):
    return {"position": [x, 0, z], "rotation": yaw, "height": height, "pieces": pieces, "kind": kind}


def pond(x, z, sx, sz, yaw=0, depth=1):
    return {"position": [x, 0.1, z], "rotation": yaw, "size": [sx, sz], "depth": depth}


def companion(x, z, yaw=180):
    return {"position": [x, 0, z], "rotation": [0, yaw, 0]}


def turn(x, z, to, size=(6, 3, 1.5), every=False, archers_pass=False):
    p = {"position": [x, 1.5, z], "size": list(size), "Direction": to}
    if every:
        p["DoNotRestrictCollision"] = True
    if archers_pass:
        p["ignoreArcher"] = True
    return p


def box(x, z, sx, sz, yaw=0):
    b = {"position": [x, 0.5, z], "size": [sx, 1, sz]}
    if yaw:
        b["rotation"] = [0, yaw, 0]
    return b


W = wave
LR, RL, C = ["spawnL", "spawnR"], ["spawnR", "spawnL"], ["spawnC"]
LCR = ["spawnL", "spawnC", "spawnR"]
WIDE = ["wideL", "spawnL", "spawnR", "wideR"]
NESTS = ["nestL", "nestR"]
STAND, RANGE, WEB = ["standL", "standC", "standR"], ["rangeL", "rangeR"], ["webL", "webC", "webR"]

# The stretches of the campaign: first and last level, and at its start and end the seconds
# between two sends, how much its groups have swollen, the share of its later foot soldiers
# that run, and how many raiders (running thieves and wolves) it adds.
STRETCHES = [
    (23, 30, (1.2, 0.7), (2.0, 2.9), (0.3, 0.6), (4, 10)),
    (31, 40, (1.1, 0.6), (2.1, 3.2), (0.35, 0.7), (4, 12)),
    (41, 50, (1.0, 0.55), (2.2, 3.6), (0.4, 0.75), (6, 16)),
    (51, 60, (0.9, 0.5), (2.3, 3.9), (0.45, 0.8), (6, 18)),
    (61, 70, (0.85, 0.45), (2.5, 4.2), (0.5, 0.85), (8, 22)),
    (71, 80, (0.8, 0.4), (2.6, 4.5), (0.55, 0.9), (8, 24)),
]

# The curve. Each stretch opens gently with something new, then presses harder until its boss;
# the bot buys a new upgrade tier about once a stretch.
LEVELS = [
    # ---- stretch 1 (23-30): open country, the mechanics of the first levels mixed ----
    {"name": "Clear Sky Ridge", "theme": "clear",  # fog turned off: the far camps stand in plain sight
     "waves": [("1x3 4x2", LR), ("7x3 10x2 4r", RL), ("5x2 8x2 11x2", LCR)]},
    {"name": "Merchant's Wagon", "theme": "autumn",  # a chest on a normal field
     "chests": [chest(-9, 17, 160)],
     "waves": [("0x2 1x3", LR), ("1x2 2x2 3x2", RL), ("4x3 1rx2", LR)]},
    {"name": "Archery Fair", "theme": "meadow",  # coin targets between the waves
     "coinTargets": [[-6, 2, 16], [6, 2, 16], [0, 4, 30]],
     "waves": [("6x3 7x2", LR), ("7x2 8x2 15", LCR), ("8x2 18x2 7rx2", RL)]},
    {"name": "Tortoise Column", "theme": "siege",
     "waves": [("18x2 7x2", LR), ("18x3 15x2", LCR), ("18x2 8x2 19x2", RL)]},
    {"name": "Catapult Row", "theme": "moor",
     "waves": [("22 1x3", ["spawnC", "spawnL", "spawnR"]), ("10x3 22", ["spawnL", "spawnR", "spawnC"]),
               ("22 4x2 10x2", ["spawnC", "spawnR", "spawnL"])]},
    {"name": "Thieves by Moonlight", "theme": "night",
     "waves": [("9x2 17", LR), ("30x2 17x2", RL), ("17 30rx2 11x2", LCR)]},
    {"name": "Hay Harvest Dash", "theme": "autumn", "timer": 40, "between": 1.0, "after": 3,
     "waves": [("0x5 1x5", WIDE), ("1x4 3x4 4x2", WIDE), ("1rx3 4rx3", WIDE)]},
    {"name": "Twin Ogres", "theme": "highland", "boss": True,
     "waves": [("1x3 2x2", LR), ("12b1", ["camp"]), ("4x2 5x2", RL), ("13b2", ["camp"]), ("10x2", LR)]},

    # ---- stretch 2 (31-40): marshes and fords, the battlefield's furniture ----
    {"name": "Marsh Ford", "theme": "marsh",
     "water": [pond(-6, 15, 9, 6), pond(7, 20, 8, 5, 20)],
     "waves": [("1x3 2x2", LR), ("10x3 11x2", RL), ("4x2 5x2 10rx2", LCR)]},
    {"name": "Log Gantry", "theme": "autumn",
     "traps": [trap(-4, 14, "logs", 10), trap(4, 14, "logs", -10)],
     "waves": [("1x3 7x2", LR), ("7x3 8x2", RL), ("4x3 10x3", LR)]},
    {"name": "Rockfall Pass", "theme": "highland",
     "traps": [trap(-3.5, 16, "rocks", 8, 4.5, 7), trap(3.5, 13, "rocks", -8, 4, 6)],
     "waves": [("9x3 10x2", LR), ("10x3 19", LCR), ("11x2 10rx2 19", RL)]},
    {"name": "Winding Road", "theme": "meadow",  # the road bends: direction points lead the column round
     "points": {"bendL": [-14, 0, 14], "bendR": [14, 0, 14]},
     "directionPoints": [turn(-12, 28, "bendL", every=True), turn(12, 28, "bendR", every=True),
                         turn(-14, 15, "gateL", (4, 3, 2), every=True), turn(14, 15, "gateR", (4, 3, 2), every=True)],
     "roads": [[[-12, 0, 34], [-14, 0, 14], [0, 0, 1]], [[12, 0, 34], [14, 0, 14], [0, 0, 1]]],
     "waves": [("1x3 4x2", ["farLb", "farRb"]), ("7x3 15", ["farLb", "farRb"]), ("4x2 10x3", ["farLb", "farRb"])]},
    {"name": "Spider Nest", "theme": "marsh",
     "waves": [("1x3", LR), ("26x3", NESTS), ("2x2", RL), ("26x4", NESTS)],
     "between": 3.0},
    {"name": "Spartans at the Ford", "theme": "marsh", "shield": 2,
     "water": [pond(0, 18, 14, 4)],
     "waves": [("31 1x3", LR), ("31x2 7x2", RL), ("31x3 8x2", LCR)]},
    {"name": "Shepherd's Field", "theme": "meadow",  # the shepherds stay put: shoot past them
     "companions": [companion(-5, 10, 160), companion(5, 11, 200)],
     "waves": [("0x2 1x3", LR), ("3x2 4x3", RL), ("4x3 5x2 1rx2", LR)]},
    {"name": "Princess of the Fen", "theme": "marsh", "layout": "princess", "tower": 1, "towerStep": 0.7,
     "water": [pond(6, 22, 7, 5)],
     "waves": [("1x3 2x2", LR), ("10x2 11x2 15", RL), ("4x2 5x2 10rx2", LR)]},
    {"name": "Wolf Pack", "theme": "moor",
     "waves": [("28 1x3", LR), ("28 4x3", RL), ("28r 28 4x2", LCR)]},
    {"name": "Spider Queen's Hollow", "theme": "marsh", "boss": True,
     "waves": [("1x3", LR), ("26x2", NESTS), ("27b1", ["bossCamp"], ["webC"]), ("2x2", RL), ("26x2", NESTS)]},

    # ---- stretch 3 (41-50): the snowlands ----
    {"name": "Frost Gate", "theme": "frost",
     "waves": [("3x3 4x2", LR), ("4x3 5x2", RL), ("5x3 4rx2", LCR)]},
    {"name": "Barbarian Horde", "theme": "snow",
     "waves": [("30x3 4x2", LR), ("30rx2 30x2 5", RL), ("30rx3 5x2", LCR)]},
    {"name": "Ballista Line", "theme": "snow",
     "waves": [("29x2 4x2", LR, RANGE), ("4x2 29", ["spawnR", "spawnL", "spawnC"]), ("29x2 5x2", RL, RANGE)]},
    {"name": "Ice Chasm", "theme": "frost",  # part of the column falls into the chasm; the rest counts double past the cairn
     "points": {"chasm": [-14, 0, 30], "pass": [18, 0, 30]},
     "deathZones": [box(-14, 30, 6, 4)],
     "countingVolumes": [box(18, 30, 2, 6)],
     "directionPoints": [turn(-12, 36, "chasm", (5, 3, 1.5)), turn(12, 36, "pass", (5, 3, 1.5), archers_pass=True)],
     "waves": [("4x3 3x2", ["farL", "farR"]), ("4x3 5x2 19", ["spawnL", "farR", "spawnR", "farL"]),
               ("5x3 4rx2", LR)]},
    {"name": "Spearmen's Hill", "theme": "snow",
     "waves": [("19x2 4x2", LR), ("19x3 5x2", LCR), ("19x2 4rx2 5x2", RL)]},
    {"name": "Snowball Sprint", "theme": "frost", "timer": 40, "between": 0.9, "after": 3,
     "waves": [("3x6 4x4", WIDE), ("4x6 30x4", WIDE), ("4rx4 30rx4", WIDE)]},
    {"name": "Princess of the Pass", "theme": "snow", "layout": "princess", "tower": 1, "towerStep": 0.65,
     "traps": [trap(-3.5, 20, "logs", 8), trap(3.5, 21, "rocks", -8)],
     "waves": [("4x3 5x2", LR), ("30x2 19 5x2", RL), ("4rx3 30x2 15", LCR)]},
    {"name": "Catapult Siege", "theme": "snow",
     "waves": [("22 4x3", ["spawnC", "spawnL", "spawnR"]), ("22x2 5x3", ["spawnL", "spawnR", "spawnC"]),
               ("4rx2 22 30x2", ["spawnL", "spawnC", "spawnR"])]},
    {"name": "Shield Wall of the North", "theme": "snow", "shield": 3,
     "waves": [("5x3 2x2", LR), ("31x2 5x2 11", RL), ("31x2 8x2 5x2", LCR)]},
    {"name": "Wolf King's Winter", "theme": "frost", "boss": True,
     "waves": [("4x3 28", LR), ("23b1", ["bossCamp"]), ("28r 5x2", RL)]},

    # ---- stretch 4 (51-60): the desert ----
    {"name": "Dune Road", "theme": "dunes",
     "waves": [("9x3 10x2", LR), ("10x3 11x2", RL), ("10rx2 11x3", LCR)]},
    {"name": "Sand Thieves", "theme": "desert",
     "waves": [("17x2 10x2", LR), ("17x2 30x2", RL), ("17x2 10rx2 11", LCR)]},
    {"name": "Oasis Crossing", "theme": "desert",  # the pond turns the column aside; archers keep their line
     "points": {"oasisL": [-12, 0, 12], "oasisR": [12, 0, 12]},
     "water": [pond(0, 20, 10, 6)],
     "directionPoints": [turn(-4, 27, "oasisL", (5, 3, 1.5), archers_pass=True),
                         turn(4, 27, "oasisR", (5, 3, 1.5), archers_pass=True)],
     "waves": [("10x3 15", LR), ("11x2 15x2", RL), ("10x3 19x2", LR)]},
    {"name": "Ballista Bull", "theme": "dunes", "boss": True,
     "waves": [("29x2", LR, RANGE), ("10x3", RL), ("21b1", ["bossCamp"], STAND), ("10rx2", LR)]},
    {"name": "Archer Ridge", "theme": "desert",
     "waves": [("15x2 10x2", LR), ("15x3 11x2", LCR), ("15x2 19x2 10rx2", RL)]},
    {"name": "Spartan Wall", "theme": "desert", "shield": 4,
     "waves": [("31x2 10x2", LR), ("31x3 11", RL), ("31x2 18x2 10r", LCR)]},
    {"name": "Caravan of Chests", "theme": "dunes",
     "chests": [chest(-10, 20, 150), chest(11, 26, 210)],
     "waves": [("10x3 11x2", LR), ("17 10x3 15", RL), ("11x3 10rx2", LCR)]},
    {"name": "Scorching Minute", "theme": "desert", "timer": 45, "between": 0.9, "after": 3,
     "waves": [("9x6 10x4", WIDE), ("10x6 11x4", WIDE), ("10rx6 30rx4", WIDE)]},
    {"name": "Princess of the Sands", "theme": "dunes", "layout": "princess", "tower": 1, "towerStep": 0.6,
     "shield": 3,
     "waves": [("10x3 31", LR), ("11x2 19 10x2", RL), ("31x2 10rx3", LCR)]},
    {"name": "Demon of the Dunes", "theme": "ashen", "boss": True,
     "waves": [("10x3 11x2", LR), ("24b1", ["bossCamp"]), ("30rx2 17", RL), ("24b2", ["bossCamp"])]},

    # ---- stretch 5 (61-70): dark woods and rivers ----
    {"name": "Night March", "theme": "night",
     "waves": [("1x3 4x2", LR), ("7x3 10x2", RL), ("4rx2 10rx2 5", LCR)]},
    {"name": "Webbed Woods", "theme": "night", "boss": True,
     "waves": [("1x3", LR), ("26x3", NESTS), ("16b1", ["bossCamp"], WEB), ("26x3", NESTS)]},
    {"name": "Trap Gauntlet", "theme": "dusk",
     "traps": [trap(-5, 13, "logs", 12), trap(0, 18, "rocks", 0, 4.5, 8), trap(5, 13, "logs", -12)],
     "waves": [("4x3 5x2", LR), ("7x3 8x2", LCR), ("4rx2 10x3 5", RL)]},
    {"name": "Stones and Arrows", "theme": "dusk",
     "waves": [("22 15x2", ["spawnC", "spawnL", "spawnR"]), ("15x2 8x3", ["spawnL", "spawnR"]),
               ("22 19x2 8x2", ["spawnC", "spawnR", "spawnL"])]},
    {"name": "Wolves in the Dark", "theme": "night",
     "waves": [("28 4x3", LR), ("5x2 28r 4", RL), ("28 28r 4rx2", LCR)]},
    {"name": "River of No Return", "theme": "marsh",  # the ford swallows who wades in
     "points": {"ford": [-12, 0, 24]},
     "water": [pond(-12, 24, 10, 5, 0, 1.4)],
     "deathZones": [box(-12, 24, 8, 3)],
     "directionPoints": [turn(-10, 32, "ford", (5, 3, 1.5))],
     "waves": [("4x3 7x2", ["farL", "spawnR"]), ("10x3 5x2", ["spawnR", "farL", "spawnL"]), ("4rx2 8x3", LR)]},
    {"name": "Princess of the Night", "theme": "night", "layout": "princess", "tower": 2, "towerStep": 0.6,
     "companions": [companion(6, 10, 200)],
     "waves": [("4x3 5x2", LR), ("30x2 15 19", RL), ("4rx3 30rx2 5", LCR)]},
    {"name": "Torchlight Rush", "theme": "dusk", "timer": 45, "between": 0.8, "after": 3,
     "waves": [("1x6 4x6", WIDE), ("7x6 10x6", WIDE), ("4rx4 30rx4 10rx4", WIDE)]},
    {"name": "Destroyer's Stampede", "theme": "ashen", "boss": True,
     "waves": [("7x3 10x2", LR), ("20b1", ["bossCamp"]), ("29x2", LR, RANGE), ("20b2", ["bossCamp"])]},
    {"name": "Dragon over the Marsh", "theme": "dusk", "boss": True,
     "waves": [("15x2 19", LR, RANGE), ("7x3 8x2", RL), ("25b1", ["bossCamp"], ["standC"]), ("15 19", RL, RANGE)]},

    # ---- stretch 6 (71-80): the last siege, everything at once ----
    {"name": "The Long Road Back", "theme": "clear",
     "waves": [("6x2 1x2 4x2 7x2", LR), ("10x3 15x2", RL), ("5x2 8x2 11x2", LCR)]},
    {"name": "Siege Engines", "theme": "siege",
     "waves": [("22 7x3", ["spawnC", "spawnL", "spawnR"]), ("29x2", LR, RANGE),
               ("22 18x3 8x2", ["spawnC", "spawnR", "spawnL"])]},
    {"name": "Brood Mother's Return", "theme": "night", "boss": True,
     "waves": [("1x2 4", LR), ("26x3", NESTS), ("27b2", ["bossCamp"], ["webC"]), ("4x2", RL), ("26x3", NESTS)]},
    {"name": "Castle of Traps", "theme": "siege", "shield": 3,
     "traps": [trap(-4, 14, "rocks", 8, 4.5, 7), trap(4, 15, "logs", -8)],
     "chests": [chest(10, 22, 210)],
     "points": {"sally": [20, 0, 26]},  # who slips out by the postern counts double
     "countingVolumes": [box(20, 26, 2, 6)],
     "directionPoints": [turn(12, 30, "sally", (5, 3, 1.5), archers_pass=True)],
     "waves": [("31x2 4x3", ["spawnL", "farRb"]), ("30x3 8x2", RL), ("31x2 10rx3 19", LCR)]},
    {"name": "Thieves' Last Night", "theme": "night",
     "coinTargets": [[-7, 3, 20], [7, 3, 20]],
     "waves": [("17x2 30x2", LR), ("17x3 10rx2", RL), ("17x2 30rx3 11", LCR)]},
    {"name": "Princess of the Keep", "theme": "siege", "layout": "princess", "tower": 2, "towerStep": 0.55,
     "shield": 4, "traps": [trap(0, 20, "logs", 0, 4, 8)],
     "waves": [("31x2 4x3", LR), ("30x2 19x2 5x2", RL), ("31x2 4rx3 28", LCR)]},
    {"name": "The Great Ogre", "theme": "highland", "boss": True,
     "waves": [("4x3 5x2", LR), ("14b2", ["camp"]), ("30rx2 10x2", RL), ("12b2", ["camp"])]},
    {"name": "Last Light", "theme": "dusk", "timer": 50, "between": 0.8, "after": 3,
     "waves": [("4x8 7x6", WIDE), ("10x6 30x6", WIDE), ("4rx5 30rx5 10rx5", WIDE)]},
    {"name": "The Everything Army", "theme": "ashen",
     "waves": [("1x2 4x2 7x2 10x2", LR), ("18x2 15x2 19", LCR), ("31x2 30rx2 17", RL), ("22 5x2 8x2", LCR)],
     "shield": 3},
    {"name": "Dragon King's Siege", "theme": "ashen", "boss": True,
     "waves": [("15x2 19", LR, RANGE), ("24b2", ["bossCamp"]), ("7x3 8x2 30rx2", RL), ("25b2", ["bossCamp"], ["standC"])]},
]

BONUS = [
    {"name": "Harvest Targets", "theme": "autumn",
     "chests": [chest(0, 24), chest(12, 30, 200)],
     "coins": [[-8, 2, 16], [-3, 3, 20], [3, 3, 20], [8, 2, 16], [-12, 5, 32], [12, 5, 32], [0, 7, 40]]},
    {"name": "Snowfield Bullseyes", "theme": "frost",
     "chests": [chest(-12, 26, 160)],
     "coins": [[-6, 2, 14], [6, 2, 14], [-10, 4, 24], [0, 4, 26], [10, 4, 24], [-4, 6, 36], [4, 6, 36],
               {"position": [0, 1.5, 12], "rotation": 180}]},
    {"name": "Dune Treasure", "theme": "dunes",
     "chests": [chest(-10, 18, 150), chest(10, 18, 210), chest(0, 34)],
     "coins": [[-5, 3, 22], [5, 3, 22], [0, 5, 30], [-14, 6, 38], [14, 6, 38]]},
    {"name": "Moonlit Marks", "theme": "night", "timer": 35,
     "chests": [chest(0, 20)],
     "coins": [[-4, 2, 12], [4, 2, 12], [-9, 3, 18], [9, 3, 18], [-13, 4, 26], [13, 4, 26], [0, 8, 44]]},
    {"name": "Marsh Lanterns", "theme": "marsh",
     "chests": [chest(-8, 22, 160), chest(8, 28, 200)],
     "coins": [[-2, 2, 15], [2, 2, 15], [-7, 4, 25], [7, 4, 25], [0, 6, 33], [-11, 2, 12], [11, 2, 12]]},
    {"name": "Highland Gold", "theme": "highland",
     "chests": [chest(0, 30), chest(-14, 24, 150)],
     "coins": [[-6, 3, 18], [6, 3, 18], [0, 3, 22], [-10, 6, 34], [10, 6, 34], [0, 9, 46]]},
    {"name": "Siege Camp Plunder", "theme": "siege", "timer": 35,
     "chests": [chest(-9, 20, 160), chest(9, 20, 200), chest(0, 36)],
     "coins": [[-4, 2, 14], [4, 2, 14], [-8, 4, 26], [8, 4, 26], [0, 6, 30]]},
]

def render(d):
    return json.dumps(d, indent=2) + "\n"


def main():
    check = "--check" in sys.argv
    files = {}
    for i, row in enumerate(LEVELS):
        n = 23 + i
        files[f"level{n:02d}.json"] = render(build(n, row))
    for i, row in enumerate(BONUS):
        n = 4 + i
        files[f"bonus{n:02d}.json"] = render(build_bonus(n, row))
    levels = HAND_MADE + [f"level{23 + i:02d}.json" for i in range(len(LEVELS))]
    bonus = HAND_MADE_BONUS + [f"bonus{4 + i:02d}.json" for i in range(len(BONUS))]
    files["catalogue.json"] = render({"Levels": levels, "BonusLevel": bonus, "ReserveLevel": "reserve.json"})
    stale = []
    for name, text in files.items():
        path = LEVEL_DIR / name
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(name)
        else:
            path.write_text(text)
    if stale:
        print("out of date (run scripts/levelgen.py):", " ".join(stale))
        return 1
    if not check:
        print(f"wrote {len(LEVELS)} levels, {len(BONUS)} bonus levels and the catalogue")
    return 0


if __name__ == "__main__":
    sys.exit(main())
