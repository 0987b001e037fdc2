"""Runs tarvelo-run headless against its embedded server and checks the traffic log:
the login burst in order, the room's lists and the detail requests that follow them,
every echo answered with its own bytes, and no lost connection."""
import subprocess
import sys
import tempfile


def main(runner, module, res_dir, ms):
    with tempfile.TemporaryDirectory() as tmp:
        log = tmp + "/traffic.log"
        run = subprocess.run([runner, "--headless", "--for", ms, "--module", module, "--res-dir", res_dir,
                              "--save-dir", tmp + "/save", "--shots", tmp + "/shots", "--shot-every", "0",
                              "--log", log], capture_output=True, text=True)
        if run.returncode != 0:
            return fail("the run ended with %d: %s" % (run.returncode, run.stderr))
        lines = [line.split() for line in open(log) if line.strip()]
    # Each line: time, direction, id, length[, body].
    sends = [l[2] for l in lines if l[1] == "send"]
    recvs = [l[2] for l in lines if l[1] == "recv"]
    burst = ["E0001001", "E000101D", "E0001015", "E000101F", "E0001020"]
    if sends[:5] != burst:
        return fail("login burst %s, not %s" % (sends[:5], burst))
    for wanted in ["E0002001", "E0002006", "E0002005", "E0002007"]:
        if wanted not in recvs:
            return fail("no %s arrived" % wanted)
    for wanted in ["E0001006", "E0001005", "E000100E", "E0001007"]:
        if wanted not in sends:
            return fail("no %s was sent" % wanted)
    echoes = [l for l in lines if l[1] == "recv" and l[2] == "E0101000"]
    if not echoes:
        return fail("no echo in the run")
    answers = [l[3:] for l in lines if l[1] == "send" and l[2] == "E0102000"]
    for echo in echoes:
        if echo[3:] not in answers:
            return fail("echo %s not answered" % " ".join(echo[3:]))
    if any("lost" in " ".join(l).lower() for l in lines):
        return fail("the connection was lost")
    return 0


def fail(why):
    print("embedded run: " + why)
    return 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
