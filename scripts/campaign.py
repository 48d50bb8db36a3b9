"""The campaign runner and report behind scripts/campaign.

Each seed plays from a fresh data folder with the bot (a typical player by default) until the
stored level passes the last level asked for. The game's analytics log is watched while it runs, so
a seed that loses the same level three times is stopped there instead of retrying for ever. The
bot's state dump lists every play of a level (won or lost, game time, gate life, wallet,
upgrades); the report is made from those. Every untimed level of the range is also played once by
an idle player, who must lose it.
"""

import argparse
import concurrent.futures
import csv
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MAX_ATTEMPTS = 3
TRACKS = ["ArrowCount", "ArrowForce", "ArrowDamage", "Gate", "BowShoot", "Chest"]
SECONDS_PER_LEVEL = 1500  # game time a seed may spend per level (all its plays) before it is stopped
IDLE_SECONDS = 480  # game time an idle player gets to lose a level (the levels promise five minutes)
STRETCH = 10  # levels per line of the summary


def parse_levels(text, count):
    try:
        a, _, b = text.partition("-")
        first, last = int(a), int(b or a)
    except ValueError:
        sys.exit(f"campaign: --levels wants A-B, got {text!r}")
    if not 1 <= first <= last:
        sys.exit(f"campaign: --levels {text}: want 1 <= A <= B")
    if last > count:
        print(f"campaign: the catalogue has {count} levels; levels past it repeat the shuffled order",
              file=sys.stderr)
    return first, last


def losses_by_level(analytics):
    """Game overs of each stored level so far, from the analytics log."""
    losses = {}
    try:
        with open(analytics, encoding="utf-8") as f:
            for line in f:
                try:
                    e = json.loads(line)
                except ValueError:
                    continue  # a line being written
                name = e.get("name", "")
                if e.get("service") == "analytics" and e.get("status") == "Fail" and name.startswith("gameover_"):
                    level = int(name[len("gameover_"):])
                    losses[level] = losses.get(level, 0) + 1
    except FileNotFoundError:
        pass
    return losses


def play_seed(game, skill, seed, last, workdir):
    data = os.path.join(workdir, f"seed{seed}")
    os.makedirs(data)
    dump = os.path.join(data, "dump.json")
    args = [game, "--headless", "--autoplay-skill", skill, "--seed", str(seed), "--data-dir", data,
            "--until", f"level:{last + 1}", "--max-seconds", str(SECONDS_PER_LEVEL * last),
            "--dump-state", dump]
    started = time.monotonic()
    with open(os.path.join(data, "stderr.txt"), "w", encoding="utf-8") as err:
        proc = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=err)
        stuck = None
        while proc.poll() is None:
            time.sleep(0.5)
            over = [lv for lv, n in losses_by_level(os.path.join(data, "analytics.jsonl")).items() if n >= MAX_ATTEMPTS]
            if over:
                stuck = min(over)
                proc.send_signal(signal.SIGTERM)
                proc.wait()
    wall = time.monotonic() - started
    result = {"seed": seed, "wall": wall, "rc": proc.returncode, "stuck": stuck, "attempts": [], "final": None}
    try:
        with open(dump, encoding="utf-8") as f:
            d = json.load(f)
        result["attempts"] = d.get("autoplay", {}).get("attempts", [])
        result["final"] = {"coins": d["prefs"].get("Coins", 0), "spent": d["autoplay"].get("coinsSpent", 0),
                           "reached": d["run"]["until"]["reached"], "seconds": d["run"]["seconds"]}
    except (OSError, ValueError, KeyError) as e:
        result["error"] = f"no usable state dump ({e})"
    with open(os.path.join(data, "error.log"), "a+", encoding="utf-8") as f:
        f.seek(0)
        result["errors"] = f.read().strip()
    return result


