#!/usr/bin/env python3
"""Setup and explorer_host on the desktops people have, read from the screen.

Each case starts a real X server (Xvfb, on a display it picks itself, unix
socket only), often a window manager (openbox), then the release program, and
reads what the screen shows with the X tools. The screenshots stay in the
folder given with --out for a person to look at.

usage: desktop_test.py CASE --setup PATH --host PATH --devsim PATH --out DIR
"""
import argparse
import ctypes
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

# A window that shows more changed pixels than this between two looks has
# changed; fewer are an edit's blinking caret.
CARET_PIXELS = 40
# The exit status of a case this machine cannot run (ctest's "skipped").
SKIPPED = 77


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def crop(self, x, y, w, h):
        rows = []
        for row in range(y, y + h):
            start = (row * self.width + x) * 3
            rows.append(self.rgb[start:start + w * 3])
        return Image(w, h, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[r * self.width * 3:(r + 1) * self.width * 3] for r in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        head = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 6))
                    + chunk(b"IEND", b""))


def changed_pixels(a, b):
    """The positions (x, y) whose colour differs between two images of one size."""
    assert (a.width, a.height) == (b.width, b.height)
    out = set()
    stride = a.width * 3
    for row in range(a.height):
        ra, rb = a.rgb[row * stride:(row + 1) * stride], b.rgb[row * stride:(row + 1) * stride]
        if ra == rb:
            continue
        for x in range(a.width):
            if ra[x * 3:x * 3 + 3] != rb[x * 3:x * 3 + 3]:
                out.add((x, row))
    return out


def read_xwd(data):
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = fields[7], fields[11], fields[12], fields[19]
    if bits_per_pixel not in (24, 32):
        raise RuntimeError("screen grab of %d bits a pixel" % bits_per_pixel)
    step = bits_per_pixel // 8
    pixels = data[header_size + 12 * ncolors:]
    rows = []
    for row in range(height):
        line = pixels[row * bytes_per_line:row * bytes_per_line + width * step]
        if byte_order == 0:  # least significant byte first: B G R (x)
            r, g, b = line[2::step], line[1::step], line[0::step]
        else:  # (x) R G B
            r, g, b = line[step - 3::step], line[step - 2::step], line[step - 1::step]
        out = bytearray(width * 3)
        out[0::3], out[1::3], out[2::3] = r, g, b
        rows.append(bytes(out))
    return Image(width, height, b"".join(rows))


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


def read_root(display, width, height):
    """The screen as it shows, in one GetImage of the root window, whatever
    colormaps its windows have (xwd -root reads window by window)."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGetImage.restype = ctypes.POINTER(_XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                               ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = xlib.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    try:
        z_pixmap, all_planes = 2, 0xFFFFFFFF
        image = xlib.XGetImage(dpy, xlib.XDefaultRootWindow(dpy), 0, 0, width, height, all_planes, z_pixmap)
        if not image:
            raise RuntimeError("the screen could not be read")
        try:
            im = image.contents
            if im.bits_per_pixel not in (24, 32):
                raise RuntimeError("screen of %d bits a pixel" % im.bits_per_pixel)
            data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
            step = im.bits_per_pixel // 8
            rows = []
            for row in range(im.height):
                line = data[row * im.bytes_per_line:row * im.bytes_per_line + im.width * step]
                if im.byte_order == 0:  # least significant byte first: B G R (x)
                    r, g, b = line[2::step], line[1::step], line[0::step]
                else:  # (x) R G B
                    r, g, b = line[step - 3::step], line[step - 2::step], line[step - 1::step]
                out = bytearray(im.width * 3)
                out[0::3], out[1::3], out[2::3] = r, g, b
                rows.append(bytes(out))
            return Image(im.width, im.height, b"".join(rows))
        finally:
            xlib.XDestroyImage(image)
    finally:
        xlib.XCloseDisplay(dpy)


# The X server of a desktop with two screens: Xorg with its dummy video
# driver, whose outputs the desktop arranges as it does a monitor's (Xvfb's
# screens all lie at one place, and it takes no monitors of RandR).
DUMMY_CONFIG = """Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Virtual %d %d
  EndSubSection
