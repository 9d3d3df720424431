#!/usr/bin/env python3
"""Times the window's start under X: from the start of build/tovrin to its window being mapped
and to the logo being painted, the median of several whole-process starts, and the program's
resident memory once it is idle. Run by `make bench` inside scripts/with-xvfb.

Usage: startup.py TOVRIN X_TOOL [RUNS]
"""

import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    tovrin, x_tool = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    mapped, painted, resident = [], [], []
    with tempfile.TemporaryDirectory() as folder:
        for _ in range(runs):
            out = subprocess.run([x_tool, "launch", tovrin], capture_output=True, text=True,
                                 cwd=folder, timeout=30, check=True).stdout.split()
            pid = int(out[0])
            mapped.append(float(out[1]))
            painted.append(float(out[2]))
            time.sleep(0.5)  # let it settle before its memory is read
            with open(f"/proc/{pid}/status") as status:
                resident.append(int(re.search(r"VmRSS:\s+(\d+)", status.read()).group(1)))
            os.kill(pid, signal.SIGKILL)
            try:
                os.waitpid(pid, 0)
            except ChildProcessError:
                pass
    print(f"\nwindow start, median of {runs} whole-process runs under Xvfb")
    print(f"  start to window mapped: {statistics.median(mapped):.0f} ms, to logo painted: "
          f"{statistics.median(painted):.0f} ms; idle resident memory: "
          f"{statistics.median(resident) / 1024:.1f} MB")


if __name__ == "__main__":
    main()
