"""The road over TCP: starts tarvelo-server --port 0 with short waits, plays the
`server tcp` files of tcp/ against it (the automatic road, then a connection lost
mid-hand) and checks that the server logged the disconnect and serves on: it still
answers a fresh login. The server is stopped whatever the outcome, also when this
script is killed; its output, the runs' outputs, traffic logs and screenshots stay
in the work folder and are printed on a failure."""
import argparse
import ctypes
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import time

# Short waits of the room: bots move often, so that one soon joins the table the lobby
# sets up, and its game begins at once, so that the table holds two and its hand is
# short. Enough bots that some are free while others play.
SERVER_OPTIONS = ["--bots", "60", "--start-delay", "0", "--bot-idle", "2000:8000"]
# The module's automatic play counts ticks: shorter ticks make its hand shorter.
TICK_MS = "10"
# The files in their order, each with a user of its own: a user that left a game by
# a lost connection stays seated there (the server plays for it) until it ends.
LOST_USER = "10003"
SCENARIOS = [("auto.scn", "10001"), ("lost.scn", LOST_USER)]
LOST_LINE = re.compile(r"^client \d+ \(user %s:0 [^)]*\): disconnected$" % LOST_USER, re.M)
PROBE_USER = 10002
LISTEN_WAIT_S = 10
LOGIN_WAIT_S = 10
RUN_LIMIT_S = 240
POLL_S = 0.02

HELLO_ID = 0x70000001
MSG_LOGIN = 0xE0001001
MSG_LOGIN_REPLY = 0xE0002001
LOGIN_VERSION = 0x10000
LOGIN_REFUSED = -1
PR_SET_PDEATHSIG = 1


def die_with_parent():
    """In the child: the kernel kills it when this script ends, however it ends."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def start_server(server, log_path):
    log = open(log_path, "w")
    process = subprocess.Popen([server, "--port", "0"] + SERVER_OPTIONS, stdout=log, stderr=subprocess.STDOUT,
                               preexec_fn=die_with_parent)
    log.close()
    deadline = time.monotonic() + LISTEN_WAIT_S
    while time.monotonic() < deadline and process.poll() is None:
        with open(log_path) as f:
            first = f.readline()
        found = re.match(r"tarvelo-server listening on [\d.]+:(\d+)\n", first)
        if found:
            return process, int(found.group(1))
        time.sleep(0.05)
    return process, 0


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def frame(msg_id, body):
    return struct.pack("<II", msg_id, len(body)) + body


def counted(text):
    units = text.encode("utf-16-le")
    body = struct.pack("<i", len(units) // 2) + units
    return body + b"\0" * (-len(body) % 4)


def answers_login(port, user_low):
    """Logs in as a fresh user over a socket of its own; whether the reply accepts it."""
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=LOGIN_WAIT_S) as s:
            s.sendall(frame(HELLO_ID, struct.pack("<II", user_low, 0) + counted("Probe")) +
                      frame(MSG_LOGIN, struct.pack("<iiiii", LOGIN_VERSION, 0, 0, 0, 0)))
            stream = b""
            deadline = time.monotonic() + LOGIN_WAIT_S
            while time.monotonic() < deadline:
                while len(stream) >= 8:
                    msg_id, length = struct.unpack_from("<II", stream)
                    if len(stream) < 8 + length:
                        break
                    if msg_id == MSG_LOGIN_REPLY:
                        return length >= 4 and struct.unpack_from("<i", stream, 8)[0] != LOGIN_REFUSED
                    stream = stream[8 + length:]
                chunk = s.recv(65536)
                if not chunk:
                    return False
                stream += chunk
    except OSError:
        pass
    return False


def play(args, name, user, port, outputs, server_log):
    """Runs one file against the server; its exit code (or "a time-out") and whether
    the server logged the disconnect of the lost file's user while the run went on."""
    stem = os.path.splitext(name)[0]
    out_path = os.path.join(args.work, stem + ".out")
    outputs.append(out_path)
    command = [args.runner, "--script", os.path.join(args.scenarios, name), "--server", "127.0.0.1:%d" % port,
               "--module", args.module, "--res-dir", args.res_dir, "--tick-ms", TICK_MS, "--user-id", user,
               "--shots", os.path.join(args.work, stem), "--log", os.path.join(args.work, stem + ".log")]
    print("tcp_road: " + " ".join(command), flush=True)
    seen = False
    with open(out_path, "w") as out:
        run = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)
        deadline = time.monotonic() + RUN_LIMIT_S
        try:
            while run.poll() is None:
                if time.monotonic() > deadline:
                    return "a time-out", seen
                if not seen:
                    with open(server_log) as f:
                        seen = LOST_LINE.search(f.read()) is not None
                time.sleep(POLL_S)
        finally:
            stop(run)
    return run.returncode, seen


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("server")
    parser.add_argument("runner")
    parser.add_argument("--module", required=True)
    parser.add_argument("--res-dir", required=True)
    parser.add_argument("--scenarios", required=True, help="the folder of the tcp files")
    parser.add_argument("--work", required=True, help="where the outputs stay")
    args = parser.parse_args()

    # A terminated test still runs the finally below, which stops the server.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    # The outputs of an earlier run would mix with this one's.
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    server_log = os.path.join(args.work, "server.log")
    outputs = [server_log]
    server, port = start_server(args.server, server_log)
    try:
        result = play_all(args, server, port, outputs, server_log)
    finally:
        stop(server)
    # A sanitizer finding or a leak at the server's end shows in its exit code.
    if result == 0 and server.returncode != 0:
        return fail("the server ended with %d when stopped" % server.returncode, outputs)
    if result == 0:
        print("tcp_road: %s played over TCP; the server logged the loss and serves on" %
              ", ".join(n for n, _ in SCENARIOS))
    return result


def play_all(args, server, port, outputs, server_log):
    if not port:
        return fail("the server did not name its port", outputs)
    for name, user in SCENARIOS:
        code, lost_seen = play(args, name, user, port, outputs, server_log)
        if code != 0:
            return fail("%s ended with %s" % (name, code), outputs)
    # The server heard the lost file's socket close while its runner still ran, not
    # only when it ended.
    if not lost_seen:
        return fail("the server did not log the lost file's disconnect before its run ended", outputs)
    if server.poll() is not None:
        return fail("the server ended (%d) after the loss" % server.returncode, outputs)
    if not answers_login(port, PROBE_USER):
        return fail("the server did not answer a fresh login after the loss", outputs)
    return 0


def fail(why, outputs):
    for path in outputs:
        print("---- " + path)
        try:
            with open(path, errors="replace") as f:
                sys.stdout.write(f.read())
        except OSError:
            print("(missing)")
    print("tcp_road: FAILED: " + why)
    return 1


if __name__ == "__main__":
    sys.exit(main())
