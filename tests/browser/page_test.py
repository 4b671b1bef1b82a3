#!/usr/bin/env python3
"""Browser tests of the page: headless Chromium through chromedriver.

    page_test.py scenario SCRIPT  run SCRIPT natively and in the page; every
                                  file written must be byte-identical (with
                                  --figure LABEL: but for the digits after
                                  LABEL on the screen, in their cells only)
    page_test.py suite FOLDER     the same for every script in FOLDER, its
                                  pictures written as .ppm (with --figure
                                  LABEL as above, where a screen shows it;
                                  --skip PATTERN leaves scripts out)
    page_test.py same SCRIPT --same FIRST SECOND
                                  run SCRIPT in the page only: the files
                                  FIRST and SECOND must be byte-identical
    page_test.py memory           the page's own buffers do not count as the
                                  program's memory (coreleft.script)
    page_test.py typing           keys typed into the focused canvas give the
                                  native runner's frames
    page_test.py load             the page loads, shows a frame, and the
                                  console stays free of errors

Common options: --page DIR (the built page), --lumora EXE (native program),
--data DIR (the native data files), --work DIR (scratch folder).
"""
import argparse
import base64
import fnmatch
import math
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'web'))
import serve  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
RUN_TIMEOUT = 120  # seconds a scenario may take in the page


class Failure(Exception):
    pass


def start_browser():
    options = Options()
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                '--window-size=1400,1100'):
        options.add_argument(arg)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    service = Service(shutil.which('chromedriver') or '/usr/bin/chromedriver')
    return webdriver.Chrome(service=service, options=options)


