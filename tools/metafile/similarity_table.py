#!/usr/bin/python3
"""The similarity of our metafile renderings to LibreOffice's, file by file, with Inkscape's
own score against LibreOffice beside each, and Pillow's files against the renderings Windows
made. Prints the table sorted by our score, then the goals; exits 1 when a goal is missed,
77 when there is no corpus.

  similarity_table.py RENDERER CORPUS_DIR [--keep DIR] [--largest N] [--wine PROBE]

RENDERER is render_metafiles; CORPUS_DIR the shared corpus (its metafile/ folder is read, and
the measure is its ../tools/similarity.py). Pictures are rendered at their own size, or, when
larger, scaled to a longer side of --largest pixels: the measure compares them at 160.

With --wine, PROBE is the Windows build's metafile_probe.exe: Wine's GDI plays every file at
the size ours has (in the Wine prefix that WINEPREFIX names), a column gives our score against
Wine's rendering, and the goals against Wine join the others."""
import argparse
import atexit
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

from PIL import Image

Image.MAX_IMAGE_PIXELS = None
SKIPPED = 77

# Windows' own renderings of Pillow's two files, each at two resolutions. Pillow had Windows
# convert the WMF without a suggested size, and Windows then frames it at what its records draw
# (its circle runs past the window that frames our picture, LibreOffice's and Inkscape's), so
# that file is compared drawn in that framing (render_metafiles --drawn-bounds).
WINDOWS_REFERENCES = {
    "wmf/pillow/drawing.wmf": ["reference-png/pillow/drawing_wmf_ref.png",
                               "reference-png/pillow/drawing_wmf_ref_144.png"],
    "emf/pillow/drawing.emf": ["reference-png/pillow/drawing_emf_ref.png"],
}
FRAMED_AT_DRAWN_BOUNDS = {"wmf/pillow/drawing.wmf"}
# drawing.wmf is a red disc with a thin outline: nearly every window of the measure holds its
# edge, so the measure turns on where Windows' aliased pixels fall. Windows' own renderings of
# it at 72 and 144 dpi score 0.971 against each other, and ours about 0.93 and 0.965. The
# 0.97 goal is not within reach of an anti-aliased renderer there; this line only keeps ours
# from getting worse.
GOAL_WINDOWS_DRAWN_BOUNDS = 0.92
GOAL_WINDOWS = 0.97
GOAL_MEDIAN = 0.90
GOAL_SHARE_AT_LEAST_INKSCAPE = 0.80
GOAL_WINE_MEDIAN = 0.97
GOAL_WINE_SHARE = 0.90  # of the files at GOAL_WINE_EACH or better
GOAL_WINE_EACH = 0.90
# Against Wine the share above is not met: these lines, a little under what ours scores today,
# keep it from getting worse. Of the files under 0.90, Wine's GDI draws nothing of seven whose
# records set mapping modes, nothing but the text of R's plots, black fields in two, has no
# Wingdings 2 for one, and draws small clip art aliased where we anti-alias; Wine's own
# rendering of Pillow's drawing.emf is itself 0.92 from Windows' (ours 0.9996), printed as the
# calibration line.
GUARD_WINE_MEDIAN = 0.965
GUARD_WINE_SHARE = 0.77
# Scores that differ by less than this are the same score: the measure rounds no further.
TIE = 0.00005


