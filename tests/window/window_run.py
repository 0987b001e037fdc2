"""Plays tarvelo-run --window as a person would, on a virtual X display: starts Xvfb,
opens the runner's window through SDL's x11 driver, waits past the logo for the lobby,
moves the table list's focus with the arrow keys and checks the window's own pixels
(read back with xwd) for the lobby with the focus moved. Exits 77 (skipped) where
Xvfb, xdotool, xwd or SDL's x11 support is missing. Xvfb and the runner are stopped
whatever the outcome.

    window_run.py RUNNER MODULE RES_DIR WORK_DIR"""
import ctypes
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import time
import zlib

SKIP = 77
PR_SET_PDEATHSIG = 1
ZOOM = 2
CANVAS_W, CANVAS_H = 240, 300
TOLERANCE = 12
TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "xwd": "x11-apps"}
# Each wait is generous for a loaded machine; together with the stops they stay under a minute.
DISPLAY_WAIT_S = 8
WINDOW_WAIT_S = 12
LOBBY_WAIT_S = 20
KEY_WAIT_S = 5
TOOL_WAIT_S = 5
STOP_WAIT_S = 5

# Canvas points and the colours the lobby draws there: the title, the bottom bar, and a
# point inside each table's cell of the 2 by 2 grid, filled only while the table is focused.
TITLE = (120, 8)
GOLD = (214, 170, 74)
BAR = (30, 290)
BAR_GROUND = (16, 60, 41)
CELLS = {1: (12, 36), 2: (79, 36), 3: (12, 116), 4: (79, 116)}
FOCUS_FILL = (24, 101, 57)
LIST_GROUND = (8, 40, 24)


class Failure(Exception):
    pass


def die_with_parent():
    # In the child before it runs: it gets SIGTERM when this script dies, even by SIGKILL.
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def read_xwd(data):
    """The picture of an xwd dump (ZPixmap, 24 or 32 bits a pixel) as a function (x, y) -> (r, g, b)."""
    fields = struct.unpack(">25I", data[:100])
    header_size, fmt, depth, width, height = fields[0], fields[2], fields[3], fields[4], fields[5]
    byte_order, bits_per_pixel, line_bytes = fields[7], fields[11], fields[12]
    masks, ncolors = fields[14:17], fields[19]
    if fmt != 2 or bits_per_pixel not in (24, 32) or depth < 24:
        raise Failure("xwd gave format %d, %d bits a pixel, depth %d: not a true-colour ZPixmap"
                      % (fmt, bits_per_pixel, depth))
    pixels = data[header_size + ncolors * 12:]
    step = bits_per_pixel // 8
    order = "big" if byte_order == 1 else "little"
    shifts = [(m & -m).bit_length() - 1 for m in masks]

    def pixel(x, y):
        at = y * line_bytes + x * step
        value = int.from_bytes(pixels[at:at + step], order)
        return tuple((value & m) >> s for m, s in zip(masks, shifts))

    return width, height, pixel


def write_png(path, width, height, pixel):
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Session:
    def __init__(self, work):
        self.work = work
        self.xvfb = None
        self.runner = None
        self.display = None
        self.window = None

    def env(self):
        # SDL's software renderer draws the window without OpenGL, whose driver on Xvfb
        # (unloaded at the end) leaves blocks a leak check cannot name or suppress.
        env = dict(os.environ, DISPLAY=self.display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                   SDL_RENDER_DRIVER="software", SDL_FRAMEBUFFER_ACCELERATION="0")
        env.pop("WAYLAND_DISPLAY", None)
        supp = "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)), "lsan.supp")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [env.get("LSAN_OPTIONS"), supp]))
        return env

    def start_display(self):
        # Xvfb picks a free display number itself and writes it to the pipe once it serves.
        read_end, write_end = os.pipe()
        command = ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "640x720x24", "-nolisten", "tcp", "-noreset"]
        self.xvfb = subprocess.Popen(command, pass_fds=[write_end], preexec_fn=die_with_parent,
                                     stdout=subprocess.DEVNULL, stderr=open(self.work + "/xvfb.log", "w"))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + DISPLAY_WAIT_S
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                got = os.read(read_end, 16)
                if not got:
                    break
                number += got
        os.close(read_end)
        if not number.strip().isdigit():
            raise Failure("Xvfb gave no display within %d s (see %s/xvfb.log)" % (DISPLAY_WAIT_S, self.work))
        self.display = ":" + number.strip().decode()

    def start_runner(self, runner, module, res_dir):
        command = [runner, "--window", "--zoom", str(ZOOM), "--module", module, "--res-dir", res_dir,
                   "--save-dir", self.work + "/save"]
        self.runner = subprocess.Popen(command, env=self.env(), preexec_fn=die_with_parent,
                                       stdout=open(self.work + "/runner.log", "w"), stderr=subprocess.STDOUT)

    def runner_output(self):
        try:
            with open(self.work + "/runner.log") as log:
                return log.read()
        except FileNotFoundError:
            return "(the runner did not start)\n"

    def tool(self, *args):
        try:
            return subprocess.run(list(args), env=self.env(), capture_output=True, timeout=TOOL_WAIT_S)
        except subprocess.TimeoutExpired:
            raise Failure("%s did not answer within %d s" % (" ".join(args), TOOL_WAIT_S))

    def wait_window(self):
        deadline = time.monotonic() + WINDOW_WAIT_S
        while time.monotonic() < deadline:
            if self.runner.poll() is not None:
                return False
            found = self.tool("xdotool", "search", "--onlyvisible", "--name", "^Tarvelo$")
            ids = found.stdout.split()
            if ids:
                self.window = ids[0].decode()
                return True
            time.sleep(0.2)
        raise Failure("no visible window named Tarvelo on %s within %d s" % (self.display, WINDOW_WAIT_S))

    def capture(self):
        dump = self.tool("xwd", "-silent", "-id", self.window)
        if dump.returncode != 0:
            raise Failure("xwd failed: " + dump.stderr.decode(errors="replace"))
        width, height, pixel = read_xwd(dump.stdout)
        if (width, height) != (CANVAS_W * ZOOM, CANVAS_H * ZOOM):
            raise Failure("the window is %dx%d, not the canvas at zoom %d" % (width, height, ZOOM))
        return pixel

    def keys(self, *names):
        # The keys go to the focused window as a person's would (XTEST), not as sent events.
        self.tool("xdotool", "windowfocus", "--sync", self.window)
        for name in names:
            self.tool("xdotool", "key", "--delay", "100", name)

    def stop(self):
        """Stops the runner, then Xvfb; the runner's exit code."""
        code = stop(self.runner)
        stop(self.xvfb)
        return code