def play_idle(game, level, workdir):
    """One play of `level` by a player who never shoots: the game's outcome of it."""
    data = os.path.join(workdir, f"idle{level}")
    os.makedirs(data)
    dump = os.path.join(data, "dump.json")
    # The GameVersion marks skip the first-run seed and the old-progress steps, which would put the
    # stored level back to 1 or to at most 65; the bonus offer is marked as seen so the level itself
    # is played.
    args = [game, "--headless", "--autoplay-skill", "idle", "--seed", "1", "--data-dir", data,
            *[a for n in range(1, 6) for a in ("--pref", f"GameVersion{n}=int:1")],
            "--pref", f"Level=int:{level}", "--pref", f"LevelsIndex=int:{level}",
            "--pref", "BonusLevelRepeat=int:1", "--until", "GameOver", "--max-seconds", str(IDLE_SECONDS),
            "--dump-state", dump]
    with open(os.path.join(data, "stderr.txt"), "w", encoding="utf-8") as err:
        subprocess.run(args, stdout=subprocess.DEVNULL, stderr=err)
    result = {"level": level, "outcome": None, "seconds": None}
    try:
        with open(dump, encoding="utf-8") as f:
            plays = json.load(f).get("autoplay", {}).get("attempts", [])
        first = next((p for p in plays if not p["bonus"]), None)
        if first and first["level"] != level:
            result["error"] = f"the idle play began at level {first['level']}"
        elif first:
            result["outcome"] = "won" if first["won"] else "lost"
            result["seconds"] = first["seconds"]
    except (OSError, ValueError, KeyError) as e:
        result["error"] = f"no usable state dump ({e})"
    try:
        with open(os.path.join(data, "error.log"), encoding="utf-8") as f:
            result["errors"] = f.read().strip()
    except FileNotFoundError:
        result["errors"] = ""
    return result


def power_of(upgrades):
    """The player's power: one for the bare bow, plus every upgrade level bought."""
    return 1 + sum(max(0, upgrades.get(t, 0)) for t in TRACKS)


def rows_of(result, files, bonus_files, reserve_file):
    """One row per level played (normal and bonus), in the order played."""
    plays = result["attempts"]
    rows = []
    for i, p in enumerate(plays):
        nxt = plays[i + 1] if i + 1 < len(plays) else None
        if nxt:
            wealth_after, spent_after = nxt["coinsAtStart"] + nxt["spentAtStart"], nxt["spentAtStart"]
        elif result["final"]:
            wealth_after, spent_after = result["final"]["coins"] + result["final"]["spent"], result["final"]["spent"]
        else:
            wealth_after, spent_after = p["coinsAtStart"] + p["spentAtStart"], p["spentAtStart"]
        earned = wealth_after - (p["coinsAtStart"] + p["spentAtStart"])
        spent = spent_after - p["spentAtStart"]
        key = ("bonus" if p["bonus"] else "level", p["level"])
        if rows and rows[-1]["key"] == key and not rows[-1]["won"]:
            row = rows[-1]
        else:
            index = int(p["name"]) if p["name"].isdigit() else -1
            names = bonus_files if p["bonus"] else files
            file = names[index] if 0 <= index < len(names) else p["name"]
            if not p["bonus"] and index == 0 and p["level"] > 1:
                file = reserve_file  # from level 2 on the first slot of a pass plays the reserve level
            row = {"key": key, "seed": result["seed"], "kind": key[0], "level": p["level"],
                   "file": file, "attempts": 0,
                   "seconds": 0.0, "gate_left": 0.0, "coins_earned": 0, "coins_spent": 0, "won": False,
                   "enemy_hits": 0, "power": power_of(p["upgrades"]), "upgrades": p["upgrades"], "closest": -1}
            rows.append(row)
        row["attempts"] += 1
        row["won"] = p["won"]
        row["seconds"] = p["seconds"]  # of the last play (the win)
        row["gate_left"] = p["gateLife"] / p["gateTotal"] if p["gateTotal"] else 0.0
        row["coins_earned"] += earned
        row["coins_spent"] += spent
        row["enemy_hits"] = p["enemyHits"]
        row["closest"] = p.get("closest", -1)
    return rows


