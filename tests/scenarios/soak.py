"""The soak: tarvelo-run --headless --ai --fast --hands N against the embedded server.
Prints the runner's report; fails on a sanitizer finding, on a stall or the module
ending before the hands (the runner says so and exits 1) and on any nonzero exit."""
import argparse
import os
import subprocess
import sys
import tempfile

SANITIZER_FINDINGS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:",
                      "SUMMARY: UndefinedBehaviorSanitizer"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("runner")
    parser.add_argument("--module", help="the module (default: the runner's)")
    parser.add_argument("--res-dir", help="the resource folder (default: the runner's)")
    parser.add_argument("--hands", type=int, default=20)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    env = dict(os.environ)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "print_stacktrace=1:halt_on_error=1")
    with tempfile.TemporaryDirectory() as tmp:
        command = [args.runner, "--headless", "--ai", "--fast", "--hands", str(args.hands), "--seed", str(args.seed),
                   "--save-dir", tmp + "/save"]
        if args.module:
            command += ["--module", args.module]
        if args.res_dir:
            command += ["--res-dir", args.res_dir]
        print("soak: " + " ".join(command), flush=True)
        run = subprocess.run(command, capture_output=True, text=True, env=env)
    sys.stdout.write(run.stdout)
    sys.stderr.write(run.stderr)
    found = [f for f in SANITIZER_FINDINGS if f in run.stderr]
    if found:
        return fail("a sanitizer finding (%s)" % ", ".join(found))
    if run.returncode != 0:
        return fail("the runner exited with %d" % run.returncode)
    if "report: %d hands" % args.hands not in run.stdout:
        return fail("the report does not show %d hands" % args.hands)
    print("soak: %d hands, seed %d, clean" % (args.hands, args.seed))
    return 0


def fail(why):
    print("soak: FAILED: " + why)
    return 1


if __name__ == "__main__":
    sys.exit(main())
