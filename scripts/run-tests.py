#!/usr/bin/python3
"""What `make test` does: makes every build and runs every suite, going on past any failure,
and ends with one summary that names each failure and each skipped test with its reason.

Usage: run-tests.py LINUX-BUILD WINDOWS-BUILD JOBS
(the make it starts for each build gets make's own variables from the calling make)"""

import glob
import os
import platform
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

# What each build is for, in the order made; the dist, the package, the bare desktop and the
# fuzz targets are what some Linux tests run.
BUILDS = [("build", "the Linux programs"), ("windows", "the Windows programs"),
          ("dist", "the disc's Linux program"), ("deb", "the Debian package"),
          ("bare-root", "the bare desktop"),
          ("fuzz", "the fuzz targets")]

# The suites run with the address space laid out without randomness, which every program they
# start inherits. Debian's 64-bit Wine has no preloader to keep Windows' fixed places free, and
# the kernel may start its loader's heap anywhere in the gigabyte above it, over the shared
# user data at 0x7ffe0000: that Wine process then fails to start ("failed to map the shared
# user data"), about one start in a few thousand, which a whole run makes often enough.
WITHOUT_RANDOM_PLACES = ["setarch", platform.machine(), "--addr-no-randomize"]


def make(target):
    command = [os.environ.get("MAKE", "make"), "--no-print-directory", target]
    return subprocess.run(command, check=False).returncode


def skip_reason(output):
    """The line a skipped test gave as its reason: the one after GoogleTest's "Skipped", or
    else its last line."""
    lines = [line.strip() for line in output.splitlines() if line.strip()]
    for number, line in enumerate(lines[:-1]):
        if line.endswith(": Skipped"):
            return lines[number + 1]
    if not lines:
        return "it gave no reason"
    reason = lines[-1]
    return reason[len("skipped:"):].strip() if reason.lower().startswith("skipped:") else reason


def inner_skips(reports):
    """The skipped lines of the tests skipped inside the test programs that ctest runs as one
    test each (the Windows ones, under Wine), from the GoogleTest reports they wrote, named
    after their ctest. A test that one run of its program skipped and another ran (on a
    display, say) did run."""
    ran, skipped = set(), []
    for report in sorted(glob.glob(os.path.join(reports, "*.xml"))):
        ctest_name = os.path.splitext(os.path.basename(report))[0]
        try:
            cases = list(ElementTree.parse(report).getroot().iter("testcase"))
        except (OSError, ElementTree.ParseError) as error:
            skipped.append((None, f"  skipped {ctest_name}: its report is unreadable ({error})"))
            continue
        for case in cases:
            test = f"{case.get('classname')}.{case.get('name')}"
            skip = case.find("skipped")
            if case.get("result") == "skipped" and skip is not None:
                # The message is the skip's place, a line, then the reason given.
                reason = (skip.get("message") or "").splitlines()[1:]
                reason = reason[0].strip() if reason and reason[0].strip() else "it gave no reason"
                skipped.append((test, f"  skipped {ctest_name}: {test}: {reason}"))
            elif case.get("result") == "completed":
                ran.add(test)
    return [line for test, line in skipped if test not in ran]


def run_suite(name, folder, jobs):
    """Runs one build's tests; returns the summary's lines for them and whether all passed."""
    results = os.path.join(os.path.abspath(folder), "Testing", "results.xml")
    reports = os.path.join(os.path.abspath(folder), "Testing", "gtest")
    shutil.rmtree(reports, ignore_errors=True)
    subprocess.run([*WITHOUT_RANDOM_PLACES, "ctest", "--test-dir", folder, "--output-on-failure",
                    "-j", jobs, "--output-junit", results], check=False)
    try:
        cases = ElementTree.parse(results).getroot().iter("testcase")
    except (OSError, ElementTree.ParseError) as error:
        return [f"{name} tests: no results ({error})"], False
    passed, failed, skipped = [], [], []
    for case in cases:
        test, output = case.get("name"), case.findtext("system-out") or ""
        skip = case.find("skipped")
        if case.get("status") == "fail":
            failed.append(f"  FAILED  {test}")
        elif skip is not None and skip.get("message") == "Fixture dependency failed":
            failed.append(f"  NOT RUN {test}: {output.strip()}")
        elif skip is not None:
            skipped.append(f"  skipped {test}: {skip_reason(output)}")
        else:
            passed.append(test)
    skipped += inner_skips(reports)
    lines = [f"{name} tests: {len(passed)} passed, {len(failed)} failed, {len(skipped)} skipped"]
    return lines + failed + skipped, not failed


def main():
    linux_build, windows_build, jobs = sys.argv[1:4]
    summary, ok = [], True
    built = {}
    for target, what in BUILDS:
        status = make(target)
        built[target] = status == 0
        if status:
            summary.append(f"make {target} ({what}) FAILED with status {status}")
            ok = False
    for name, target, folder in [("Windows", "windows", windows_build),
                                 ("Linux", "build", linux_build)]:
        if not built[target]:
            summary.append(f"{name} tests: NOT RUN, make {target} failed")
            continue
        lines, passed = run_suite(name, folder, jobs)
        summary += lines
        ok = ok and passed
    print("\n==== make test: " + ("everything passed" if ok else "FAILURES") + "\n" +
          "\n".join(summary), flush=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