EndSection
"""


class NoSecondScreen(Exception):
    """This machine cannot run an X server with two screens."""


class Desktop:
    """An X server of its own, with or without a window manager; with
    `second_screen` (width, height), a second screen right of the first."""

    def __init__(self, work, width=1024, height=768, window_manager=True, dpi=None, second_screen=None):
        self.work = work
        self.width, self.height = width, height
        self.procs = []
        os.makedirs(work, exist_ok=True)
        read_fd, write_fd = os.pipe()
        if second_screen:
            self.width, self.height = width + second_screen[0], max(height, second_screen[1])
            config = os.path.join(work, "xorg.conf")
            with open(config, "w") as f:
                f.write(DUMMY_CONFIG % (self.width, self.height))
            server = ["Xorg", "-config", config, "-logfile", os.path.join(work, "xorg.log"), "-novtswitch",
                      "-sharevts"]
        else:
            server = ["Xvfb", "-screen", "0", "%dx%dx24" % (width, height)]
        # Without -noreset a server left without clients (before the window
        # manager has come, or between two programs) resets, and a client
        # that connects meanwhile is dropped or stalls.
        xserver = subprocess.Popen(server + ["-displayfd", str(write_fd), "-nolisten", "tcp", "-noreset"],
                                   pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        self.procs.append(xserver)
        number = b""
        with os.fdopen(read_fd, "rb") as f:
            while not number.endswith(b"\n"):
                byte = f.read(1)
                if not byte:
                    if second_screen:
                        raise NoSecondScreen("Xorg with the dummy driver did not start (%s)"
                                             % os.path.join(work, "xorg.log"))
                    raise RuntimeError("Xvfb did not start")
                number += byte
        self.display = ":" + number.decode().strip()
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "HOME": work,
            "XDG_CONFIG_HOME": os.path.join(work, "config"),
            "XDG_DATA_HOME": os.path.join(work, "data"),
            "XDG_RUNTIME_DIR": os.path.join(work, "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": "C.UTF-8",
        }
        for d in ("config", "data", "runtime"):
            os.makedirs(os.path.join(work, d), mode=0o700, exist_ok=True)
        if second_screen:
            self.arrange_screens((width, height), second_screen)
        if window_manager:
            self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            self.wait_for(lambda: "window id" in self.x(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                          "the window manager")
        if dpi:
            # The desktop's scale as desktops set it (xrdb, the settings
            # daemons of GNOME and Xfce): the X resource Xft.dpi on the root
            # window, 96 for 100 %; Qt takes its scale factor from it. Set
            # while a client holds the server (the window manager): the
            # server forgets the root's properties when its last client goes.
            self.x(["xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                    "Xft.dpi:\t%d\n" % dpi], check=True)

    def arrange_screens(self, first, second):
        """The dummy driver's first two outputs as two screens side by side,
        the first one primary, each at its size."""
        outputs = []
        for output, (w, h) in (("DUMMY0", first), ("DUMMY1", second)):
            mode = "%dx%d_suite" % (w, h)
            # Timings do not matter to the dummy driver, only the size.
            htotal, vtotal = w + 160, h + 30
            self.x(["xrandr", "--newmode", mode, "%.2f" % (htotal * vtotal * 60 / 1e6), str(w), str(w + 48),
                    str(w + 96), str(htotal), str(h), str(h + 3), str(h + 8), str(vtotal)], check=True)
            self.x(["xrandr", "--addmode", output, mode], check=True)
            outputs += ["--output", output, "--mode", mode, "--pos", "%dx0" % (0 if output == "DUMMY0" else first[0])]
        self.x(["xrandr", "--fb", "%dx%d" % (self.width, self.height)] + outputs + ["--output", "DUMMY0",
                                                                                   "--primary"], check=True)

    def x(self, args, check=False):
        run = subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=30)
        if check and run.returncode != 0:
            raise RuntimeError("%s: %s" % (" ".join(args), run.stderr))
        return run.stdout

    def wait_for(self, ready, what, seconds=20):
        bound = time.monotonic() + seconds
        while time.monotonic() < bound:
            if ready():
                return
            time.sleep(0.1)
        raise RuntimeError("waited in vain for " + what)

    def start(self, program, args=(), env=None):
        full = dict(self.env)
        full.update(env or {})
        log = open(os.path.join(self.work, os.path.basename(program) + ".log"), "ab")
        proc = subprocess.Popen([program, *args], env=full, stdout=log, stderr=log, cwd=self.work)
        self.procs.insert(1, proc)
        return proc

    def main_window(self, proc):
        """The largest visible window of the process, once it is there."""
        found = []

        def look():
            ids = self.x(["xdotool", "search", "--onlyvisible", "--pid", str(proc.pid)]).split()
            if proc.poll() is not None:
                raise RuntimeError("the program ended (%d)" % proc.returncode)
            found[:] = sorted(ids, key=lambda w: self.client_rect(w)[2] * self.client_rect(w)[3])
            return bool(found)

        self.wait_for(look, "the program's window")
        return found[-1]

    def client_rect(self, window):
        info = self.x(["xwininfo", "-id", window])
        value = {}
        for line in info.splitlines():
            key, _, rest = line.strip().partition(":")
            value[key] = rest.strip()
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]), int(value["Width"]),
                int(value["Height"]))

    def placed_rect(self, window, seconds=20):
        """The window's client area once the window stops moving and resizing
        (the window manager frames it, the program fits it to the screen)."""
        last = self.client_rect(window)
        steady = 0
        bound = time.monotonic() + seconds
        while time.monotonic() < bound and steady < 3:
            time.sleep(0.3)
            now = self.client_rect(window)
            steady = steady + 1 if now == last else 0
            last = now
        return last

    def frame_extents(self, window):
        """left, right, top, bottom of the window manager's frame."""
        out = self.x(["xprop", "-id", window, "_NET_FRAME_EXTENTS"])
        if "=" not in out:
            return (0, 0, 0, 0)
        return tuple(int(v) for v in out.split("=")[1].split(","))

    def grab(self):
        return read_root(self.display, self.width, self.height)

    def active_window(self):
        """The window the window manager has made active, as a number (0: none)."""
        out = self.x(["xprop", "-root", "_NET_ACTIVE_WINDOW"])
        try:
            return int(out.split("#")[1].split(",")[0], 16)
        except (IndexError, ValueError):
            return 0

    def click(self, x, y, button=1):
        self.x(["xdotool", "mousemove", "--sync", str(int(x)), str(int(y))], check=True)
        time.sleep(0.1)
        self.x(["xdotool", "click", str(button)], check=True)
        time.sleep(0.2)

    def key(self, *keys):
        for k in keys:
            self.x(["xdotool", "key", "--clearmodifiers", k], check=True)
            time.sleep(0.15)

    def type(self, text):
        self.x(["xdotool", "type", "--delay", "50", text], check=True)
        time.sleep(0.2)

    def find_window(self, name, seconds=20):
        """The first visible window whose title starts with `name`."""
        found = []

        def look():
            found[:] = self.x(["xdotool", "search", "--onlyvisible", "--name", "^" + name]).split()
            return bool(found)

        self.wait_for(look, "the window \"%s\"" % name, seconds)
        return found[0]

    def settled(self, rect, seconds=15):
        """The window's client area once it stops changing."""
        last = self.grab().crop(*rect)
        bound = time.monotonic() + seconds
        while time.monotonic() < bound:
            time.sleep(0.3)
            now = self.grab().crop(*rect)
            if len(changed_pixels(last, now)) <= CARET_PIXELS:
                return now
            last = now
        return last

    def close(self):
        for proc in self.procs:
            if proc.poll() is None:
                proc.terminate()
        for proc in self.procs:
            try:
                proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


class Case:
    def __init__(self, options, name):
        self.options, self.name = options, name
        self.failures = []
        self.work = tempfile.mkdtemp(prefix="desktop-" + name + "-")
        os.makedirs(options.out, exist_ok=True)

    def shot(self, image, what):
        path = os.path.join(self.options.out, "%s-%s.png" % (self.name, what))
        image.save_png(path)
        print("screenshot:", path)
        return path

    def check(self, ok, message):
        print(("ok:   " if ok else "FAIL: ") + message)
        if not ok:
            self.failures.append(message)

    def desktop(self, sub, **kwargs):
        return Desktop(os.path.join(self.work, sub), **kwargs)

    def look(self, sub, program, env=None, window_manager=True, theme_files=None):
        """The program's main window as it first shows, on a desktop of its own."""
        os.makedirs(os.path.join(self.work, sub), exist_ok=True)
        desk = self.desktop(sub, window_manager=window_manager)
        try:
            for relative, text in (theme_files or {}).items():
                path = os.path.join(desk.work, relative)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
            proc = desk.start(program, env=env)
            window = desk.main_window(proc)
            rect = desk.client_rect(window)
            image = desk.settled(rect)
            return image, rect, desk.frame_extents(window)
        finally:
            desk.close()

    def same_look(self, what, reference, other):
        if (reference.width, reference.height) != (other.width, other.height):
            self.check(False, "%s: the window is %dx%d, not %dx%d" % (what, other.width, other.height,
                                                                      reference.width, reference.height))
            return
        changed = len(changed_pixels(reference, other))
        self.check(changed <= CARET_PIXELS, "%s: %d pixels differ from the plain desktop's" % (what, changed))


# A dark desktop: Qt's GTK platform theme with GTK's dark Adwaita.
GTK_DARK = {"QT_QPA_PLATFORMTHEME": "gtk3", "GTK_THEME": "Adwaita:dark"}
# qt6ct with its darker colour scheme and a larger font of another face.
QT6CT = {"QT_QPA_PLATFORMTHEME": "qt6ct"}
QT6CT_FILES = {
    "config/qt6ct/qt6ct.conf": "[Appearance]\n"
                               "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
                               "custom_palette=true\nstyle=Fusion\n\n"
                               "[Fonts]\n"
                               "fixed=\"DejaVu Serif,15,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
                               "general=\"DejaVu Serif,15,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\"\n"
}