def mean(xs):
    return sum(xs) / len(xs) if xs else 0.0


def write_csv(path, rows):
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["seed", "kind", "level", "file", "attempts", "won", "seconds", "gate_left_percent",
                    "coins_earned", "coins_spent", "enemy_hits", "power"] + [f"upgrades_{t}" for t in TRACKS]
                   + ["closest_m"])
        for r in rows:
            w.writerow([r["seed"], r["kind"], r["level"], r["file"], r["attempts"], int(r["won"]), f"{r['seconds']:.1f}",
                        f"{100 * r['gate_left']:.1f}", r["coins_earned"], r["coins_spent"], r["enemy_hits"], r["power"]]
                       + [max(0, r["upgrades"].get(t, 0)) for t in TRACKS] + [f"{r['closest']:.1f}"])


def by_level(rows, first, last):
    table = []
    for level in range(first, last + 1):
        rs = [r for r in rows if r["kind"] == "level" and r["level"] == level]
        if not rs:
            continue
        table.append({"level": level, "file": rs[0]["file"], "seeds": len(rs),
                      "won": sum(r["won"] for r in rs),
                      "attempts_max": max(r["attempts"] for r in rs), "attempts_mean": mean([r["attempts"] for r in rs]),
                      "seconds": mean([r["seconds"] for r in rs if r["won"]]),
                      "gate_mean": 100 * mean([r["gate_left"] for r in rs if r["won"]]),
                      "gate_min": 100 * min([r["gate_left"] for r in rs if r["won"]], default=0),
                      "gate_max": 100 * max([r["gate_left"] for r in rs if r["won"]], default=0),
                      "earned": mean([r["coins_earned"] for r in rs]), "spent": mean([r["coins_spent"] for r in rs]),
                      "power": mean([r["power"] for r in rs]), "enemy_hits": mean([r["enemy_hits"] for r in rs]),
                      "closest": min([r["closest"] for r in rs if r["won"] and r["closest"] >= 0], default=-1),
                      "upgrades": {t: mean([max(0, r["upgrades"].get(t, 0)) for r in rs]) for t in TRACKS}})
    return table


def stretches(table):
    """The summary: one line per stretch of STRETCH levels."""
    out = []
    for start in range(0, len(table), STRETCH):
        part = table[start:start + STRETCH]
        won = [t for t in part if t["won"]]
        out.append({"first": part[0]["level"], "last": part[-1]["level"],
                    "attempts_mean": mean([t["attempts_mean"] for t in part]),
                    "attempts_max": max(t["attempts_max"] for t in part),
                    "lost_once": sum(1 for t in part if t["attempts_max"] > 1),
                    "gate_mean": mean([t["gate_mean"] for t in won]),
                    "gate_min": min([t["gate_min"] for t in won], default=0),
                    "seconds": sum(t["seconds"] for t in part),
                    "earned": sum(t["earned"] for t in part), "spent": sum(t["spent"] for t in part),
                    "power_from": part[0]["power"], "power_to": part[-1]["power"],
                    "hits_per_power": mean([t["enemy_hits"] / t["power"] for t in part if t["power"]])})
    return out


