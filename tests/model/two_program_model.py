#!/usr/bin/env python3
"""Setup and explorer_host as two processes on one install folder, driven as
a person drives them, the tree file checked against a model after each step.

Both programs run on an X server of their own (Xvfb) under a window manager
(openbox), beside simulated recorders (devsim, on 127.0.0.x of the test's
private network), with discovery on loopback. Each step is mouse and
keyboard input at a position of a program's window (xdotool); after it the
tree file, read by tree_dump, must hold what the model says: every change a
person made in either program, and nothing else.

A program shows the other's changes once it has saved (its save merges them
in), so the model keeps, for each program, the folders it shows: the file
as that program last wrote it. Steps act on rows the program shows.

With --preload (the fault library), the explorer's reads of the file fail
in some steps, as when memory runs short: its save must not be
made and the person must be told.

usage: two_program_model.py --setup PATH --host PATH --devsim PATH
                            --dump PATH --out DIR [--preload PATH]
                            [--seed N]... [--steps N] [--pace F]
"""
import argparse
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
from desktop_test import Desktop  # noqa: E402

# The tree file of the DVRs in the install folder.
TREE_FILE = "qarn.info"


class Failed(Exception):
    pass


def dump(options, path):
    """The records of the tree file: the folder paths, and the device lines."""
    run = subprocess.run([options.dump, path], capture_output=True, text=True, timeout=60)
    if run.returncode == 2:
        return None
    if run.returncode != 0:
        raise Failed("tree_dump %s: exit %d %s" % (path, run.returncode, run.stderr))
    folders, devices = set(), {}
    for line in run.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "folder":
            folders.add(fields[1])
        elif fields[0] == "device":
            devices[fields[1]] = dict(f.split("=", 1) for f in fields[2:])
    return folders, devices