def case_frame(c):
    """Under a window manager the window shows what it shows without one:
    the strip with the Version button, the tree's heading and the sheet's
    tabs inside the client area."""
    plain, _, _ = c.look("plain", c.options.setup, window_manager=False)
    framed, rect, extents = c.look("openbox", c.options.setup)
    c.shot(plain, "setup-no-window-manager")
    c.shot(framed, "setup-openbox")
    c.check(extents[2] > 0, "the window manager frames the window (title bar %d px)" % extents[2])
    c.same_look("Setup under openbox", plain, framed)


def case_dark_theme(c):
    """Under a dark desktop theme every text is drawn as on a plain desktop:
    dark on the light backgrounds the programs paint."""
    for label, program in (("setup", c.options.setup), ("explorer-host", c.options.host)):
        plain, _, _ = c.look(label + "-plain", program)
        dark, _, _ = c.look(label + "-dark", program, env=GTK_DARK)
        c.shot(plain, label + "-plain")
        c.shot(dark, label + "-gtk-dark")
        c.same_look(label + " under GTK's Adwaita:dark", plain, dark)


def case_theme_font(c):
    """Under a platform theme with a font (and colours) of its own, every text
    keeps the pinned faces: the window looks as on a plain desktop."""
    plain, _, _ = c.look("plain", c.options.setup)
    themed, _, _ = c.look("qt6ct", c.options.setup, env=QT6CT, theme_files=QT6CT_FILES)
    c.shot(plain, "setup-plain")
    c.shot(themed, "setup-qt6ct")
    c.same_look("Setup under qt6ct (DejaVu Serif 15, darker)", plain, themed)


def case_tab_focus(c):
    """Each stop that Tab reaches shows a mark: the screen changes where the
    focus arrives, and changes back there when it leaves. The first Tab from
    the window's start goes to the device tree, whose selected row is framed
    whether it has the focus or not (its own look): the check goes once round
    the other stops (the login bar's fields and buttons)."""
    desk = c.desktop("tab")
    try:
        proc = desk.start(c.options.setup)
        window = desk.main_window(proc)
        rect = desk.client_rect(window)
        desk.x(["xdotool", "mousemove", "0", "0"])
        shots = [desk.settled(rect)]
        presses = 10
        for _ in range(presses):
            desk.x(["xdotool", "key", "--clearmodifiers", "Tab"], check=True)
            time.sleep(0.2)
            shots.append(desk.settled(rect, seconds=5))
        for i, image in enumerate(shots):
            c.shot(image, "setup-tab-%02d" % i)
        # Back at the tree once round: the same screen as after the first Tab.
        round_trip = next((k for k in range(2, presses) if len(changed_pixels(shots[1], shots[1 + k])) <= CARET_PIXELS),
                          None)
        c.check(round_trip is not None, "Tab goes round the window's stops (%s stops)" % round_trip)
        if round_trip is None:
            return
        unmarked = [i for i in range(2, 1 + round_trip)
                    if not changed_pixels(shots[i - 1], shots[i]) & changed_pixels(shots[i], shots[i + 1])]
        c.check(not unmarked, "every stop after the tree shows the focus (unmarked: after Tab %s; see "
                "tab_focus-setup-tab-NN.png)" % unmarked)
    finally:
        desk.close()


def case_small_screen(c):
    """On a 1366x768 screen at 125 % the main window, frame and title bar
    included, lies within the screen."""
    desk = c.desktop("small", width=1366, height=768)
    try:
        proc = desk.start(c.options.setup, env={"QT_SCALE_FACTOR": "1.25"})
        window = desk.main_window(proc)
        desk.settled(desk.client_rect(window))
        x, y, w, h = desk.client_rect(window)
        left, right, top, bottom = desk.frame_extents(window)
        c.shot(desk.grab(), "setup-1366x768-125")
        frame = (x - left, y - top, x + w + right, y + h + bottom)
        c.check(top > 0, "the window manager frames the window (title bar %d px)" % top)
        c.check(frame[0] >= 0 and frame[1] >= 0 and frame[2] <= 1366 and frame[3] <= 768,
                "the frame %s lies within the screen 1366x768" % (frame,))
    finally:
        desk.close()


def title_buttons(image):
    """How many buttons the title bar in `image` (the frame's top rows, without
    its border) shows at its right end: the runs of drawn columns after the
    title's text, on a bar that is the same in every other column."""
    columns = [b"".join(image.rgb[(row * image.width + x) * 3:(row * image.width + x) * 3 + 3]
                        for row in range(image.height)) for x in range(image.width)]
    bar = max(set(columns), key=columns.count)
    marks = "".join("." if column == bar else "#" for column in columns)
    # After the widest gap that follows the title's text; a run narrower
    # than a button is the frame's edge.
    gap = marks.rfind("." * 20)
    right = marks[gap + 20:] if gap >= 0 else marks
    return sum(1 for run in right.split(".") if len(run) >= 6)


def case_dialog(c):
    """A dialog opened over the main window: the About box, opened with the
    Version button of the strip. Its title bar has only the close button
    while the main window's keeps minimise and maximise, and its face shows
    on the screen at once, as the box's own window holds it."""
    desk = c.desktop("about")
    try:
        proc = desk.start(c.options.setup)
        window = desk.main_window(proc)
        x, y, w, h = desk.client_rect(window)
        desk.settled((x, y, w, h))
        # The Version button: the strip's only button, at its right end.
        desk.x(["xdotool", "mousemove", str(x + w - 68), str(y + 13), "click", "1"], check=True)
        found = []

        def about():
            found[:] = desk.x(["xdotool", "search", "--onlyvisible", "--name", "^About "]).split()
            return bool(found)

        desk.wait_for(about, "the About box")
        rect = desk.client_rect(found[0])
        screen = desk.settled(rect, seconds=5)
        c.shot(desk.grab(), "about-desktop")

        def buttons(window, rect):
            left, right, top, _ = desk.frame_extents(window)
            bar = desk.grab().crop(rect[0] - left + 1, rect[1] - top + 1, rect[2] + left + right - 2, top - 2)
            return title_buttons(bar)

        main_buttons, about_buttons = buttons(window, (x, y, w, h)), buttons(found[0], rect)
        c.check(main_buttons == 3, "the main window's title bar has minimise, maximise and close (%d buttons)"
                % main_buttons)
        c.check(about_buttons == 1, "the About box's title bar has only the close button (%d buttons)"
                % about_buttons)

        # What the box's window holds, read from the window itself.
        own = subprocess.run(["xwd", "-id", found[0], "-silent"], env=desk.env, capture_output=True, timeout=30)
        if own.returncode != 0:
            raise RuntimeError("xwd could not read the About box: %s" % own.stderr.decode(errors="replace"))
        held = read_xwd(own.stdout)
        c.shot(screen, "about-screen")
        c.shot(held, "about-window")
        same_size = (held.width, held.height) == (screen.width, screen.height)
        differ = len(changed_pixels(screen, held)) if same_size else screen.width * screen.height
        c.check(differ <= CARET_PIXELS, "the About box shows on the screen as its window holds it (%d pixels "
                "differ)" % differ)
    finally:
        desk.close()


