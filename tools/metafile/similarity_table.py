#!/usr/bin/python3
"""The similarity of our metafile renderings to LibreOffice's, file by file, with Inkscape's
own score against LibreOffice beside each, and Pillow's files against the renderings Windows
made. Prints the table sorted by our score, then the goals; exits 1 when a goal is missed,
77 when there is no corpus.

  similarity_table.py RENDERER CORPUS_DIR [--keep DIR] [--largest N]

RENDERER is render_metafiles; CORPUS_DIR the shared corpus (its metafile/ folder is read, and
the measure is its ../tools/similarity.py). Pictures are rendered at their own size, or, when
larger, scaled to a longer side of --largest pixels: the measure compares them at 160."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

from PIL import Image

Image.MAX_IMAGE_PIXELS = None
SKIPPED = 77

# Windows' own renderings of Pillow's two files. Pillow had Windows convert the WMF without a
# suggested size, so that what its records draw fills that rendering; the picture shows the
# metafile's window, as LibreOffice and Inkscape render it too, and its circle runs past the
# window's edges. That file's score is printed, but it is no goal.
WINDOWS_REFERENCES = {
    "wmf/pillow/drawing.wmf": "reference-png/pillow/drawing_wmf_ref.png",
    "emf/pillow/drawing.emf": "reference-png/pillow/drawing_emf_ref.png",
}
NOT_A_GOAL = {"wmf/pillow/drawing.wmf"}
GOAL_WINDOWS = 0.97
GOAL_MEDIAN = 0.90
GOAL_SHARE_AT_LEAST_INKSCAPE = 0.80
# Scores that differ by less than this are the same score: the measure rounds no further.
TIE = 0.00005


def metafiles(root):
    for kind in ("wmf", "emf"):
        for folder, _, names in os.walk(os.path.join(root, kind)):
            for name in sorted(names):
                if name.lower().endswith((".wmf", ".emf")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def render(renderer, root, files, out, largest):
    command = [renderer] + (["--largest", str(largest)] if largest else []) + [out]
    result = subprocess.run(command + [os.path.join(root, f) for f in files],
                            capture_output=True, text=True, check=True)
    outcomes = {}
    for index, line in enumerate(result.stdout.splitlines()):
        _, outcome = line.split("\t", 1)
        outcomes[files[index]] = (outcome, os.path.join(out, "%d.png" % index))
    return outcomes


def score(job):
    from similarity import ssim
    ours, reference = job
    return ssim(Image.open(ours), Image.open(reference))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("renderer")
    parser.add_argument("corpus")
    parser.add_argument("--keep", help="keep our renderings in this folder")
    parser.add_argument("--largest", type=int, default=2048)
    args = parser.parse_args()
    root = os.path.join(args.corpus, "metafile")
    measure = os.path.join(args.corpus, "..", "tools")
    if not os.path.isdir(root) or not os.path.exists(os.path.join(measure, "similarity.py")):
        print("no metafile corpus or measure beside %s: nothing measured" % args.corpus)
        return SKIPPED
    sys.path.insert(0, measure)
    os.environ["PYTHONPATH"] = measure + os.pathsep + os.environ.get("PYTHONPATH", "")
    files = list(metafiles(root))
    out = args.keep or tempfile.mkdtemp(prefix="metafile-similarity-")
    os.makedirs(out, exist_ok=True)
    outcomes = render(args.renderer, root, files, out, args.largest)

    jobs, rows, refused = [], [], []
    for f in files:
        outcome, png = outcomes[f]
        libreoffice = os.path.join(root, "render", "libreoffice", f + ".png")
        inkscape = os.path.join(root, "render", "inkscape", f + ".png")
        if outcome.startswith("error"):
            refused.append((f, outcome))
            continue
        if os.path.exists(libreoffice):
            rows.append(f)
            jobs.append((png, libreoffice))
            jobs.append((inkscape, libreoffice) if os.path.exists(inkscape) else None)
    with ProcessPoolExecutor() as pool:
        scores = list(pool.map(score, [j for j in jobs if j]))
    it = iter(scores)
    table = []
    for i, f in enumerate(rows):
        ours = next(it)
        theirs = next(it) if jobs[2 * i + 1] else None
        table.append((ours, theirs, f, outcomes[f][0]))
    table.sort(key=lambda t: (t[0], t[2]))

    print("%-8s %-8s %s" % ("ours", "inkscape", "file (against LibreOffice)"))
    for ours, theirs, f, outcome in table:
        print("%.4f   %-8s %s   [%s]" % (ours, "%.4f" % theirs if theirs is not None else "-",
                                         f, outcome))
    for f, outcome in refused:
        print("refused  %s   [%s]" % (f, outcome))

    ok = True
    print()
    for f, reference in WINDOWS_REFERENCES.items():
        outcome, png = outcomes[f]
        value = score((png, os.path.join(root, reference))) if outcome.startswith("ok") else 0
        if f in NOT_A_GOAL:
            print("%s against Windows: %.4f (no goal: Windows was asked for another framing)"
                  % (f, value))
            continue
        met = value >= GOAL_WINDOWS
        ok &= met
        print("%s against Windows: %.4f (goal %.2f) %s" % (f, value, GOAL_WINDOWS,
                                                         "met" if met else "MISSED"))
    median = statistics.median(t[0] for t in table)
    met = median >= GOAL_MEDIAN
    ok &= met
    print("median against LibreOffice: %.4f over %d files (goal %.2f) %s"
          % (median, len(table), GOAL_MEDIAN, "met" if met else "MISSED"))
    compared = [t for t in table if t[1] is not None]
    close = sum(1 for t in compared if t[0] + TIE >= t[1])
    share = close / len(compared)
    met = share >= GOAL_SHARE_AT_LEAST_INKSCAPE
    ok &= met
    print("at least as close to LibreOffice as Inkscape: %d of %d, %.1f%% (goal %.0f%%) %s"
          % (close, len(compared), 100 * share, 100 * GOAL_SHARE_AT_LEAST_INKSCAPE,
             "met" if met else "MISSED"))
    quartiles = statistics.quantiles([t[0] for t in table], n=4)
    print("distribution: min %.4f, quartiles %.4f %.4f %.4f, max %.4f"
          % (table[0][0], quartiles[0], quartiles[1], quartiles[2], table[-1][0]))
    print("refused with one of the loader's errors (not in the goals): %d" % len(refused))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