def stop(proc):
    if not proc:
        return None
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=STOP_WAIT_S)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
    return proc.returncode


def canvas_colour(pixel, point):
    # The middle of the zoomed canvas pixel.
    return pixel(point[0] * ZOOM + ZOOM // 2, point[1] * ZOOM + ZOOM // 2)


def near(colour, wanted):
    return all(abs(a - b) <= TOLERANCE for a, b in zip(colour, wanted))


def lobby_mismatches(pixel, focused):
    """What differs from the lobby with the given table focused; empty when it shows."""
    wanted = [(TITLE, GOLD), (BAR, BAR_GROUND)]
    wanted += [(cell, FOCUS_FILL if table == focused else LIST_GROUND) for table, cell in CELLS.items()]
    return ["%s is %s, not %s" % (point, canvas_colour(pixel, point), colour)
            for point, colour in wanted if not near(canvas_colour(pixel, point), colour)]


def wait_lobby(session, focused, seconds, what):
    deadline = time.monotonic() + seconds
    while True:
        pixel = session.capture()
        wrong = lobby_mismatches(pixel, focused)
        if not wrong:
            return
        if time.monotonic() >= deadline or session.runner.poll() is not None:
            shot = session.work + "/window.png"
            write_png(shot, CANVAS_W * ZOOM, CANVAS_H * ZOOM, pixel)
            raise Failure("%s: %s (the window is in %s)" % (what, "; ".join(wrong), shot))
        time.sleep(0.25)


def main(runner, module, res_dir, work):
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("SKIPPED: no %s here (Debian packages %s; scripts/install-deps.sh installs them)"
              % (", ".join(missing), ", ".join(TOOLS[t] for t in missing)))
        return SKIP
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    session = Session(work)
    try:
        session.start_display()
        session.start_runner(runner, module, res_dir)
        if not session.wait_window():
            output = session.runner_output()
            if "x11 not available" in output or "without SDL2" in output:
                print("SKIPPED: this runner's SDL2 cannot open an x11 window: " + output.strip())
                return SKIP
            raise Failure("the runner ended with %d before its window showed" % session.runner.returncode)
        # The logo goes by itself into the lobby, whose first table has the focus.
        wait_lobby(session, 1, LOBBY_WAIT_S, "no lobby after the logo")
        session.keys("Down", "Right")
        wait_lobby(session, 4, KEY_WAIT_S, "Down and Right did not move the focus to the fourth table")
        if session.runner.poll() is not None:
            raise Failure("the runner ended with %d while playing" % session.runner.returncode)
        # Stopped like Ctrl-C, the runner ends the module and exits cleanly.
        code = stop(session.runner)
        if code != 0:
            raise Failure("the runner stopped with %d, not 0" % code)
        print("window run: the lobby showed on %s and the keys moved its table focus" % session.display)
        return 0
    except Failure as failure:
        print("window run: %s\n--- runner output ---\n%s" % (failure, session.runner_output()))
        return 1
    finally:
        session.stop()


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
