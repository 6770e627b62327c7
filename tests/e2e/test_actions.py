"""The buttons of the real program on a real X server, driven by xdotool: their sounds in
SDL's disk audio output, and their actions reaching a document handler, the message box,
Program Manager on a private bus, and the window's closing."""

import glob
import os
import re
import shutil
import signal
import struct
import subprocess
import time
import unittest

import Xlib.error
from Xlib import X, display
from Xlib.ext import xtest

from testkit.harness import (DesktopFolders, Disc, Menu, SessionBus, ScreenTestCase,
                             buttons_config, start_menu, write_bmp, write_slow_wmf, write_tone)

PROGRAM = os.environ["DISCMENU_PROGRAM"]
BUILD_DIR = os.environ["DISCMENU_BUILD_DIR"]
CMAKE = os.environ["DISCMENU_CMAKE"]

DEMO = os.path.join(os.path.dirname(__file__), "..", "..", "examples", "demo")
BUTTON_WIDTH, BUTTON_HEIGHT = 100, 40
CLICK_SECONDS = 1.0
WAIT = 10  # seconds: how long anything may take to show before the test gives up


def bmp_size(path):
    with open(path, "rb") as bitmap:
        width, height = struct.unpack_from("<ii", bitmap.read(26), 18)
    return width, abs(height)


# What asks for a file to be written or changed: the calls that create, truncate, open for
# writing, rename or remove.
WRITING_CALL = re.compile(r'^(open|openat|creat|rename|renameat|renameat2|unlink|unlinkat)\(')
WRITING_FLAGS = re.compile(r'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND')
OPENAT = 257  # x86-64's number of the call


def writes_in_trace(folder, program):
    """The calls of the program's processes that would write a file, from strace -ff's files
    in the folder. A process that starts another program is that program from then on."""
    found = []
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name)) as trace:
            for line in trace:
                started = re.match(r'execve\("([^"]*)".* = 0$', line)
                if started and os.path.basename(started.group(1)) != os.path.basename(program):
                    break
                call = WRITING_CALL.match(line)
                if not call:
                    continue
                if call.group(1).startswith("open") and not WRITING_FLAGS.search(line):
                    continue
                found.append(line.strip())
    return found


def opening(pid, path):
    """Whether a thread of the process is in a call to open that file: the call's number and
    arguments are in each thread's syscall file, the name in the process's memory."""
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:  # ended
        return False
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/syscall") as call:
                number, *arguments = call.read().split()
            if int(number) != OPENAT:
                continue
            with open(f"/proc/{pid}/mem", "rb") as memory:
                memory.seek(int(arguments[1], 16))
                if memory.read(len(path) + 1) == os.fsencode(path) + b"\0":
                    return True
        except (OSError, ValueError, IndexError):  # ended, or running meanwhile
            continue
    return False


