"""Shared helpers of the scripts that prepare the statistics tables.

Every table is one CSV file in generators/statistics/data/, written by write_table:

    # source: PACKAGE VERSION, FILE, licence        (or "# constructed: ..." / "# transcribed: ...")
    # any further comment lines (rows dropped, edits made, and why)
    name,value
    Afghanistan,5.64
    "Korea, Rep.",1.24

UTF-8, comment lines first, then the header "name,value", then one row per value in stored
order (series oldest first). Names are quoted as CSV quotes them; values are plain decimals
with a point, no thousands separators, written at the table's precision.

Only the Python standard library is used, and randomness comes from the small LCG below, so
the output never depends on the Python version.
"""

import csv
import io
import math
import os

DATA_DIR = os.path.normpath(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators", "statistics", "data"))


class Lcg:
    """Numerical Recipes' 32-bit LCG: the same sequence everywhere for a seed."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state

    def uniform(self):
        """A float in [0, 1)."""
        return self.next() / 4294967296.0

    def randint(self, low, high):
        """An int from low to high inclusive."""
        return low + int(self.uniform() * (high - low + 1))

    def poisson(self, mean):
        limit = math.exp(-mean)
        k, product = 0, self.uniform()
        while product > limit:
            k += 1
            product *= self.uniform()
        return k

    def permutation(self, n):
        order = list(range(n))
        for i in range(n - 1, 0, -1):
            j = self.randint(0, i)
            order[i], order[j] = order[j], order[i]
        return order


def round_to(value, decimals):
    """Rounds half away from zero at the given number of decimals (0 gives a whole number)."""
    scale = 10 ** decimals
    scaled = abs(value) * scale
    rounded = math.floor(scaled + 0.5) / scale
    rounded = math.copysign(rounded, value)
    return int(rounded) if decimals == 0 else rounded


def format_value(value, decimals):
    """Writes a value with at most `decimals` decimals and no trailing zeros."""
    if decimals == 0:
        return str(int(round_to(value, 0)))
    text = f"{round_to(value, decimals):.{decimals}f}"
    return text.rstrip("0").rstrip(".") if "." in text else text


def quantile_values(n, low, median, high, decimals, rng, log_scale=False):
    """Recipe Q: n values in ascending order through (0, low), (0.5, median) and (1, high),
    with order-keeping seeded jitter, rounded to the precision, with the exact low, median
    and high forced (the middle element, or both middle elements for an even n)."""
    if n < 3:
        raise ValueError("recipe Q needs at least three values")

    def curve(t):
        a, m, b = (math.log(x) for x in (low, median, high)) if log_scale else (low, median, high)
        y = a + (m - a) * (t / 0.5) if t <= 0.5 else m + (b - m) * ((t - 0.5) / 0.5)
        return math.exp(y) if log_scale else y

    base = [curve(i / (n - 1)) for i in range(n)]
    jittered = []
    for i, y in enumerate(base):
        below = base[i - 1] if i > 0 else y
        above = base[i + 1] if i + 1 < n else y
        gap = min(y - below, above - y) if 0 < i < n - 1 else 0.0
        jittered.append(y + (rng.uniform() - 0.5) * 0.8 * gap)
    values = sorted(round_to(v, decimals) for v in jittered)
    values[0], values[-1] = round_to(low, decimals), round_to(high, decimals)
    if n % 2 == 1:
        values[n // 2] = round_to(median, decimals)
    else:
        values[n // 2 - 1] = values[n // 2] = round_to(median, decimals)
    return sorted(values)


def series_values(years, anchors, decimals, low, high, rng, noise_steps=1):
    """Recipe S: linear interpolation between anchor years {year: value}, plus seeded noise of
    up to noise_steps steps of the precision, clamped to [low, high]. Anchor years keep their
    exact values. Callers enforce any further rule (never falling, a stated extreme hit)."""
    known = sorted(anchors.items())
    step = 10 ** -decimals
    values = []
    for year in years:
        if year in anchors:
            values.append(round_to(anchors[year], decimals))
            continue
        before = max((a for a in known if a[0] < year), default=known[0])
        after = min((a for a in known if a[0] > year), default=known[-1])
        if before[0] == after[0]:
            y = before[1]
        else:
            y = before[1] + (after[1] - before[1]) * (year - before[0]) / (after[0] - before[0])
        y += rng.randint(-noise_steps, noise_steps) * step
        values.append(round_to(min(max(y, low), high), decimals))
    return values


def median(values):
    ordered = sorted(values)
    n = len(ordered)
    return ordered[n // 2] if n % 2 else (ordered[n // 2 - 1] + ordered[n // 2]) / 2


def write_table(file_name, header_lines, rows, decimals):
    """Writes rows [(name, value), ...] to DATA_DIR/file_name with the comment header lines
    (given without the leading '# ')."""
    out = io.StringIO()
    for line in header_lines:
        out.write(f"# {line}\n")
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(["name", "value"])
    for name, value in rows:
        writer.writerow([name, format_value(value, decimals)])
    os.makedirs(DATA_DIR, exist_ok=True)
    with open(os.path.join(DATA_DIR, file_name), "w", encoding="utf-8", newline="") as f:
        f.write(out.getvalue())


def read_table(file_name):
    """Reads a table written by write_table: (header lines, [(name, float value), ...])."""
    with open(os.path.join(DATA_DIR, file_name), encoding="utf-8", newline="") as f:
        lines = f.read().split("\n")
    header = [line[2:] for line in lines if line.startswith("# ")]
    body = [line for line in lines if line and not line.startswith("#")]
    reader = csv.reader(body)
    next(reader)
    return header, [(name, float(value)) for name, value in reader]


def check_table(file_name, rows, low, high, decimals, median_value=None):
    """Raises when a table misses its stated count, ends, median or precision."""
    _, stored = read_table(file_name)
    values = [v for _, v in stored]
    problems = []
    if len(values) != rows:
        problems.append(f"{len(values)} rows, not {rows}")
    if values and (min(values) != low or max(values) != high):
        problems.append(f"range {min(values)}..{max(values)}, not {low}..{high}")
    if median_value is not None and values and median(values) != median_value:
        problems.append(f"median {median(values)}, not {median_value}")
    for name, v in stored:
        if round_to(v, decimals) != v:
            problems.append(f"{name}: {v} has more than {decimals} decimals")
            break
    if problems:
        raise SystemExit(f"{file_name}: " + "; ".join(problems))
