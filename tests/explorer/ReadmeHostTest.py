#!/usr/bin/env python3
"""A host made from the README's lines alone, against Morrik as installed.

The README's whole host (the block after "A whole host") is written to a
file and built with the README's own pkg-config line, pointed at PREFIX; it
then starts as a user starts it, with no LD_LIBRARY_PATH, on an X server of
its own beside a simulated DVR on loopback, and the recorder's row is read
from the screen: the pane's rows beside the simulator reach one row further
down than the same pane's with no simulator. SIGTERM then ends the host cleanly.

usage: ReadmeHostTest.py SOURCE_DIR PREFIX BIN_DIR PICTURE_DIR CXX [FLAGS]
"""
import os
import re
import shlex
import signal
import subprocess
import sys
import tempfile
import time


def readme_host(readme):
    """The README's whole host and its build line."""
    lines = open(readme, encoding="utf-8").read().splitlines()
    start = next(i for i, line in enumerate(lines) if line.startswith("    // my_host.cpp"))
    code = []
    for line in lines[start:]:
        if line and not line.startswith("    "):
            break
        code.append(line[4:])
    build = next(line.strip() for line in lines if line.startswith("    g++ my_host.cpp"))
    return "\n".join(code).rstrip() + "\n", build


def private_network():
    """Re-runs this script in a network namespace of its own, so that the
    simulated DVR answers no other test's broadcasts."""
    if os.environ.get("README_HOST_PRIVATE"):
        return
    if subprocess.run(["unshare", "--net", "true"], stderr=subprocess.DEVNULL).returncode != 0:
        return
    os.environ["README_HOST_PRIVATE"] = "1"
    script = "ip link set lo up && exec \"$0\" \"$@\""
    os.execvp("unshare", ["unshare", "--net", "--", "bash", "-c", script, sys.executable, *sys.argv])


# The pane's size in the README's host.
PANE_WIDTH, PANE_HEIGHT = 320, 440


def drawn_height(image):
    """How far down the pane draws its rows: the last line with anything on
    it above the pane's empty bottom."""
    background = image.rgb[((PANE_HEIGHT - 20) * image.width + PANE_WIDTH - 20) * 3:][:3]
    drawn = 0
    for y in range(PANE_HEIGHT - 20):
        if image.rgb[y * image.width * 3:(y * image.width + PANE_WIDTH) * 3] != background * PANE_WIDTH:
            drawn = y + 1
    return drawn


def look(desktop_module, work, host, bin_dir, with_sim):
    """The host's window once discovery has had its time, and how SIGTERM ended it."""
    desk = desktop_module.Desktop(work, window_manager=False)
    sim = None
    try:
        if with_sim:
            sim = subprocess.Popen([os.path.join(bin_dir, "devsim"), "--address", "127.0.0.2", "--family", "4"],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        full = dict(desk.env)
        # The sanitizers' options of the run (the suppressions of outside
        # libraries' leaks), and no LD_LIBRARY_PATH.
        full.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        full.pop("LD_LIBRARY_PATH", None)
        log = open(os.path.join(work, "host.log"), "wb")
        proc = subprocess.Popen([host], env=full, stdout=log, stderr=subprocess.STDOUT, cwd=work)
        window = desk.main_window(proc)
        rect = desk.client_rect(window)
        # The pane asks again in its first seconds; a device found shows at once.
        time.sleep(4)
        image = desk.settled(rect)
        proc.send_signal(signal.SIGTERM)
        try:
            status = proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            status = "did not end"
        return image, status, open(os.path.join(work, "host.log"), errors="replace").read()
    finally:
        if sim:
            sim.terminate()
            sim.wait()
        desk.close()


def main():
    src, prefix, bin_dir, pictures, cxx = sys.argv[1:6]
    flags = sys.argv[6] if len(sys.argv) > 6 else ""
    private_network()
    sys.path.insert(0, os.path.join(src, "tests", "desktop"))
    import desktop_test

    failures = []
    with tempfile.TemporaryDirectory() as work:
        code, build = readme_host(os.path.join(src, "README.md"))
        with open(os.path.join(work, "my_host.cpp"), "w") as f:
            f.write(code)
        # The README's line as a user types it, with this test's prefix and
        # compiler (and the sanitizers' flags when the library has them).
        command = build.replace("/opt/pellmoor", prefix)
        command = re.sub(r"^g\+\+", shlex.quote(cxx) + " " + flags, command)
        built = subprocess.run(["bash", "-c", command], cwd=work, capture_output=True, text=True)
        if built.returncode != 0:
            print(built.stdout + built.stderr)
            print("FAIL: the README's host does not build with the README's line:", command)
            return 1
        host = os.path.join(work, "my_host")
        shots = {}
        for with_sim in (True, False):
            sub = os.path.join(work, "with-sim" if with_sim else "alone")
            os.makedirs(sub)
            try:
                image, status, log = look(desktop_test, sub, host, bin_dir, with_sim)
            except RuntimeError as error:
                print(open(os.path.join(sub, "host.log"), errors="replace").read())
                failures.append("the README's host: %s" % error)
                continue
            shots[with_sim] = image
            if status != 0:
                print(log)
                failures.append("the README's host ended by SIGTERM with %s, not 0" % status)
        if len(shots) < 2:
            return report(failures)
        found, alone = shots[True], shots[False]
        # The rows reach one row further down (a row is 17 pixels high in the
        # pinned font) beside the simulator: its recorder's row.
        grown = drawn_height(found) - drawn_height(alone)
        if not 12 <= grown <= 24:
            failures.append("the pane's rows reach %d pixels further beside the simulated DVR, not one row"
                            % grown)
        os.makedirs(pictures, exist_ok=True)
        found.save_png(os.path.join(pictures, "readme-host.png"))
        alone.save_png(os.path.join(pictures, "readme-host-alone.png"))
    return report(failures)


def report(failures):
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
