"""The real program on a real X server: caption, place, sounds, closing, and no writes."""

import os
import subprocess
import time
import unittest

from Xlib import X, Xatom

from testkit.harness import (SCREEN_HEIGHT, SCREEN_WIDTH, Disc, ScreenTestCase, VirtualScreen,
                             start_menu, write_tone)

PROGRAM = os.environ["DISCMENU_PROGRAM"]


class LauncherWindow(ScreenTestCase):
    def make_disc(self, config):
        disc = Disc(PROGRAM, config)
        self.addCleanup(disc.remove)
        return disc

    def start(self, disc, **options):
        menu = start_menu(disc, self.screen, **options)
        self.addCleanup(menu.kill)
        return menu

    def test_opens_centred_borderless_with_its_caption_and_sounds_and_closes_after_the_end_sound(self):
        disc = self.make_disc(
            "[Settings]\r\nTitle =  Welcome to the disc \r\nOutsideBevel=Raised\r\nBevelWidth=10\r\n"
            "Sound Start=Sounds\\start.wav\r\nSound End=sounds\\END.WAV\r\n")
        os.mkdir(os.path.join(disc.folder, "sounds"))
        start = write_tone(os.path.join(disc.folder, "sounds", "start.wav"), 0.4, 440)
        end = write_tone(os.path.join(disc.folder, "sounds", "end.wav"), 1.0, 660)
        before = disc.snapshot()

        menu = self.start(disc)
        window = menu.window()
        self.assertEqual(menu.caption(window), "Welcome to the disc")
        self.assertTrue(menu.is_borderless(window))
        left, top, width, height = menu.geometry(window)
        self.assertEqual((width, height), (20, 20))  # the frame alone: one bevel 10 pixels wide
        self.assertEqual((left, top), ((SCREEN_WIDTH - width) // 2, (SCREEN_HEIGHT - height) // 2))

        time.sleep(0.8)  # let the opening sound play out
        asked = time.monotonic()
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0, menu.process.stderr.read().decode())
        self.assertGreaterEqual(time.monotonic() - asked, 0.9, "ended before the closing sound")

        with open(disc.audio_file, "rb") as played:
            audio = played.read()
        self.assertIn(start, audio, "the opening sound did not play whole")
        self.assertIn(end, audio, "the closing sound did not play to its end")
        self.assertLess(audio.index(start), audio.index(end))
        self.assertEqual(disc.snapshot(), before, "the program wrote into the disc folder")

    def test_a_dated_title_replaces_the_plain_one_on_its_day_only(self):
        disc = self.make_disc("[settings]\nTitle=Every day\ntitle (12/25)=Merry Christmas\n"
                              "Title (1/1)=Happy new year\n")
        for day, caption in (("2026-12-25 10:00:00", "Merry Christmas"),
                             ("2027-01-01 23:59:00", "Happy new year"),
                             ("2026-12-24 10:00:00", "Every day")):
            with self.subTest(day=day):
                menu = self.start(disc, faketime=day)
                window = menu.window()
                self.assertEqual(menu.caption(window), caption)
                menu.request_close(window)
                self.assertEqual(menu.wait(), 0)

    def test_text_in_windows_1252_reaches_the_caption_as_utf8(self):
        disc = self.make_disc("[Settings]\nTitle=Caf\xe9 \x80 men\xfc\n")
        menu = self.start(disc)
        window = menu.window()
        self.assertEqual(menu.caption(window), "Caf\u00e9 \u20ac men\u00fc")
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)

    def test_the_caption_reaches_x_in_utf8_and_as_wm_name_in_every_locale(self):
        def config(title, encoding):
            return ("[Settings]\r\nTitle=" + title + "\r\n").encode(encoding)
        mixed = "Caf\u00e9 \u2013 \u041f\u0440\u0438\u0432\u0435\u0442"
        russian = "\u041f\u0440\u0438\u0432\u0435\u0442"
        greek = "\u0395\u03be\u03bf\u03b4\u03bf\u03c2"
        polish = "Za\u017c\u00f3\u0142\u0107"
        japanese = "\u65e5\u672c\u8a9e"
        # (the file, the locale, the caption shown, WM_NAME's type)
        cases = [
            (config(mixed, "utf-8"), "C", mixed, "COMPOUND_TEXT"),
            (config(japanese, "utf-8-sig"), "ru_RU.UTF-8", japanese, "COMPOUND_TEXT"),
            (config("Caf\u00e9", "utf-16"), "C.UTF-8", "Caf\u00e9", "STRING"),
            (config(russian, "cp1251"), "ru_RU.UTF-8", russian, "COMPOUND_TEXT"),
            (config(greek, "cp1253"), "el_GR.UTF-8", greek, "COMPOUND_TEXT"),
            (config(polish, "cp1250"), "pl_PL.UTF-8", polish, "COMPOUND_TEXT"),
            (config(japanese, "cp932"), "ja_JP.UTF-8", japanese, "COMPOUND_TEXT"),
            (config("Caf\u00e9", "cp1252"), "C.UTF-8", "Caf\u00e9", "STRING"),
        ]
        for contents, locale, caption, kind in cases:
            with self.subTest(contents=contents, locale=locale):
                menu = self.start(self.make_disc(contents), extra_env={"LC_ALL": locale})
                window = menu.window()
                self.assertEqual(menu.caption(window), caption)
                name = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
                self.assertEqual(self.screen.connection.get_atom_name(name.property_type), kind)
                # Xlib itself reads WM_NAME back, in a UTF-8 locale.
                shown = subprocess.run(["xprop", "-display", self.screen.name, "-id", str(window.id),
                                        "WM_NAME"], env={**os.environ, "LC_ALL": "C.UTF-8"},
                                       capture_output=True, text=True, check=True).stdout
                self.assertEqual(shown.strip(), f'WM_NAME({kind}) = "{caption}"')
                menu.request_close(window)
                self.assertEqual(menu.wait(), 0)

    def test_without_a_configuration_the_caption_is_empty_and_nothing_plays(self):
        disc = self.make_disc(None)
        menu = self.start(disc)
        window = menu.window()
        self.assertEqual(menu.caption(window), "")
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)
        self.assertEqual(disc.snapshot(), {"discmenu": disc.snapshot()["discmenu"]})
        if os.path.exists(disc.audio_file):
            with open(disc.audio_file, "rb") as played:
                self.assertEqual(played.read().strip(b"\0"), b"", "a sound played")

    def test_an_opening_sound_that_names_no_wave_file_plays_the_default_sound(self):
        disc = self.make_disc("[Settings]\nSound Start=missing.wav\n")
        menu = self.start(disc)
        window = menu.window()
        time.sleep(1.0)
        menu.request_close(window)
        self.assertEqual(menu.wait(), 0)
        with open(disc.audio_file, "rb") as played:
            self.assertNotEqual(played.read().strip(b"\0"), b"", "no default sound played")

    def test_the_program_ends_when_its_display_goes_away(self):
        disc = self.make_disc("[Settings]\nTitle=Lost\n")
        screen = VirtualScreen()
        menu = start_menu(disc, screen)
        self.addCleanup(menu.kill)
        menu.window()
        screen.close()
        self.assertEqual(menu.wait(timeout=10), 1)

    def test_without_any_display_the_program_says_so_and_ends_with_status_1(self):
        disc = self.make_disc("[Settings]\nTitle=Nowhere\n")
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["XDG_RUNTIME_DIR"] = disc.root
        done = subprocess.run([disc.program], env=env, capture_output=True, timeout=20)
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"cannot open the display", done.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)
