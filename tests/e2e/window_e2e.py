#!/usr/bin/env python3
"""Real-window tests: build/tovrin under X, driven with xdotool as an operator drives it.

Usage: window_e2e.py TOVRIN X_TOOL [TEST_NAME ...]. Each test starts the program in a fresh
directory of its own and checks the log file it leaves there.
"""

import os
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
        self.start()

    def start(self, env=None, args=(), stdout=subprocess.DEVNULL):
        self.dir = tempfile.mkdtemp(prefix="tovrin-e2e-")
        self.proc = subprocess.Popen([TOVRIN, *args], cwd=self.dir, stdin=subprocess.DEVNULL,
                                     stdout=stdout, stderr=subprocess.PIPE, env=env)
        self.window = self.wait_for(TITLE, timeout_ms=10000)
        run("xdotool", "windowfocus", "--sync", self.window)

    def tearDown(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait(timeout=5)
        self.proc.stderr.close()
        shutil.rmtree(self.dir, ignore_errors=True)

    def wait_for(self, title, timeout_ms=5000, of_tovrin=True):
        pid = [str(self.proc.pid)] if of_tovrin else []
        result = run(X_TOOL, "wait", title, str(timeout_ms), *pid, check=False)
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


class SessionEnd(Window):
    """The end of the desktop session, put to the program by a real X session manager, xsm.

    xsm runs in a home of its own. Its start-up file hands its address (SESSION_MANAGER) to
    the test, which starts the program with it. Closing xsm's window opens its Shutdown dialog,
    as an operator logging out from xsm does; Return there sends every client the end of the
    session, allowing it to ask the operator.
    """

    SESSION_NAME = "tovrintest"

    def setUp(self):
        for tool in ("xsm", "iceauth"):
            if shutil.which(tool) is None:
                self.skipTest(f"{tool} is not installed (scripts/install-deps installs it)")
        # Short: xsm keeps the path of its start-up file in 128 bytes.
        self.home = tempfile.mkdtemp(prefix="tovrin-sm-", dir="/tmp")
        address = os.path.join(self.home, "sm")
        with open(os.path.join(self.home, ".xsmstartup"), "w") as startup:
            startup.write(f'printf %s "$SESSION_MANAGER" >{address}.new && mv {address}.new '
                          f'{address}\n')
        env = {k: v for k, v in os.environ.items()
               if k not in ("SESSION_MANAGER", "SM_SAVE_DIR", "ICEAUTHORITY")}
        env["HOME"] = self.home
        self.xsm_log = os.path.join(self.home, "xsm.log")
        with open(self.xsm_log, "w") as log:
            self.xsm = subprocess.Popen(["xsm", "-verbose"], cwd=self.home, env=env,
                                        stdin=subprocess.DEVNULL, stdout=log,
                                        stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 10
        while not os.path.exists(address) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertTrue(os.path.exists(address), "xsm did not start its session")
        with open(address) as text:
            env["SESSION_MANAGER"] = text.read()
        self.xsm_window = self.wait_for("xsm: Default", of_tovrin=False)
        self.named = False
        self.start(env)

    def tearDown(self):
        super().tearDown()
        if self.xsm.poll() is None:
            self.xsm.kill()
        self.xsm.wait(timeout=5)
        shutil.rmtree(self.home, ignore_errors=True)

    def end_session(self):
        run(X_TOOL, "close", self.xsm_window)
        dialog = self.wait_for("Shutdown", of_tovrin=False)
        run("xdotool", "windowfocus", "--sync", dialog)
        if not self.named:  # the first checkpoint of a session names it
            run("xdotool", "type", "--delay", "5", self.SESSION_NAME)
            self.named = True
        self.keys("Return")

    def xsm_said(self):
        with open(self.xsm_log) as log:
            return log.read()

    def test_no_keeps_the_program_and_cancels_the_end_of_the_session(self):
        self.end_session()
        self.answer("Really quit?", "alt+n")
        # xsm names the program that did not agree, then goes on with the session.
        self.answer_xsm("Save Failure", "Return")
        time.sleep(0.5)
        self.assertIsNone(self.proc.poll(), "No must keep the program running")
        self.assertIsNone(self.xsm.poll(), "No must keep the session going")
        # The session can still end later: the next question is asked afresh.
        self.end_session()
        self.answer("Really quit?", "alt+y")
        self.assertEqual(self.exit_status(), 0)
        self.assertEqual(self.xsm.wait(timeout=10), 0)
        said = self.xsm_said()
        self.assertIn("INTERACT DONE [Cancel Shutdown = True]", said)
        self.assertIn("sent SHUTDOWN CANCELLED", said)

    def test_yes_ends_the_program_with_status_0(self):
        self.end_session()
        self.answer("Really quit?", "alt+y")
        self.assertEqual(self.exit_status(), 0)
        # The program was the session's last client: xsm ends with it.
        self.assertEqual(self.xsm.wait(timeout=10), 0)
        said = self.xsm_said()
        self.assertIn("INTERACT DONE [Cancel Shutdown = False]", said)
        self.assertIn("sent DIE", said)
        self.assertNotIn("SHUTDOWN CANCELLED", said)

    def answer_xsm(self, title, *keys):
        window = self.wait_for(title, of_tovrin=False)
        run("xdotool", "windowfocus", "--sync", window)
        self.keys(*keys)
        self.wait_gone(window)


class MenuStart(Window):
    """Started as the desktop menu starts it: the logs go to Tovrin in the documents folder."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="tovrin-home-")
        os.makedirs(os.path.join(self.home, ".config"))
        os.makedirs(os.path.join(self.home, "Documents"))
        with open(os.path.join(self.home, ".config", "user-dirs.dirs"), "w") as dirs:
            dirs.write('XDG_DOCUMENTS_DIR="$HOME/Documents"\n')
        self.env = {k: v for k, v in os.environ.items() if k != "XDG_CONFIG_HOME"}
        self.env["HOME"] = self.home
        self.folder = os.path.join(self.home, "Documents", "Tovrin")

    def tearDown(self):
        if hasattr(self, "proc"):
            super().tearDown()
        shutil.rmtree(self.home, ignore_errors=True)

    def test_the_contact_lands_in_the_folder_made_and_named_on_start(self):
        self.start(self.env, ["--menu"], stdout=subprocess.PIPE)
        self.type_into(CALLSIGN, "q1abc")
        self.type_into(CALL, "w2xyz")
        self.type_into(GRID, "fn42")
        self.click(LOG)
        self.answer("Contacts", "Return")
        with open(os.path.join(self.folder, "Q1ABC.LOG"), "rb") as log:
            self.assertRegex(log.read(), rb"^W2XYZ\|FN42\|")
        self.assertEqual(os.listdir(self.dir), [], "nothing goes to the current directory")
        self.click(QUIT)
        self.answer("Really quit?", "alt+y")
        self.assertEqual(self.exit_status(), 0)
        said = self.proc.stdout.read().decode()
        self.proc.stdout.close()
        self.assertEqual(said, f"Made {self.folder}. The logs are kept in {self.folder}.\n")

    def test_a_folder_that_cannot_be_made_is_told_and_ends_the_program(self):
        with open(self.folder, "w") as in_the_way:
            in_the_way.write("not a folder")
        self.start_without_window(["--menu"])
        notice = self.wait_for(TITLE)  # the error notice, captioned with the program's name
        run("xdotool", "windowfocus", "--sync", notice)
        self.keys("Return")
        self.assertEqual(self.exit_status(), 1)
        told = self.proc.stderr.read().decode()
        self.assertIn(f"Unable to use the folder {self.folder} for the logs: "
                      "a file of that name is in the way.", told)

    def start_without_window(self, args):
        self.dir = tempfile.mkdtemp(prefix="tovrin-e2e-")
        self.proc = subprocess.Popen([TOVRIN, *args], cwd=self.dir, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     env=self.env)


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