def write_chart(path, table, workdir, skill):
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        return "gnuplot is missing: no chart"
    data = os.path.join(workdir, "chart.dat")
    with open(data, "w", encoding="utf-8") as f:
        for t in table:
            ratio = t["enemy_hits"] / t["power"] if t["power"] else 0
            f.write(f"{t['level']} {t['gate_mean']:.2f} {t['gate_min']:.2f} {t['gate_max']:.2f} "
                    f"{t['enemy_hits']:.2f} {t['power']:.2f} {ratio:.2f}\n")
    top_hits = 1.15 * max([t["enemy_hits"] for t in table], default=1) or 1
    top_power = 1.15 * max([t["power"] for t in table], default=1) or 1
    top_ratio = 1.15 * max([t["enemy_hits"] / t["power"] for t in table if t["power"]], default=1) or 1
    last = table[-1]["level"] if table else 1
    first = table[0]["level"] if table else 1
    script = f"""
set terminal pngcairo size 1200,1200 font "DejaVu Sans,11"
set output "{path}"
set multiplot layout 3,1 title "Campaign: levels {first}-{last}, the {skill} player from a fresh install"
set xrange [{first - 0.5}:{last + 0.5}]
set xtics 1
if ({last - first} > 30) set xtics 5
set grid ytics lc rgb "#dddddd"
set key bottom left opaque box
set title "Gate life left at the win (mean of the seeds; bars: lowest to highest)"
set ylabel "gate life left (%)"
set yrange [0:110]
plot "{data}" using 1:2:3:4 with yerrorbars lc rgb "#c0392b" pt 7 ps 0.8 title "gate left", \\
     "" using 1:2 with lines lc rgb "#c0392b" notitle
set title "Difficulty against the player's power"
set ylabel "hits the enemies can take"
set y2label "power (1 + upgrade levels owned)"
set yrange [0:{top_hits:.1f}]
set y2range [0:{top_power:.1f}]
set ytics nomirror
set y2tics
set key top left opaque box
set style fill solid 0.6 border -1
set boxwidth 0.6
plot "{data}" using 1:5 with boxes lc rgb "#7f8c8d" title "difficulty: enemy hits", \\
     "" using 1:6 axes x1y2 with linespoints lc rgb "#2980b9" lw 2 pt 5 title "player power"
set title "Difficulty for the player's power (enemy hits / power): it should climb within a stretch and drop after a new tier"
set ylabel "enemy hits per power"
unset y2label
unset y2tics
set yrange [0:{top_ratio:.1f}]
set key top right opaque box
plot "{data}" using 1:7 with linespoints lc rgb "#8e44ad" lw 2 pt 7 title "hits / power"
unset multiplot
"""
    proc = subprocess.run([gnuplot], input=script, text=True, capture_output=True)
    if proc.returncode != 0:
        return "gnuplot failed: " + proc.stderr.strip()
    return None


SKILLS = {"typical": "a typical player (it reacts, misses more with distance, misjudges the lead, rests its aim, "
                      "pauses between shots and buys every track by its worth for the price)",
          "perfect": "the perfect bot (exact aim, shoots as soon as it can, buys the cheapest upgrade first)"}


