#!/usr/bin/env python3
"""Measures the built page in headless Chromium: its size (code and data),
the time from navigation to the first frame, and the CPU the idle page
takes (all Chromium processes together, against an empty page).

    measure.py PAGE_FOLDER [IDLE_SECONDS]
"""
import os
import pathlib
import statistics
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service

import serve

TICKS = os.sysconf('SC_CLK_TCK')


def browser():
    options = Options()
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--window-size=1400,1100'):
        options.add_argument(arg)
    return webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)


def descendants(root):
    parents = {}
    for entry in pathlib.Path('/proc').iterdir():
        if entry.name.isdigit():
            try:
                fields = (entry / 'stat').read_text().rsplit(')', 1)[1].split()
                parents[int(entry.name)] = int(fields[1])
            except OSError:
                pass
    found, todo = set(), [root]
    while todo:
        pid = todo.pop()
        for child, parent in parents.items():
            if parent == pid and child not in found:
                found.add(child)
                todo.append(child)
    return found


def cpu_seconds(pids):
    total = 0
    for pid in pids:
        try:
            fields = pathlib.Path(f'/proc/{pid}/stat').read_text().rsplit(')', 1)[1].split()
            total += int(fields[11]) + int(fields[12])  # utime, stime
        except OSError:
            pass
    return total / TICKS


def idle_share(driver, url, seconds):
    """The share of a core all of Chromium takes, and the program's own
    share (its running time between waits, None for another page)."""
    driver.get(url)
    time.sleep(3)  # past start-up
    own = 'return window.Module && Module.busyMs'
    pids = descendants(driver.service.process.pid)
    before, busy, start = cpu_seconds(pids), driver.execute_script(own), time.time()
    time.sleep(seconds)
    elapsed = time.time() - start
    program = driver.execute_script(own)
    return ((cpu_seconds(pids) - before) / elapsed,
            None if busy is None else (program - busy) / 1000 / elapsed)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    folder = pathlib.Path(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) == 3 else 20
    size = sum(f.stat().st_size for f in folder.iterdir() if f.is_file())
    print(f'page: {size} bytes ({size / 1e6:.2f} MB), of which '
          + ', '.join(f'{f.name} {f.stat().st_size}' for f in sorted(folder.iterdir())))
    server = serve.make_server(str(folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f'http://127.0.0.1:{server.server_address[1]}/index.html'
    driver = browser()
    try:
        firsts = []
        for _ in range(5):
            driver.get(url)
            end = time.time() + 10
            while time.time() < end:
                first = driver.execute_script('return window.lumora.firstFrameMs')
                if first is not None:
                    firsts.append(first)
                    break
                time.sleep(0.02)
        print('first frame after navigation: ' + ', '.join(f'{f:.0f}' for f in firsts)
              + f' ms (median {statistics.median(firsts):.0f} ms)')
        idle, program = idle_share(driver, url, seconds)
        blank, _ = idle_share(driver, 'about:blank', seconds)
        print(f'idle page: {idle * 100:.2f} % of a core over {seconds:.0f} s, all of Chromium '
              f'(an empty page: {blank * 100:.2f} %); the program itself: {program * 100:.2f} %')
    finally:
        driver.quit()
        server.shutdown()


if __name__ == '__main__':
    main()