def case_alt_tab(c):
    """While the About box is open, Alt+Tab goes to another program's window:
    the box belongs to the main window (the desktop knows it as the main
    window's transient and shows the program's icon on it), so the desktop
    does not keep the keyboard in Setup. The other program is the explorer
    host."""
    desk = c.desktop("alt-tab")
    try:
        other = desk.start(c.options.host)
        other_window = int(desk.main_window(other))
        proc = desk.start(c.options.setup)
        window = desk.main_window(proc)
        x, y, w, h = desk.client_rect(window)
        desk.settled((x, y, w, h))
        desk.click(x + w - 68, y + 13)  # the Version button of the strip
        about = desk.find_window("About ")
        desk.wait_for(lambda: desk.active_window() == int(about), "the About box to be active", 10)
        owner = desk.x(["xprop", "-id", about, "WM_TRANSIENT_FOR"])
        c.check("#" in owner and int(owner.split("#")[1], 16) == int(window),
                "the About box belongs to the main window (%s)" % owner.strip())
        icon = desk.x(["xprop", "-id", about, "-notype", "_NET_WM_ICON"]).partition("=")[2]
        own = desk.x(["xprop", "-id", window, "-notype", "_NET_WM_ICON"]).partition("=")[2]
        c.check(bool(own.strip()) and icon == own, "the About box shows the program's icon")
        desk.key("alt+Tab")
        try:
            desk.wait_for(lambda: desk.active_window() == other_window, "the other program", 5)
        except RuntimeError:
            pass
        c.shot(desk.grab(), "after-alt-tab")
        active = desk.active_window()
        c.check(active == other_window, "Alt+Tab from the About box activates the other program (active: 0x%x, "
                "the other program: 0x%x, About: 0x%x)" % (active, other_window, int(about)))
    finally:
        desk.close()


# Where a person clicks in Setup's main window, in the window's own pixels
# (at 100 %) from the top left of its client area, with the panes scrolled
# to their top: the recorder's row under "Local Area DVR", the login bar, the
# "Security" tab (in the sheet's last tab row), the page's filter check box
# and its Apply button.
SETUP_PLACES = {
    "recorder_row": (75, 88),
    "password": (602, 352),
    "security_tab": (565, 60),
    "filter": (295, 132),
    "apply": (748, 600),
}
# The layout's height: what the client area shows at 100 %.
SETUP_LAYOUT_HEIGHT = 634
# The simulated recorder, its commands as devsim's log names them.
RECORDER = "127.0.0.2"
GET_SECURITY, SET_SECURITY = "0501", "0502"


def received(log, command, protocol=""):
    """How many requests with `command` (any: None) of `protocol` (any: "")
    the simulated recorder logged."""
    try:
        with open(log) as f:
            return sum(1 for line in f
                       if line.startswith(protocol) and (command is None or " command %s " % command in line))
    except FileNotFoundError:
        return 0


def log_in(c, desk, dpi, label):
    """Starts a simulated recorder and Setup on `desk` and logs in to the
    recorder as a person does: its row, the password, Return. Gives the main
    window's client area and the simulator's log."""
    width, height, scale = desk.width, desk.height, dpi / 96.0
    log = os.path.join(desk.work, "devsim.log")
    desk.start(c.options.devsim, ["--address", RECORDER, "--family", "4", "--password", "admin", "--no-video",
                                  "--log", log])
    proc = desk.start(c.options.setup, ["--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255"])
    window = desk.main_window(proc)
    desk.setup_window = window
    x, y, w, h = desk.placed_rect(window)
    left, right, top, bottom = desk.frame_extents(window)
    frame = (x - left, y - top, x + w + right, y + h + bottom)
    c.check(frame[0] >= 0 and frame[1] >= 0 and frame[2] <= width and frame[3] <= height,
            "the frame %s lies within the screen %dx%d" % (frame, width, height))
    c.check(round(w / scale) >= 800, "the client area is %d px wide at %d %% (%d px of the layout)"
            % (w, 100 * scale, round(w / scale)))
    desk.wait_for(lambda: received(log, "0101") > 0, "discovery to reach the recorder")
    # The recorder's row shows its address once discovery has answered.
    rx, ry = x + SETUP_PLACES["recorder_row"][0] * scale, y + SETUP_PLACES["recorder_row"][1] * scale

    def row_shown():
        row = desk.grab().crop(int(rx), int(ry - 6 * scale), int(60 * scale), int(12 * scale))
        return any(sum(row.rgb[i:i + 3]) < 150 for i in range(0, len(row.rgb), 3))

    desk.wait_for(row_shown, "the recorder's row")
    desk.click(rx, ry)
    px, py = SETUP_PLACES["password"]
    desk.click(x + px * scale, y + py * scale)
    desk.type("admin")
    desk.key("Return")
    c.shot(desk.grab(), label + "-login")
    desk.wait_for(lambda: received(log, None, "config ") > 0, "the login")
    desk.settled((x, y, w, h))
    c.shot(desk.grab(), label + "-sheet")
    return (x, y, w, h), log


def scroll_to_end(desk, rect):
    """Clicks a window's vertical scroll bar, along the client area's right
    edge just above its lower arrow, until the content shows its end."""
    x, y, w, h = rect
    desk.x(["xdotool", "mousemove", "--sync", str(x + w - 8), str(y + h - 40)], check=True)
    desk.x(["xdotool", "click", "--repeat", "4", "--delay", "200", "1"], check=True)
    desk.settled(rect)


def apply_and_read(c, desk, rect, scale, log, command, label, what):
    """Scrolls the main window's panes down to their end where they scroll,
    clicks the sheet's Apply and checks that the recorder received
    `command`."""
    x, y, w, h = rect
    scrolled = max(0, SETUP_LAYOUT_HEIGHT - round(h / scale))
    if scrolled:
        scroll_to_end(desk, rect)
        c.shot(desk.grab(), label + "-scrolled")
    before = received(log, command)
    px, py = SETUP_PLACES["apply"]
    desk.click(x + px * scale, y + (py - scrolled) * scale)
    try:
        desk.wait_for(lambda: received(log, command) > before, "the page to reach the recorder", 10)
    except RuntimeError:
        pass
    c.shot(desk.grab(), label + "-applied")
    c.check(received(log, command) > before, what)