class ButtonActions(ScreenTestCase):
    def make_disc(self, config):
        disc = Disc(PROGRAM, config)
        self.addCleanup(disc.remove)
        write_bmp(os.path.join(disc.folder, "button.bmp"), BUTTON_WIDTH, BUTTON_HEIGHT,
                  (0x30, 0x60, 0x90))
        self.desktop = DesktopFolders(disc.root)
        return disc

    def start(self, disc, env=None, stdin=None):
        """The menu with the pointer away from it, and the centre of its first button."""
        self.xdotool("mousemove", 0, 0)
        menu = start_menu(disc, self.screen, extra_env={**self.desktop.environment(), **(env or {})},
                          stdin=stdin)
        self.addCleanup(menu.kill)
        self.window = menu.window()
        left, top, _, _ = menu.geometry(self.window)
        self.first_button = (left + BUTTON_WIDTH // 2, top + BUTTON_HEIGHT // 2)
        return menu

    def close(self, menu):
        menu.request_close(self.window)
        self.assertEqual(menu.wait(), 0, menu.process.stderr.read().decode())

    def played(self, disc):
        with open(disc.audio_file, "rb") as audio:
            return audio.read()

    def click_first_button(self):
        self.xdotool("mousemove", *self.first_button)
        clicked = time.time()
        self.xdotool("click", 1)
        return clicked

    def shown_windows(self, menu, caption):
        """The viewable top-level windows with that caption."""
        found = []
        for window in self.screen.connection.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state == X.IsViewable and \
                        menu.caption(window) == caption:
                    found.append(window)
            except Xlib.error.XError:  # gone meanwhile
                pass
        return found

    def wait_until(self, condition, failure):
        deadline = time.monotonic() + WAIT
        while not condition():
            if time.monotonic() > deadline:
                self.fail(failure)
            time.sleep(0.05)

    def test_entering_and_leaving_a_button_play_its_sounds(self):
        disc = self.make_disc(buttons_config("SoundEnter=enter.wav\r\nSoundExit=exit.wav\r\n"))
        enter = write_tone(os.path.join(disc.folder, "enter.wav"), 0.3, 500)
        leave = write_tone(os.path.join(disc.folder, "exit.wav"), 0.3, 700)
        menu = self.start(disc)
        # Each sound heard to its end before the next movement, however slow the machine.
        self.xdotool("mousemove", *self.first_button)
        self.wait_until(lambda: enter in disc.played(), "the enter sound did not play whole")
        self.xdotool("mousemove", 0, 0)
        self.wait_until(lambda: leave in disc.played(), "the exit sound did not play whole")
        self.close(menu)
        audio = self.played(disc)
        self.assertLess(audio.index(enter), audio.index(leave))

    def test_a_click_plays_its_sound_to_the_end_then_opens_the_document(self):
        disc = self.make_disc(buttons_config("Open=docs\\readme.txt\r\nSoundClick=click.wav\r\n"))
        click = write_tone(os.path.join(disc.folder, "click.wav"), CLICK_SECONDS, 440)
        document = disc.write("docs/readme.txt", "Read me.\n")
        menu = self.start(disc)
        clicked = self.click_first_button()
        runs = self.desktop.wait_for_runs()
        self.assertEqual([file for _, file in runs], [document])
        self.assertGreaterEqual(runs[0][0] - clicked, CLICK_SECONDS - 0.05,
                                "the document opened before the click sound had ended")
        self.close(menu)
        self.assertIn(click, self.played(disc), "the click sound did not play whole")

    def test_a_click_made_while_the_window_draws_its_first_frame_counts(self):
        # The second button's metafile takes the menu a good part of a second to draw once
        # its window is mapped, as a loaded machine would: the click arrives meanwhile,
        # together with the window's taking of the keyboard focus.
        disc = self.make_disc("[Settings]\r\n[Button1]\r\nGraphic=button.bmp\r\n"
                              "Open=docs\\readme.txt\r\n[Button2]\r\nGraphic=slow.wmf\r\n")
        write_slow_wmf(os.path.join(disc.folder, "slow.wmf"), 300, 200, polygons=8)
        document = disc.write("docs/readme.txt", "Read me.\n")
        self.start(disc)
        self.click_first_button()
        self.assertEqual([file for _, file in self.desktop.wait_for_runs()], [document])

    def test_a_click_as_the_tooltip_shows_counts(self):
        disc = self.make_disc(buttons_config("Hint=Read me\r\nOpen=docs\\readme.txt\r\n"))
        document = disc.write("docs/readme.txt", "Read me.\n")
        menu = self.start(disc)
        # A connection of the test's own sees the tooltip map and clicks at once, while the
        # menu is still busy showing it.
        watcher = display.Display(self.screen.name)
        self.addCleanup(watcher.close)
        root = watcher.screen().root
        root.change_attributes(event_mask=X.SubstructureNotifyMask)
        rounds = 15
        for round in range(1, rounds + 1):
            self.xdotool("mousemove", 0, 0)
            self.xdotool("mousemove", *self.first_button)
            self.wait_for_tooltip_map(watcher)
            xtest.fake_input(watcher, X.ButtonPress, 1)
            xtest.fake_input(watcher, X.ButtonRelease, 1)
            watcher.sync()
            runs = self.desktop.wait_for_runs(round, timeout=WAIT)
            self.assertEqual(len(runs), round, f"the click of round {round} was lost")
        self.assertEqual({file for _, file in self.desktop.runs()}, {document})
        self.close(menu)

    def wait_for_tooltip_map(self, watcher):
        deadline = time.monotonic() + WAIT
        while time.monotonic() < deadline:
            while watcher.pending_events():
                event = watcher.next_event()
                if event.type == X.MapNotify and event.override:
                    return
            time.sleep(0.001)
        self.fail("no tooltip appeared")

    def test_a_missing_file_falls_back_to_the_other_action(self):
        disc = self.make_disc(buttons_config("Open=docs\\missing.txt\r\nOpenAlt=docs\\alt.txt\r\n"))
        alternative = disc.write("docs/alt.txt", "Instead.\n")
        menu = self.start(disc)
        self.click_first_button()
        self.assertEqual([file for _, file in self.desktop.wait_for_runs()], [alternative])
        self.close(menu)

    def test_the_other_action_follows_only_a_failed_one_and_may_be_the_folder_itself(self):
        disc = self.make_disc(buttons_config("OpenAlt=docs\\alt.txt\r\n",
                                             "Open=docs\\missing.txt\r\n",
                                             "Open=docs\\readme.txt\r\nOpenAlt=docs\\alt.txt\r\n"))
        disc.write("docs/alt.txt", "Instead.\n")
        document = disc.write("docs/readme.txt", "Read me.\n")
        menu = self.start(disc)
        x, y = self.first_button
        for number in range(3):
            self.xdotool("mousemove", x, y + number * BUTTON_HEIGHT)
            self.xdotool("click", 1)
        self.close(menu)  # handled after the three clicks
        self.desktop.wait_for_runs(2)
        time.sleep(0.5)  # a third run, had there been one, would have been started by now
        self.assertEqual(sorted(file for _, file in self.desktop.runs()),
                         sorted([disc.folder, document]))

    def test_a_message_box_shows_until_it_is_dismissed(self):
        disc = self.make_disc(buttons_config("Open=#MessageBox Hello from the disc\r\n"
                                             "OpenAlt=docs\\alt.txt\r\n"))
        disc.write("docs/alt.txt", "Instead.\n")
        menu = self.start(disc)
        self.click_first_button()
        self.wait_until(lambda: self.shown_windows(menu, "Message"), "no message box appeared")
        self.wait_for_focus(self.shown_windows(menu, "Message")[0])
        self.xdotool("key", "Return")
        self.wait_until(lambda: not self.shown_windows(menu, "Message"), "the box stayed after Enter")
        self.close(menu)
        self.assertEqual(self.desktop.runs(), [], "the box's true result still ran OpenAlt")

    def install_disc(self):
        disc = self.make_disc(
            buttons_config("Open=#Install Setup Section\r\nOpenAlt=docs\\alt.txt\r\n") +
            "[Setup Section]\r\nGroup=Disc Tools\r\nTitle=Disc Setup\r\nFile=/bin/true --setup\r\n")
        alternative = disc.write("docs/alt.txt", "Instead.\n")
        return disc, alternative

    def test_install_makes_the_group_and_item_in_program_manager(self):
        disc, _ = self.install_disc()
        prefix = os.path.join(disc.root, "prefix")
        subprocess.run([CMAKE, "--install", BUILD_DIR, "--prefix", prefix, "--component",
                        "progman"], check=True, capture_output=True)
        env = dict(os.environ, **self.desktop.environment())
        bus = SessionBus(disc.root, env, os.path.join(prefix, "share", "dbus-1", "services"))
        self.addCleanup(bus.close)
        menu = self.start(disc, {"DBUS_SESSION_BUS_ADDRESS": bus.address})
        self.click_first_button()
        self.close(menu)  # handled once the click, with both of its transactions, has ended
        items = glob.glob(os.path.join(self.desktop.data, "applications", "discmenu-progman-*"))
        groups = glob.glob(os.path.join(self.desktop.data, "desktop-directories", "discmenu-progman-*"))
        self.assertEqual(len(items), 1, items)
        self.assertEqual(len(groups), 1, groups)
        with open(items[0]) as item:
            self.assertIn("Name=Disc Setup\n", item.read())
        with open(groups[0]) as group:
            self.assertIn("Name=Disc Tools\n", group.read())
        self.assertEqual(self.desktop.runs(), [], "an accepted install still ran OpenAlt")

    def test_install_without_program_manager_falls_back_to_the_other_action(self):
        for server in ("no bus", "a bus without Program Manager"):
            with self.subTest(server=server):
                disc, alternative = self.install_disc()
                env = {}
                if server != "no bus":
                    bus = SessionBus(disc.root, dict(os.environ, **self.desktop.environment()))
                    self.addCleanup(bus.close)
                    env["DBUS_SESSION_BUS_ADDRESS"] = bus.address
                menu = self.start(disc, env)
                self.click_first_button()
                self.assertEqual([file for _, file in self.desktop.wait_for_runs()], [alternative])
                self.close(menu)

    def test_a_started_program_gets_the_menus_environment_and_none_of_its_input(self):
        disc = self.make_disc(buttons_config("Open=probe\r\n"))
        record = os.path.join(disc.root, "given")
        disc.write("probe", "#!/bin/sh\n"
                            "printf '%s\\n' \"${XCOMPOSEFILE-unset}\" \"${SDL_VIDEO_X11_WMCLASS-unset}\" "
                            f"\"$(readlink /proc/self/fd/0)\" > '{record}.tmp'\n"
                            f"mv '{record}.tmp' '{record}'\n")
        os.chmod(os.path.join(disc.folder, "probe"), 0o755)
        # The menu's own input is a pipe, which a shell it started would take commands from.
        menu = self.start(disc, {"XCOMPOSEFILE": "/somewhere/Compose"}, stdin=subprocess.PIPE)
        self.click_first_button()
        self.wait_until(lambda: os.path.exists(record), "the program did not start")
        with open(record) as given:
            self.assertEqual(given.read().splitlines(), ["/somewhere/Compose", "unset", "/dev/null"])
        self.close(menu)

    def test_close_plays_the_closing_sound_and_ends_with_status_0(self):
        disc = self.make_disc(buttons_config("Open=#Close\r\n", settings="Sound End=end.wav\r\n"))
        end = write_tone(os.path.join(disc.folder, "end.wav"), 0.8, 660)
        menu = self.start(disc)
        clicked = self.click_first_button()
        self.assertEqual(menu.wait(), 0, menu.process.stderr.read().decode())
        self.assertGreaterEqual(time.time() - clicked, 0.75, "ended before the closing sound")
        self.assertIn(end, self.played(disc), "the closing sound did not play to its end")

    def test_a_request_to_end_closes_the_menu_whatever_shows(self):
        # What a session sends as it ends: the window's close, closing sound and all.
        cases = [("SIGTERM", "nothing else"), ("SIGTERM", "a message box"),
                 ("SIGINT", "a message box"), ("SIGHUP", "a message box"),
                 ("SIGTERM", "the error box")]
        for name, showing in cases:
            with self.subTest(signal=name, showing=showing):
                colour = "Color=white\r\n" if showing == "the error box" else ""
                disc = self.make_disc(buttons_config(
                    "Open=#MessageBox Hello\r\n", settings=colour + "Sound End=end.wav\r\n"))
                end = write_tone(os.path.join(disc.folder, "end.wav"), 0.3, 660)
                menu = start_menu(disc, self.screen, extra_env=self.desktop.environment())
                self.addCleanup(menu.kill)
                if showing == "the error box":
                    self.wait_until(lambda: self.shown_windows(menu, "Installer"),
                                    "no error box appeared")
                else:
                    self.window = menu.window()
                if showing == "a message box":
                    left, top, _, _ = menu.geometry(self.window)
                    self.xdotool("mousemove", left + 5, top + 5)
                    self.xdotool("click", 1)
                    self.wait_until(lambda: self.shown_windows(menu, "Message"),
                                    "no message box appeared")
                menu.process.send_signal(getattr(signal, name))
                self.assertEqual(menu.wait(), 0, menu.process.stderr.read().decode())
                # The error came before the closing sound's name was read.
                if showing != "the error box":
                    self.assertIn(end, self.played(disc), "the closing sound did not play")

    def test_a_request_to_end_while_a_picture_is_made_closes_the_menu(self):
        # The second button's picture is made for as long as a minute (its playing time so
        # set for the test): meanwhile the window shows the rest, and a request to end
        # closes it at once, closing sound and all.
        disc = self.make_disc(buttons_config("", "", settings="Sound End=end.wav\r\n")
                              .replace("[Button2]\r\nGraphic=button.bmp",
                                       "[Button2]\r\nGraphic=heavy.wmf"))
        write_slow_wmf(os.path.join(disc.folder, "heavy.wmf"), 400, 400, polygons=400,
                       points=1000)
        end = write_tone(os.path.join(disc.folder, "end.wav"), 0.3, 660)
        menu = self.start(disc, env={"DISCMENU_PLAYING_TIME_MS": "60000"})
        self.wait_until(lambda: self.pixel(*self.first_button) == (0x30, 0x60, 0x90),
                        "the window was not drawn while its picture was made")
        menu.process.send_signal(signal.SIGTERM)
        self.assertEqual(menu.wait(5), 0, menu.process.stderr.read().decode())
        self.assertIn(end, self.played(disc), "the closing sound did not play")

    def test_a_request_to_end_while_the_window_is_built_ends_it_with_status_0(self):
        # strace holds the banner's opening for 3 s, while the request comes: the program
        # ends as its window's close would, but with no window shown, no closing sound.
        disc = self.make_disc(buttons_config(
            "Open=#Close\r\n", settings="Banner Graphic=banner.bmp\r\nSound End=end.wav\r\n"))
        banner = os.path.join(disc.folder, "banner.bmp")
        write_bmp(banner, 40, 10, (0x90, 0x60, 0x30))
        end = write_tone(os.path.join(disc.folder, "end.wav"), 0.3, 660)
        env = dict(os.environ, DISPLAY=self.screen.name, SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=disc.audio_file, **self.desktop.environment())
        process = subprocess.Popen(
            ["strace", "-qq", "-o", "/dev/null", "-P", banner, "-e", "trace=openat",
             "-e", "inject=openat:delay_enter=3000000", disc.program],
            cwd=disc.root, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        menu = Menu(self.screen, process)
        self.addCleanup(menu.kill)
        # Asked to end once it is held in the banner's opening, however long its start took
        # (strace's children are at first its own short-lived probes).
        children = f"/proc/{process.pid}/task/{process.pid}/children"
        def held():
            return [pid for pid in map(int, open(children).read().split()) if opening(pid, banner)]
        self.wait_until(held, "the program never opened the banner")
        os.kill(held()[0], signal.SIGTERM)
        self.assertEqual(menu.wait(), 0, process.stderr.read().decode())
        self.assertFalse(os.path.exists(disc.audio_file) and end in self.played(disc),
                         "the closing sound of a window never shown")

    def test_the_demo_disc_writes_no_file_with_every_button_clicked(self):
        disc = Disc(PROGRAM)
        self.addCleanup(disc.remove)
        shutil.rmtree(disc.folder)
        shutil.copytree(DEMO, disc.folder)
        shutil.copy2(PROGRAM, disc.program)
        self.desktop = DesktopFolders(disc.root)
        traces = os.path.join(disc.root, "traces")
        os.mkdir(traces)
        self.xdotool("mousemove", 0, 0)
        env = dict(os.environ, DISPLAY=self.screen.name, SDL_AUDIODRIVER="disk",
                   SDL_DISKAUDIOFILE=disc.audio_file, **self.desktop.environment())
        process = subprocess.Popen(
            ["strace", "-ff", "-qq", "-o", os.path.join(traces, "trace"), "-e",
             "trace=open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,execve",
             disc.program], cwd=disc.root, env=env,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        menu = Menu(self.screen, process)
        self.addCleanup(menu.kill)
        self.window = menu.window(timeout=30)
        left, top, _, _ = menu.geometry(self.window)

        # The column of buttons: right of the logo, below the banner, inside the frame line
        # and both bevels (each 2 pixels and a band of 4).
        images = os.path.join(disc.folder, "images")
        _, banner_height = bmp_size(os.path.join(images, "banner.bmp"))
        logo_width, _ = bmp_size(os.path.join(images, "logo.bmp"))
        x, y = left + 1 + 12 + logo_width, top + 1 + 12 + banner_height
        boxes = 0
        for picture, shows_a_box in (("readme", False), ("browse", False), ("about", True),
                                     ("install", True), ("setup", True), ("exit", False)):
            width, height = bmp_size(os.path.join(images, picture + ".bmp"))
            self.xdotool("mousemove", x + width // 2, y + height // 2)
            self.xdotool("click", 1)
            y += height
            if shows_a_box:
                boxes += 1
                self.wait_until(lambda: self.shown_windows(menu, "Message"),
                                f"no message box came from {picture}")
                self.wait_for_focus(self.shown_windows(menu, "Message")[0])
                self.xdotool("key", "Return")
                self.wait_until(lambda: not self.shown_windows(menu, "Message"),
                                "the box stayed after Enter")
        self.assertEqual(menu.wait(), 0, process.stderr.read().decode())
        self.assertEqual(boxes, 3)
        self.assertEqual(sorted(file for _, file in self.desktop.wait_for_runs(2)),
                         sorted([os.path.join(disc.folder, "docs", "readme.txt"),
                                 os.path.join(disc.folder, "extras")]))
        writes = [line for line in writes_in_trace(traces, disc.program)
                  if f'"{disc.audio_file}"' not in line]
        self.assertEqual(writes, [])

    def test_a_double_click_during_the_click_sound_runs_the_action_once(self):
        disc = self.make_disc(buttons_config("Open=docs\\readme.txt\r\nSoundClick=click.wav\r\n"))
        write_tone(os.path.join(disc.folder, "click.wav"), CLICK_SECONDS, 440)
        document = disc.write("docs/readme.txt", "Read me.\n")
        menu = self.start(disc)
        self.xdotool("mousemove", *self.first_button)
        self.xdotool("click", "--repeat", 2, "--delay", 100, 1)
        self.close(menu)  # handled after every click that was made
        self.desktop.wait_for_runs()
        time.sleep(0.5)  # a second run, had there been one, would have been started by now
        self.assertEqual([file for _, file in self.desktop.runs()], [document])


if __name__ == "__main__":
    unittest.main(verbosity=2)
