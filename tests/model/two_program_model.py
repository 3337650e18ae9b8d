#!/usr/bin/env python3
"""Setup and explorer_host as two processes on one install folder, driven as
a person drives them, the tree file checked against a model after each step.

Both programs run on an X server of their own (Xvfb) under a window manager
(openbox), beside simulated recorders (devsim, on 127.0.0.x of the test's
private network), with discovery on loopback. Each step is mouse and
keyboard input at a position of a program's window (xdotool); after it the
tree file, read by tree_dump, must hold what the model says: every change a
person made in either program, and nothing else.

The model knows each folder and device by a number that stays with it
through renames and moves, so that a step may act on a folder the other
program renamed or moved since, and the file must show the outcome of
both. A program shows the other's changes once it has saved (its save
merges them in), so the model keeps, for each program, the tree it shows:
the file as that program last wrote it. Steps act on rows the program
shows; which folders are open is read from the boxes on the screen, and a
closed folder is opened with a click on its box as a person does.

Logins go through Setup's login bar with "Save Password", more than one a
run (the page's Cancel ends the session first): the saved login, the
last-device entry on the copy logged in to, and every other device's
ports as they were saved. With --copies, a run of its own makes two
copies of one recorder at one address, as two people do when each program
saves it from its own view, logs in to each and starts Setup again: the
copy logged in to is the one selected. With --renames, a run of its own
starts on a tree saved before, renames and moves folders in one program
while the other, not yet merged, drops a recorder into them or moves them
(each stays one folder with what was put in it), and edits a saved
recorder's password in the explorer's dialog (its playback password
stays). With --replaced, a run of its own acts in Setup on a folder the
explorer deleted, with one made beside it, that Setup has not merged yet
(a delete, a drop on it, a rename, a move): the new folder stays as the
explorer made it; and, on a tree of an older build, drops a recorder on a
folder the explorer renamed beside a new one: the recorder stays where it
was. With --one-process, a run of its own opens the camera explorer
from explorer_host's menu beside its pane, two trees of one process, and
makes folders in each in turn and in Setup: every one stays.

With --preload (the fault library), the explorer's reads fail in some
steps and at the end of every run, as when memory runs short: its pass
over the saved accounts, then its reads of the file. Its save must not be
made and the person must be told.

usage: two_program_model.py --setup PATH --host PATH --devsim PATH
                            --dump PATH --out DIR [--preload PATH]
                            [--seed N]... [--steps N] [--pace F] [--copies]
                            [--renames] [--replaced] [--one-process]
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
    """The records of the tree file: the folder paths, the device lines, and
    the record numbers of the last-device entries."""
    run = subprocess.run([options.dump, path], capture_output=True, text=True, timeout=60)
    if run.returncode == 2:
        return None
    if run.returncode != 0:
        raise Failed("tree_dump %s: exit %d %s" % (path, run.returncode, run.stderr))
    folders, devices, last = set(), {}, {}
    for line in run.stdout.splitlines():
        fields = line.split("\t")
        if fields[0] == "last":
            last[int(fields[1])] = fields[2]
        elif fields[0] == "folder":
            folders.add(fields[1])
        elif fields[0] == "device":
            devices[fields[1]] = dict(f.split("=", 1) for f in fields[2:])
    return folders, devices, last


class Tree:
    """The folders and devices under "My DVR", each by a number that stays
    with it through renames and moves (0 is "My DVR" itself)."""

    def __init__(self):
        self.folders = {}  # number -> [parent, name]
        self.devices = {}  # number -> [parent, name, address]

    def copy(self):
        other = Tree()
        other.folders = {k: list(v) for k, v in self.folders.items()}
        other.devices = {k: list(v) for k, v in self.devices.items()}
        return other

    def path(self, number):
        parent, name = (self.folders.get(number) or self.devices[number])[:2]
        return name if parent == 0 else self.path(parent) + "/" + name

    def depth(self, number):
        return 0 if number == 0 else 1 + self.depth((self.folders.get(number) or self.devices[number])[0])

    def children(self, parent):
        """The rows under a folder: its folders, then its devices, each in
        byte-wise order of their names."""
        def named(table):
            return sorted((k for k, v in table.items() if v[0] == parent), key=lambda k: table[k][1].encode())
        return named(self.folders) + named(self.devices)

    def within(self, number, folder):
        """Whether the row is the folder or lies in it."""
        while number:
            if number == folder:
                return True
            number = (self.folders.get(number) or self.devices[number])[0]
        return folder == 0

    def subtree(self, folder):
        return {k: tuple(v) for t in (self.folders, self.devices) for k, v in t.items()
                if k != folder and self.within(k, folder)}

    def addresses(self):
        return {v[2] for v in self.devices.values()}

    def expected(self):
        return ({self.path(k) for k in self.folders}, {self.path(k): v[2] for k, v in self.devices.items()})


# The sign in a row's box, and the rows' indent: a pixel darker than this
# is the sign's.
DARK = 200
INDENT = 16
BOX_X = 8


class Program:
    """One of the two programs on the desktop: its window and the rows of its
    device tree as the model says it shows them."""

    def __init__(self, desk, name, proc, geometry, window=None):
        self.desk, self.name, self.proc = desk, name, proc
        self.window = window or desk.main_window(proc)
        self.geometry = geometry
        self.view = Tree()  # the tree as the file was at its last save

    def alive(self):
        if self.proc.poll() is not None:
            raise Failed("%s ended (%d)" % (self.name, self.proc.returncode))

    def rect(self):
        return self.desk.client_rect(self.window)

    def row_point(self, row, depth=1):
        x, y, _, _ = self.rect()
        g = self.geometry
        return (x + g["text_x"] + INDENT * max(0, depth - 1),
                y + g["first_row_y"] + row * g["row_height"] + g["row_height"] // 2)

    def box(self, image, row, depth):
        """The box of the row: (True when open, its sign a minus; the sign's
        middle), or None when the row shows none."""
        x, _, _, _ = self.rect()
        _, cy = self.row_point(row, depth)
        cx = x + BOX_X + INDENT * depth

        def dark(px, py):
            at = (py * image.width + px) * 3
            return sum(image.rgb[at:at + 3]) < DARK

        # The point on a row lies a little below its middle.
        for y in range(cy - 10, cy + 5):
            for bx in range(cx - 3, cx + 4):
                if all(dark(bx + d, y) for d in (-2, -1, 0, 1, 2)) and not dark(bx - 4, y):
                    return not (dark(bx, y - 2) and dark(bx, y + 2)), (bx, y)
        return None

    def rows(self, shot):
        """The rows of the tree as they show: (number, depth), from "My DVR"
        down, a folder's rows shown when its box is open."""
        image = self.desk.grab()
        rows = [(0, 0)]

        def walk(parent, depth):
            for number in self.view.children(parent):
                rows.append((number, depth))
                if number in self.view.folders and self.view.children(number):
                    box = self.box(image, len(rows) - 1, depth)
                    if box is None:
                        raise Failed("%s shows no box on %s (screen: %s)"
                                     % (self.name, self.view.path(number), shot("fail")))
                    if box[0]:
                        walk(number, depth + 1)

        if self.view.children(0):
            walk(0, 1)
        return rows

    def reveal(self, number, shot):
        """Opens the folders down to the row, as a person clicks their boxes;
        gives the row's place (row, depth)."""
        chain = []
        up = number
        while up:
            up = (self.view.folders.get(up) or self.view.devices[up])[0]
            if up:
                chain.insert(0, up)
        for folder in chain:
            rows = self.rows(shot)
            place = [i for i, (n, _) in enumerate(rows) if n == folder][0]
            depth = rows[place][1]
            is_open, sign = self.box(self.desk.grab(), place, depth)
            if not is_open:
                self.activate()
                self.click(sign)
                time.sleep(0.5)
        rows = self.rows(shot)
        for i, (n, depth) in enumerate(rows):
            if n == number:
                return i, depth
        raise Failed("%s shows no row %s (screen: %s)" % (self.name, self.view.path(number), shot("fail")))

    def local_rows(self, header):
        """How many recorders the local area shows below its row: the rows
        whose icon shows a green light (the root after it shows none)."""
        image = self.desk.grab()
        x, _, _, _ = self.rect()
        count = 0
        while True:
            _, cy = self.row_point(header + 1 + count, 1)
            left = x + BOX_X + INDENT + 4
            if not any(image.rgb[(py * image.width + px) * 3 + 1] > 150
                       and image.rgb[(py * image.width + px) * 3] < 100
                       and image.rgb[(py * image.width + px) * 3 + 2] < 100
                       for py in range(cy - 10, cy + 4) for px in range(left, left + 20)):
                return count
            count += 1

    def point_of(self, number, shot):
        return self.row_point(*self.reveal(number, shot))

    def key(self, *keys):
        self.desk.x(["xdotool", "key", "--clearmodifiers", *keys], check=True)

    def type(self, text):
        self.desk.x(["xdotool", "type", "--delay", "30", text], check=True)

    def click(self, point, button=1):
        self.desk.x(["xdotool", "mousemove", str(point[0]), str(point[1]), "click", str(button)], check=True)

    def drag(self, start, end):
        """Presses on one point, moves in steps to the other and lets go."""
        self.desk.x(["xdotool", "mousemove", str(start[0]), str(start[1]), "mousedown", "1"], check=True)
        time.sleep(0.2)
        for step in (1, 2, 4):
            self.desk.x(["xdotool", "mousemove", str(start[0] + 3 * step), str(start[1] + step)], check=True)
            time.sleep(0.1)
        self.desk.x(["xdotool", "mousemove", str(end[0]), str(end[1])], check=True)
        time.sleep(0.3)
        self.desk.x(["xdotool", "mousemove", str(end[0] + 2), str(end[1])], check=True)
        time.sleep(0.3)
        self.desk.x(["xdotool", "mouseup", "1"], check=True)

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

    def context_menu(self, point, downs):
        """Right-click on the row's point, then the `downs`-th enabled entry
        of its menu."""
        self.activate()
        # The press selects the row; a left click first would start the
        # rename of a row that is already selected.
        self.click(point, button=3)
        time.sleep(0.5)
        self.key(*(["Down"] * downs), "Return")
        time.sleep(0.5)


