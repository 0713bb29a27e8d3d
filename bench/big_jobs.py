#!/usr/bin/env python3
"""Writes the large single-material jobs of the engine benchmark as ".tc3" text files.

The jobs are those of BigJob in engine_bench.cpp, drawn from the same fixed-seed generator, so a
file here and the benchmark's job of the same name hold the same rows.

    big_jobs.py OUT_DIR [NAME ...]      NAME: copies1000, copies4000, rows10k, rows20k, rows100k,
                                        sheets10k, or rows:COPIES:PARTROWS:SHEETROWS[:ROTATION] for any
                                        size (ROTATION of every part row, 1 unless given)
"""
import os
import sys

MASK = (1 << 64) - 1

# name: (part copies, part rows, sheet rows of one copy each, or 0 for one row of many)
JOBS = {
    "copies1000": (1000, 400, 0),
    "copies4000": (4000, 1600, 0),
    "rows10k": (10000, 10000, 0),
    "rows20k": (20000, 20000, 0),
    "rows100k": (100000, 100000, 0),
    "sheets10k": (10000, 10000, 10000),
}


class SplitMix64:
    def __init__(self, seed):
        self.state = seed & MASK

    def next(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK
        return z ^ (z >> 31)

    def range(self, lo, hi):
        return lo + self.next() % (hi - lo + 1)


def job_text(copies, part_rows, sheet_rows, rotation=1):
    g = SplitMix64(22)
    lines = ["[Material]"]
    if sheet_rows > 0:
        lines += ["2800 2070 1 1 0 10 10 10 10"] * sheet_rows
    else:
        lines.append(f"2800 2070 1 {copies} 0 10 10 10 10")
    lines.append("[Detail]")
    for r in range(part_rows):
        x = g.range(100, 2000)
        y = g.range(100, 800)
        q = (r + 1) * copies // part_rows - r * copies // part_rows
        if q > 0:
            lines.append(f"{x} {y} 1 {q} {rotation}")
    return "\r\n".join(lines) + "\r\n"


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    for name in argv[2:] or list(JOBS):
        rotation = 1
        if name.startswith("rows:"):
            values = [int(v) for v in name.split(":")[1:]]
            copies, part_rows, sheet_rows = values[:3]
            name = f"job_{copies}_{part_rows}_{sheet_rows}"
            if len(values) > 3:
                rotation = values[3]
                name += f"_r{rotation}"
        else:
            copies, part_rows, sheet_rows = JOBS[name]
        with open(os.path.join(out, name + ".tc3"), "w", newline="") as f:
            f.write(job_text(copies, part_rows, sheet_rows, rotation))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