def write_markdown(path, args, first, last, table, results, idle, failures, times, chart_note):
    wall, cpu = times
    lines = [f"# Campaign report: levels {first}-{last}", "",
             "Written by `scripts/campaign`; do not edit by hand. The bot (`--autoplay-skill " + args.skill + "`) plays "
             f"as {SKILLS[args.skill]}, each seed headless from a fresh data folder, buying upgrades between levels "
             "through the upgrade buttons.", "",
             f"- seeds: {args.seeds} (1-{args.seeds}), {args.jobs} at a time",
             f"- wall time: {wall:.0f} s; CPU time of the game runs: {cpu:.0f} s",
             f"- game time per seed: " + ", ".join(f"{r['final']['seconds']:.0f} s" if r["final"] else "-" for r in results),
             "- idle player: " + (f"lost every one of the {len(idle)} untimed levels (after {min(i['seconds'] for i in idle):.0f}"
                                  f"-{max(i['seconds'] for i in idle):.0f} s)"
                                  if idle and all(i["outcome"] == "lost" for i in idle)
                                  else "not checked" if not idle else "see the failures"),
             f"- result: " + ("every level won within 3 attempts on every seed, no untimed level won by an idle player"
                              if not failures else "FAILED: " + "; ".join(failures)), ""]
    if chart_note:
        lines += [f"Chart: {chart_note}", ""]
    else:
        lines += ["![campaign chart](campaign.png)", ""]
    lines += [f"## Summary by stretches of {STRETCH} levels", "",
              "Mean attempts until the win (and the most on any seed), levels lost at least once on some seed, gate "
              "life left at the win (mean; lowest on any level and seed), game time of the winning plays together, "
              "coins earned and spent over the stretch (mean of the seeds), the player's power at its first and last "
              "level and the enemies' hits per power.", "",
              "| levels | attempts | lost once | gate left % | lowest % | time (s) | earned | spent | power | hits / power |",
              "|---|---:|---:|---:|---:|---:|---:|---:|---|---:|"]
    for st in stretches(table):
        lines.append(f"| {st['first']}-{st['last']} | {st['attempts_mean']:.2f} ({st['attempts_max']}) | {st['lost_once']} | "
                     f"{st['gate_mean']:.0f} | {st['gate_min']:.0f} | {st['seconds']:.0f} | {st['earned']:.0f} | "
                     f"{st['spent']:.0f} | {st['power_from']:.1f}-{st['power_to']:.1f} | {st['hits_per_power']:.1f} |")
    idle_by_level = {i["level"]: i for i in idle}
    lines += ["", "## Every level", "",
              "Per level, over the seeds: attempts until the win (most / mean), game time of the winning play, "
              "gate life left at the win (mean, lowest), coins earned in the level (wins, losses and chests) and "
              "spent on upgrades before the next one, the upgrade levels owned when it started (arrow count / "
              "force / damage / gate / shoot speed / chest), the hits its enemies could take, the player's "
              "power (1 + upgrade levels owned), the nearest an enemy came to the gate in a winning play (metres, "
              "lowest of the seeds: a level the bot wins from afar puts no pressure on it) and when the idle player "
              "lost it (timed levels: -).", "",
              "| level | file | won | attempts | time (s) | gate left % | lowest % | earned | spent | upgrades | enemy hits | power | closest (m) | idle lost (s) |",
              "|---:|---|---:|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|"]
    for t in table:
        ups = "/".join(f"{t['upgrades'][k]:.0f}" for k in TRACKS)
        i = idle_by_level.get(t["level"])
        idle_text = "-" if not i else f"{i['seconds']:.0f}" if i["outcome"] == "lost" else (i["outcome"] or "no end").upper()
        lines.append(f"| {t['level']} | {t['file']} | {t['won']}/{t['seeds']} | {t['attempts_max']} / {t['attempts_mean']:.1f} | "
                     f"{t['seconds']:.0f} | {t['gate_mean']:.0f} | {t['gate_min']:.0f} | {t['earned']:.0f} | {t['spent']:.0f} | "
                     f"{ups} | {t['enemy_hits']:.0f} | {t['power']:.1f} | {t['closest']:.1f} | {idle_text} |")
    errors = [(f"seed {r['seed']}", r["errors"]) for r in results if r.get("errors")]
    errors += [(f"idle player, level {i['level']}", i["errors"]) for i in idle if i.get("errors")]
    if errors:
        lines += ["", "## Errors the game logged", ""]
        for who, text in errors:
            lines += [f"{who}:", "", "```", text[:2000], "```", ""]
    lines += ["", "The CSV beside this file (`campaign.csv`) has one row per seed and level, bonus levels included."]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def timed_levels(files, catalogue_dir):
    """Stored level numbers (first pass) whose file shows a timer: an idle player wins those."""
    timed = set()
    for n, name in enumerate(files, start=1):
        try:
            with open(os.path.join(catalogue_dir, name), encoding="utf-8") as f:
                if json.load(f).get("ShowTimer"):
                    timed.add(n)
        except (OSError, ValueError):
            pass  # the game refuses a broken file itself; the campaign reports what it plays
    return timed


