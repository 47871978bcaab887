#!/usr/bin/env python3
"""Draws a bot run's report (sim --bot ... --report FILE) as PNG charts and a summary.

    charts.py REPORT.json OUT_DIR

Writes OUT_DIR/pacing.png (the four charts on one sheet), one PNG per chart and
OUT_DIR/summary.json (milestones in hours, retirements, where the time went, and, when
the run did not reach the ending, the time to it extrapolated from the runs' best floors).
"""
import json
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ENDING_FLOOR = 500  # the fifteenth blacklist target fires at this floor


def load(path):
    with open(path, encoding="utf-8") as f:
        bot = json.load(f)["bot"]
    fields = bot["sampleFields"]
    samples = [dict(zip(fields, s)) for s in bot["samples"]]
    return bot, samples


def runs(samples):
    """The samples split at each retirement, with each run's best floor and length."""
    out, start, best, count = [], samples[0]["hour"] if samples else 0, 0, 0
    for s in samples:
        if s["retirements"] != count:
            out.append({"start": start, "end": s["hour"], "bestFloor": best})
            start, best, count = s["hour"], 0, s["retirements"]
        best = max(best, s["floor"])
    if samples:
        out.append({"start": start, "end": samples[-1]["hour"], "bestFloor": best,
                    "open": True})
    return out


def extrapolate(bot, samples, by_run):
    """Hours to the ending, from the growth of the best floor run after run."""
    if "ending" in bot["milestones"]:
        return None
    done = [r for r in by_run if not r.get("open")]
    if len(done) < 2:
        return {"note": "fewer than two finished runs: no trend to extend"}
    gains = [b["bestFloor"] - a["bestFloor"] for a, b in zip(done, done[1:])]
    per_run = sum(gains[-3:]) / len(gains[-3:])
    hours_per_run = sum(r["end"] - r["start"] for r in done[-3:]) / len(done[-3:])
    best = max(r["bestFloor"] for r in by_run)
    if per_run <= 0:
        return {"note": "the best floor stopped rising from run to run: no ending in sight",
                "bestFloor": best}
    more_runs = math.ceil((ENDING_FLOOR - best) / per_run)
    return {"bestFloor": best, "floorsGainedPerRun": round(per_run, 1),
            "hoursPerRun": round(hours_per_run, 1), "moreRuns": more_runs,
            "endingAtHour": round(samples[-1]["hour"] + more_runs * hours_per_run, 1),
            "endingAtDay": round((samples[-1]["hour"] + more_runs * hours_per_run) / 24, 1)}


def positive(values):
    return [v if v and v > 0 else float("nan") for v in values]


def chart_gold(ax, bot, samples):
    hours = [s["hour"] for s in samples]
    ax.plot(hours, positive([s["totalGold"] for s in samples]), label="gold this run")
    ax.plot(hours, positive([s["allTotalGold"] for s in samples]), label="gold all time")
    ax.set_yscale("log")
    for r in bot["retirements"]:
        ax.axvline(r["hour"], color="grey", lw=0.8, ls="--")
    ax.set_title("Gold earned (log); dashed: retirements")
    ax.set_xlabel("hours of wall time")
    ax.legend(loc="lower right")


def chart_rate(ax, samples):
    on = [s for s in samples if s["online"]]
    ax.plot([s["hour"] for s in on], positive([s["goldPerSecond"] for s in on]), ".",
            ms=2, color="tab:green")
    ax.set_yscale("log")
    ax.set_title("Gold per second while playing (log)")
    ax.set_xlabel("hours of wall time")


def chart_floor(ax, bot, samples):
    hours = [s["hour"] for s in samples]
    ax.plot(hours, [s["floor"] for s in samples], color="tab:purple", label="floor")
    for f in (10, 30, 100, 500):
        ax.axhline(f, color="grey", lw=0.5, ls=":")
    ax.set_yscale("log")
    ax.set_ylim(1, max(ENDING_FLOOR * 1.2, max(s["floor"] for s in samples) * 1.2))
    ax2 = ax.twinx()
    ax2.step(hours, [s["blacklist"] for s in samples], where="post", color="tab:red",
             lw=0.8, label="blacklist targets fired")
    ax2.set_ylim(0, 16)
    ax2.set_ylabel("blacklist targets")
    ax.set_title("Floors (log; dotted 10, 30, 100, 500) and blacklist")
    ax.set_xlabel("hours of wall time")
    marks = {k: v for k, v in bot["milestones"].items() if not k.startswith("floor")}
    text = "\n".join(f"{k}: {fmt_hours(v)}" for k, v in sorted(marks.items(), key=lambda kv: kv[1]))
    ax.text(0.02, 0.98, text, transform=ax.transAxes, va="top", fontsize=7,
            bbox={"facecolor": "white", "alpha": 0.8, "lw": 0})


def chart_time(ax, bot):
    spent = bot["timeSpent"]
    names = sorted(spent, key=lambda k: -spent[k])
    hours = [spent[k] / 3600 for k in names]
    ax.barh(names, hours, color="tab:orange")
    ax.set_xscale("log")
    ax.set_title("Where the time went (hours, log)")
    for i, h in enumerate(hours):
        ax.text(h, i, f" {h:.1f} h", va="center", fontsize=8)


def fmt_hours(h):
    if h < 1:
        return f"{h * 60:.1f} min"
    if h < 48:
        return f"{h:.1f} h"
    return f"{h / 24:.1f} days"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    bot, samples = load(sys.argv[1])
    if not samples:
        sys.exit("charts: the report has no samples")
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    by_run = runs(samples)
    title = (f"Bot '{bot['profile']['name']}', {bot['profile']['tapsPerSecond']} taps/s, "
             f"{len(bot['profile']['sessions'])} sessions a day, seed {bot['seed']}: "
             f"{fmt_hours(bot['hours'])}")
    drawers = {"gold": lambda ax: chart_gold(ax, bot, samples),
               "rate": lambda ax: chart_rate(ax, samples),
               "floors": lambda ax: chart_floor(ax, bot, samples),
               "time": lambda ax: chart_time(ax, bot)}
    fig, axes = plt.subplots(2, 2, figsize=(13, 8.5))
    for ax, draw in zip(axes.flat, drawers.values()):
        draw(ax)
    fig.suptitle(title)
    fig.tight_layout()
    fig.savefig(os.path.join(out, "pacing.png"), dpi=80)
    plt.close(fig)
    for name, draw in drawers.items():
        fig, ax = plt.subplots(figsize=(8, 5))
        draw(ax)
        fig.tight_layout()
        fig.savefig(os.path.join(out, f"{name}.png"), dpi=90)
        plt.close(fig)
    summary = {"profile": bot["profile"], "hours": bot["hours"],
               "milestones": {k: fmt_hours(v) for k, v in
                              sorted(bot["milestones"].items(), key=lambda kv: kv[1])},
               "retirements": bot["retirements"], "runs": by_run,
               "timeSpentHours": {k: round(v / 3600, 2) for k, v in bot["timeSpent"].items()},
               "endingExtrapolated": extrapolate(bot, samples, by_run)}
    with open(os.path.join(out, "summary.json"), "w", encoding="utf-8") as f:
        json.dump(summary, f, indent=2)
    print(json.dumps(summary, indent=2))


if __name__ == "__main__":
    main()