class Page:
    """The built page served from a scratch folder, open in headless Chromium."""

    def __init__(self, args, extra_files=()):
        self.root = pathlib.Path(args.work) / 'served'
        shutil.rmtree(self.root, ignore_errors=True)
        shutil.copytree(args.page, self.root)
        for f in extra_files:
            shutil.copy(f, self.root / pathlib.Path(f).name)
        self.server = serve.make_server(str(self.root))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/index.html'
        self.driver = start_browser()

    def close(self):
        self.driver.quit()
        self.server.shutdown()

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def open(self, query=''):
        self.driver.get(self.url + query)

    def wait_for(self, what, condition, timeout):
        end = time.time() + timeout
        while time.time() < end:
            value = self.js('return ' + condition)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f'timed out after {timeout} s waiting for {what}; '
                      f'messages: {self.js("return window.lumora && window.lumora.messages")}')

    def console_errors(self):
        return [e for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def frames_shown(self):
        return self.js('return window.lumora.framesShown')

    def settle(self, quiet=0.5, timeout=20):
        """Waits until the page has shown no new frame for QUIET seconds."""
        end = time.time() + timeout
        last, since = self.frames_shown(), time.time()
        while time.time() < end:
            time.sleep(0.05)
            now = self.frames_shown()
            if now != last:
                last, since = now, time.time()
            elif time.time() - since >= quiet:
                return
        raise Failure('the page kept changing its frame')

    def move_pointer(self, x, y):
        """Moves the pointer onto frame pixel (X, Y) of the canvas's 640 x 480
        picture: the first whole viewport pixel inside it."""
        left, top, width, height = self.js('''
            const r = document.getElementById('lumora').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];''')
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(math.ceil(left + x * width / 640),
                                                math.ceil(top + y * height / 480))
        actions.perform()

    def canvas_ppm(self):
        """The canvas's pixels as a PPM, the runner's snap format."""
        data = self.js('''
            const c = document.getElementById('lumora');
            const rgba = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const rgb = new Uint8Array(c.width * c.height * 3);
            for (let i = 0, j = 0; i < rgba.length; i += 4) {
              rgb[j++] = rgba[i]; rgb[j++] = rgba[i + 1]; rgb[j++] = rgba[i + 2];
            }
            let text = '';
            for (let i = 0; i < rgb.length; i += 0x8000)
              text += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(text)];''')
        return b'P6\n%d %d\n255\n' % (data[0], data[1]) + base64.b64decode(data[2])

    def written_files(self):
        files = self.js('''
            const out = {};
            for (const [name, bytes] of Object.entries(window.lumora.files)) {
              let text = '';
              for (let i = 0; i < bytes.length; i += 0x8000)
                text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
              out[name] = btoa(text);
            }
            return out;''')
        return {name: base64.b64decode(b) for name, b in files.items()}


def run_native(args, script, folder):
    """Runs SCRIPT through the native runner in FOLDER holding the data files,
    as the page's program runs in its packed folder; returns the files written."""
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    packed = set()
    for f in pathlib.Path(args.data).iterdir():
        if f.name == 'romfont.bin' or f.name == 'images' or f.suffix == '.CHR':
            shutil.copy(f, folder / f.name)
            packed.add(f.name)
    env = dict(os.environ, LUMORA_SCRIPT=str(pathlib.Path(script).resolve()))
    for name in ('LUMORA_ADAPTER', 'LUMORA_MOUSE', 'LUMORA_ROMFONT'):
        env.pop(name, None)
    env['COMSPEC'] = ''  # no interpreter, as in the page (unset: the login shell)
    result = subprocess.run([args.lumora], cwd=folder, env=env, capture_output=True,
                            text=True, timeout=120)
    if result.returncode != 0:
        raise Failure(f'native run of {script} exited {result.returncode}: {result.stderr}')
    return {f.name: f.read_bytes() for f in folder.iterdir() if f.name not in packed}


def describe_difference(name, native, page):
    if not name.endswith('.ppm') or len(native) != len(page):
        return f'{name}: {len(native)} bytes natively, {len(page)} in the page'
    header = native.index(b'255\n') + 4
    width = int(native.split()[1])
    diffs = [i for i in range(header, len(native)) if native[i] != page[i]]
    first = (diffs[0] - header) // 3
    return (f'{name}: {len(set((d - header) // 3 for d in diffs))} pixels differ, first at '
            f'({first % width}, {first // width}): native {native[header + first * 3:][:3].hex()}, '
            f'page {page[header + first * 3:][:3].hex()}')


def check_console(page):
    errors = page.console_errors()
    if errors:
        raise Failure('console errors: ' + '; '.join(e['message'] for e in errors))


def figure_cells(texts, label):
    """The cells (column, row) of the figures written after LABEL on the screens
    in TEXTS."""
    cells = set()
    for text in texts:
        for row, line in enumerate(text.decode().splitlines()):
            at = line.find(label)
            if at < 0:
                continue
            start = end = at + len(label)
            while end < len(line) and line[end].isdigit():
                end += 1
            if end == start:
                raise Failure(f'no figure after {label!r} on row {row}')
            cells |= {(column, row) for column in range(start, end)}
    return cells


def differs_outside(native, page, cells, rows):
    """Why two PPMs of the same size differ outside CELLS, or None."""
    header = native.index(b'255\n') + 4
    width, height = (int(v) for v in native.split()[1:3])
    cell_height = height // rows
    for i in range(header, len(native)):
        if native[i] != page[i]:
            pixel = (i - header) // 3
            x, y = pixel % width, pixel // width
            if (x // 8, y // cell_height) not in cells:
                return f'pixel ({x}, {y}) differs outside the figure'
    return None


def run_in_page(page, script_name):
    """Runs a script served beside the page; the files it wrote."""
    page.open('?script=' + script_name)
    page.wait_for('the scenario to end', "window.lumora.state === 'ended'", RUN_TIMEOUT)
    code = page.js('return window.lumora.exitCode')
    if code != 0:
        raise Failure(f'the page\'s run exited {code}: {page.js("return window.lumora.messages")}')
    written = page.written_files()
    check_console(page)
    return written


def compare_runs(native, written, figure, kept):
    """What differs between the files of the two runs (kept in KEPT for a
    look).  A figure after FIGURE, where a screen shows one, depends on the
    build's pointer width (the free memory after the program's allocations):
    it may differ, and only in its cells."""
    shutil.rmtree(kept, ignore_errors=True)
    kept.mkdir(parents=True)
    for name, data in written.items():
        (kept / name).write_bytes(data)
    cells = rows = None
    texts = [data for name, data in native.items() if name.endswith('.txt')]
    if figure and texts:
        cells = figure_cells(texts, figure)
        rows = len(texts[0].decode().splitlines())
    problems = []
    for name in sorted(set(native) | set(written)):
        if name not in written:
            problems.append(f'{name}: written natively, not in the page')
        elif name not in native:
            problems.append(f'{name}: written in the page, not natively')
        elif native[name] == written[name]:
            continue
        elif cells and name.endswith('.txt'):
            pattern = re.escape(figure.encode()) + rb'\d+'
            mask = figure.encode() + b'#'
            if re.sub(pattern, mask, native[name]) != re.sub(pattern, mask, written[name]):
                problems.append(f'{name}: the screen text differs beyond the figure')
        elif cells and name.endswith('.ppm') and len(native[name]) == len(written[name]):
            why = differs_outside(native[name], written[name], cells, rows)
            if why:
                problems.append(f'{name}: {why}')
        else:
            problems.append(describe_difference(name, native[name], written[name]))
    return problems, cells


def summary(name, native, written, figure):
    same = sum(native[f] == written.get(f) for f in native)
    return (f'{name}: {same} of {len(native)} files identical in the page and natively'
            + (f', the others but for the figure after {figure!r}' if same < len(native) else ''))


def test_scenario(args):
    script = pathlib.Path(args.script).resolve()
    work = pathlib.Path(args.work)
    native = run_native(args, script, work / 'native')
    if not native:
        raise Failure(f'{script.name} wrote nothing natively')
    page = Page(args, [script])
    try:
        written = run_in_page(page, script.name)
    finally:
        page.close()
    problems, cells = compare_runs(native, written, args.figure, work / 'page')
    if args.figure and not cells:
        problems.append(f'no screen shows {args.figure!r}')
    if problems:
        raise Failure('\n'.join(problems))
    print(summary(script.name, native, written, args.figure))


def test_suite(args):
    """Every script of a folder (the native scenario tests'), its pictures
    named .ppm in place of .png, run natively and in one page."""
    work = pathlib.Path(args.work)
    copies = work / 'scripts'
    shutil.rmtree(copies, ignore_errors=True)
    copies.mkdir(parents=True)
    scripts = [script for script in sorted(pathlib.Path(args.script).glob('*.script'))
               if not any(fnmatch.fnmatch(script.stem, skip) for skip in args.skip)]
    if not scripts:
        raise Failure(f'no scripts in {args.script}')
    for script in scripts:
        (copies / script.name).write_text(re.sub(r'\.png\b', '.ppm', script.read_text()))
    page = Page(args, sorted(copies.iterdir()))
    problems = []
    try:
        for script in sorted(copies.iterdir()):
            native = run_native(args, script, work / script.stem / 'native')
            written = run_in_page(page, script.name)
            found, _ = compare_runs(native, written, args.figure, work / script.stem / 'page')
            problems += [f'{script.name}: {p}' for p in found]
            print(summary(script.name, native, written, args.figure))
    finally:
        page.close()
    if problems:
        raise Failure('\n'.join(problems))


def test_same(args):
    """SCRIPT run in the page only: its files FIRST and SECOND must be the same."""
    script = pathlib.Path(args.script).resolve()
    page = Page(args, [script])
    try:
        written = run_in_page(page, script.name)
    finally:
        page.close()
    kept = pathlib.Path(args.work) / 'page'  # for a look when they differ
    shutil.rmtree(kept, ignore_errors=True)
    kept.mkdir(parents=True)
    for name, data in written.items():
        (kept / name).write_bytes(data)
    first, second = args.same
    for name in (first, second):
        if name not in written:
            raise Failure(f'{script.name} did not write {name} in the page')
    if written[first] != written[second]:
        raise Failure(f'{first} and {second} differ: ' +
                      describe_difference(second, written[first], written[second]))
    print(f'{script.name}: {first} and {second} are the same in the page')


# Far less than one frame's buffer (640 x 480 x 4 bytes).
MEMORY_SLACK = 64 * 1024


def test_memory(args):
    """coreleft.script in the page: the about box's free memory after a round
    trip through text mode is at most MEMORY_SLACK below the first figure."""
    script = HERE / 'coreleft.script'
    page = Page(args, [script])
    try:
        written = run_in_page(page, script.name)
    finally:
        page.close()
    figures = []
    for name in ('about1.txt', 'about2.txt'):
        found = re.search(rb'coreleft\(\) = (\d+)', written.get(name, b''))
        if not found:
            raise Failure(f'{name} shows no coreleft() figure')
        figures.append(int(found.group(1)))
    if figures[0] - figures[1] > MEMORY_SLACK:
        raise Failure(f'coreleft() fell from {figures[0]} to {figures[1]} over the mode round trip')
    print(f'coreleft() {figures[0]}, then {figures[1]} after the mode round trip')


# What test_typing does in the page, and the script doing the same natively;
# a snap after each group.  Keys are strings or (modifier, key); ('move', X,
# Y) puts the pointer on frame pixel (X, Y), 'click' clicks the left button.
# Until the first move the pointer stays where the driver starts it.
TYPING_STEPS = [
    ('alt+f', [('alt', 'f')], 'key alt+f'),
    ('graphics window', [Keys.ENTER], 'key enter'),
    ('typed text', ['Hello, browser!'], 'type Hello, browser!'),
    ('help menu by f10', [Keys.F10, Keys.RIGHT, Keys.ENTER], 'key f10\nkey right\nkey enter'),
    ('menu and window closed', [Keys.ESCAPE, ('alt', Keys.F3)], 'key esc\nkey alt+f3'),
    ('file menu by mouse', [('move', 20, 8), 'click'], 'move 20 8\nclick'),
    ('bar chart by mouse', [('move', 44, 72), 'click'], 'move 44 72\nclick'),
    ('bar chart closed', [('alt', Keys.F3)], 'key alt+f3'),
    ('text mode', [('alt', 'f'), 't'], 'key alt+f\nkey t'),
]


def test_typing(args):
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    lines = []
    for n, (_, _, native) in enumerate(TYPING_STEPS):
        lines += [native, 'wait 100', f'snap step{n}.ppm', f'text step{n}.txt']
    script = work / 'typing.script'
    script.write_text('\n'.join(lines) + '\n')
    native = run_native(args, script, work / 'native')
    if 'Hello, browser!' not in native['step2.txt'].decode():
        raise Failure('the native run does not show the typed text')
    page = Page(args)
    try:
        page.open()
        page.wait_for('the first frame', 'window.lumora.firstFrameMs !== null', 30)
        canvas = page.driver.find_element('id', 'lumora')
        if not page.js('return document.activeElement === arguments[0]', canvas):
            raise Failure('the canvas does not have the focus after loading')
        page.settle()
        problems = []
        for n, (name, keys, _) in enumerate(TYPING_STEPS):
            for key in keys:
                if key == 'click':
                    actions = ActionBuilder(page.driver)
                    actions.pointer_action.pointer_down().pointer_up()
                    actions.perform()
                elif key[0] == 'move':
                    page.move_pointer(key[1], key[2])
                elif isinstance(key, tuple):
                    modifier = Keys.ALT if key[0] == 'alt' else Keys.CONTROL
                    ActionChains(page.driver).key_down(modifier).send_keys(key[1]) \
                        .key_up(modifier).perform()
                else:
                    ActionChains(page.driver).send_keys(key).perform()
            page.settle()
            shown = page.canvas_ppm()
            if shown != native[f'step{n}.ppm']:
                problems.append(name + ': ' +
                                describe_difference(f'step{n}.ppm', native[f'step{n}.ppm'], shown))
        check_console(page)
    finally:
        page.close()
    if problems:
        raise Failure('the canvas differs from the native frames:\n' + '\n'.join(problems))
    print(f'{len(TYPING_STEPS)} typed steps show the native frames')


def test_load(args):
    page = Page(args)
    try:
        page.open()
        page.wait_for('the first frame', 'window.lumora.firstFrameMs !== null', 30)
        page.settle()
        timing = page.js('''return [window.lumora.firstFrameMs,
            performance.getEntriesByType('navigation')[0].loadEventEnd]''')
        state = page.js('return window.lumora.state')
        if state != 'running':
            raise Failure(f'the program is {state}, not running: {page.js("return window.lumora.messages")}')
        notes = page.driver.find_element('id', 'notes').text
        if 'command interpreter' not in notes:
            raise Failure('the page does not say what the browser cannot do')
        check_console(page)
        print(f'first frame {timing[0]:.0f} ms after navigation (load event at {timing[1]:.0f} ms)')
    finally:
        page.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('test', choices=('scenario', 'suite', 'same', 'memory', 'typing', 'load'))
    parser.add_argument('script', nargs='?')
    parser.add_argument('--page', required=True)
    parser.add_argument('--lumora')
    parser.add_argument('--data')
    parser.add_argument('--work', default=None)
    parser.add_argument('--figure', help='scenario, suite: the figure after this label may differ')
    parser.add_argument('--same', nargs=2, metavar=('FIRST', 'SECOND'),
                        help='same: the two files the run in the page must write alike')
    parser.add_argument('--skip', action='append', default=[], metavar='PATTERN',
                        help='suite: leave out the scripts whose names match')
    args = parser.parse_args()
    if args.work is None:
        args.work = tempfile.mkdtemp(prefix='lumora-page-')
    try:
        tests = {'scenario': test_scenario, 'suite': test_suite, 'same': test_same,
                 'memory': test_memory, 'typing': test_typing, 'load': test_load}
        tests[args.test](args)
    except Failure as failure:
        print(f'FAILED: {failure}', file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