def main():
    ap = argparse.ArgumentParser(prog="scripts/campaign")
    ap.add_argument("--game", required=True)
    ap.add_argument("--catalogue", required=True)
    ap.add_argument("--levels")
    ap.add_argument("--seeds", type=int, default=4)
    ap.add_argument("--jobs", type=int, default=0)
    ap.add_argument("--skill", choices=sorted(SKILLS), default="typical")
    ap.add_argument("--no-idle", action="store_true")
    ap.add_argument("--out", default="docs/campaign")
    args = ap.parse_args()
    with open(args.catalogue, encoding="utf-8") as f:
        catalogue = json.load(f)
    files, bonus_files = catalogue.get("Levels", []), catalogue.get("BonusLevel", [])
    first, last = parse_levels(args.levels or f"1-{len(files)}", len(files))
    if args.seeds < 1:
        sys.exit("campaign: --seeds wants at least 1")
    timed = timed_levels(files, os.path.dirname(os.path.abspath(args.catalogue)))
    idle_levels = [] if args.no_idle else [n for n in range(first, min(last, len(files)) + 1) if n not in timed]
    args.jobs = args.jobs or min(args.seeds + len(idle_levels), len(os.sched_getaffinity(0)))
    os.makedirs(args.out, exist_ok=True)

    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="wb-campaign-") as work:
        # The seeds first (the longest runs), the short idle plays fill the cores as seeds finish.
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
            futures = [pool.submit(play_seed, args.game, args.skill, seed, last, work) for seed in range(1, args.seeds + 1)]
            idle_futures = [pool.submit(play_idle, args.game, n, work) for n in idle_levels]
            results = [f.result() for f in futures]
            idle = [f.result() for f in idle_futures]
        wall = time.monotonic() - started
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        cpu = usage.ru_utime + usage.ru_stime
        rows = [r for res in results for r in rows_of(res, files, bonus_files, catalogue.get("ReserveLevel", "reserve"))]
        table = by_level(rows, first, last)

        failures = []
        for res in results:
            seed = res["seed"]
            for r in rows:
                if r["seed"] == seed and r["kind"] == "level" and first <= r["level"] <= last and r["attempts"] > MAX_ATTEMPTS:
                    failures.append(f"seed {seed}: level {r['level']} took {r['attempts']} attempts")
            if res.get("errors"):
                failures.append(f"seed {seed}: the game logged errors (listed in the report)")
            if res["stuck"]:
                failures.append(f"seed {seed}: level {res['stuck']} lost {MAX_ATTEMPTS} times")
            elif "error" in res:
                failures.append(f"seed {seed}: {res['error']}")
            elif not res["final"]["reached"]:
                won = max([r["level"] for r in rows if r["seed"] == seed and r["kind"] == "level" and r["won"]], default=0)
                failures.append(f"seed {seed}: stopped by the time limit after level {won}")
        for i in idle:
            if i.get("errors"):
                failures.append(f"idle player, level {i['level']}: the game logged errors: {i['errors'][:300]}")
            if i.get("error"):
                failures.append(f"idle player, level {i['level']}: {i['error']}")
            elif i["outcome"] == "won":
                failures.append(f"level {i['level']} was won by an idle player")
            elif i["outcome"] is None:
                failures.append(f"level {i['level']}: an idle player had not lost it after {IDLE_SECONDS} s")

        write_csv(os.path.join(args.out, "campaign.csv"), rows)
        chart_note = write_chart(os.path.abspath(os.path.join(args.out, "campaign.png")), table, work, args.skill)
        write_markdown(os.path.join(args.out, "README.md"), args, first, last, table, results, idle, failures,
                       (wall, cpu), chart_note)

    print(f"campaign: levels {first}-{last}, {args.seeds} seeds of the {args.skill} player, {wall:.0f} s wall, "
          f"{cpu:.0f} s CPU; report in {args.out}/README.md")
    for t in table:
        print(f"  level {t['level']:3d} {t['file']:14s} won {t['won']}/{t['seeds']} attempts <= {t['attempts_max']} "
              f"gate left {t['gate_mean']:5.1f}% (lowest {t['gate_min']:5.1f}%) power {t['power']:.1f}")
    if chart_note:
        print(f"campaign: {chart_note}", file=sys.stderr)
    for f in failures:
        print(f"campaign: {f}", file=sys.stderr)
    return 1 if failures or chart_note else 0


if __name__ == "__main__":
    sys.exit(main())