def case_apply(c, width, height, dpi, label):
    """On a screen too small for the main window at its scale, every control
    still takes a click: the panes scroll under the window's client area.
    A person logs in to a simulated recorder, clicks the "Security" tab in
    the sheet's last tab row (the recorder is asked for the page), changes
    the page, scrolls down to the page's Apply button and clicks it: the
    recorder receives the page."""
    scale = dpi / 96.0
    desk = c.desktop(label, width=width, height=height, dpi=dpi)
    try:
        (x, y, w, h), log = log_in(c, desk, dpi, label)

        def at(place, scrolled=0):
            px, py = SETUP_PLACES[place]
            return x + px * scale, y + (py - scrolled) * scale

        before = received(log, GET_SECURITY)
        desk.click(*at("security_tab"))
        desk.settled((x, y, w, h))
        c.check(received(log, GET_SECURITY) > before, "a click on \"Security\" in the last tab row opens "
                "the page (the recorder is asked for it)")
        desk.click(*at("filter"))
        desk.click(*at("filter"))
        c.shot(desk.grab(), label + "-security")

        apply_and_read(c, desk, (x, y, w, h), scale, log, SET_SECURITY, label,
                       "a click on Apply sends the page to the recorder")
    finally:
        desk.close()


# The "Schedule Zone" page, in the main window at 100 % from the top left of
# its client area with the panes scrolled to their top: its tab (with
# "Information" shown), the "Weekday" list that starts the working week,
# the hour of the "Day Time" that starts the working day, and a place on
# the page beside them where no control is.
ZONE_PLACES = {"zone_tab": (330, 60), "weekday": (444, 136), "day_hour": (410, 183), "blank": (700, 420)}
GET_ZONE, SET_ZONE = "010D", "010E"
# The clocks of the special times 1 to 4 (left, top, right, bottom), a part
# of the page that shows at every scale.
ZONE_SPECIAL_CLOCKS = (395, 240, 610, 370)
# Tab stops from the "Day Time" start to Apply: its end, the eight clocks of
# the special times, OK, Cancel and Apply.
TABS_DAY_TO_APPLY = 12


def find_in(image, part, x, top, bottom):
    """The row (top..bottom) at which `part` shows in `image` at column `x`:
    its first row exactly, at most CARET_PIXELS pixels differing in all, or
    None."""
    first = part.rgb[:part.width * 3]
    for y in range(top, bottom - part.height + 1):
        start = (y * image.width + x) * 3
        if image.rgb[start:start + part.width * 3] != first:
            continue
        if len(changed_pixels(image.crop(x, y, part.width, part.height), part)) <= CARET_PIXELS:
            return y
    return None


def with_zone_page(c, width, height, dpi, label, run):
    """Logs in on a desktop of its own, opens the Schedule Zone page and
    runs `run(c, desk, rect, scale, log, opened, label)`, `opened` the client
    area as the page first showed."""
    scale = dpi / 96.0
    desk = c.desktop(label, width=width, height=height, dpi=dpi)
    try:
        rect, log = log_in(c, desk, dpi, label)
        x, y, w, h = rect
        before = received(log, GET_ZONE)
        px, py = ZONE_PLACES["zone_tab"]
        desk.click(x + px * scale, y + py * scale)
        desk.wait_for(lambda: received(log, GET_ZONE) > before, "the Schedule Zone page to ask for its times")
        run(c, desk, rect, scale, log, desk.settled(rect), label)
    finally:
        desk.close()


def case_keyboard(c, width, height, dpi, label):
    """A person who works the main window with the keyboard sees each control
    that takes the focus, wherever the window scrolls: on the Schedule Zone
    page they move the working day's start an hour on with the Up key, go
    with Tab to Apply, which the window scrolls into view whole, and press
    Space: the recorder receives the page."""
    with_zone_page(c, width, height, dpi, label, keyboard_to_apply)


def keyboard_to_apply(c, desk, rect, scale, log, opened, label):
    x, y, w, h = rect
    px, py = ZONE_PLACES["day_hour"]
    desk.click(x + px * scale, y + py * scale)
    desk.key("Up")
    for _ in range(TABS_DAY_TO_APPLY):
        desk.key("Tab")
    focused = desk.settled(rect)
    c.shot(desk.grab(), label + "-keyboard-apply")
    before = received(log, SET_ZONE)
    desk.key("space")
    try:
        desk.wait_for(lambda: received(log, SET_ZONE) > before, "the page to reach the recorder", 10)
    except RuntimeError:
        pass
    c.shot(desk.grab(), label + "-keyboard-applied")
    c.check(received(log, SET_ZONE) > before, "Space on Apply, reached with Tab, sends the page")
    # How far the panes were scrolled while Apply had the focus: where
    # the "Special Time" clocks, as the page opened, showed then. Apply
    # lay whole in the client area.
    left, top, right, bottom = (int(v * scale) for v in ZONE_SPECIAL_CLOCKS)
    at = find_in(focused, opened.crop(left, top, right - left, bottom - top), left, 0, h)
    c.check(at is not None, "the page shows its clocks while Apply has the focus")
    if at is not None:
        ax, ay = SETUP_PLACES["apply"]
        upper, lower = (ay - 10) * scale - (top - at), (ay + 10) * scale - (top - at)
        c.check(0 <= upper and lower <= h, "Apply (rows %d to %d) shows whole in the client area (%d rows) when "
                "Tab gives it the focus" % (upper, lower, h))


# Parts of the main window at 100 % from the top left of its client area,
# the panes scrolled to their top, that show where the focus of a control
# taller than the window's view is: the icon of the recorder's row in the
# device tree, and the icons of the "Information" and "System" tabs in the
# sheet's tab row next to the page (left, top, width, height).
FOCUS_PARTS = {"recorder_icon": (31, 83, 16, 10), "information_icon": (266, 74, 16, 10),
               "system_icon": (330, 74, 16, 10)}


def shows(image, part, near_x, spread):
    """Whether `part` shows in `image` in a column near `near_x`."""
    for x in range(max(0, near_x - spread), min(image.width - part.width, near_x + spread) + 1):
        if find_in(image, part, x, 0, image.height) is not None:
            return True
    return False


def case_focus_walk(c):
    """On a screen where the main window scrolls (1280x720 at 150 %), a
    person scrolls the window down to the sheet's buttons and walks back
    with the keyboard: Tab to the device tree brings its selected row into
    sight, Tab on to the sheet's tab strip its selected tab, and Right, which
    selects the next page, that page's tab. Tree and tab strip are each
    taller than the view, and part of each shows all along."""
    scale, label = 1.5, "setup-1280x720-150"
    desk = c.desktop("focus-walk", width=1280, height=720, dpi=144)
    try:
        rect, _ = log_in(c, desk, 144, label + "-focus")
        x, y, w, h = rect
        opened = desk.settled(rect)
        parts = {}
        for name, (px, py, pw, ph) in FOCUS_PARTS.items():
            parts[name] = (opened.crop(int(px * scale), int(py * scale), int(pw * scale), int(ph * scale)),
                           int(px * scale))
        scroll_to_end(desk, rect)
        end = desk.settled(rect)
        c.shot(desk.grab(), label + "-focus-end")
        c.check(not any(shows(end, *part, 60) for part in parts.values()),
                "scrolled down, neither the selected row nor the tabs show")
        for key, part, what in (("Tab", "recorder_icon", "Tab to the tree shows its selected row"),
                                ("Tab", "information_icon", "Tab to the tab strip shows its selected tab"),
                                ("Right", "system_icon", "Right on the tab strip shows the tab it selects")):
            desk.key(key)
            now = desk.settled(rect)
            c.shot(desk.grab(), "%s-focus-%s" % (label, part))
            c.check(shows(now, *parts[part], 60), what)
    finally:
        desk.close()