class Program:
    """One of the two programs on the desktop: its window and the rows of its
    device tree as the model says it shows them."""

    def __init__(self, desk, name, proc, geometry):
        self.desk, self.name, self.proc = desk, name, proc
        self.window = desk.main_window(proc)
        self.geometry = geometry
        self.shows = set()  # the top-level folders under "My DVR" it shows
        self.shows_devices = set()  # and the devices there
        self.shows_addresses = set()  # and their addresses

    def alive(self):
        if self.proc.poll() is not None:
            raise Failed("%s ended (%d)" % (self.name, self.proc.returncode))

    def rect(self):
        return self.desk.client_rect(self.window)

    def row_point(self, row):
        x, y, _, _ = self.rect()
        g = self.geometry
        return x + g["text_x"], y + g["first_row_y"] + row * g["row_height"] + g["row_height"] // 2

    def rows(self):
        """The rows of the tree: "My DVR", then its folders, then its devices,
        each group in byte-wise order of their names."""
        return ["My DVR"] + sorted(self.shows, key=str.encode) + sorted(self.shows_devices, key=str.encode)

    def key(self, *keys):
        self.desk.x(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type(self, text):
        self.desk.x(["xdotool", "type", "--delay", "30", text], check=True)

    def click(self, point, button=1):
        self.desk.x(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", str(button)], check=True)

    def activate(self):
        self.desk.x(["xdotool", "windowactivate", "--sync", self.window])

    def dialog(self, title, present=True, seconds=20):
        """Waits until a window of this title shows (or, with present False,
        no longer shows); false when it did not."""
        bound = time.monotonic() + seconds
        while time.monotonic() < bound:
            shown = bool(self.desk.x(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title]).split())
            if shown == present:
                return True
            time.sleep(0.2)
        return False

    def context_menu(self, row, downs):
        """Right-click on the row, then the `downs`-th enabled entry of its menu."""
        self.activate()
        # The press selects the row; a left click first would start the
        # rename of a row that is already selected.
        self.click(self.row_point(row), button=3)
        time.sleep(0.5)
        self.key(*(["Down"] * downs), "Return")
        time.sleep(0.5)


class Model:
    def __init__(self, options, seed, work, out):
        self.options, self.seed, self.work, self.out = options, seed, work, out
        self.random = random.Random(seed)
        self.folders = set()  # the top-level folders under "My DVR" the file must hold
        self.devices = {}  # the devices directly under "My DVR": name -> address
        self.logins = {}  # the saved logins of those devices: name -> "user:password"
        self.counter = 0
        self.steps = 0
        self.log = []

    def name(self, prefix):
        self.counter += 1
        return "%s%03d" % (prefix, self.counter)

    def step(self, text):
        self.steps += 1
        line = "seed %d step %d: %s" % (self.seed, self.steps, text)
        print(line, flush=True)
        self.log.append(line)


# The title of each program's New Folder dialog.
NEW_FOLDER_TITLE = {"Setup": "New Folder", "explorer_host": "新しいフォルダ"}

# The titles of the explorer's add and edit dialog.
HOST_ADD_TITLE = "Add DVR"
HOST_EDIT_TITLE = "DVRの編集"

# The simulated recorders (devsim --count 3 from the first).
ADDRESSES = ["127.0.0.41", "127.0.0.42", "127.0.0.43"]

# devsim's password, and where Setup's login bar has its password field, its
# "Save Password" box and its Login button (client positions).
DEVICE_PASSWORD = "admin"
LOGIN_BAR = {"password": (602, 352), "save_password": (514, 422), "login": (447, 581)}

# Where the rows of each program's tree are in its client area: the first
# row ("My DVR"), the height of a row, and a point on a row's text.
SETUP_ROWS = {"first_row_y": 52, "row_height": 18, "text_x": 62}
HOST_ROWS = {"first_row_y": 10, "row_height": 17, "text_x": 68}


class Run:
    """One seed: a desktop with devsim, Setup and explorer_host on one
    install folder, and the steps."""

    def __init__(self, options, seed):
        self.options, self.seed = options, seed
        self.work = tempfile.mkdtemp(prefix="model-%d-" % seed)
        self.model = Model(options, seed, self.work, options.out)
        self.pace = options.pace
        self.desk = None
        self.logged_in = False

    def wait(self, seconds):
        time.sleep(seconds * self.pace)

    def tree_path(self):
        return os.path.join(self.desk.env["XDG_DATA_HOME"], "PellmoorTarnwick", TREE_FILE)

    def start(self):
        self.desk = Desktop(self.work, width=1280, height=800)
        args = ["--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255"]
        # Recorders that answer discovery, so that replies come in between
        # the saves and merges of both programs.
        self.devsim = self.desk.start(self.options.devsim, ["--address", "127.0.0.41", "--count", "3"])
        setup = self.desk.start(self.options.setup, args)
        self.setup = Program(self.desk, "Setup", setup, SETUP_ROWS)
        self.desk.x(["xdotool", "windowmove", "--sync", self.setup.window, "400", "30"])
        # Setup makes the install folder and its tree file; the explorer's
        # host then opens the same.
        self.desk.wait_for(lambda: os.path.exists(self.tree_path()), "the tree file", seconds=30 * self.pace)
        # The explorer's reads of the tree file fail while the trigger file
        # is there (the failed-read steps).
        self.fail_reads = os.path.join(self.work, "fail-reads")
        env = {}
        if self.options.preload:
            env = {"LD_PRELOAD": self.options.preload, "MODEL_FAIL_READS": self.fail_reads}
        host = self.desk.start(self.options.host, args, env=env)
        self.host = Program(self.desk, "explorer_host", host, HOST_ROWS)
        self.desk.x(["xdotool", "windowmove", "--sync", self.host.window, "10", "30"])
        self.wait(2)

    def shot(self, what):
        path = os.path.join(self.options.out, "model-%d-%03d-%s.png" % (self.seed, self.model.steps, what))
        self.desk.grab().save_png(path)
        return path

    def check(self, what, new_device=None):
        """The file holds the model's folders and devices (waiting for the
        save a step made), and both programs still run. With `new_device`
        (its address), one device more, whose name the model learns."""
        bound = time.monotonic() + 20 * self.pace
        got = None
        while time.monotonic() < bound:
            for p in (self.setup, self.host):
                p.alive()
            read = dump(self.options, self.tree_path())
            if read:
                folders, devices = read
                top = {path: fields for path, fields in devices.items() if "/" not in path}
                got = (sorted(folders), sorted(top), {n: f.get("login") for n, f in top.items()})
                added = set(top) - set(self.model.devices)
                if new_device and len(added) == 1 and len(top) == len(self.model.devices) + 1:
                    name = added.pop()
                    if top[name].get("ip") == new_device:
                        self.model.devices[name] = new_device
                logins_kept = all(top[name].get("login") == login for name, login in self.model.logins.items()
                                  if name in top)
                if new_device and new_device not in self.model.devices.values():
                    pass
                elif (folders == self.model.folders and set(top) == set(self.model.devices) and len(devices) == len(top)
                        and logins_kept):
                    return
            time.sleep(0.2)
        raise Failed("%s: the file holds %s, the model %s (screen: %s)"
                     % (what, got if got is not None else "no file",
                        (sorted(self.model.folders), sorted(self.model.devices), self.model.logins),
                        self.shot("fail")))

    def saved_by(self, program):
        # Its save merged the other's changes in: it shows the file.
        program.shows = set(self.model.folders)
        program.shows_devices = set(self.model.devices)
        program.shows_addresses = set(self.model.devices.values())
        # Every recorder answers both programs again, as late replies come
        # in just after a merge (what the merge took out of the tree must
        # be out of the device index too); both must live through it.
        self.devsim.send_signal(signal.SIGUSR1)
        self.wait(1.0)
        for p in (self.setup, self.host):
            p.alive()

    # The steps a person takes, each in one program.

    def new_folder(self, p):
        name = self.model.name("F")
        self.model.step("%s: New Folder %s under My DVR" % (p.name, name))
        p.context_menu(0, 1)
        title = NEW_FOLDER_TITLE[p.name]
        if not p.dialog(title):
            raise Failed("New Folder opened no dialog (screen: %s)" % self.shot("fail"))
        p.type(name)
        p.key("Return")
        p.dialog(title, present=False)
        self.model.folders.add(name)
        self.check("new folder " + name)
        self.saved_by(p)

    def targets(self, p):
        # Rows it shows that no change of the other has touched since.
        return sorted(p.shows & self.model.folders)

    def delete_folder(self, p):
        choices = self.targets(p)
        if not choices:
            return self.new_folder(p)
        name = self.model.random.choice(choices)
        self.model.step("%s: Delete Folder %s" % (p.name, name))
        p.context_menu(p.rows().index(name), 2)
        self.wait(0.5)
        p.key("Return")  # Yes
        self.model.folders.discard(name)
        self.check("delete folder " + name)
        self.saved_by(p)

    def rename_folder(self, p):
        choices = self.targets(p)
        if not choices:
            return self.new_folder(p)
        old = self.model.random.choice(choices)
        new = self.model.name("R")
        self.model.step("%s: rename folder %s to %s" % (p.name, old, new))
        # A second click on the selected row opens its name for editing.
        p.activate()
        point = p.row_point(p.rows().index(old))
        p.click(point)
        self.wait(1.0)
        p.click(point)
        self.wait(1.5)
        p.key("ctrl+a")
        p.type(new)
        p.key("Return")
        self.model.folders.discard(old)
        self.model.folders.add(new)
        self.check("rename folder %s to %s" % (old, new))
        self.saved_by(p)

    def add_device(self, p):
        # Setup's Add DVR: the address probed, the device that answers added.
        # Free in the file and among the devices the program shows (a
        # program refuses an address it shows, deleted by the other since).
        free = [a for a in ADDRESSES if a not in self.model.devices.values() and a not in p.shows_addresses]
        if not free:
            return self.delete_device(p) if self.device_targets(p) else self.new_folder(p)
        address = self.model.random.choice(free)
        if p is self.host:
            return self.add_device_in_dialog(p, address)
        self.model.step("%s: Add DVR %s under My DVR (probed)" % (p.name, address))
        p.context_menu(0, 2)
        if not p.dialog("Add New DVR"):
            raise Failed("Add DVR opened no dialog (screen: %s)" % self.shot("fail"))
        p.type(address)
        p.key("Tab", "space")  # Start Probe
        # Add is enabled once the device answered the probe.
        for _ in range(30):
            self.wait(1.0)
            p.key("Return")
            if p.dialog("Add New DVR", present=False, seconds=1):
                break
        else:
            raise Failed("the probe of %s never let Add be pressed (screen: %s)" % (address, self.shot("fail")))
        self.check("add device " + address, new_device=address)
        self.saved_by(p)

    def add_device_in_dialog(self, p, address):
        # The explorer's add dialog: a name and the address typed, OK; the
        # device joins "My DVR" under the name once it answered (or the
        # wait ended).
        name = self.model.name("E")
        self.model.step("%s: Add DVR %s at %s in the add dialog" % (p.name, name, address))
        p.context_menu(0, 2)
        if not p.dialog(HOST_ADD_TITLE):
            raise Failed("the explorer's add opened no dialog (screen: %s)" % self.shot("fail"))
        p.key("ctrl+a")
        p.type(name)
        p.key("Tab", "ctrl+a")
        p.type(address)
        p.key("Return")
        if not p.dialog(HOST_ADD_TITLE, present=False):
            raise Failed("the explorer's add dialog stayed (screen: %s)" % self.shot("fail"))
        self.check("add device %s at %s" % (name, address), new_device=address)
        if self.model.devices.get(name) != address:
            raise Failed("the device at %s was not added as %s (screen: %s)" % (address, name, self.shot("fail")))
        self.saved_by(p)

    def device_targets(self, p):
        return sorted(p.shows_devices & set(self.model.devices))

    def delete_device(self, p):
        choices = self.device_targets(p)
        if not choices:
            return self.add_device(p)
        name = self.model.random.choice(choices)
        self.model.step("%s: Delete DVR %s" % (p.name, name))
        p.context_menu(p.rows().index(name), 1)
        self.wait(0.5)
        p.key("Return")  # Yes
        del self.model.devices[name]
        self.model.logins.pop(name, None)
        self.check("delete device " + name)
        self.saved_by(p)

    def rename_device(self, p):
        # Setup's Rename DVR; the explorer edits a device in its dialog,
        # whose name field takes the new name (the saved password stays).
        choices = self.device_targets(p)
        if not choices:
            return self.add_device(p)
        old = self.model.random.choice(choices)
        new = self.model.name("D")
        self.model.step("%s: %s %s to %s" % (p.name, "Edit DVR" if p is self.host else "Rename DVR", old, new))
        p.context_menu(p.rows().index(old), 2)
        if p is self.host and not p.dialog(HOST_EDIT_TITLE):
            raise Failed("the explorer's edit opened no dialog (screen: %s)" % self.shot("fail"))
        self.wait(1.0)
        p.key("ctrl+a")
        p.type(new)
        p.key("Return")
        if p is self.host and not p.dialog(HOST_EDIT_TITLE, present=False):
            raise Failed("the explorer's edit dialog stayed (screen: %s)" % self.shot("fail"))
        self.model.devices[new] = self.model.devices.pop(old)
        if old in self.model.logins:
            self.model.logins[new] = self.model.logins.pop(old)
        self.check("rename device %s to %s" % (old, new))
        self.saved_by(p)

    def login(self, p):
        # Setup's login bar: the device's row, the password typed, "Save
        # Password" checked, Login; the login is saved with the device.
        p = self.setup
        # Once logged in, Setup shows the device's settings where the login
        # bar was: one login a run.
        if self.logged_in:
            return self.new_folder(p)
        choices = self.device_targets(p)
        if not choices:
            return self.add_device(p)
        name = self.model.random.choice(choices)
        self.logged_in = True
        self.model.step("%s: Login to %s with Save Password" % (p.name, name))
        p.activate()
        p.click(p.row_point(p.rows().index(name)))
        self.wait(1.5)
        x, y, _, _ = p.rect()
        p.click((x + LOGIN_BAR["password"][0], y + LOGIN_BAR["password"][1]))
        p.key("ctrl+a")
        p.type(DEVICE_PASSWORD)
        if name not in self.model.logins:
            p.click((x + LOGIN_BAR["save_password"][0], y + LOGIN_BAR["save_password"][1]))
        p.click((x + LOGIN_BAR["login"][0], y + LOGIN_BAR["login"][1]))
        self.wait(3.0)
        self.model.logins[name] = "admin:" + DEVICE_PASSWORD
        self.check("login to " + name)
        self.saved_by(p)

    def failed_read(self, p):
        # The explorer saves while its reads of the file fail: no
        # save is made (the file keeps every saved login), the person is told,
        # and the next save once reads work again writes the change.
        p = self.host
        if not self.options.preload or not self.model.logins:
            return self.login(p)
        first, second = self.model.name("F"), self.model.name("F")
        self.model.step("%s: New Folder %s while reads of the file fail, then %s" % (p.name, first, second))
        open(self.fail_reads, "w").close()
        p.context_menu(0, 1)
        if not p.dialog(NEW_FOLDER_TITLE[p.name]):
            raise Failed("New Folder opened no dialog (screen: %s)" % self.shot("fail"))
        p.type(first)
        p.key("Return")
        self.wait(3.0)
        self.check("save with a failed read: nothing written")
        told = self.shot("told")
        # The box that says so, over the host's window (both carry its name).
        boxes = self.desk.x(["xdotool", "search", "--onlyvisible", "--name", "^Explorer host$"]).split()
        if len(boxes) < 2:
            raise Failed("the save with a failed read was not told (screen: %s)" % told)
        p.key("Return")
        os.remove(self.fail_reads)
        self.wait(1.0)
        p.context_menu(0, 1)
        if not p.dialog(NEW_FOLDER_TITLE[p.name]):
            raise Failed("New Folder opened no dialog after the failed save (screen: %s)" % told)
        p.type(second)
        p.key("Return")
        self.model.folders |= {first, second}
        self.check("the next save after the failed read")
        self.saved_by(p)

    STEPS = ("new_folder", "new_folder", "delete_folder", "rename_folder", "add_device", "add_device",
             "delete_device", "rename_device", "login", "failed_read")

    def run(self, count):
        self.start()
        self.check("start")
        # Each program first makes a folder of its own, so that both have
        # rows to act on.
        self.new_folder(self.setup)
        self.new_folder(self.host)
        while self.model.steps < count:
            program = self.model.random.choice((self.setup, self.host))
            getattr(self, self.model.random.choice(self.STEPS))(program)
        # Every run ends with the failed read, on a file with a
        # saved login: a login first when none was made.
        if self.options.preload:
            if not self.model.logins and not self.logged_in:
                self.login(self.setup)
            if self.model.logins:
                self.failed_read(self.host)

    def close(self):
        if self.desk:
            self.desk.close()
        # What the programs wrote (a sanitizer's report among it) stays.
        for name in ("Setup", "explorer_host", "devsim"):
            log = os.path.join(self.work, name + ".log")
            if os.path.exists(log):
                shutil.copy(log, os.path.join(self.options.out, "model-%d-%s.log" % (self.seed, name)))
        shutil.rmtree(self.work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True)
    parser.add_argument("--host", required=True)
    parser.add_argument("--devsim", required=True)
    parser.add_argument("--dump", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--preload", default="")
    parser.add_argument("--seed", type=int, action="append")
    parser.add_argument("--steps", type=int, default=12)
    # Slower programs (the sanitizer build) get more time for each step.
    parser.add_argument("--pace", type=float, default=1.0)
    options = parser.parse_args()
    for name in ("setup", "host", "devsim", "dump", "out", "preload"):
        if getattr(options, name):
            setattr(options, name, os.path.abspath(getattr(options, name)))
    for tool in ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop"):
        if not shutil.which(tool):
            print("missing tool:", tool)
            return 1
    os.makedirs(options.out, exist_ok=True)
    failures = []
    for seed in options.seed or [1, 2, 3]:
        run = Run(options, seed)
        try:
            run.run(options.steps)
            print("seed %d: %d steps, the file as the model after each" % (seed, run.model.steps))
        except (Failed, RuntimeError) as e:
            failures.append("seed %d step %d: %s" % (seed, run.model.steps, e))
            print("FAIL: " + failures[-1], flush=True)
        finally:
            run.close()
    for line in failures:
        print("FAIL: " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
