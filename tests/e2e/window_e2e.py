#!/usr/bin/env python3
"""Real-window tests: build/tovrin under X, driven with xdotool as an operator drives it.

Usage: window_e2e.py TOVRIN X_TOOL [TEST_NAME ...]. Each test starts the program in a fresh
directory of its own and checks the log file it leaves there.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TOVRIN = X_TOOL = ""
TITLE = "Tovrin v2.0"
SHOT_DIR = os.environ.get("TOVRIN_SHOT_DIR", "")

# Where the operator clicks, in the window's client area.
CALLSIGN = (245, 82)
CALL = (245, 117)
BAND = (220, 151)
MODE = (220, 186)
GRID = (245, 222)
SIGNAL = (195, 257)
LOG = (117, 297)
QUIT = (297, 357)


def run(*args, check=True):
    result = subprocess.run(args, capture_output=True, text=True, timeout=20)
    if check and result.returncode != 0:
        raise AssertionError(f"{args} failed ({result.returncode}): {result.stderr.strip()}")
    return result


class Window(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="tovrin-e2e-")
        self.proc = subprocess.Popen([TOVRIN], cwd=self.dir, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.window = self.wait_for(TITLE, timeout_ms=10000)
        run("xdotool", "windowfocus", "--sync", self.window)

    def tearDown(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(timeout=5)
        self.proc.stderr.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def wait_for(self, title, timeout_ms=5000):
        result = run(X_TOOL, "wait", title, str(timeout_ms), str(self.proc.pid), check=False)
        self.assertEqual(result.returncode, 0, f'no window "{title}" came up')
        return result.stdout.strip()

    def wait_gone(self, window):
        self.assertEqual(run(X_TOOL, "gone", window, check=False).returncode, 0)

    def click(self, place):
        run("xdotool", "mousemove", "--window", self.window, str(place[0]), str(place[1]),
            "click", "1")

    def type_into(self, place, text):
        self.click(place)
        run("xdotool", "type", "--delay", "1", text)

    def keys(self, *keys):
        run("xdotool", "key", "--delay", "5", *keys)

    def answer(self, title, *keys):
        notice = self.wait_for(title)
        run("xdotool", "windowfocus", "--sync", notice)
        self.keys(*keys)
        self.wait_gone(notice)

    def log_text(self):
        with open(os.path.join(self.dir, "Q1ABC.LOG"), "rb") as log:
            return log.read()

    def exit_status(self, timeout=5):
        return self.proc.wait(timeout=timeout)

    def test_log_a_contact_then_its_dupe(self):
        self.type_into(CALLSIGN, "q1abc")
        self.type_into(CALL, "w2xyz")
        self.click(BAND)
        self.keys("Down", "Down", "Down")  # third of the sorted bands: 2M
        self.click(MODE)
        self.keys("Down", "Down")  # CW
        self.type_into(GRID, "fn42")
        self.type_into(SIGNAL, "599x")  # the fourth character is refused
        self.click(LOG)
        self.answer("Contacts", "Return")
        self.assertRegex(self.log_text(), rb"^W2XYZ\|FN42\|2M\|CW\|\d\d:\d\d:\d\d\|599\r\n$")

        self.click(LOG)
        self.answer("Dupe", "Return")
        self.assertEqual(len(self.log_text().splitlines()), 1)
        self.assertIsNone(self.proc.poll())

    def test_quit_asks_first(self):
        self.click(QUIT)
        self.answer("Really quit?", "alt+n")
        time.sleep(0.1)
        self.assertIsNone(self.proc.poll(), "No must keep the program running")
        self.click(QUIT)
        self.answer("Really quit?", "alt+y")
        self.assertEqual(self.exit_status(), 0)

    def test_close_request_asks_first(self):
        run(X_TOOL, "close", self.window)
        self.answer("Really quit?", "Escape")
        time.sleep(0.1)
        self.assertIsNone(self.proc.poll(), "No must keep the program running")
        run(X_TOOL, "close", self.window)
        self.answer("Really quit?", "Return")
        self.assertEqual(self.exit_status(), 0)

    def test_screenshot_shows_the_logo(self):
        # The first paint may still be on its way on a loaded machine: look again for a while.
        deadline = time.monotonic() + 10
        while True:
            seen = self.screenshot_colours()
            if all(seen[name] > least for name, least in self.LEAST.items()) and \
                    seen["grey"] > seen["pixels"] // 3:
                break
            if time.monotonic() > deadline:
                break
            time.sleep(0.1)
        self.assertGreater(seen["colours"], 50, "the window is blank")
        self.assertGreater(seen["red"], 3000, "no red beams")
        self.assertGreater(seen["yellow"], 300, "no yellow lettering")
        self.assertGreater(seen["blue"], 50, "no tower")
        self.assertGreater(seen["black"], 3000, "no black ground")
        self.assertGreater(seen["grey"], seen["pixels"] // 3, "no light-grey background")

    LEAST = {"colours": 50, "red": 3000, "yellow": 300, "blue": 50, "black": 3000}

    def screenshot_colours(self):
        shot = os.path.join(SHOT_DIR or self.dir, "tovrin-window.png")
        run("import", "-window", self.window, shot)
        raw = subprocess.run(["convert", shot, "-depth", "8", "rgb:-"], check=True,
                             capture_output=True, timeout=20).stdout
        width = int(run("identify", "-format", "%w", shot).stdout)
        pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), 3)]
        logo = [pixels[y * width + x] for y in range(64) for x in range(min(width, 348))]
        return {
            "pixels": len(pixels),
            "colours": len(set(pixels)),
            "red": sum(1 for r, g, b in logo if r > 150 and g < 60 and b < 60),
            "yellow": sum(1 for r, g, b in logo if r > 220 and g > 170 and b < 140),
            "blue": sum(1 for r, g, b in logo if b > 200 and g > 150 and r < 180),
            "black": sum(1 for r, g, b in logo if r + g + b < 30),
            "grey": sum(1 for p in pixels[64 * width:] if p == (192, 192, 192)),
        }


class Startup(unittest.TestCase):
    """Time to the window on screen and the memory of an idle window: measured, not judged."""

    def test_measure(self):
        times = []
        for _ in range(3):
            out = run(X_TOOL, "launch", TOVRIN).stdout.split()
            pid, mapped, painted = int(out[0]), float(out[1]), float(out[2])
            times.append((mapped, painted))
            time.sleep(0.5)
            with open(f"/proc/{pid}/status") as status:
                rss_kb = int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1))
            os.kill(pid, signal.SIGKILL)
            try:
                os.waitpid(pid, 0)
            except ChildProcessError:
                pass
        best = min(times, key=lambda t: t[1])
        print(f"start to window mapped: {best[0]:.0f} ms, to logo painted: {best[1]:.0f} ms "
              f"(best of {len(times)}); idle resident memory: {rss_kb / 1024:.1f} MB")


class NoDisplay(unittest.TestCase):
    def test_one_clear_line_and_a_failing_status(self):
        for display in (None, ":4711"):
            env = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
            if display:
                env["DISPLAY"] = display
            result = subprocess.run([TOVRIN], env=env, capture_output=True, text=True,
                                    timeout=20, stdin=subprocess.DEVNULL)
            self.assertEqual(result.returncode, 2, result.stderr)
            lines = result.stderr.splitlines()
            self.assertEqual(len(lines), 1, result.stderr)
            self.assertIn("display", lines[0])


if __name__ == "__main__":
    TOVRIN, X_TOOL = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:])