class Model:
    def __init__(self, options, seed, work, out):
        self.options, self.seed, self.work, self.out = options, seed, work, out
        self.label = "seed %d" % seed
        self.random = random.Random(seed)
        self.tree = Tree()  # what the file must hold
        self.logins = {}  # the saved logins of devices: number -> "user:password"
        # The devices saved with what the recorder told of itself (its
        # serial and ports): those Setup can log in to. The explorer's add
        # dialog saves the address and its own default port only.
        self.known = set()
        self.ports = {}  # the ports each device was saved with: number -> "http/stream/config"
        # The saved login of each device logged in to by none of the steps,
        # as first read: a login to another copy leaves it.
        self.other_logins = {}
        # The first account of tables A and B of devices whose tables a step
        # set: number -> ("user:password", "user:password").
        self.tables = {}
        self.last = None  # the copy Setup logged in to last
        # A login writes the copy's ports in place, then its row: they are
        # learned once the next step begins.
        self.settling = None
        self.counter = 0
        self.steps = 0
        self.log = []

    def name(self, prefix):
        self.counter += 1
        return "%s%03d" % (prefix, self.counter)

    def number(self):
        self.counter += 1
        return self.counter

    def step(self, text):
        self.settling = None
        self.steps += 1
        line = "%s step %d: %s" % (self.label, self.steps, text)
        print(line, flush=True)
        self.log.append(line)


# The title of each program's New Folder dialog.
NEW_FOLDER_TITLE = {"Setup": "New Folder", "explorer_host": "新しいフォルダ", "camera explorer": "新しいフォルダ"}

# The camera explorer that explorer_host opens beside its pane, from its
# menu ("Explorers", a button below the pane; client position), in the same
# process: its title, and where the rows of its DVR tree are.
CAMERA_EXPLORER_TITLE = "カメラエクスプローラ"
HOST_MENU_BUTTON = (52, 452)
CAMERA_ROWS = {"first_row_y": 29, "row_height": 17, "text_x": 68}