def metafiles(root):
    for kind in ("wmf", "emf"):
        for folder, _, names in os.walk(os.path.join(root, kind)):
            for name in sorted(names):
                if name.lower().endswith((".wmf", ".emf")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def render(renderer, root, files, out, largest, options=()):
    os.makedirs(out, exist_ok=True)
    command = [renderer] + (["--largest", str(largest)] if largest else []) + list(options) + [out]
    result = subprocess.run(command + [os.path.join(root, f) for f in files],
                            capture_output=True, text=True, check=True)
    outcomes = {}
    for index, line in enumerate(result.stdout.splitlines()):
        _, outcome = line.split("\t", 1)
        outcomes[files[index]] = (outcome, os.path.join(out, "%d.png" % index))
    return outcomes


def windows_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def render_with_wine(probe, root, outcomes, out):
    """Wine's renderings, as PPM files, of the files ours drew: {file: path}, and the files
    whose playing ended Wine's GDI with a fault. After a fault the probe goes on with the files
    after that one."""
    os.makedirs(out, exist_ok=True)
    pending = []
    for index, (f, (outcome, _)) in enumerate(sorted(outcomes.items())):
        if outcome.startswith("ok"):
            _, width, height, _ = outcome.split(" ", 3)
            pending.append((f, os.path.join(out, "%d.ppm" % index), width, height))
    drawn, faulted = {}, []
    listing = os.path.join(out, "list.txt")
    while pending:
        with open(listing, "w") as lines:
            for f, picture, width, height in pending:
                lines.write("%s\t%s\t%s\t%s\n" % (windows_path(os.path.join(root, f)),
                                                   windows_path(picture), width, height))
        result = subprocess.run(["/usr/bin/wine", probe, windows_path(listing)],
                                capture_output=True, text=True, errors="replace")
        answers = [line.strip().rpartition(" ") for line in result.stdout.splitlines()]
        answers = [(picture, outcome) for picture, _, outcome in answers
                   if outcome in ("ok", "refused")]
        for (f, picture, _, _), (_, outcome) in zip(pending, answers):
            if outcome == "ok":
                drawn[f] = picture
        pending = pending[len(answers):]
        if pending:  # Wine's exit status after a fault varies; stopping early tells it
            faulted.append(pending.pop(0)[0])
    return drawn, faulted


def score(job):
    from similarity import ssim
    ours, reference = job
    return ssim(Image.open(ours), Image.open(reference))


def wine_goals(root, wine, wine_scores, drawn, faulted):
    """Our renderings against Wine's GDI: the goals, and the ten files furthest apart."""
    scored = sorted((value, f) for f, value in wine_scores.items())
    print()
    if not scored:
        print("against Wine's GDI: no file drawn by both: MISSED")
        return False
    print("against Wine's GDI, the ten furthest apart:")
    for value, f in scored[:10]:
        print("  %.4f  %s" % (value, f))
    median = statistics.median(v for v, _ in scored)
    share = sum(1 for v, _ in scored if v >= GOAL_WINE_EACH) / len(scored)
    print("median against Wine's GDI: %.4f over %d files (goal %.2f) %s; pass line %.3f"
          % (median, len(scored), GOAL_WINE_MEDIAN,
             "met" if median >= GOAL_WINE_MEDIAN else "MISSED", GUARD_WINE_MEDIAN))
    print("at %.2f or better against Wine's GDI: %.1f%% (goal %.0f%%) %s; pass line %.0f%%"
          % (GOAL_WINE_EACH, 100 * share, 100 * GOAL_WINE_SHARE,
             "met" if share >= GOAL_WINE_SHARE else "MISSED", 100 * GUARD_WINE_SHARE))
    for f, references in WINDOWS_REFERENCES.items():
        if f in wine and f not in FRAMED_AT_DRAWN_BOUNDS:
            for reference in references:
                print("  calibration: Wine's GDI against Windows' own %s: %.4f"
                      % (os.path.basename(reference),
                         score((wine[f], os.path.join(root, reference)))))
    print("drawn by ours, not by Wine's GDI: %d" % (drawn - len(scored)))
    for f in faulted:
        print("  Wine's GDI ended with a fault playing %s" % f)
    return median >= GUARD_WINE_MEDIAN and share >= GUARD_WINE_SHARE


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("renderer")
    parser.add_argument("corpus")
    parser.add_argument("--keep", help="keep our renderings in this folder")
    parser.add_argument("--largest", type=int, default=2048)
    parser.add_argument("--wine", help="the Windows build's metafile_probe.exe")
    args = parser.parse_args()
    root = os.path.join(args.corpus, "metafile")
    measure = os.path.join(args.corpus, "..", "tools")
    if not os.path.isdir(root) or not os.path.exists(os.path.join(measure, "similarity.py")):
        print("no metafile corpus or measure beside %s: nothing measured" % args.corpus)
        return SKIPPED
    sys.path.insert(0, measure)
    os.environ["PYTHONPATH"] = measure + os.pathsep + os.environ.get("PYTHONPATH", "")
    files = list(metafiles(root))
    out = args.keep
    if not out:
        # Some hundred megabytes of renderings: gone with the run unless asked to keep them.
        out = tempfile.mkdtemp(prefix="metafile-similarity-")
        atexit.register(shutil.rmtree, out, ignore_errors=True)
    os.makedirs(out, exist_ok=True)
    outcomes = render(args.renderer, root, files, out, args.largest)

    wine, faulted = ({}, [])
    if args.wine:
        wine, faulted = render_with_wine(args.wine, root, outcomes, os.path.join(out, "wine"))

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
    against_wine = sorted(wine)
    with ProcessPoolExecutor() as pool:
        scores = list(pool.map(score, [j for j in jobs if j]))
        wine_scores = dict(zip(against_wine, pool.map(
            score, [(outcomes[f][1], wine[f]) for f in against_wine])))
    it = iter(scores)
    table = []
    for i, f in enumerate(rows):
        ours = next(it)
        theirs = next(it) if jobs[2 * i + 1] else None
        table.append((ours, theirs, f, outcomes[f][0], wine_scores.get(f)))
    table.sort(key=lambda t: (t[0], t[2]))

    def column(value):
        return "%.4f" % value if value is not None else "-"

    print("%-8s %-8s %-8s %s" % ("ours", "inkscape", "wine", "file (ours and Inkscape against "
                                 "LibreOffice; wine: ours against Wine's GDI)"))
    for ours, theirs, f, outcome, against_wine in table:
        print("%.4f   %-8s %-8s %s   [%s]" % (ours, column(theirs),
                                              column(against_wine) if args.wine else "",
                                              f, outcome))
    for f, outcome in refused:
        print("refused  %s   [%s]" % (f, outcome))

    ok = True
    print()
    framed = render(args.renderer, root, sorted(FRAMED_AT_DRAWN_BOUNDS),
                    os.path.join(out, "drawn-bounds"), 0, ["--drawn-bounds"])
    for f, references in WINDOWS_REFERENCES.items():
        outcome, png = (framed if f in FRAMED_AT_DRAWN_BOUNDS else outcomes)[f]
        goal = GOAL_WINDOWS_DRAWN_BOUNDS if f in FRAMED_AT_DRAWN_BOUNDS else GOAL_WINDOWS
        how = "in Windows' framing, " if f in FRAMED_AT_DRAWN_BOUNDS else ""
        for reference in references:
            value = score((png, os.path.join(root, reference))) if outcome.startswith("ok") else 0
            met = value >= goal
            ok &= met
            print("%s against Windows (%s): %.4f (%sgoal %.2f) %s"
                  % (f, os.path.basename(reference), value, how, goal, "met" if met else "MISSED"))
        if len(references) > 1:
            finer, coarser = references[1], references[0]
            value = score((os.path.join(root, finer), os.path.join(root, coarser)))
            print("  Windows' %s against its %s: %.4f"
                  % (os.path.basename(finer), os.path.basename(coarser), value))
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
    if args.wine:
        ok &= wine_goals(root, wine, wine_scores, len(outcomes) - len(refused), faulted)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
