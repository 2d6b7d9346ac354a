#!/usr/bin/env python3
"""The browser build's smoke test in Debian's headless Chromium, as a phone's browser would meet it.

    smoke.py --site build/web --desktop build/default/app/cinema [--shots DIR]

It serves the build on 127.0.0.1, opens it at 540x960 with touch, and checks that the page loads with no
console error, that the first frames (a new player's tutorial) are not blank and look like the desktop's
picture of the same scene, then, in the ordinary game a reload leaves, that a tap on the settings button
opens the settings and starts the sound, that the balance is what it was after a reload, that a tap on a
venue opens its panel, and that at a pixel ratio of 2 the game draws twice the pixels each way. It
prints the sizes of the files, the load time and the frame rate, and leaves screenshots of the home
screen (a new player's tutorial), the ordinary game, the settings and the open panel in DIR.

Chromium is driven over --remote-debugging-pipe (NUL-separated JSON on its fds 3 and 4), so nothing but
the standard library is needed.
"""
import argparse
import base64
import fcntl
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from serve import make_server  # noqa: E402

WIDTH, HEIGHT = 540, 960
# Where the ticket office stands on a portrait 540x960 screen (tests/scenarios/panels_touch_complex.txt).
VENUE_TAP = (150, 560)
# Frames the game runs before the first picture, on both sides.
FIRST_PICTURE_FRAMES = 90


class Failure(Exception):
    pass