# The titles of the explorer's add and edit dialog.
HOST_ADD_TITLE = "Add DVR"
HOST_EDIT_TITLE = "DVRの編集"

# Both programs discover on loopback only.
PROGRAM_ARGS = ["--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255"]

# The simulated recorders (devsim --count 3 from the first).
ADDRESSES = ["127.0.0.41", "127.0.0.42", "127.0.0.43"]

# The recorder of the tree saved before the programs start: its name,
# address (one that nobody answers) and password.
SAVED = ("Gate", "127.0.0.60", "site-pw")

# devsim's password, and where Setup's login bar has its password field, its
# "Save Password" box and its Login button (client positions).
DEVICE_PASSWORD = "admin"
LOGIN_BAR = {"password": (602, 352), "save_password": (514, 422), "login": (447, 581)}
# The Cancel button of the settings pages after a login, which ends the
# session (client position).
SHEET_CANCEL = (673, 600)

# Where the rows of each program's tree are in its client area: the first
# row ("My DVR"), the height of a row, and a point on a row's text.
SETUP_ROWS = {"first_row_y": 52, "row_height": 18, "text_x": 62}
HOST_ROWS = {"first_row_y": 10, "row_height": 17, "text_x": 68}


class Run:
    """One seed: a desktop with devsim, Setup and explorer_host on one
    install folder, and the steps."""

    def __init__(self, options, seed, kind=None):
        self.options, self.seed, self.kind = options, seed, kind
        # What the run's files and lines are named by.
        self.label = kind or str(seed)
        self.work = tempfile.mkdtemp(prefix="model-%s-" % self.label)
        self.model = Model(options, seed, self.work, options.out)
        self.model.label = kind or self.model.label
        self.pace = options.pace
        self.desk = None
        self.logged_in = False

    def wait(self, seconds):
        time.sleep(seconds * self.pace)

    def tree_path(self):
        return os.path.join(self.desk.env["XDG_DATA_HOME"], "PellmoorTarnwick", TREE_FILE)

    def start(self):
        self.desk = Desktop(self.work, width=1280, height=800)
        # Recorders that answer discovery, so that replies come in between
        # the saves and merges of both programs.
        self.devsim = self.desk.start(self.options.devsim, ["--address", "127.0.0.41", "--count", "3"])
        if self.kind == "renames":
            self.saved_tree()
        if self.kind == "replaced":
            self.folders = self.saved_tree(("Other", "Site"))
        self.start_setup()
        # Setup makes the install folder and its tree file; the explorer's
        # host then opens the same.
        self.desk.wait_for(lambda: os.path.exists(self.tree_path()), "the tree file", seconds=30 * self.pace)
        # The explorer's reads of the tree file fail while the trigger file
        # is there (the failed-read steps).
        self.fail_reads = os.path.join(self.work, "fail-reads")
        env = {}
        if self.options.preload:
            env = {"LD_PRELOAD": self.options.preload, "MODEL_FAIL_READS": self.fail_reads}
        host = self.desk.start(self.options.host, PROGRAM_ARGS, env=env)
        self.host = Program(self.desk, "explorer_host", host, HOST_ROWS)
        self.desk.x(["xdotool", "windowmove", "--sync", self.host.window, "10", "30"])
        self.wait(2)

    def start_setup(self):
        setup = self.desk.start(self.options.setup, PROGRAM_ARGS)
        self.setup = Program(self.desk, "Setup", setup, SETUP_ROWS)
        self.desk.x(["xdotool", "windowmove", "--sync", self.setup.window, "400", "30"])

    def shot(self, what):
        path = os.path.join(self.options.out, "model-%s-%03d-%s.png" % (self.label, self.model.steps, what))
        self.desk.grab().save_png(path)
        return path

    def check(self, what, new_device=None):
        """The file holds the model's folders and devices (waiting for the
        save a step made), and both programs still run. With `new_device`
        (its folder, and its address or None for any), one device more
        there, whose name (and address) the model learns; gives its number."""
        bound = time.monotonic() + 20 * self.pace
        got = None
        tree = self.model.tree
        learned = None
        while time.monotonic() < bound:
            for p in (self.setup, self.host):
                p.alive()
            read = dump(self.options, self.tree_path())
            if read:
                folders, devices, last = read
                got = (sorted(folders), {path: f.get("ip") for path, f in sorted(devices.items())},
                       {path: f.get("login") for path, f in devices.items() if f.get("login") != ":"},
                       {path: f.get("ports") for path, f in devices.items()},
                       {path: (f.get("a"), f.get("b")) for path, f in devices.items() if f.get("a") or f.get("b")},
                       last.get(0),
                       {path: f.get("id") for path, f in devices.items()})
                expected_folders, expected_devices = tree.expected()
                added = set(devices) - set(expected_devices)
                if new_device and not learned and len(added) == 1 and len(devices) == len(expected_devices) + 1:
                    path = added.pop()
                    parent, address = new_device
                    folder = tree.path(parent) + "/" if parent else ""
                    name = path[len(folder):]
                    ip = devices[path].get("ip")
                    if (path.startswith(folder) and "/" not in name and ip == (address or ip)
                            and (address or name == ip)):
                        learned = self.model.number()
                        tree.devices[learned] = [parent, name, ip]
                        expected_devices[path] = ip
                logins_kept = all(devices.get(tree.path(n), {}).get("login") == login
                                  for n, login in self.model.logins.items())
                # A device keeps the ports it was saved with (a login to
                # another copy of its recorder leaves them).
                ports_kept = all(devices.get(tree.path(n), {}).get("ports") == ports
                                 for n, ports in self.model.ports.items() if n in tree.devices)
                logins_kept = logins_kept and all(
                    devices.get(tree.path(n), {}).get("login") == login
                    for n, login in self.model.other_logins.items()
                    if n in tree.devices and n not in self.model.logins)
                logins_kept = logins_kept and all(
                    (devices.get(tree.path(n), {}).get("a"), devices.get(tree.path(n), {}).get("b")) == tables
                    for n, tables in self.model.tables.items() if n in tree.devices)
                # The last-device entry names the copy logged in to.
                last_kept = (self.model.last not in tree.devices
                             or last.get(0) == devices.get(tree.path(self.model.last), {}).get("id"))
                if new_device and not learned:
                    pass
                elif (folders == expected_folders and logins_kept and ports_kept and last_kept
                        and {path: f.get("ip") for path, f in devices.items()} == expected_devices):
                    for n in tree.devices:
                        if n != self.model.settling:
                            self.model.ports.setdefault(n, devices[tree.path(n)]["ports"])
                        if n not in self.model.logins:
                            self.model.other_logins.setdefault(n, devices[tree.path(n)]["login"])
                    return learned
            time.sleep(0.2)
        # The file as it was, for tree_dump.
        if os.path.exists(self.tree_path()):
            shutil.copy(self.tree_path(), os.path.join(self.options.out, "model-%s-%03d-%s" % (
                self.label, self.model.steps, TREE_FILE)))
        raise Failed("%s: the file holds %s, the model %s (screen: %s)"
                     % (what, got if got is not None else "no file",
                        (sorted(tree.expected()[0]), tree.expected()[1],
                         {tree.path(n): login for n, login in self.model.logins.items()},
                         {tree.path(n): ports for n, ports in self.model.ports.items() if n in tree.devices},
                         {tree.path(n): tables for n, tables in self.model.tables.items() if n in tree.devices},
                         tree.path(self.model.last) if self.model.last in tree.devices else None),
                        self.shot("fail")))

    def saved_by(self, program):
        # Its save merged the other's changes in: it shows the file.
        program.view = self.model.tree.copy()
        # Every recorder answers both programs again, as late replies come
        # in just after a merge (what the merge took out of the tree must
        # be out of the device index too); both must live through it.
        self.devsim.send_signal(signal.SIGUSR1)
        self.wait(1.0)
        for p in (self.setup, self.host):
            p.alive()

    # The rows a program shows and may act on: those the model still has
    # (the other program did not delete them since), and of those only
    # the ones whose `own` fields the other did not change.

    def folder_targets(self, p, same_place=False, same_subtree=False):
        tree = self.model.tree
        return sorted(n for n, (parent, name) in p.view.folders.items()
                      if n in tree.folders and tree.folders[n][1] == name
                      and (not same_place or tree.folders[n][0] == parent)
                      and (not same_subtree or tree.subtree(n) == p.view.subtree(n)))

    def device_targets(self, p):
        tree = self.model.tree
        return sorted(n for n, fields in p.view.devices.items() if tree.devices.get(n) == fields)

    # The steps a person takes, each in one program.

    def new_folder(self, p, name=None):
        name = name or self.model.name("F")
        self.model.step("%s: New Folder %s under My DVR" % (p.name, name))
        p.context_menu(p.row_point(0, 0), 1)
        title = NEW_FOLDER_TITLE[p.name]
        if not p.dialog(title):
            raise Failed("New Folder opened no dialog (screen: %s)" % self.shot("fail"))
        p.type(name)
        p.key("Return")
        p.dialog(title, present=False)
        number = self.model.number()
        self.model.tree.folders[number] = [0, name]
        self.check("new folder " + name)
        self.saved_by(p)
        return number

    def delete_folder(self, p, number=None):
        # Only a folder whose rows the other program left as they were.
        if number is None:
            choices = self.folder_targets(p, same_place=True, same_subtree=True)
            if not choices:
                return self.new_folder(p)
            number = self.model.random.choice(choices)
        tree = self.model.tree
        self.model.step("%s: Delete Folder %s" % (p.name, tree.path(number)))
        self.delete_row(p, number)
        for gone in tree.subtree(number):
            tree.folders.pop(gone, None)
            tree.devices.pop(gone, None)
            self.model.logins.pop(gone, None)
        del tree.folders[number]
        self.check("delete folder " + p.view.path(number))
        self.saved_by(p)

    def rename_folder(self, p, number=None, new=None):
        # Where the other program has moved it since, too.
        if number is None:
            choices = self.folder_targets(p)
            if not choices:
                return self.new_folder(p)
            number = self.model.random.choice(choices)
        tree = self.model.tree
        new = new or self.model.name("R")
        self.model.step("%s: rename folder %s (now %s) to %s" % (p.name, p.view.path(number), tree.path(number), new))
        self.rename_row(p, number, new)
        tree.folders[number][1] = new
        self.check("rename folder to " + new)
        self.saved_by(p)

    def delete_row(self, p, number):
        # The folder's context menu, Delete Folder, Yes.
        p.context_menu(p.point_of(number, self.shot), 2)
        self.wait(0.5)
        p.key("Return")

    def rename_row(self, p, number, new):
        # A second click on the selected row opens its name for editing.
        point = p.point_of(number, self.shot)
        p.activate()
        p.click(point)
        self.wait(1.0)
        p.click(point)
        self.wait(1.5)
        p.key("ctrl+a")
        p.type(new)
        p.key("Return")

    def drop_targets(self, p, number):
        """The folders (and "My DVR") a row may be dragged into: shown, still
        there, not the row's own folder, nor in the row itself, nor holding
        a row of its name (a drop there is refused); the other program may
        have renamed or moved them since."""
        tree = self.model.tree
        view_parent, name = (p.view.folders.get(number) or p.view.devices[number])[:2]
        parent = (tree.folders.get(number) or tree.devices[number])[0]

        def holds_name(t):
            return any(v[0] == t and v[1] == name for side in (tree, p.view)
                       for table in (side.folders, side.devices) for v in table.values())

        return [t for t in [0] + sorted(n for n in p.view.folders if n in tree.folders)
                if t not in (view_parent, parent) and not tree.within(t, number) and not p.view.within(t, number)
                and not holds_name(t)]

    def drag_device(self, p, number=None, target=None):
        if number is None:
            choices = [n for n in self.device_targets(p) if self.drop_targets(p, n)]
            if not choices:
                return self.add_device(p)
            number = self.model.random.choice(choices)
            target = self.model.random.choice(self.drop_targets(p, number))
        tree = self.model.tree
        self.model.step("%s: drag DVR %s into %s (now %s)" % (
            p.name, p.view.path(number), p.view.path(target) if target else "My DVR",
            tree.path(target) if target else "My DVR"))
        self.drag_into(p, number, target)
        tree.devices[number][0] = target
        self.check("drag device " + tree.path(number))
        self.saved_by(p)

    def move_folder(self, p, number=None, target=None):
        # A folder the other program may have renamed, moved or filled since.
        tree = self.model.tree
        if number is None:
            choices = [n for n in p.view.folders if n in tree.folders and self.drop_targets(p, n)]
            if not choices:
                return self.new_folder(p)
            number = self.model.random.choice(sorted(choices))
            target = self.model.random.choice(self.drop_targets(p, number))
        self.model.step("%s: drag folder %s (now %s) into %s (now %s)" % (
            p.name, p.view.path(number), tree.path(number), p.view.path(target) if target else "My DVR",
            tree.path(target) if target else "My DVR"))
        self.drag_into(p, number, target)
        tree.folders[number][0] = target
        self.check("move folder " + tree.path(number))
        self.saved_by(p)

    def drag_into(self, p, number, target):
        # Both rows shown at once: the folders down to each opened first.
        p.reveal(target, self.shot)
        start = p.point_of(number, self.shot)
        end = p.point_of(target, self.shot)
        p.activate()
        p.drag(start, end)
        self.wait(0.5)

    def add_device(self, p, address=None):
        # Setup's Add DVR: the address probed, the device that answers added.
        # Free in the file and among the devices the program shows (a
        # program refuses an address it shows, deleted by the other since),
        # unless the address is given. Gives the new device's number.
        free = [a for a in ADDRESSES if a not in self.model.tree.addresses() and a not in p.view.addresses()]
        if not free and not address:
            return self.delete_device(p) if self.device_targets(p) else self.new_folder(p)
        address = address or self.model.random.choice(free)
        if p is self.host:
            return self.add_device_in_dialog(p, address)
        self.model.step("%s: Add DVR %s under My DVR (probed)" % (p.name, address))
        p.context_menu(p.row_point(0, 0), 2)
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
        number = self.check("add device " + address, new_device=(0, address))
        self.model.known |= {n for n, f in self.model.tree.devices.items() if f[2] == address}
        self.saved_by(p)
        return number

    def add_device_in_dialog(self, p, address):
        # The explorer's add dialog: a name and the address typed, OK; the
        # device joins "My DVR" under the name once it answered (or the
        # wait ended).
        name = self.model.name("E")
        self.model.step("%s: Add DVR %s at %s in the add dialog" % (p.name, name, address))
        p.context_menu(p.row_point(0, 0), 2)
        if not p.dialog(HOST_ADD_TITLE):
            raise Failed("the explorer's add opened no dialog (screen: %s)" % self.shot("fail"))
        p.key("ctrl+a")
        p.type(name)
        p.key("Tab", "ctrl+a")
        p.type(address)
        p.key("Return")
        if not p.dialog(HOST_ADD_TITLE, present=False):
            raise Failed("the explorer's add dialog stayed (screen: %s)" % self.shot("fail"))
        self.check("add device %s at %s" % (name, address), new_device=(0, address))
        if [0, name, address] not in self.model.tree.devices.values():
            raise Failed("the device at %s was not added as %s (screen: %s)" % (address, name, self.shot("fail")))
        self.saved_by(p)

    def delete_device(self, p):
        choices = self.device_targets(p)
        if not choices:
            return self.add_device(p)
        number = self.model.random.choice(choices)
        tree = self.model.tree
        self.model.step("%s: Delete DVR %s" % (p.name, tree.path(number)))
        p.context_menu(p.point_of(number, self.shot), 1)
        self.wait(0.5)
        p.key("Return")  # Yes
        del tree.devices[number]
        self.model.logins.pop(number, None)
        self.check("delete device " + p.view.path(number))
        self.saved_by(p)

    def rename_device(self, p):
        # Setup's Rename DVR; the explorer edits a device in its dialog,
        # whose name field takes the new name (the saved password stays).
        choices = self.device_targets(p)
        if not choices:
            return self.add_device(p)
        number = self.model.random.choice(choices)
        tree = self.model.tree
        new = self.model.name("D")
        self.model.step("%s: %s %s to %s" % (p.name, "Edit DVR" if p is self.host else "Rename DVR",
                                             tree.path(number), new))
        p.context_menu(p.point_of(number, self.shot), 2)
        if p is self.host and not p.dialog(HOST_EDIT_TITLE):
            raise Failed("the explorer's edit opened no dialog (screen: %s)" % self.shot("fail"))
        self.wait(1.0)
        p.key("ctrl+a")
        p.type(new)
        p.key("Return")
        if p is self.host and not p.dialog(HOST_EDIT_TITLE, present=False):
            raise Failed("the explorer's edit dialog stayed (screen: %s)" % self.shot("fail"))
        tree.devices[number][1] = new
        self.check("rename device to " + new)
        self.saved_by(p)

    def login(self, p, number=None):
        # Setup's login bar: the device's row, the password typed, "Save
        # Password" checked, Login; the login is saved with that copy of the
        # recorder, the last-device entry names it, and every other copy
        # keeps its ports and login. A session open ends with the page's
        # Cancel first. Another copy of the recorder of the last login
        # comes first.
        p = self.setup
        tree = self.model.tree
        choices = [n for n in self.device_targets(p) if n in self.model.known]
        if not choices:
            return self.copy_device(self.host)
        copies = [n for n in choices if n != self.model.last and self.model.last in tree.devices
                  and tree.devices[n][2] == tree.devices[self.model.last][2]]
        number = number or self.model.random.choice(copies or choices)
        self.model.step("%s: Login to %s with Save Password" % (p.name, tree.path(number)))
        x, y, _, _ = p.rect()
        p.activate()
        if self.logged_in:
            p.click((x + SHEET_CANCEL[0], y + SHEET_CANCEL[1]))
            self.wait(1.5)
        self.logged_in = True
        point = p.point_of(number, self.shot)
        p.activate()
        p.click(point)
        self.wait(1.5)
        p.click((x + LOGIN_BAR["password"][0], y + LOGIN_BAR["password"][1]))
        p.key("ctrl+a")
        p.type(DEVICE_PASSWORD)
        if number not in self.model.logins:
            p.click((x + LOGIN_BAR["save_password"][0], y + LOGIN_BAR["save_password"][1]))
        p.click((x + LOGIN_BAR["login"][0], y + LOGIN_BAR["login"][1]))
        self.wait(3.0)
        self.model.logins[number] = "admin:" + DEVICE_PASSWORD
        # The copy logged in to takes the ports the recorder answers on.
        self.model.ports.pop(number, None)
        self.model.settling = number
        self.model.last = number
        self.check("login to " + tree.path(number))
        self.saved_by(p)

    def copy_device(self, p):
        # A recorder the explorer found on the network, dragged into a
        # folder: a copy of it there, beside copies elsewhere. Which
        # recorders the local area lists (those "My DVR" holds may leave it)
        # the file tells after the drop.
        p = self.host
        tree = self.model.tree
        local = len(p.rows(self.shot))
        count = p.local_rows(local)
        targets = [t for t in sorted(p.view.folders) if t in tree.folders
                   and not any(v[0] == t and v[1] in ADDRESSES for table in (tree.devices, p.view.devices)
                               for v in table.values())]
        if not count or not targets:
            return self.new_folder(p)
        row, target = self.model.random.randrange(count), self.model.random.choice(targets)
        self.model.step("%s: drag the local area's DVR %d of %d into %s (now %s)"
                        % (p.name, row + 1, count, p.view.path(target), tree.path(target)))
        end = p.point_of(target, self.shot)
        start = p.row_point(len(p.rows(self.shot)) + 1 + row, 1)
        p.activate()
        p.drag(start, end)
        self.wait(0.5)
        number = self.check("copy into %s" % tree.path(target), new_device=(target, None))
        self.model.known.add(number)
        self.saved_by(p)
        return number

    def failed_read(self, p):
        # The explorer saves while a read fails, each kind in turn: the one
        # pass over the saved accounts its save makes (as when memory runs
        # short), then the tree file itself. No save is made (the file
        # keeps every saved login), the person is told, and the next save
        # once reads work again writes the change.
        p = self.host
        if not self.options.preload or not self.model.logins:
            return self.login(p)
        for kind, what in (("accounts", "the saved accounts"), ("file", "the file")):
            first, second = self.model.name("F"), self.model.name("F")
            self.model.step("%s: New Folder %s while reads of %s fail, then %s" % (p.name, first, what, second))
            with open(self.fail_reads, "w") as trigger:
                trigger.write(kind + "\n")
            p.context_menu(p.row_point(0, 0), 1)
            if not p.dialog(NEW_FOLDER_TITLE[p.name]):
                raise Failed("New Folder opened no dialog (screen: %s)" % self.shot("fail"))
            p.type(first)
            p.key("Return")
            self.wait(3.0)
            self.check("save with a failed read of %s: nothing written" % what)
            told = self.shot("told")
            # The box that says so, over the host's window (both carry its name).
            boxes = self.desk.x(["xdotool", "search", "--onlyvisible", "--name", "^Explorer host$"]).split()
            if len(boxes) < 2:
                raise Failed("the save with a failed read of %s was not told (screen: %s)" % (what, told))
            p.key("Return")
            os.remove(self.fail_reads)
            self.wait(1.0)
            p.context_menu(p.row_point(0, 0), 1)
            if not p.dialog(NEW_FOLDER_TITLE[p.name]):
                raise Failed("New Folder opened no dialog after the failed save (screen: %s)" % told)
            p.type(second)
            p.key("Return")
            for name in (first, second):
                self.model.tree.folders[self.model.number()] = [0, name]
            self.check("the next save after the failed read of " + what)
            self.saved_by(p)

    def two_copies(self):
        # Two copies of one recorder at one address, in two folders: each
        # program saves it from its own view. The explorer drags it from its
        # local area into a folder; Setup, which has not seen that save yet,
        # adds it under "My DVR". Then a login to each copy in turn: each
        # changes its own record alone (the check holds every other
        # device's ports and login) and the last-device entry names the copy
        # used, through the other program's saves; Setup, started again,
        # selects that copy.
        first = self.copy_device(self.host)
        if first is None:
            raise Failed("the explorer's local area listed no recorder (screen: %s)" % self.shot("fail"))
        second = self.add_device(self.setup, self.model.tree.devices[first][2])
        for number in (first, second):
            self.login(self.setup, number)
        # The explorer's next save numbers the records afresh (a folder
        # comes before the copy used): the entry stays on that copy.
        self.new_folder(self.host)
        self.restart_setup()
        # Back to the first: its saved login is shown and kept.
        self.login(self.setup, first)

    def renamed_folders(self, bravo, alpha):
        # Folders renamed and moved in one program while the other, which
        # has not merged that yet, acts on them by the names and places it
        # shows: each folder stays one folder, and what the other put into
        # it stays in it. The names share nothing with the old ones, so that
        # only the folder's own identity can tell them apart, and a new
        # folder beside the renamed one is one more it could be taken for.
        device = self.add_device(self.setup, ADDRESSES[0])
        if device is None:
            raise Failed("Setup added no recorder (screen: %s)" % self.shot("fail"))
        # The explorer renames the folder and makes another beside it;
        # Setup, which shows the old name still, drags the recorder into
        # it: it lands in the renamed folder.
        self.rename_folder(self.host, bravo, "Zulu")
        self.new_folder(self.host, "Mike")
        self.drag_device(self.setup, device, bravo)
        self.setup.reveal(device, self.shot)
        # Setup renames it; the explorer, which shows it by the name it gave
        # it and without the recorder, drags it into another folder: one
        # folder, Setup's name, the explorer's place, the recorder in it.
        self.rename_folder(self.setup, bravo, "Golf")
        self.move_folder(self.host, bravo, alpha)
        self.host.reveal(device, self.shot)
        # A password typed into the explorer's edit dialog, which Setup's
        # next save merges.
        self.edit_password(self.host, self.saved, "door-7")
        # Setup shows the same once its next save has merged the move.
        self.new_folder(self.setup, "Kilo")
        self.setup.reveal(device, self.shot)

    def replaced_folders(self, other, site):
        # The tree is of an older build: no folder has an identity yet. The
        # explorer renames "Site" and makes "Mike" beside it, a name that
        # shares a letter with the old one; Setup, which shows "Site" still,
        # drops the recorder on it. Nothing tells which folder "Site" became:
        # the recorder stays under "My DVR", and Setup says that the drop
        # was not carried out.
        self.rename_folder(self.host, site, "Zulu")
        self.new_folder(self.host, "Mike")
        self.on_gone(self.setup, "drop the recorder on %s", site, lambda n: self.drag_into(self.setup, self.saved, n),
                     told=True)
        # Now every folder has its identity. Setup makes a folder; the
        # explorer makes another (which merges Setup's), then deletes
        # Setup's. Setup, which shows the deleted folder and not the new
        # one, acts on the deleted one: the new one stays as it was made.
        commands = (("Delete %s", lambda n: self.delete_row(self.setup, n)),
                    ("drop the recorder on %s", lambda n: self.drag_into(self.setup, self.saved, n)),
                    ("rename %s to Garage", lambda n: self.rename_row(self.setup, n, "Garage")),
                    ("drag %s into Other", lambda n: self.drag_into(self.setup, n, other)))
        for what, act in commands:
            gone = self.new_folder(self.setup)
            self.new_folder(self.host, self.model.name("Made"))
            self.delete_folder(self.host, gone)
            self.on_gone(self.setup, what, gone, act)

    def on_gone(self, p, what, number, act, told=False):
        """A command of `p` on a folder it still shows that the other program
        took away since (deleted, or renamed beside a new one): the file
        stays as the model has it, what the other program made untouched.
        With `told`, Setup says in a box of its own that the command was not
        carried out; the person closes it."""
        self.model.step("%s: %s" % (p.name, what % ("folder %s (gone since)" % p.view.path(number))))
        def windows():
            return len(self.desk.x(["xdotool", "search", "--onlyvisible", "--name", "^Pellmoor Tarnwick$"]).split())
        before = windows()
        act(number)
        if told:
            bound = time.monotonic() + 20
            while windows() <= before and time.monotonic() < bound:
                time.sleep(0.2)
            if windows() <= before:
                raise Failed("the command not carried out was not told (screen: %s)" % self.shot("fail"))
            p.key("Return")
            self.wait(0.5)
        self.check(what % "a folder gone since")
        self.saved_by(p)

    def open_camera_explorer(self):
        """The camera explorer from the host's menu, beside the pane: a tree
        of its own in the host's process, read from the file as it opens."""
        host = self.host
        self.model.step("explorer_host: open the camera explorer from its menu")
        x, y, _, _ = host.rect()
        host.activate()
        host.click((x + HOST_MENU_BUTTON[0], y + HOST_MENU_BUTTON[1]))
        self.wait(0.5)
        host.key("Down", "Return")
        if not host.dialog(CAMERA_EXPLORER_TITLE):
            raise Failed("the host's menu opened no camera explorer (screen: %s)" % self.shot("fail"))
        window = self.desk.find_window(CAMERA_EXPLORER_TITLE + "$")
        camera = Program(self.desk, "camera explorer", host.proc, CAMERA_ROWS, window=window)
        camera.view = self.model.tree.copy()
        self.wait(1.0)
        return camera

    def close_camera_explorer(self, camera):
        self.model.step("camera explorer: Escape")
        camera.activate()
        camera.key("Escape")
        if not camera.dialog(CAMERA_EXPLORER_TITLE, present=False):
            raise Failed("the camera explorer stayed open (screen: %s)" % self.shot("fail"))

    def one_process(self):
        # Two trees of one process on one file: the camera explorer opened
        # beside the pane saves a folder, then the pane (which read the file
        # before) saves one: both stay, and each tree shows the other's
        # once it saved. Setup, a third writer, saves one too.
        for _ in range(2):
            camera = self.open_camera_explorer()
            self.new_folder(camera)
            self.close_camera_explorer(camera)
            self.new_folder(self.host)
        self.new_folder(self.setup)
        camera = self.open_camera_explorer()
        self.new_folder(camera)
        self.close_camera_explorer(camera)

    def saved_tree(self, folders=()):
        # The programs start on a tree a person saved before: a recorder that
        # is off now, with its login, its live account (table A) and its own
        # playback password (table B); the folders given, of an older build.
        # Gives the folders' numbers.
        os.makedirs(os.path.dirname(self.tree_path()), exist_ok=True)
        lines = "".join("folder\t%s\n" % name for name in folders)
        lines += "device\t%s\tip=%s\tserial=DVRSN60\tmac=02:00:00:00:00:3c\tports=8001/8105/8405\t" \
            "login=admin:%s\ta=live:%s\tb=play:play-pw\n" % (SAVED[0], SAVED[1], SAVED[2], SAVED[2])
        subprocess.run([self.options.dump, "--write", self.tree_path()], input=lines, text=True, check=True)
        numbers = []
        for name in folders:
            numbers.append(self.model.number())
            self.model.tree.folders[numbers[-1]] = [0, name]
        number = self.model.number()
        self.model.tree.devices[number] = [0, SAVED[0], SAVED[1]]
        self.model.logins[number] = "admin:" + SAVED[2]
        self.model.tables[number] = ("live:" + SAVED[2], "play:play-pw")
        self.saved = number
        return numbers

    def edit_password(self, p, number, password):
        # The explorer's edit dialog: right click on the row, its edit
        # entry, the password box (the fourth field) typed over, OK. Its one
        # password box is the login's: the login and table A's admin take
        # it, each keeping its user; the recorder's own playback password
        # (table B) stays.
        self.model.step("%s: Edit DVR %s, its password typed over" % (p.name, self.model.tree.path(number)))
        p.context_menu(p.point_of(number, self.shot), 2)
        if not p.dialog(HOST_EDIT_TITLE):
            raise Failed("the explorer's edit opened no dialog (screen: %s)" % self.shot("fail"))
        self.wait(1.0)
        p.key("Tab", "Tab", "Tab", "Home", "shift+End")
        p.type(password)
        p.key("Return")
        if not p.dialog(HOST_EDIT_TITLE, present=False):
            raise Failed("the explorer's edit dialog stayed (screen: %s)" % self.shot("fail"))
        self.model.logins[number] = "admin:" + password
        self.model.tables[number] = ("live:" + password, self.model.tables[number][1])
        self.check("the password of " + self.model.tree.path(number))
        self.saved_by(p)

    def restart_setup(self):
        # Setup ends as a person's logout does (SIGTERM with a session open)
        # and starts again on the file: the row selected is the copy last
        # logged in to.
        p = self.setup
        tree = self.model.tree
        self.model.step("Setup: quit and start again (last login: %s)" % tree.path(self.model.last))
        p.proc.send_signal(signal.SIGTERM)
        try:
            code = p.proc.wait(timeout=30 * self.pace)
        except subprocess.TimeoutExpired:
            raise Failed("Setup did not end at SIGTERM (screen: %s)" % self.shot("fail"))
        if code != 0:
            raise Failed("Setup ended with %d at SIGTERM" % code)
        self.start_setup()
        self.logged_in = False
        self.setup.view = tree.copy()
        self.wait(2)
        self.check("Setup started again")
        p = self.setup
        image = self.desk.grab()

        def selected(row, depth):
            # The selection's colour behind the row's text.
            x, y = p.row_point(row, depth)
            at = [(py * image.width + px) * 3 for px in range(x, x + 80) for py in range(y - 8, y)]
            return sum(1 for i in at if image.rgb[i] < 130 and image.rgb[i + 2] > 180) > len(at) // 2

        address = tree.devices[self.model.last][2]
        shown = {n: selected(row, depth) for row, (n, depth) in enumerate(p.rows(self.shot))
                 if n in tree.devices and tree.devices[n][2] == address}
        if shown.get(self.model.last) is not True or any(v for n, v in shown.items() if n != self.model.last):
            raise Failed("Setup started again selects %s, not %s (screen: %s)" % (
                [tree.path(n) for n, v in shown.items() if v], tree.path(self.model.last), self.shot("fail")))

    STEPS = ("new_folder", "new_folder", "delete_folder", "rename_folder", "add_device", "add_device",
             "delete_device", "rename_device", "login", "login", "failed_read", "drag_device", "drag_device",
             "move_folder", "move_folder", "copy_device")

    def run(self, count):
        self.start()
        self.check("start")
        # Each program first makes a folder of its own, so that both have
        # rows to act on.
        if self.kind in ("renames", "replaced"):
            self.setup.view = self.host.view = self.model.tree.copy()
        if self.kind == "replaced":
            return self.replaced_folders(*self.folders)
        first = self.new_folder(self.setup)
        second = self.new_folder(self.host)
        if self.kind == "copies":
            return self.two_copies()
        if self.kind == "renames":
            return self.renamed_folders(first, second)
        if self.kind == "one-process":
            return self.one_process()
        while self.model.steps < count:
            program = self.model.random.choice((self.setup, self.host))
            getattr(self, self.model.random.choice(self.STEPS))(program)
        # Every run ends with the failed read, on a file with a
        # saved login: a login first when none was made.
        if self.options.preload:
            for _ in range(3):
                if self.model.logins:
                    break
                # Setup logs in to a recorder it shows that answers: one
                # the explorer dragged in first when it has none, shown
                # once Setup's own save merged it.
                if not [n for n in self.device_targets(self.setup) if n in self.model.known]:
                    if not self.model.known & set(self.model.tree.devices):
                        self.copy_device(self.host)
                    self.new_folder(self.setup)
                self.login(self.setup)
            if not self.model.logins:
                raise Failed("no login was saved before the failed read (screen: %s)" % self.shot("fail"))
            self.failed_read(self.host)

    def close(self):
        if self.desk:
            self.desk.close()
        # What the programs wrote (a sanitizer's report among it) stays.
        for name in ("Setup", "explorer_host", "devsim"):
            log = os.path.join(self.work, name + ".log")
            if os.path.exists(log):
                shutil.copy(log, os.path.join(self.options.out, "model-%s-%s.log" % (self.label, name)))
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
    # A run of its own: two copies of one recorder, a login to each, Setup
    # started again.
    parser.add_argument("--copies", action="store_true")
    # A run of its own: folders renamed and moved in one program while the
    # other acts on them; a password edited in the explorer's dialog.
    parser.add_argument("--renames", action="store_true")
    # A run of its own: commands on folders the other program replaced.
    parser.add_argument("--replaced", action="store_true")
    # A run of its own: the explorer's pane and its camera explorer, two
    # trees of one host process, each saving folders beside Setup.
    parser.add_argument("--one-process", action="store_true")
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
    # The seeds, then (with --copies) the run with two copies of a recorder
    # and (with --renames) the run of renames against the other's changes.
    # A scripted run asked for alone runs without the seeds.
    seeds = options.seed or ([] if options.copies or options.renames or options.replaced or options.one_process
                             else [1, 2, 3])
    runs = ([(seed, None) for seed in seeds] + ([(0, "copies")] if options.copies else [])
            + ([(0, "renames")] if options.renames else []) + ([(0, "replaced")] if options.replaced else [])
            + ([(0, "one-process")] if options.one_process else []))
    for seed, kind in runs:
        run = Run(options, seed, kind)
        name = kind or "seed %d" % seed
        try:
            run.run(options.steps)
            print("%s: %d steps, the file as the model after each" % (name, run.model.steps))
        except (Failed, RuntimeError) as e:
            failures.append("%s step %d: %s" % (name, run.model.steps, e))
            print("FAIL: " + failures[-1], flush=True)
        finally:
            run.close()
    for line in failures:
        print("FAIL: " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