def case_wheel(c, width, height, dpi, label):
    """The wheel scrolls the main window wherever the mouse is over it, and
    changes no value of a control that does not have the focus: two notches
    down over the "Weekday" list, then over the "Day Time" clock, scroll the
    panes; scrolled back, the page shows what it showed, and the recorder
    was sent nothing."""
    with_zone_page(c, width, height, dpi, label, wheel_over_values)


def wheel_over_values(c, desk, rect, scale, log, opened, label):
    x, y, w, h = rect
    c.shot(desk.grab(), label + "-wheel-before")
    for place in ("weekday", "day_hour"):
        px, py = ZONE_PLACES[place]
        desk.x(["xdotool", "mousemove", "--sync", str(int(x + px * scale)), str(int(y + py * scale))], check=True)
        shown = desk.settled(rect)
        desk.x(["xdotool", "click", "--repeat", "2", "--delay", "150", "5"], check=True)
        turned = desk.settled(rect)
        c.shot(desk.grab(), "%s-wheel-%s" % (label, place))
        c.check(len(changed_pixels(shown, turned)) > 20 * CARET_PIXELS,
                "two notches down over %s scroll the window" % place)
        # Back to the top, the wheel turned up over a place with no control.
        bx, by = ZONE_PLACES["blank"]
        desk.x(["xdotool", "mousemove", "--sync", str(int(x + bx * scale)), str(int(y + by * scale))],
               check=True)
        desk.x(["xdotool", "click", "--repeat", "10", "--delay", "100", "4"], check=True)
        back = desk.settled(rect)
        differ = len(changed_pixels(opened, back))
        c.check(differ <= CARET_PIXELS, "scrolled back after the wheel over %s, the page shows what it showed "
                "(%d pixels differ)" % (place, differ))
    c.shot(desk.grab(), label + "-wheel-after")
    c.check(received(log, SET_ZONE) == 0, "the recorder was sent no Schedule Zone page")


def case_keyboard_125(c):
    case_keyboard(c, 1366, 768, 120, "setup-1366x768-125")


def case_keyboard_150(c):
    case_keyboard(c, 1280, 720, 144, "setup-1280x720-150")


def case_wheel_125(c):
    case_wheel(c, 1366, 768, 120, "setup-1366x768-125")


def case_wheel_150(c):
    case_wheel(c, 1280, 720, 144, "setup-1280x720-150")