class Browser:
    """Chromium with one page, spoken to through the DevTools protocol on a pipe."""

    def __init__(self, profile, log):
        to_browser_read, to_browser_write = os.pipe()
        from_browser_read, from_browser_write = os.pipe()
        # Above 4, so that moving them onto 3 and 4 in the child never overwrites one with the other.
        child_in = fcntl.fcntl(to_browser_read, fcntl.F_DUPFD_CLOEXEC, 10)
        child_out = fcntl.fcntl(from_browser_write, fcntl.F_DUPFD_CLOEXEC, 10)
        os.close(to_browser_read)
        os.close(from_browser_write)

        def give_pipes():
            os.dup2(child_in, 3)
            os.dup2(child_out, 4)

        browser = shutil.which("chromium") or "/usr/bin/chromium"
        arguments = [
            browser, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
            "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
            # WebGL2 on the CPU: there is no GPU here, as on many CI machines.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
            f"--window-size={WIDTH},{HEIGHT}", "about:blank",
        ]
        if os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(arguments, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                        pass_fds=(3, 4), preexec_fn=give_pipes)
        os.close(child_in)
        os.close(child_out)
        self.to_browser = to_browser_write
        self.from_browser = from_browser_read
        self.last_id = 0
        self.replies = {}
        self.events = []
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self.from_browser, 1 << 16)
            if not chunk:
                with self.lock:
                    self.replies[None] = None
                    self.lock.notify_all()
                return
            pending += chunk
            while b"\0" in pending:
                message, pending = pending.split(b"\0", 1)
                data = json.loads(message)
                with self.lock:
                    if "id" in data:
                        self.replies[data["id"]] = data
                    else:
                        self.events.append(data)
                    self.lock.notify_all()

    def call(self, method, session=None, timeout=30, **params):
        with self.lock:
            self.last_id += 1
            ident = self.last_id
        message = {"id": ident, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.lock:
            while ident not in self.replies:
                if None in self.replies:
                    raise Failure("Chromium closed the DevTools pipe (see the browser log)")
                if not self.lock.wait(max(0.0, deadline - time.monotonic())):
                    raise Failure(f"Chromium did not answer {method} within {timeout} s")
            reply = self.replies.pop(ident)
        if "error" in reply:
            raise Failure(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def page(self, method, **params):
        return self.call(method, session=self.session, **params)

    def evaluate(self, expression):
        result = self.page("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure(f"the page could not evaluate {expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def console_errors(self):
        errors = []
        with self.lock:
            events = list(self.events)
        for event in events:
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.exceptionThrown":
                details = params.get("exceptionDetails", {})
                errors.append(details.get("exception", {}).get("description") or details.get("text"))
            elif method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                errors.append(" ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"]))
            elif method == "Log.entryAdded" and params.get("entry", {}).get("level") == "error":
                errors.append(params["entry"].get("text"))
        return errors

    def screenshot(self, path):
        data = self.page("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def tap(self, x, y):
        point = {"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}
        self.page("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        time.sleep(0.1)
        self.page("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except Failure:
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def read_png(path):
    """(width, height, rows of RGB triples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise Failure(f"{path}: only 8-bit RGB or RGBA PNGs without interlacing are read here")
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def cells(path, columns=9, lines=16):
    """The picture's mean colour in a grid of cells, as a flat list of RGB triples."""
    width, height, rows = read_png(path)
    grid = []
    for line in range(lines):
        for column in range(columns):
            xs = range(column * width // columns, (column + 1) * width // columns)
            ys = range(line * height // lines, (line + 1) * height // lines)
            total, count = [0, 0, 0], 0
            for y in ys:
                for x in xs:
                    for c in range(3):
                        total[c] += rows[y][x][c]
                    count += 1
            grid.append(tuple(t / count for t in total))
    return grid


def compare(web_png, desktop_png):
    """(spread of the web picture, mean difference from the desktop's) over the cells, 0-255."""
    web, desktop = cells(web_png), cells(desktop_png)
    luminance = [0.3 * r + 0.59 * g + 0.11 * b for r, g, b in web]
    mean = sum(luminance) / len(luminance)
    spread = (sum((value - mean) ** 2 for value in luminance) / len(luminance)) ** 0.5
    difference = sum(abs(a - b) for w, d in zip(web, desktop) for a, b in zip(w, d)) / (3 * len(web))
    return spread, difference


class Check:
    def __init__(self, browser):
        self.browser = browser

    def probe(self):
        try:
            # Nothing from a page that is being reloaded: the new one has no mark.
            return self.browser.evaluate("!window.cinemaReloading && typeof Module === 'object' && Module.calledRun && "
                                         "Module.cinemaProbe ? Module.cinemaProbe() : null")
        except Failure as error:
            # Asked while a reload swaps the page: nothing to read yet.
            if "navigated" in str(error) or "context" in str(error):
                return None
            raise

    def reload(self):
        self.browser.evaluate("window.cinemaReloading = true")
        self.browser.page("Page.reload")

    def wait_for(self, what, test, timeout=60, interval=0.05):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            errors = self.browser.console_errors()
            if errors:
                raise Failure(f"the console shows an error while waiting for {what}: {errors[0]}")
            probe = self.probe()
            if probe and test(probe):
                return probe
            time.sleep(interval)
        raise Failure(f"no {what} within {timeout} s (last probe: {self.probe()})")


def desktop_picture(executable, path):
    with tempfile.TemporaryDirectory(prefix="cinema-smoke-save-") as save:
        environment = dict(os.environ, SDL_VIDEODRIVER="offscreen")
        subprocess.run([executable, "--screenshot", path, "--frames", str(FIRST_PICTURE_FRAMES), "--save", save,
                        "--lang", "en"], check=True, env=environment, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300)


def run(options):
    sizes = {name: os.path.getsize(os.path.join(options.site, f"cinema.{name}")) for name in ("wasm", "data", "js")}
    print("sizes: " + ", ".join(f"{name} {size / 1e6:.2f} MB" for name, size in sizes.items()))
    os.makedirs(options.shots, exist_ok=True)
    desktop_png = os.path.join(options.shots, "desktop.png")
    desktop_picture(options.desktop, desktop_png)

    server = make_server(options.site)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/"
    profile = tempfile.mkdtemp(prefix="cinema-smoke-profile-")
    log_path = os.path.join(options.shots, "chromium.log")
    with open(log_path, "wb") as log:
        browser = Browser(profile, log)
        try:
            check = Check(browser)
            browser.page("Runtime.enable")
            browser.page("Log.enable")
            browser.page("Page.enable")
            # A phone in portrait: its screen size, touch, and (first) one pixel per point.
            browser.page("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                         mobile=True)
            browser.page("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            # The desktop picture is of an English game.
            browser.page("Emulation.setLocaleOverride", locale="en-US")

            started = time.monotonic()
            browser.page("Page.navigate", url=url)
            check.wait_for("first frame", lambda p: p["frames"] >= 1)
            load_seconds = time.monotonic() - started
            print(f"load: first frame {load_seconds:.2f} s after the page was asked for")

            probe = check.wait_for("game scene", lambda p: "balance" in p and p["frames"] >= FIRST_PICTURE_FRAMES)
            home_png = os.path.join(options.shots, "home.png")
            browser.screenshot(home_png)
            spread, difference = compare(home_png, desktop_png)
            print(f"first picture: spread {spread:.1f}, mean difference from the desktop's {difference:.1f} (0-255)")
            if spread < 8:
                raise Failure(f"the first picture is blank (spread {spread:.1f}); see {home_png}")
            if difference > 40:
                raise Failure(f"the first picture is far from the desktop's (difference {difference:.1f}); "
                              f"see {home_png} and {desktop_png}")

            first, at = check.probe()["frames"], time.monotonic()
            time.sleep(3)
            fps = (check.probe()["frames"] - first) / (time.monotonic() - at)
            print(f"frame rate: {fps:.1f} frames a second")
            if fps < 5:
                raise Failure(f"the game runs at {fps:.1f} frames a second")

            # A new player's first visit is the guided tutorial, which holds the menu and the venues;
            # one left unfinished never comes back, so after a reload the game is an ordinary one.
            check.reload()
            check.wait_for("an ordinary game after the tutorial was left",
                           lambda p: "balance" in p and p["frames"] >= FIRST_PICTURE_FRAMES)
            browser.screenshot(os.path.join(options.shots, "game.png"))
            probe = check.probe()
            if "settingsButton" not in probe:
                raise Failure(f"the settings button is not on the screen: {probe}")
            ratio = browser.evaluate("window.devicePixelRatio")
            x, y = (value / ratio for value in probe["settingsButton"])
            browser.tap(x, y)
            check.wait_for("settings after a tap on the settings button", lambda p: p.get("settingsOpen"), timeout=5)
            time.sleep(1)  # the panel's fade
            if not check.probe().get("settingsOpen"):
                raise Failure("the settings closed again by themselves: one tap counted twice?")
            browser.screenshot(os.path.join(options.shots, "settings.png"))
            print("tap on settings: the settings are open")
            # Browsers start sound on a gesture only: this tap was the first.
            sound = browser.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null")
            print(f"sound after the first tap: {sound}")
            if sound != "running":
                raise Failure(f"the sound is {sound} after the first tap")

            # Something to keep: the first guests pay within a minute.
            check.wait_for("money earned", lambda p: float(p["balance"]) > 0, timeout=120, interval=0.5)
            # The balance the game saved on its way out, read as the page is left.
            browser.evaluate("window.addEventListener('pagehide', function () {"
                             "  sessionStorage.setItem('balanceAtExit', Module.cinemaProbe().balance); })")
            check.reload()
            probe = check.wait_for("game scene after the reload", lambda p: "balance" in p)
            left = browser.evaluate("sessionStorage.getItem('balanceAtExit')")
            back = probe["balance"]
            print(f"reload: balance {left} when the page was left, {back} when it came back")
            if left is None or back != left:
                raise Failure(f"the balance was {left} and is {back} after the reload")

            check.wait_for("game running after the reload", lambda p: p["frames"] >= FIRST_PICTURE_FRAMES)
            browser.tap(*VENUE_TAP)
            probe = check.wait_for("panel after a tap on the ticket office", lambda p: p.get("panel") != "none",
                                   timeout=5)
            time.sleep(1)  # the camera's move and the panel's fade
            if check.probe().get("panel") != probe["panel"]:
                raise Failure(f"the panel of {probe['panel']} closed again by itself: one tap counted twice?")
            browser.screenshot(os.path.join(options.shots, "panel.png"))
            print(f"tap on a venue: the panel of {probe['panel']} is open")

            # High-DPI: a phone of two pixels a point gets twice the pixels each way.
            browser.page("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=2,
                         mobile=True)
            check.reload()
            check.wait_for("a drawable of 1080x1920 at a pixel ratio of 2",
                           lambda p: p["frames"] >= 1 and p["screen"] == [2 * WIDTH, 2 * HEIGHT])
            print("pixel ratio 2: the game draws 1080x1920")

            errors = browser.console_errors()
            if errors:
                raise Failure(f"the console shows an error: {errors[0]}")
        finally:
            browser.close()
            server.shutdown()
            shutil.rmtree(profile, ignore_errors=True)
    print(f"screenshots in {options.shots}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", required=True, help="the built page's folder (build/web)")
    parser.add_argument("--desktop", required=True, help="the desktop cinema executable")
    parser.add_argument("--shots", help="where the screenshots go (default: SITE/smoke)")
    options = parser.parse_args()
    options.shots = options.shots or os.path.join(options.site, "smoke")
    try:
        run(options)
    except (Failure, subprocess.CalledProcessError, OSError) as error:
        print(f"web smoke test: FAILED: {error}", file=sys.stderr)
        print("0 passed, 1 failed")
        return 1
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
