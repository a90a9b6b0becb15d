#!/usr/bin/python3
"""The web page in headless Chromium: a replay gives the same game as the
native headless run, real key events play and save a game, and the saved game
is still there after a reload. Run by tests/web/run.sh."""
import argparse
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

CHROMIUM_FLAGS = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
                  '--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--disable-dev-shm-usage']  # containers give /dev/shm 64 MB, too little for the browser
ARGS = None  # the command line: --page, --native, --data, --fixtures

# A saved game after a new game and one walk to the right: hero x 20 + 10,
# y 140 (on the ground of screen 1), screen 1, five lives, facing right (0).
SAVED_AFTER_ONE_STEP = b' 30 \r\n 140 \r\n 1 \r\n 5 \r\n 0 \r\n'

# A new game, one step right, then the game saved as "Café" from the title
# menu's third entry, and play resumed.
SAVE_SCRIPT = '''1 Enter
3 Right
5 Esc
+1 Down
+0.5 Down
+0.5 Enter
+1 "Café"
+0.5 Enter
+1 Enter
'''
SAVE_SCRIPT_END = '14'


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def indexed_png(path):
    """The pixels (bytes, one a pixel) and palette (8-bit RGB triples) of an 8-bit indexed PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, chunks = 8, {}
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        chunks.setdefault(kind, []).append(data[at + 8:at + 8 + length])
        at += 12 + length
    width, height, depth, colour = struct.unpack('>IIBB', chunks[b'IHDR'][0][:10])
    assert (depth, colour) == (8, 3), 'not an 8-bit indexed picture'
    raw = zlib.decompress(b''.join(chunks[b'IDAT']))
    pixels, previous = bytearray(), bytearray(width)
    for y in range(height):
        kind, row = raw[y * (width + 1)], bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            left = row[x - 1] if x else 0
            up, corner = previous[x], previous[x - 1] if x else 0
            if kind == 1: row[x] = (row[x] + left) & 255
            elif kind == 2: row[x] = (row[x] + up) & 255
            elif kind == 3: row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                guess = min((abs(p - left), 0, left), (abs(p - up), 1, up), (abs(p - corner), 2, corner))[2]
                row[x] = (row[x] + guess) & 255
        pixels += row
        previous = row
    return bytes(pixels), chunks[b'PLTE'][0]


def native_run(script, until):
    """The native headless run of a key script on a fresh copy of the data tree."""
    folder = tempfile.mkdtemp(prefix='ruxa-native-')
    shutil.copytree(os.path.join(ARGS.data, 'ruxa'), os.path.join(folder, 'ruxa'),
                    ignore=shutil.ignore_patterns('*.SAV', '*.sav', '.keep'))
    with open(os.path.join(folder, 'script.keys'), 'w', encoding='utf-8') as f:
        f.write(script)
    shot = os.path.join(folder, 'end.png')
    status = subprocess.run([ARGS.native, '--headless', '--dir', folder, '--keys', os.path.join(folder, 'script.keys'),
                             '--until', until, '--screenshot', shot]).returncode
    return folder, status, indexed_png(shot)


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(ARGS.page)
        cls.base = 'http://127.0.0.1:%d/' % cls.server.server_address[1]
        options = webdriver.ChromeOptions()
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        cls.profile = tempfile.mkdtemp(prefix='ruxa-chromium-')
        options.add_argument('--user-data-dir=' + cls.profile)
        options.add_argument('--window-size=1000,800')
        options.binary_location = shutil.which('chromium')
        cls.driver = webdriver.Chrome(service=Service(shutil.which('chromedriver')), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def js(self, code, *args):
        return self.driver.execute_script(code, *args)

    def wait_for(self, what, seconds, message):
        end = time.time() + seconds
        while time.time() < end:
            value = what()
            if value:
                return value
            time.sleep(0.1)
        self.fail(message)

    def open(self, query=''):
        """Opens the page on a browser file system that holds no saved game."""
        self.driver.get(self.base + 'replays/winning.keys')  # a page of the same origin that does not use the files
        # Emptied rather than deleted: a delete waits for every page that had
        # the files open to let go of them, and the page left behind may not.
        self.js("return new Promise(done => { var r = indexedDB.open('/persist');"
                " r.onerror = () => done(); r.onsuccess = () => { var db = r.result;"
                " var stores = Array.from(db.objectStoreNames);"
                " if (!stores.length) { db.close(); return done(); }"
                " var t = db.transaction(stores, 'readwrite'); stores.forEach(s => t.objectStore(s).clear());"
                " t.oncomplete = t.onerror = () => { db.close(); done(); }; }; })")
        self.driver.get(self.base + query)
        self.wait_for(lambda: self.js('return !!(window.Module && Module.calledRun && Module.ruxaFrame())'), 60,
                      'the game did not start in the page')

    def page_file(self, path):
        """A file of the page's file system as bytes, or None."""
        data = self.js('try { return Array.from(Module.FS.readFile(arguments[0])); } catch (e) { return null; }', path)
        return None if data is None else bytes(data)

    def page_frame(self):
        frame = bytes(self.js('return Array.from(Module.ruxaFrame())'))
        widened = bytes((v * 255 + 31) // 63 for v in frame[64000:])  # six bits to eight, as PNG files hold them
        return frame[:64000], widened

    def replay(self, script, until, fast):
        """Plays a key script given in the address: its text, or the name of a file beside the page."""
        given = {'script': script[1:]} if script.startswith('@') else {'keys': script}
        self.open('?' + urllib.parse.urlencode(dict(given, until=until)) + ('&fast' if fast else ''))
        self.wait_for(lambda: self.js('return window.ruxaStatus !== undefined'), float(until) * 3 + 60,
                      'the replay did not end')
        return self.js('return window.ruxaStatus')

    def assert_same_as_native(self, script, until, fast, files, page_script=None):
        status = self.replay(page_script or script, until, fast)
        folder, native_status, (pixels, palette) = native_run(script, until)
        self.assertEqual(status, 124)
        self.assertEqual(native_status, 124)
        page_pixels, page_palette = self.page_frame()
        self.assertEqual(page_pixels, pixels, 'the final frames differ')
        self.assertEqual(page_palette, palette[:768], 'the final palettes differ')
        # The canvas shows each pixel in its palette colour.
        drawn = bytes(self.js("return Array.from(document.getElementById('screen').getContext('2d')"
                              ".getImageData(0, 0, 320, 200).data)"))
        expected = b''.join(palette[3 * p:3 * p + 3] + b'\xff' for p in pixels)
        self.assertEqual(drawn, expected, 'the canvas does not show the frame')
        for name in files:
            with open(os.path.join(folder, name), 'rb') as f:
                native = f.read()
            self.assertEqual(self.page_file('/game/' + name), native, name)
        shutil.rmtree(folder)

    def test_a_paced_replay_gives_the_native_headless_game(self):
        self.assert_same_as_native(SAVE_SCRIPT, SAVE_SCRIPT_END, False, ['JEU.JEU', 'ruxa/save/CAFÉ.SAV'])
        self.assertEqual(self.page_file('/game/ruxa/save/CAFÉ.SAV'), SAVED_AFTER_ONE_STEP)

    def test_the_winning_replay_ends_on_the_closing_text(self):
        with open(os.path.join(ARGS.fixtures, 'replays', 'winning.keys'), encoding='utf-8') as f:
            script = f.read()
        last = max(float(line.split()[0]) for line in script.splitlines() if line and line[0].isdigit())
        # The copy beside the page, as a player would link it; unpaced, or it would take four minutes.
        self.assert_same_as_native(script, str(int(last) + 30), True, ['JEU.JEU'], '@replays/winning.keys')

    def test_a_key_script_chosen_on_the_disk_becomes_the_address_that_replays_it(self):
        self.open()
        folder = tempfile.mkdtemp(prefix='ruxa-replay-')
        path = os.path.join(folder, 'essai.keys')
        with open(path, 'w', encoding='utf-8') as f:
            f.write(SAVE_SCRIPT)
        chooser = self.driver.find_element('id', 'replay')
        self.js("arguments[0].style.display = 'inline'", chooser)
        chooser.send_keys(path)
        self.wait_for(lambda: 'keys=' in self.driver.current_url, 10, 'the address does not carry the script')
        self.assertEqual(urllib.parse.parse_qs(urllib.parse.urlparse(self.driver.current_url).query)['keys'], [SAVE_SCRIPT])
        self.wait_for(lambda: self.js('return !!(window.Module && Module.calledRun)'), 60, 'no game at the new address')
        self.assertEqual(self.page_file('/replay.keys'), SAVE_SCRIPT.encode('utf-8'))
        self.wait_for(lambda: self.page_file('/game/ruxa/save/CAFÉ.SAV') == SAVED_AFTER_ONE_STEP, 30,
                      'the script was not played')
        shutil.rmtree(folder)

    def test_the_screen_takes_the_largest_whole_4_3_size_that_fits_or_the_largest_fitted_one(self):
        self.open()
        # The game area given each size in CSS pixels (at a pixel ratio of 1), then told of it as by a resize.
        cases = [((1000, 800), (960, 720)), ((700, 500), (640, 480)), ((639, 479), (320, 240)),
                 ((320, 240), (320, 240)), ((300, 200), (266, 200)), ((240, 600), (240, 180))]
        for area, expected in cases:
            self.js("var s = document.getElementById('stage').style; s.flex = 'none';"
                    "s.width = arguments[0] + 'px'; s.height = arguments[1] + 'px';"
                    "dispatchEvent(new Event('resize'))", *area)
            self.wait_for(lambda: self.js("var s = document.getElementById('screen'); return [s.clientWidth, s.clientHeight]")
                          == list(expected), 5, 'a game area of %r: the screen is not %r' % (area, expected))

    def test_the_title_menu_standing_still_draws_nothing(self):
        self.open()
        # Its cursor is erased and drawn again around each poll of the keyboard:
        # the same picture, which the canvas already shows.
        time.sleep(1)
        self.js("window.draws = 0; var put = CanvasRenderingContext2D.prototype.putImageData;"
                "CanvasRenderingContext2D.prototype.putImageData = function () {"
                " window.draws++; return put.apply(this, arguments); };")
        time.sleep(2)
        self.assertEqual(self.js('return window.draws'), 0)
        screen = self.driver.find_element('id', 'screen')
        ActionChains(self.driver).send_keys_to_element(screen, Keys.ARROW_DOWN).perform()
        self.wait_for(lambda: self.js('return window.draws'), 5, 'the cursor moved and nothing was drawn')

    def test_a_press_that_finds_the_keyboard_buffer_full_rings_the_bell(self):
        self.open()
        self.js('window.bells = 0; Module.ruxaBell = function () { window.bells++; };')
        screen = self.driver.find_element('id', 'screen')
        # The title menu takes one key per cursor cycle (a quarter of a second);
        # the buffer holds 15 presses.
        ActionChains(self.driver).send_keys_to_element(screen, Keys.ARROW_DOWN * 3).perform()
        time.sleep(1)
        self.assertEqual(self.js('return window.bells'), 0)
        ActionChains(self.driver).send_keys_to_element(screen, Keys.ARROW_DOWN * 25).perform()
        self.wait_for(lambda: self.js('return window.bells') >= 1, 30, 'a press into the full buffer rang no bell')

    def test_reload_full_screen_and_screenshot_keys_are_left_to_the_browser(self):
        self.open()
        left = self.js("var screen = document.getElementById('screen'); return ['F5', 'F11', 'F12', 'ArrowDown'].map(key => {"
                       " var press = new KeyboardEvent('keydown', {key: key, code: key, bubbles: true, cancelable: true});"
                       " screen.dispatchEvent(press); return press.defaultPrevented; })")
        # The arrow is the game's: its default (scrolling) is taken, which
        # shows that the game saw these presses at all.
        self.assertEqual(left, [False, False, False, True])

    def test_a_page_opened_once_opens_again_without_its_server(self):
        server = serve(ARGS.page)
        try:
            self.driver.get('http://127.0.0.1:%d/' % server.server_address[1])
            self.wait_for(lambda: self.js('return !!(window.Module && Module.calledRun)'), 60, 'the game did not start')
            self.wait_for(lambda: self.js("return caches.open('ruxa').then(c => c.keys()).then(k => k.length)") == 7,
                          30, 'the page was not kept for later')
        finally:
            server.shutdown()
            server.server_close()
        self.driver.refresh()
        self.wait_for(lambda: self.js('return !!(window.Module && Module.calledRun && Module.ruxaFrame())'), 60,
                      'the page does not open without its server')

    def test_a_saved_game_from_the_disk_joins_the_saved_games_under_a_name_the_game_could_give(self):
        self.open()
        folder = tempfile.mkdtemp(prefix='ruxa-upload-')
        upload = self.driver.find_element('id', 'upload')
        self.js("arguments[0].style.display = 'inline'", upload)  # the driver types only into a visible chooser
        cases = [('lave2.sav', SAVED_AFTER_ONE_STEP, 'LAVE2.SAV'),  # held in upper case, as the game holds names
                 ('NOMTROPLONG.SAV', SAVED_AFTER_ONE_STEP, None), ('jeu.jeu', SAVED_AFTER_ONE_STEP, None),
                 ('GROS.SAV', b' 1 \r\n' * 300, None)]
        for name, data, kept in cases:
            path = os.path.join(folder, name)
            with open(path, 'wb') as f:
                f.write(data)
            # Each row reads its own message, not one the row before left.
            self.js("document.getElementById('status').textContent = ''")
            upload.send_keys(path)
            if kept:
                self.wait_for(lambda: self.page_file('/game/ruxa/save/' + kept) == data, 5, name + ' was not added')
            else:
                expected = 'refusé' if 'GROS' not in name else 'trop grand'
                status = lambda: self.js("return document.getElementById('status').textContent")
                self.wait_for(lambda: status(), 10, name + ' was met with no message')
                self.assertIn(expected, status(), name)
        names = self.js("return Module.FS.readdir('/game/ruxa/save').filter(n => n[0] != '.')")
        self.assertEqual(names, ['LAVE2.SAV'])
        self.assertIsNone(self.page_file('/game/jeu.jeu'))
        shutil.rmtree(folder)

        # And out again: the download hands the browser the saved game's bytes.
        self.js("window.downloaded = null; var make = URL.createObjectURL;"
                "URL.createObjectURL = blob => { window.downloaded = blob; return make(blob); };")
        self.assertEqual(self.js("return document.getElementById('saves').value"), 'LAVE2.SAV')
        self.driver.find_element('id', 'download').click()
        data = self.js("return window.downloaded && window.downloaded.arrayBuffer().then(b => Array.from(new Uint8Array(b)))")
        self.assertEqual(bytes(data), SAVED_AFTER_ONE_STEP)

    def test_typed_keys_play_and_save_a_game_that_outlives_a_reload(self):
        self.open()
        screen = self.driver.find_element('id', 'screen')
        self.assertEqual(self.js('return document.activeElement.id'), 'screen', 'the game has no keyboard focus')
        self.driver.find_element('id', 'saves').click()
        self.assertEqual(self.js('return document.activeElement.id'), 'saves')
        self.driver.find_element('id', 'stage').click()
        self.assertEqual(self.js('return document.activeElement.id'), 'screen', 'a click does not give the game the keyboard')
        state = lambda: self.page_file('/game/JEU.JEU') or b''

        def press(*keys, pause=0.6):
            for key in keys:
                ActionChains(self.driver).send_keys_to_element(screen, key).perform()
                time.sleep(pause)

        time.sleep(1)
        press(Keys.ENTER)
        self.wait_for(lambda: state().startswith(b' 20 \r\n 140 \r\n'), 10, 'no new game at x 20 on the ground')
        press(Keys.ARROW_RIGHT)
        self.wait_for(lambda: state().startswith(b' 30 \r\n'), 10, 'the hero did not move right')
        press(Keys.ESCAPE, Keys.ARROW_DOWN, Keys.ARROW_DOWN, Keys.ENTER)
        for letter in 'Café':
            press(letter, pause=0.15)
        press(Keys.ENTER)
        saved = '/game/ruxa/save/CAFÉ.SAV'
        self.wait_for(lambda: self.page_file(saved) == SAVED_AFTER_ONE_STEP, 10, 'no saved game CAFÉ.SAV')
        self.wait_for(lambda: self.page_file('/persist/ruxa/save/CAFÉ.SAV') and not self.js('return Module.ruxaFiles.busy()'),
                      10, 'the saved game did not reach IndexedDB')

        self.driver.refresh()
        self.wait_for(lambda: self.js('return !!(window.Module && Module.calledRun)'), 60, 'no game after the reload')
        self.assertEqual(self.page_file(saved), SAVED_AFTER_ONE_STEP)
        self.assertIn('CAFÉ.SAV', self.js('return Array.from(document.getElementById("saves").options, o => o.value)'))


if __name__ == '__main__':
    parser = argparse.ArgumentParser()
    parser.add_argument('--page', required=True)
    parser.add_argument('--native', required=True)
    parser.add_argument('--data', required=True)
    parser.add_argument('--fixtures', required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
