#!/usr/bin/env python3
"""Counts every frame of the automatic road exactly, under callgrind.

bench_frames --frames_every runs the road with each frame's calls inside
frameBenchCollected and leaves frameBenchFrameDone after each frame, so callgrind
(--toggle-collect and --dump-after) writes one profile part per frame. This script
runs it, reads each part's total beside the frame's tick and screen, prints the
busiest frames of each screen and every frame over the budget, and exits 1 when
there is one.

usage: frames_exact.py BENCH_FRAMES OUT_DIR [bench_frames flags...]
"""
import glob
import os
import re
import shutil
import subprocess
import sys

TOP = 3


def run(bench, out_dir, flags):
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    prefix = os.path.join(out_dir, "frame")
    command = ["valgrind", "--tool=callgrind", "--toggle-collect=frameBenchCollected",
               "--dump-after=frameBenchFrameDone", "--callgrind-out-file=" + prefix,
               "-q", bench, "--frames_every"] + flags
    done = subprocess.run(command, stdout=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit("frames_exact: bench_frames failed (%d)" % done.returncode)
    return prefix, done.stdout


def parts(prefix):
    """Part number to its total, for the parts written after a frame."""
    totals = {}
    for path in glob.glob(prefix + ".*"):
        number = total = None
        trigger = False
        with open(path) as f:
            for line in f:
                if line.startswith("part:"):
                    number = int(line.split()[1])
                elif line.startswith("desc: Trigger:") and "frameBenchFrameDone" in line:
                    trigger = True
                elif line.startswith(("totals:", "summary:")):
                    total = int(line.split()[1])
        if trigger and number is not None and total is not None:
            totals[number] = total
    return totals


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    bench, out_dir, flags = sys.argv[1], sys.argv[2], sys.argv[3:]
    prefix, listing = run(bench, out_dir, flags)
    budget = 0
    frames = []  # (tick, seconds, screen)
    for line in listing.splitlines():
        m = re.match(r"budget (\d+)$", line)
        if m:
            budget = int(m.group(1))
        m = re.match(r"frame (\d+) ([\d.]+) (\w+)$", line)
        if m:
            frames.append((int(m.group(1)), float(m.group(2)), m.group(3)))
    totals = parts(prefix)
    if not frames or len(totals) != len(frames) or budget == 0:
        sys.exit("frames_exact: %d frames listed, %d counted" % (len(frames), len(totals)))
    counted = [(totals[i + 1], tick, seconds, screen) for i, (tick, seconds, screen) in enumerate(frames)]

    def show(entry):
        count, tick, seconds, screen = entry
        return "tick %d (%.2f s, %s): %d instructions, %.0f%% of the budget" % (
            tick, seconds, screen, count, 100.0 * count / budget)

    print("%d frames counted exactly, budget %d instructions, whole road %d" % (
        len(counted), budget, sum(c[0] for c in counted)))
    for screen in sorted({c[3] for c in counted}):
        print("busiest %s frames:" % screen)
        for entry in sorted((c for c in counted if c[3] == screen), reverse=True)[:TOP]:
            print("  " + show(entry))
    over = [c for c in counted if c[0] > budget]
    busiest = max(counted)
    if not over:
        print("Every frame within budget; the busiest " + show(busiest))
        return 0
    print("Over budget:")
    for entry in sorted(over, reverse=True):
        print("  " + show(entry))
    print("FAILED: %d frames over budget, the busiest %s" % (len(over), show(busiest)))
    return 1


if __name__ == "__main__":
    sys.exit(main())