def drag(desk, start, end, steps=8):
    """Presses the left button at `start`, moves to `end` in steps and lets go."""
    desk.x(["xdotool", "mousemove", "--sync", str(int(start[0])), str(int(start[1]))], check=True)
    desk.x(["xdotool", "mousedown", "1"], check=True)
    for i in range(1, steps + 1):
        at = (start[0] + (end[0] - start[0]) * i // steps, start[1] + (end[1] - start[1]) * i // steps)
        time.sleep(0.05)
        desk.x(["xdotool", "mousemove", "--sync", str(int(at[0])), str(int(at[1]))], check=True)
    desk.x(["xdotool", "mouseup", "1"], check=True)


def case_move(c):
    """A window the person moves stays where they put it, partly past the
    screen's left edge too, before they have clicked inside it."""
    desk = c.desktop("move")
    try:
        proc = desk.start(c.options.setup)
        window = desk.main_window(proc)
        x, y, w, h = desk.placed_rect(window)
        left, _, top, _ = desk.frame_extents(window)
        grip = (x + w // 2, y - top // 2)
        want = -160
        drag(desk, grip, (grip[0] + want - (x - left), grip[1]))
        x, y, w, h = desk.placed_rect(window)
        c.shot(desk.grab(), "setup-moved")
        c.check(x - left < -100, "the window stays where the person dragged it (frame at x %d, dragged to %d)"
                % (x - left, want))
    finally:
        desk.close()


def case_dialog_at_edge(c):
    """A dialog opened from a main window that the person has moved partly
    past the screen's lower right corner lies wholly on the screen: the PTZ page's
    "Auxiliary Setup", which opens centred over the main window, at 1366x768
    at 125 %."""
    scale, width, height = 1.25, 1366, 768
    desk = c.desktop("edge", width=width, height=height, dpi=120)
    try:
        (x, y, w, h), log = log_in(c, desk, 120, "setup-edge")
        window = desk.setup_window
        left, right, top, _ = desk.frame_extents(window)
        grip = (x + w // 2, y - top // 2)
        past = 300
        drag(desk, grip, (grip[0] + width + past - (x + w + right), grip[1] + past // 2))
        x, y, w, h = desk.placed_rect(window)
        c.shot(desk.grab(), "setup-edge-moved")
        c.check(x + w + right > width + past // 2 and y + h > height,
                "the main window reaches past the screen's right and lower edges (to %d, %d)" % (x + w + right, y + h))
        dx, dy, dw, dh = open_aux_setup(c, desk, (x, y, w, h), scale, log)
        desk.settled((dx, dy, dw, dh))
        c.shot(desk.grab(), "setup-edge-dialog")
    finally:
        desk.close()


def double_click(desk, x, y):
    desk.x(["xdotool", "mousemove", "--sync", str(int(x)), str(int(y))], check=True)
    desk.x(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"], check=True)


def unlike_pixels(a, b, threshold=48):
    """How many pixels of two images of one size differ clearly in colour."""
    return sum(1 for i in range(0, len(a.rgb), 3)
               if max(abs(a.rgb[i + k] - b.rgb[i + k]) for k in range(3)) > threshold)


def case_resize(c):
    """A person narrows the main window by its frame's corner (1366x768 at
    125 %, logged in): the window keeps the size they gave, and shows its
    scroll bars inside it; after maximise and restore (a double click on
    the title bar, twice) it is back where and as large as they had it."""
    scale, width, height, label = 1.25, 1366, 768, "setup-1366x768-125"
    desk = c.desktop("resize", width=width, height=height, dpi=120)
    try:
        (x, y, w, h), _ = log_in(c, desk, 120, label + "-resize")
        window = desk.setup_window
        left, right, top, bottom = desk.frame_extents(window)
        # Moved first, so that its place is the person's own.
        grip = (x + w // 2, y - top // 2)
        drag(desk, grip, (grip[0] - 40, grip[1]))
        x, y, w, h = desk.placed_rect(window)
        # The vertical bar's upper arrow, at the client area's top right, as
        # the window first showed it (its layout is taller than the screen).
        arrow = int(16 * scale)
        up_arrow = desk.settled((x, y, w, h)).crop(w - arrow, 0, arrow, arrow)
        corner = (x + w + right - 1, y + h + bottom - 1)
        drag(desk, corner, (corner[0] - 200, corner[1]))
        narrowed = desk.placed_rect(window)
        nx, ny, nw, nh = narrowed
        shown = desk.settled(narrowed)
        c.shot(desk.grab(), label + "-narrowed")
        c.check(nw < w, "the drag narrows the window (%d px wide, %d before)" % (nw, w))
        # The bar's shading may change a little with its state: its arrow's
        # dark triangle is what counts.
        differ = min(unlike_pixels(up_arrow, shown.crop(nw - arrow + dx, 0, arrow, arrow)) for dx in range(-2, 3))
        c.check(differ <= 10, "the narrowed window shows its vertical scroll bar at its right edge (%d pixels of "
                "its arrow differ)" % differ)
        double_click(desk, nx + nw // 2, ny - top // 2)
        maximised = desk.placed_rect(window)
        c.shot(desk.grab(), label + "-maximised")
        c.check(maximised[2] > nw, "a double click on the title bar maximises the window (%d px wide)"
                % maximised[2])
        double_click(desk, maximised[0] + maximised[2] // 2, maximised[1] - top // 2)
        restored = desk.placed_rect(window)
        c.shot(desk.grab(), label + "-restored")
        c.check(all(abs(a - b) <= 1 for a, b in zip(restored, narrowed)),
                "restored, the window is where and as large as the person had it: %s, not %s"
                % (restored, narrowed))
    finally:
        desk.close()


def case_second_screen(c):
    """A person moves the main window, fitted to a 1366x768 screen at 125 %
    and scrolling there, onto a taller second screen (1920x1200) by its
    title bar: it stays where they put it and takes the room that screen
    has, its layout whole, without the vertical scroll bar."""
    scale, label = 1.25, "setup-two-screens"
    try:
        desk = c.desktop("second-screen", width=1366, height=768, dpi=120, second_screen=(1920, 1200))
    except NoSecondScreen as e:
        print("skip:", e)
        sys.exit(SKIPPED)
    try:
        (x, y, w, h), _ = log_in(c, desk, 120, label)
        window = desk.setup_window
        left, right, top, bottom = desk.frame_extents(window)
        arrow = int(16 * scale)
        up_arrow = desk.settled((x, y, w, h)).crop(w - arrow, 0, arrow, arrow)
        grip = (x + w // 2, y - top // 2)
        drop = (1366 + 200, 40)  # the frame's top left on the second screen
        drag(desk, grip, (grip[0] + drop[0] - (x - left), grip[1] + drop[1] - (y - top)))
        moved = desk.placed_rect(window)
        mx, my, mw, mh = moved
        shown = desk.settled(moved)
        c.shot(desk.grab(), label + "-moved")
        c.check(abs(mx - left - drop[0]) <= 2 and abs(my - top - drop[1]) <= 2,
                "the window stays where the person put it: frame at %d, %d (dropped at %d, %d)"
                % (mx - left, my - top, drop[0], drop[1]))
        whole = int(SETUP_LAYOUT_HEIGHT * scale)
        c.check(mh >= whole and my + mh + bottom <= 1200,
                "on the taller screen the window has its layout's height and lies on it: %d px (%d before, the "
                "layout %d)" % (mh, h, whole))
        differ = min(unlike_pixels(up_arrow, shown.crop(mw - arrow + dx, 0, arrow, arrow)) for dx in range(-2, 3))
        c.check(differ > 10, "the vertical scroll bar is gone (%d pixels of its arrow differ)" % differ)
    finally:
        desk.close()


# The PTZ page's tab (with "Information" shown) and its Auxiliary "Setup"
# button, in the main window at 100 %; in the "Auxiliary Setup" dialog (330 x
# 504 at 100 %, more than a 1280x720 screen at 150 % gives it), the "Use"
# check box of entry 3 and OK, from the top left of its layout.
PTZ_PLACES = {"ptz_tab": (587, 41), "aux_setup": (419, 405)}
AUX_SIZE = (330, 504)
AUX_PLACES = {"use3": (18, 96), "ok": (200, 487)}
AUX_FIRST_NAME = (44, 32, 210, 24)
GET_AUX, SET_AUX = "0326", "0327"


def open_aux_setup(c, desk, rect, scale, log):
    """Opens the PTZ page and its "Auxiliary Setup" in the main window at
    `rect` and checks that the dialog's frame lies within the screen. Gives
    the dialog's client area."""
    x, y, w, h = rect
    before = received(log, GET_AUX)
    desk.click(x + PTZ_PLACES["ptz_tab"][0] * scale, y + PTZ_PLACES["ptz_tab"][1] * scale)
    desk.wait_for(lambda: received(log, GET_AUX) > before, "the PTZ page to ask for its table")
    desk.settled(rect)
    desk.click(x + PTZ_PLACES["aux_setup"][0] * scale, y + PTZ_PLACES["aux_setup"][1] * scale)
    dialog = desk.find_window("Auxiliary Setup")
    dx, dy, dw, dh = desk.placed_rect(dialog)
    left, right, top, bottom = desk.frame_extents(dialog)
    frame = (dx - left, dy - top, dx + dw + right, dy + dh + bottom)
    c.check(frame[0] >= 0 and frame[1] >= 0 and frame[2] <= desk.width and frame[3] <= desk.height,
            "the dialog's frame %s lies within the screen %dx%d" % (frame, desk.width, desk.height))
    return dx, dy, dw, dh


def case_aux_dialog(c, width, height, dpi, label, fits):
    """A dialog whose layout is larger than the screen gives it keeps every
    control within reach: it scrolls its controls under its client area, as
    the main window scrolls its panes; one that fits shows as laid out, with
    no scroll bar. A person opens the PTZ page's "Auxiliary Setup", ticks an
    entry, scrolls down to OK if need be and clicks it, then Apply: the
    recorder receives the table."""
    scale = dpi / 96.0
    desk = c.desktop(label, width=width, height=height, dpi=dpi)
    try:
        (x, y, w, h), log = log_in(c, desk, dpi, label)
        dx, dy, dw, dh = open_aux_setup(c, desk, (x, y, w, h), scale, log)
        designed = (int(AUX_SIZE[0] * scale + 0.5), int(AUX_SIZE[1] * scale + 0.5))
        if fits:
            c.check((dw, dh) == designed, "the dialog that fits keeps its size %dx%d (%dx%d)"
                    % (designed + (dw, dh)))
        else:
            c.check(dh < designed[1], "the dialog is kept within the screen: %d px of its %d px high"
                    % (dh, designed[1]))
        desk.settled((dx, dy, dw, dh))
        c.shot(desk.grab(), label + "-dialog")

        def at(place, scrolled=0):
            px, py = AUX_PLACES[place]
            return dx + px * scale, dy + (py - scrolled) * scale

        if not fits:
            # The keyboard reaches what lies out of sight: Shift+Tab from the
            # first control goes round to Cancel, and the dialog scrolls it
            # into view; Tab back to the first control scrolls back.
            opened = desk.grab().crop(dx, dy, dw, dh)
            desk.key("shift+Tab")
            last = desk.settled((dx, dy, dw, dh))
            c.shot(desk.grab(), label + "-dialog-shift-tab")
            c.check(len(changed_pixels(opened, last)) > 20 * CARET_PIXELS,
                    "Shift+Tab to Cancel scrolls the dialog to it (%d pixels changed)"
                    % len(changed_pixels(opened, last)))
            desk.key("Tab")
            back = desk.settled((dx, dy, dw, dh))
            c.shot(desk.grab(), label + "-dialog-tab-back")
            # Entry 1's name field, as it opened, now at the top of the client
            # area.
            left, top, width, height = (int(v * scale) for v in AUX_FIRST_NAME)
            differ = len(changed_pixels(opened.crop(left, top, width, height), back.crop(left, 0, width, height)))
            c.check(differ <= CARET_PIXELS, "Tab back to entry 1 scrolls the dialog back to it (%d pixels of its "
                    "name field differ)" % differ)
        desk.click(*at("use3"))
        scrolled = max(0, AUX_SIZE[1] - round(dh / scale))
        if scrolled:
            scroll_to_end(desk, (dx, dy, dw, dh))
            c.shot(desk.grab(), label + "-dialog-scrolled")
        desk.click(*at("ok", scrolled))
        try:
            desk.wait_for(lambda: not desk.x(["xdotool", "search", "--onlyvisible", "--name", "^Auxiliary Setup"]),
                          "the dialog to close", 5)
        except RuntimeError:
            pass
        c.shot(desk.grab(), label + "-dialog-ok")
        c.check(not desk.x(["xdotool", "search", "--onlyvisible", "--name", "^Auxiliary Setup"]),
                "a click on the dialog's OK closes it")

        apply_and_read(c, desk, (x, y, w, h), scale, log, SET_AUX, label,
                       "Apply sends the table the dialog changed to the recorder")
    finally:
        desk.close()


def case_aux_150(c):
    case_aux_dialog(c, 1280, 720, 144, "setup-1280x720-150", fits=False)


def case_aux_125(c):
    case_aux_dialog(c, 1366, 768, 120, "setup-1366x768-125", fits=True)


def case_aux_200(c):
    case_aux_dialog(c, 1920, 1080, 192, "setup-1920x1080-200", fits=True)


def case_apply_125(c):
    case_apply(c, 1366, 768, 120, "setup-1366x768-125")


def case_apply_200(c):
    case_apply(c, 1920, 1080, 192, "setup-1920x1080-200")


def case_late_frame(c):
    """A window manager slow to frame the window (a loaded machine): Setup's
    main window at 2x on 1920x1080 still ends fitted to the screen, frame and
    title bar included, wherever and whenever the window manager places it.
    The window manager is starved of the processor for the first seconds of
    the program, longer than Setup waits for its frame."""
    spare = max(os.sched_getaffinity(0))
    cpus = ",".join(str(cpu) for cpu in sorted(os.sched_getaffinity(0)))
    for attempt in range(3):
        desk = c.desktop("late-frame-%d" % attempt, width=1920, height=1080, dpi=192)
        spinners = []
        try:
            window_manager = desk.procs[1]
            subprocess.run(["taskset", "-pc", str(spare), str(window_manager.pid)], capture_output=True, check=True)
            subprocess.run(["chrt", "-i", "-p", "0", str(window_manager.pid)], capture_output=True, check=True)
            spinners = [subprocess.Popen(["taskset", "-c", str(spare), "sh", "-c", "while :; do :; done"])
                        for _ in range(2)]
            proc = desk.start(c.options.setup, ["--adapter", "127.0.0.1", "--broadcast-target", "127.255.255.255"])
            time.sleep(2)
            for spinner in spinners:
                spinner.kill()
            # The first seconds only: a window manager left at idle priority
            # on a loaded machine would hold the program's own fitting
            # unanswered past the reading of the frame.
            subprocess.run(["chrt", "-o", "-p", "0", str(window_manager.pid)], capture_output=True, check=True)
            subprocess.run(["taskset", "-pc", cpus, str(window_manager.pid)], capture_output=True, check=True)
            try:
                window = desk.main_window(proc)
            except RuntimeError:
                # Starved this way, openbox now and then never maps a new
                # window at all, Setup's or a plain Qt program's alike.
                print("note: the window manager lost the window; again")
                continue
            x, y, w, h = desk.placed_rect(window)
            left, right, top, bottom = desk.frame_extents(window)
            frame = (x - left, y - top, x + w + right, y + h + bottom)
            c.shot(desk.grab(), "setup-1920x1080-200")
            c.check(top > 0, "the window manager frames the window (title bar %d px)" % top)
            c.check(frame[0] >= 0 and frame[1] >= 0 and frame[2] <= 1920 and frame[3] <= 1080,
                    "the frame %s lies within the screen 1920x1080" % (frame,))
            return
        finally:
            for spinner in spinners:
                spinner.kill()
            desk.close()
    c.check(False, "the window manager mapped the window in one of three attempts")


CASES = {
    "frame": case_frame,
    "dark_theme": case_dark_theme,
    "theme_font": case_theme_font,
    "tab_focus": case_tab_focus,
    "small_screen": case_small_screen,
    "dialog": case_dialog,
    "alt_tab": case_alt_tab,
    "apply_125": case_apply_125,
    "apply_200": case_apply_200,
    "aux_150": case_aux_150,
    "aux_125": case_aux_125,
    "aux_200": case_aux_200,
    "late_frame": case_late_frame,
    "keyboard_125": case_keyboard_125,
    "keyboard_150": case_keyboard_150,
    "wheel_125": case_wheel_125,
    "wheel_150": case_wheel_150,
    "move": case_move,
    "dialog_at_edge": case_dialog_at_edge,
    "resize": case_resize,
    "second_screen": case_second_screen,
    "focus_walk": case_focus_walk,
}


def enter_private_network():
    """Moves this process (and what it starts) into a network namespace of
    its own with loopback up, as the test programs of the suite that use
    fixed ports do: two cases that run a simulated recorder on the same
    address and ports at once do not meet. False where that is not allowed."""
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newnet = 0x40000000
    if libc.unshare(clone_newnet) != 0:
        return False
    return subprocess.run(["ip", "link", "set", "lo", "up"], capture_output=True).returncode == 0


# The cases that run devsim, on its fixed ports, or send discovery.
NETWORK_CASES = ("apply_125", "apply_200", "aux_150", "aux_125", "aux_200", "late_frame", "keyboard_125",
                 "keyboard_150", "wheel_125", "wheel_150", "dialog_at_edge", "resize", "focus_walk", "second_screen")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--setup", required=True)
    parser.add_argument("--host", required=True)
    parser.add_argument("--devsim", required=True)
    parser.add_argument("--out", required=True)
    options = parser.parse_args()
    for tool in ("Xvfb", "openbox", "xdotool", "xwd", "xwininfo", "xprop", "taskset", "chrt"):
        if not shutil.which(tool):
            print("missing tool:", tool)
            return 1
    if options.case in NETWORK_CASES and not enter_private_network():
        print("note: no network namespace of its own; the case shares the test run's")
    case = Case(options, options.case)
    try:
        CASES[options.case](case)
    finally:
        shutil.rmtree(case.work, ignore_errors=True)
    return 0 if not case.failures else 1


if __name__ == "__main__":
    sys.exit(main())
