#!/usr/bin/python3
"""The similarity of our metafile renderings to LibreOffice's, file by file, with Inkscape's
own score against LibreOffice beside each, and Pillow's files against the renderings Windows
made. Prints the table sorted by our score, then the goals; exits 1 when a goal is missed.

  similarity_table.py RENDERER CORPUS_DIR [--keep DIR] [--largest N]

RENDERER is render_metafiles; CORPUS_DIR the shared corpus (its metafile/ folder is read)."""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

from PIL import Image

Image.MAX_IMAGE_PIXELS = None
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "tools"))
from similarity import ssim  # noqa: E402

# Windows' own renderings of Pillow's two files.
WINDOWS_REFERENCES = {
    "wmf/pillow/drawing.wmf": "reference-png/pillow/drawing_wmf_ref.png",
    "emf/pillow/drawing.emf": "reference-png/pillow/drawing_emf_ref.png",
}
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
    if not os.path.isdir(root):
        print("no metafile corpus at %s: nothing measured" % root)
        return 0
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
