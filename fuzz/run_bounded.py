"""Runs one libFuzzer target as a test: every seed and regression file once, then a fixed
number of mutations from a fixed seed, so that a run is repeatable. The seeds are copied
into a scratch folder first; the inputs the run finds go to a second one, never into the
source tree. A crash leaves its input under the build folder and fails the test.

  run_bounded.py TARGET ARTIFACTS --runs N --seed S [--cut-placeable] [--option -dict=F]...
                 -- SEED_PATH...

A seed path is a folder (read through) or NAME/*.EXT (the files of that kind in a folder).
--cut-placeable drops the 22-byte placeable header of Windows metafiles, which the
metafile target makes itself."""

import argparse
import glob
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile

PLACEABLE_KEY = b"\xd7\xcd\xc6\x9a"


def seed_files(paths):
    for path in paths:
        if os.path.isdir(path):
            for base, _, names in os.walk(path):
                for name in sorted(names):
                    yield os.path.join(base, name)
        else:
            yield from sorted(glob.glob(path))


def copy_seeds(paths, folder, cut_placeable):
    count = 0
    for path in seed_files(paths):
        with open(path, "rb") as source:
            data = source.read()
        if cut_placeable:
            if not data.startswith(PLACEABLE_KEY):
                continue
            data = data[22:]
        name = hashlib.sha1(data).hexdigest()
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        count += 1
    return count


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("target")
    parser.add_argument("artifacts")
    parser.add_argument("--runs", type=int, required=True)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--cut-placeable", action="store_true")
    parser.add_argument("--option", action="append", default=[])
    parser.add_argument("seeds", nargs="+")
    args = parser.parse_args()
    if not os.path.exists(args.target):
        print(f"{args.target} is not built: make fuzz builds it")
        return 77
    os.makedirs(args.artifacts, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="fuzz-run-") as scratch:
        found = os.path.join(scratch, "found")
        seeds = os.path.join(scratch, "seeds")
        os.mkdir(found)
        os.mkdir(seeds)
        count = copy_seeds(args.seeds, seeds, args.cut_placeable)
        if count == 0:
            print("no seed files")
            return 1
        command = [args.target, f"-runs={args.runs}", f"-seed={args.seed}",
                   "-malloc_limit_mb=512", "-rss_limit_mb=2048", "-timeout=20",
                   "-print_final_stats=1",
                   f"-artifact_prefix={os.path.join(args.artifacts, '')}",
                   *args.option, found, seeds]
        print(" ".join(command), f"({count} seed files)", flush=True)
        result = subprocess.run(command, cwd=scratch)
        return result.returncode


if __name__ == "__main__":
    sys.exit(main())
