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
    page_test.py layout           characters of another keyboard layout
                                  arrive as code page 437 characters
    page_test.py file             opened from file:// the page says it must
                                  be served, and how
    page_test.py small            small windows and a phone: the picture
                                  fits, 4:3, without scrolling; a tap works
    page_test.py sharp            the text frame on screen blends an edge
                                  over at most one device pixel (1x, 2x)
    page_test.py ended            after Exit the page shows the exit code
                                  and a button that starts Lumora again
    page_test.py badscript        a bad script is named as the user gave it
    page_test.py fastdrag         a press on a title bar and a move right
                                  after it drag the window, as natively
    page_test.py held             (--page: held_key.c's page) Right held
                                  moves the ship a cell a tick through the
                                  program's own keyboard handler; it stops
                                  at the key's release; Esc ends it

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
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / 'web'))
import serve  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
RUN_TIMEOUT = 120  # seconds a scenario may take in the page


class Failure(Exception):
    pass


def start_browser(size=(1400, 1100), ratio=None, mobile=None):
    options = Options()
    for arg in ('--headless=new', '--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage',
                f'--window-size={size[0]},{size[1]}'):
        options.add_argument(arg)
    if ratio:
        options.add_argument(f'--force-device-scale-factor={ratio}')
    if mobile:
        options.add_experimental_option('mobileEmulation', mobile)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    service = Service(shutil.which('chromedriver') or '/usr/bin/chromedriver')
    return webdriver.Chrome(service=service, options=options)


class Page:
    """The built page served from a scratch folder, open in headless Chromium."""

    def __init__(self, args, extra_files=(), **browser):
        self.root = pathlib.Path(args.work) / 'served'
        shutil.rmtree(self.root, ignore_errors=True)
        shutil.copytree(args.page, self.root)
        for f in extra_files:
            shutil.copy(f, self.root / pathlib.Path(f).name)
        self.server = serve.make_server(str(self.root))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/index.html'
        self.driver = start_browser(**browser)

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

    def canvas_rect(self):
        """The canvas's place and size on the page, in CSS pixels."""
        return self.js('''
            const r = document.getElementById('lumora').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height];''')

    def move_pointer(self, x, y):
        """Moves the pointer onto frame pixel (X, Y) of the canvas's 640 x 480
        picture: the first whole viewport pixel inside it."""
        left, top, width, height = self.canvas_rect()
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(math.ceil(left + x * width / 640),
                                                math.ceil(top + y * height / 480))
        actions.perform()

    def canvas_ppm(self):
        """The frame the canvas shows, as a PPM, the runner's snap format."""
        data = self.js('''
            const c = window.lumora.frame;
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


def native_snap(args, name, lines):
    """The frame the native runner shows after LINES (script lines)."""
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    script = work / f'{name}.script'
    script.write_text('\n'.join(lines + ['wait 100', f'snap {name}.ppm']) + '\n')
    return run_native(args, script, work / f'{name}-native')[f'{name}.ppm']


def open_running(page, query=''):
    page.open(query)
    page.wait_for('the first frame', 'window.lumora.firstFrameMs !== null', 30)
    page.settle()


def open_graphics_window(page):
    """The page running, with the Graphics window opened from the File menu."""
    open_running(page)
    ActionChains(page.driver).key_down(Keys.ALT).send_keys('f').key_up(Keys.ALT).perform()
    ActionChains(page.driver).send_keys(Keys.ENTER).perform()
    page.settle()


def expect_frame(page, expected, what, name):
    """The frame the canvas shows must be EXPECTED, the native runner's."""
    shown = page.canvas_ppm()
    if shown != expected:
        raise Failure(what + ': ' + describe_difference(name, expected, shown))


def dispatch_keys(page, events):
    """Sends synthetic key events (code, key, flags) to the canvas, as a
    keyboard of another layout would: the browser fills in nothing."""
    page.js('''
        const canvas = document.getElementById('lumora');
        for (const [code, key, altGraph] of arguments[0]) {
          for (const type of ['keydown', 'keyup']) {
            const e = new KeyboardEvent(type, {code: code, key: key, bubbles: true, cancelable: true});
            if (altGraph) e.getModifierState = (name) => name === 'AltGraph';
            canvas.dispatchEvent(e);
          }
        }''', events)


def test_layout(args):
    """A German and a French key, and one the code page lacks: the input
    line shows what the native runner's typing of the same characters
    shows (before, ü came as '[' and é as '2')."""
    expected = native_snap(args, 'layout', ['key alt+f', 'key enter', 'type üéÄ'])
    page = Page(args)
    try:
        open_graphics_window(page)
        dispatch_keys(page, [['BracketLeft', 'ü', False], ['Digit2', 'é', False],
                             ['KeyE', '€', True], ['Equal', 'Dead', False],
                             ['Quote', 'Ä', False]])
        page.settle()
        expect_frame(page, expected, 'typed ü, é, € and Ä', 'layout.ppm')
        check_console(page)
    finally:
        page.close()
    print('characters of another layout arrive as the window types them')


def test_file(args):
    driver = start_browser()
    try:
        driver.get(pathlib.Path(args.page, 'index.html').resolve().as_uri())
        end = time.time() + 15
        status = ''
        while time.time() < end:
            status = driver.find_element('id', 'status').text
            if 'served' in status:
                break
            time.sleep(0.1)
        if 'must be served' not in status or 'scripts/web.sh' not in status:
            raise Failure(f'opened from file://, the page says {status!r}')
        state = driver.execute_script('return window.lumora.state')
        if state != 'ended':
            raise Failure(f'opened from file://, the page is {state!r}')
    finally:
        driver.quit()
    print('from file:// the page says: ' + status)


PHONE = {'deviceMetrics': {'width': 360, 'height': 640, 'pixelRatio': 3},
         'userAgent': 'Mozilla/5.0 (Linux; Android 13; Phone) AppleWebKit/537.36 '
                      '(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36'}


def check_fits(page, what):
    left, top, width, height, client, inner, scroll = page.js('''
        const r = document.getElementById('lumora').getBoundingClientRect();
        const d = document.documentElement;
        return [r.left, r.top, r.width, r.height, d.clientWidth, window.innerHeight, d.scrollWidth];''')
    problems = []
    if scroll > client:
        problems.append(f'the page scrolls sideways ({scroll} wide in {client})')
    if left < 0 or left + width > client + 0.5 or top + height > inner + 0.5:
        problems.append(f'the picture ({left:.0f}, {top:.0f}, {width:.1f} x {height:.1f}) '
                        f'leaves the window ({client} x {inner})')
    if abs(width * 3 - height * 4) > 2:
        problems.append(f'the picture is {width:.1f} x {height:.1f}, not 4:3')
    if problems:
        raise Failure(what + ': ' + '; '.join(problems))
    return width, client


def test_small(args):
    for size in ((400, 800), (700, 500)):  # inner 500 x 657 and 700 x 357 (headless minimum width 500)
        page = Page(args, size=size)
        try:
            open_running(page)
            width, client = check_fits(page, f'a {size[0]} x {size[1]} window')
            inner = page.js('return [window.innerWidth, window.innerHeight]')
            print(f'{size[0]} x {size[1]} (inner {inner[0]} x {inner[1]}): the picture is {width:.0f} wide')
        finally:
            page.close()
    # A phone lays the page out at its own width, and a tap on the menu bar
    # opens the File menu as a click does.
    page = Page(args, mobile=PHONE)
    try:
        open_running(page)
        width, client = check_fits(page, 'a phone')
        if client != PHONE['deviceMetrics']['width']:
            raise Failure(f'a phone lays the page out {client} pixels wide')
        left, top, w, h = page.canvas_rect()
        # The touch lands on a whole CSS pixel; the runner goes to the frame
        # pixel under it, as the page maps it.
        tx, ty = math.ceil(left + 20 * w / 640), math.ceil(top + 8 * h / 480)
        expected = native_snap(args, 'tap', [f'move {math.floor((tx - left) * 640 / w)} '
                                             f'{math.floor((ty - top) * 480 / h)}', 'click'])
        finger = PointerInput(interaction.POINTER_TOUCH, 'finger')
        actions = ActionBuilder(page.driver, mouse=finger)
        actions.pointer_action.move_to_location(tx, ty)
        actions.pointer_action.pointer_down().pause(0.1).pointer_up()
        actions.perform()
        page.settle()
        expect_frame(page, expected, 'a tap on File', 'tap.ppm')
        check_console(page)
        print(f'a phone: the page is {client} wide, the picture {width:.0f}; a tap opens the File menu')
    finally:
        page.close()


def decode_png(data):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG (screenshots)."""
    import struct
    import zlib
    pos, chunks, width = 8, [], 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure(f'screenshot PNG of depth {depth}, colour type {colour}')
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            chunks.append(body)
        pos += 12 + length
    raw = zlib.decompress(b''.join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if channels == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, rows


PALETTE = {bytes.fromhex(c) for c in (
    '000000', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', 'aaaaaa',
    '555555', '5555ff', '55ff55', '55ffff', 'ff5555', 'ff55ff', 'ffff55', 'ffffff')}


def blend_runs(page, ratio):
    """The picture as the screen shows it: its device pixels' count of
    colours outside the palette, and the longest run of them down a column."""
    left, top, width, height = page.js('''
        const r = document.getElementById('lumora').getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];''')
    shot_w, shot_h, rows = decode_png(page.driver.get_screenshot_as_png())
    x0, y0 = round(left * ratio), round(top * ratio)
    w, h = round(width * ratio), round(height * ratio)
    if x0 + w > shot_w or y0 + h > shot_h:
        raise Failure(f'the picture ({x0}, {y0}, {w} x {h}) is not all in the {shot_w} x {shot_h} screenshot')
    blended, longest = 0, 0
    runs = [0] * w
    for y in range(y0, y0 + h):
        row = rows[y]
        for x in range(w):
            pixel = row[(x0 + x) * 3:(x0 + x) * 3 + 3]
            if pixel in PALETTE:
                runs[x] = 0
            else:
                blended += 1
                runs[x] += 1
                longest = max(longest, runs[x])
    return blended, longest, (w, h)


def test_sharp(args):
    """Text mode (a 640 x 400 frame on the 4:3 picture) and graphics mode
    (640 x 480) at devicePixelRatio 1 and 2: an edge of the text frame
    blends over at most one device pixel, as the window's sharp scaling
    does; the graphics frame, enlarged by whole factors, not at all."""
    problems = []
    for ratio in (1, 2):
        for query, what, most in (('?arg=T', 'text mode', 1), ('', 'graphics mode', 0)):
            page = Page(args, ratio=ratio, size=(1500, 1300))  # room for 2x at 1x
            try:
                open_running(page, query)
                blended, longest, size = blend_runs(page, ratio)
                print(f'{what} at {ratio}x: {size[0]} x {size[1]} device pixels, {blended} blended, '
                      f'the longest blend down a column {longest}')
                if longest > most:
                    problems.append(f'{what} at {ratio}x blends an edge over {longest} pixels')
            finally:
                page.close()
    if problems:
        raise Failure('; '.join(problems))


def test_ended(args):
    page = Page(args)
    try:
        open_running(page)
        ActionChains(page.driver).key_down(Keys.ALT).send_keys('x').key_up(Keys.ALT).perform()
        page.wait_for('the program to end', "window.lumora.state === 'ended'", 30)
        end = page.driver.find_element('id', 'ended')
        if not end.is_displayed() or 'exit code 0' not in end.text:
            raise Failure(f'after Exit the page shows {end.text!r} (shown: {end.is_displayed()})')
        page.driver.find_element('id', 'again').click()
        page.wait_for('the program to start again',
                      "window.lumora && window.lumora.state === 'running' && window.lumora.firstFrameMs !== null", 30)
        if page.driver.find_element('id', 'ended').is_displayed():
            raise Failure('the end notice stays after starting again')
        check_console(page)
    finally:
        page.close()
    print('after Exit the page shows the exit code, and its button starts Lumora again')


def test_badscript(args):
    work = pathlib.Path(args.work)
    work.mkdir(parents=True, exist_ok=True)
    script = work / 'my broken.script'
    script.write_text('key enter\nfrobnicate 3\n')
    page = Page(args, [script])
    try:
        page.open('?script=my%20broken.script')
        page.wait_for('the run to end', "window.lumora.state === 'ended'", 30)
        messages = ' '.join(page.js('return window.lumora.messages'))
        if 'my broken.script:2:' not in messages or 'scenario.script' in messages:
            raise Failure(f'a bad script is reported as {messages!r}')
    finally:
        page.close()
    print('a bad script is reported as: ' + messages)


def test_fastdrag(args):
    """A press on the Graphics window's title bar and a 20-pixel move right
    after it, in one go as a fast hand gives them: the window is dragged,
    as the runner drags it with the same steps."""
    expected = native_snap(args, 'drag', ['key alt+f', 'key enter', 'wait 100', 'move 200 24',
                                          'down', 'move 200 44', 'up'])
    page = Page(args)
    try:
        open_graphics_window(page)
        left, top, width, height = page.canvas_rect()
        at = lambda x, y: (math.ceil(left + x * width / 640), math.ceil(top + y * height / 480))
        actions = ActionBuilder(page.driver, duration=0)
        actions.pointer_action.move_to_location(*at(200, 24)).pause(0.3)
        actions.pointer_action.pointer_down().move_to_location(*at(200, 44)).pause(0.3).pointer_up()
        actions.perform()
        page.settle()
        expect_frame(page, expected, 'a fast drag', 'drag.ppm')
        check_console(page)
    finally:
        page.close()
    print('a press and a move right after it drag the window as natively')


# The column of held_key.c's ship (yellow) in text row 12 of the
# frame, or -1.
SHIP_COLUMN = '''(() => {
    const c = window.lumora.frame, cell = c.height / 25;
    const row = c.getContext('2d').getImageData(0, 12 * cell, c.width, cell).data;
    for (let i = 0; i < row.length; i += 4)
      if (row[i] === 0xff && row[i + 1] === 0xff && row[i + 2] === 0x55)
        return Math.floor((i / 4) % c.width / 8);
    return -1; })()'''
# The ship starts in column 40 and moves a cell a timer tick (55 ms) while
# the handler's table says Right is down.  A break code sent with the make
# code would move it one cell at most; none at all would let it run on to
# the edge, column 79.
HELD_CELLS = 5
AFTER_RELEASE = 2  # cells it may still move once the page has the keyup


def test_held(args):
    page = Page(args)
    try:
        page.open()
        page.wait_for('the first frame', 'window.lumora.firstFrameMs !== null', 30)
        page.wait_for('the ship in column 40', SHIP_COLUMN + ' === 40', 30)
        ActionChains(page.driver).key_down(Keys.ARROW_RIGHT).perform()
        page.wait_for(f'the ship {HELD_CELLS} cells on with Right held',
                      f'{SHIP_COLUMN} >= {40 + HELD_CELLS}', 10)
        ActionChains(page.driver).key_up(Keys.ARROW_RIGHT).perform()
        released_at = page.js('return ' + SHIP_COLUMN)
        page.settle()
        stopped_at = page.js('return ' + SHIP_COLUMN)
        if stopped_at < 0:
            raise Failure('the ship is gone from row 12 after the release')
        if stopped_at - released_at > AFTER_RELEASE:
            raise Failure(f'the ship went on from column {released_at} to {stopped_at} after '
                          'Right was let go: the handler did not see the break code')
        ActionChains(page.driver).key_down(Keys.ESCAPE).perform()
        page.wait_for('the game to end on Esc', "window.lumora.state === 'ended'", 10)
        ActionChains(page.driver).key_up(Keys.ESCAPE).perform()
        code = page.js('return window.lumora.exitCode')
        if code != 0:
            raise Failure(f'the game exited {code}: {page.js("return window.lumora.messages")}')
        check_console(page)
    finally:
        page.close()
    print(f'Right held: the ship moved to column {released_at}; let go, it stopped at {stopped_at}')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('test', choices=('scenario', 'suite', 'same', 'memory', 'typing', 'load', 'layout',
                                         'file', 'small', 'sharp', 'ended', 'badscript', 'fastdrag',
                                         'held'))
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
                 'memory': test_memory, 'typing': test_typing, 'load': test_load,
                 'layout': test_layout, 'file': test_file, 'small': test_small, 'sharp': test_sharp,
                 'ended': test_ended, 'badscript': test_badscript, 'fastdrag': test_fastdrag,
                 'held': test_held}
        tests[args.test](args)
    except Failure as failure:
        print(f'FAILED: {failure}', file=sys.stderr)
        sys.exit(1)


if __name__ == '__main__':
    main()
