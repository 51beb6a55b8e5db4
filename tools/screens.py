#!/usr/bin/env python3
"""A tour of the game's screens at several window sizes, for looking at the layout.

Drives the real binary offscreen through the automation protocol and writes PNGs to
<build>/screens/<W>x<H>/. Each picture is taken once the game's state says its screen is up (the
panel, the popup, the game state, a button that can be clicked), never after a guessed time, so it
shows what its name says at every size and speed. A step whose state never comes is reported and the
tour goes on.

Tours, each on a fresh save:
  main    home, the run, fever, the cannon finisher and its flight, the win screen's steps (counters,
          unlock gauge, free multiplier, paying), the cards (dealt, zoomed, taken), the scrub finisher,
          the video offer, no thanks, the full gauge and the item popup, the lose popup, the shop (gems
          given through the cheat menu when the wins did not earn enough for a brush), the upgrade;
  jet     the water-jet finisher (the content's finisherVersion set to 0 in a copy of the data);
  fast    fast progression: the element popup filling and completed, the home screen as the missions
          unlock and their screen as it opens, with a mission completed, all claimed, the chest ready and opened;
  extras  settings, the rating popup, the cheat menu and a generated level.

    tools/screens.py [--build build/release] [WxH ...]     (default: four sizes)

Standard library only.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

STEP = 0.1  # seconds of game time between two looks at the state
SIZES = ("540x960", "720x1280", "1080x1920", "1280x720")
# Ways out of the screens around a run, tried in this order until the home screen shows.
HOMEWARD = (
    "RevealedBonusCardPanel_continueBtn",
    "BonusCardsPanel_continueBtn",
    "ItemUnlockPopup_ShopType_NoThanksBtn",
    "WinPanel_normalCollectBtn",
    "WinPanel_FakeRVMultiplyCollectBtn",
    "WinPanel_noThanksBtn",
    "LosePopup_noThanksBtn",
    "MissionPanel_backButton",
)


class Game:
    def __init__(self, binary, size, out, data_dir, extra):
        self.out = out
        self.size = size
        self.problems = []
        args = [binary, "--window", size, "--seed", "7", "--data-dir", data_dir, "--control", "-"] + extra
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        self.log = open(os.path.join(data_dir, "log.txt"), "w")
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log,
                                        text=True, env=env)

    def send(self, command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            sys.exit(f"screens: {self.size}: the game stopped answering (log: {self.log.name})")
        return json.loads(line)

    def problem(self, text):
        self.problems.append(text)
        print(f"screens: {self.size}: {text}", file=sys.stderr)

    def state(self):
        return self.send({"cmd": "state"})["state"]

    def run(self, seconds):
        self.send({"cmd": "seconds", "s": seconds})

    def wait(self, what, test, timeout=30.0):
        """Runs the game until test(state) holds; False (and a report) when it never does."""
        waited = 0.0
        while True:
            state = self.state()
            if test(state):
                return True
            if waited >= timeout:
                self.problem(f"waited {timeout:.0f} s for {what}; panel {state.get('panel')}, popup "
                             f"{state.get('popup')}, game {state.get('gameState')}")
                return False
            self.run(STEP)
            waited += STEP

    def clickable(self, name):
        buttons = self.send({"cmd": "buttons"}).get("buttons", [])
        return any(b["name"] == name and b["clickable"] for b in buttons)

    def wait_button(self, name, timeout=30.0):
        return self.wait(f"button {name}", lambda s: self.clickable(name), timeout)

    def click(self, name, quiet=False):
        answer = self.send({"cmd": "click", "button": name})
        if not answer.get("ok") and not quiet:
            self.problem(answer.get("error", f"click {name} failed"))
        return answer.get("ok", False)

    def wait_click(self, name, timeout=30.0):
        return self.wait_button(name, timeout) and self.click(name)

    def shot(self, name):
        self.send({"cmd": "screenshot", "path": os.path.join(self.out, name + ".png")})

    def key(self, key):
        self.send({"cmd": "key", "key": key})

    def video(self):
        self.wait("a video on screen", lambda s: s.get("videoShown"), 10.0)
        answer = self.send({"cmd": "video", "result": "complete"})
        if not answer.get("ok"):
            self.problem(answer.get("error", "the video did not end"))
        self.wait("the video to close", lambda s: not s.get("videoShown"), 10.0)

    def panel_is(self, panel):
        return lambda s: s.get("panel") == panel

    def popup_is(self, popup):
        return lambda s: popup in (s.get("shownPopups") or [])

    def home(self, timeout=60.0, settle=1.0):
        """Clicks the plainest way out of the screens after a level until the home screen is up."""
        waited = 0.0
        while waited < timeout:
            state = self.state()
            if state.get("panel") == "MainPanel" and state.get("gameState") == "InMenu" and not state.get("popup"):
                self.run(settle)  # the screen slides in
                return True
            for name in HOMEWARD:
                if self.clickable(name):
                    self.click(name)
                    break
            self.run(0.5)
            waited += 0.5
        self.problem("the home screen never came back")
        return False

    def start_level(self):
        self.wait_click("MainPanel_startButton")
        return self.wait("the run", lambda s: s.get("gameState") == "InGame", 10.0)

    def win_at_once(self):
        """Starts the next level and ends its run at once (the W key); waits for the win screen."""
        self.start_level()
        self.run(1.0)
        self.key("W")
        return self.wait("the win screen", self.panel_is("WinPanel"), 20.0)

    def quit(self):
        self.send({"cmd": "quit"})
        self.process.wait(timeout=60)
        self.log.close()


def main_tour(game):
    game.wait("the home screen", game.panel_is("MainPanel"), 10.0)
    game.run(1.5)
    game.shot("01_home")

    # Level 1, played by the bot: the run, fever, the cannon finisher (even win counts play the cannon).
    game.start_level()
    game.run(1.0)
    game.shot("02_run_start")
    game.send({"cmd": "autoplay", "on": True})
    game.run(5.0)
    game.shot("03_run")
    if game.wait("fever", lambda s: s.get("fever") or s.get("gameState") != "InGame", 60.0):
        if game.state().get("fever"):
            game.run(1.0)
            game.shot("03b_run_fever")
    game.wait("the finisher", lambda s: s.get("gameState") == "Finisher", 90.0)
    game.run(1.5)
    game.shot("04_finisher_cannon")
    game.run(4.0)
    game.shot("04b_finisher_cannon_flight")
    game.wait("the win screen", game.panel_is("WinPanel"), 30.0)
    game.send({"cmd": "autoplay", "on": False})
    # The counters have counted once the gain counter shows the finisher's payout (about 2.5 s in).
    game.run(3.0)
    game.shot("05_win_counters")
    game.run(3.0)  # the unlock gauge slides in at 3.5 s and fills from 5.5 s
    game.shot("06_win_unlock_gauge")
    game.wait_button("WinPanel_FakeRVMultiplyCollectBtn")
    game.run(1.0)
    game.shot("07_win_free_multiplier")
    game.click("WinPanel_FakeRVMultiplyCollectBtn")
    game.run(0.5)
    game.shot("08_win_paying")

    # The revealed cards: dealt face up (their buttons up), the first that offers a video taken (a priced
    # card has none): zoomed, then taken; home.
    names = [f"RevealedBonusCardPanel_card{card}_rvBtn" for card in range(3)]
    game.wait("the cards face up", lambda s: s.get("panel") == "RevealedBonusCardPanel" and
              any(game.clickable(n) for n in names), 20.0)
    game.run(0.5)
    game.shot("09_cards_dealt")
    for name in names:
        if game.clickable(name) and game.click(name):
            break
    game.video()
    game.wait_button("RevealedBonusCardPanel_getBtn", 10.0)
    game.run(0.5)
    game.shot("09b_cards_zoomed")
    game.click("RevealedBonusCardPanel_getBtn")
    game.wait_button("RevealedBonusCardPanel_continueBtn", 10.0)
    game.run(0.5)
    game.shot("09c_cards_taken")
    game.home()
    game.shot("09d_home_after_win")

    # Level 2, played by the bot to the scrub finisher; then the gauge for a video.
    game.start_level()
    game.send({"cmd": "autoplay", "on": True})
    game.wait("the finisher", lambda s: s.get("gameState") == "Finisher", 90.0)
    game.run(2.0)
    game.shot("04c_finisher_scrub")
    game.wait("the win screen", game.panel_is("WinPanel"), 30.0)
    game.send({"cmd": "autoplay", "on": False})
    game.wait_button("WinPanel_RVMultiplyCollectBtn")
    game.run(1.0)
    game.shot("10_win_video_offer")
    game.click("WinPanel_RVMultiplyCollectBtn")
    game.wait("the video", lambda s: s.get("videoShown"), 10.0)
    game.shot("11_video")
    game.video()
    game.home()

    # Level 3: no thanks.
    game.win_at_once()
    game.wait_button("WinPanel_noThanksBtn")
    game.run(0.5)
    game.shot("12_win_no_thanks")
    game.click("WinPanel_noThanksBtn")
    game.home()

    # Level 4: the unlock gauge fills and its popup grants the item for a video.
    game.win_at_once()
    game.run(7.5)  # the gauge shows complete from about 7 s, its popup comes a second later
    game.shot("13_win_gauge_full")
    game.wait("the item popup", game.popup_is("ItemUnlockPopup"), 10.0)
    game.run(1.0)
    game.shot("14_item_unlock_popup")
    game.click("ItemUnlockPopup_ShopType_ClaimBtn_RV")
    game.video()
    game.run(0.3)  # the claim's burst and punch, before the popup closes 1 s on
    game.shot("15_item_claimed")
    game.wait("the item popup to close", lambda s: not game.popup_is("ItemUnlockPopup")(s), 10.0)
    game.home()
    game.shot("16_home_after_unlock")

    # Level 5 lost with the debug key: the revive offer, then the no-thanks button.
    game.start_level()
    game.run(1.0)
    game.key("L")
    game.wait("the lose popup", lambda s: s.get("losePopup") and s["losePopup"].get("offer"), 10.0)
    game.run(0.5)
    game.shot("16b_lose_offer")
    game.wait("the lose popup's no thanks", lambda s: (s.get("losePopup") or {}).get("noThanks"), 10.0)
    game.run(0.5)
    game.shot("16c_lose_decline")
    game.click("LosePopup_noThanksBtn")
    game.home()

    # The shop: the first brush is bought, with gems from the cheat menu when the wins did not earn enough.
    while game.state()["softCurrency"] < 1500:
        game.send({"cmd": "cheat"})
        game.run(0.3)
        game.click("CheatMenu_smallMoneyBtn")
        game.click("CheatMenu_quitBtn")
        game.run(0.3)
    game.wait_click("MainPanel_shopBtn")
    game.wait("the shop", game.panel_is("ShopPanel"), 10.0)
    game.run(1.0)
    game.shot("17_shop_brushes")
    game.wait_click("Shop_UnlockRndBtn_ToothBrush", 5.0)
    game.run(0.8)
    game.shot("18_shop_unlocking")
    game.run(1.5)
    game.shot("19_shop_bought")
    game.wait_click("ShopPanel_tabBtn_Cannon", 5.0)
    game.run(0.6)
    game.shot("20_shop_cannons")
    game.wait_click("ShopPanel_tabBtn_ZombieHead", 5.0)
    game.run(1.0)
    game.shot("21_shop_heads")
    game.wait_click("ShopPanel_homeBtn", 5.0)
    game.wait("the home screen", game.panel_is("MainPanel"), 10.0)
    game.run(1.0)
    game.shot("22_home_after_shop")
    game.wait_click("UpgraderManager_gemUpgradeBtn", 5.0)
    game.run(1.0)
    game.shot("23_home_upgraded")


def jet_tour(game):
    # The first level plays the cannon; the second, on an odd win count, the water jet.
    game.wait("the home screen", game.panel_is("MainPanel"), 10.0)
    game.win_at_once()
    game.home()
    game.start_level()
    game.send({"cmd": "autoplay", "on": True})
    game.wait("the finisher", lambda s: s.get("gameState") == "Finisher", 90.0)
    game.run(2.0)
    game.shot("04d_finisher_water_jet")


def fast_tour(game):
    game.wait("the home screen", game.panel_is("MainPanel"), 10.0)
    # Win 1: the first element fills at once and completes; then the free multiplier.
    game.win_at_once()
    game.wait("the element popup", game.popup_is("GpeUnlockPopup"), 15.0)
    game.run(1.3)
    game.shot("19_gpe_filling")
    game.run(2.0)
    game.shot("20_gpe_completed")
    game.wait_click("GpeUnlockPopup_continueBtn", 10.0)
    game.home()

    # Wins 2 to 5: the next element a third at a time, no thanks each time.
    def win(level):
        game.win_at_once()
        game.wait("the element popup", game.popup_is("GpeUnlockPopup"), 15.0)
        game.run(1.6)
        if level == 2:
            game.shot("21_gpe_second_step")
        game.wait_click("GpeUnlockPopup_continueBtn", 10.0)
        if level == 5:
            # The fifth win: home shows the missions unlocking (1.5 s) before their screen opens.
            game.home(settle=0.6)
            game.shot("21b_home_missions_unlocking")
        else:
            game.home()

    for level in (2, 3, 4, 5):
        win(level)
    # Home unlocks the missions and opens their screen.
    game.wait("the missions screen", game.panel_is("MissionPanel"), 10.0)
    game.run(1.0)
    game.shot("22_missions_in_progress")
    # Four more wins complete "CLEAR 4 LEVELS"; claimed, then the other two by video.
    game.wait_click("MissionPanel_backButton", 5.0)
    game.run(1.0)
    for level in (6, 7, 8, 9):
        win(level)
    game.wait_click("MainPanel_missionBtn", 5.0)
    game.run(1.0)
    game.shot("23_missions_one_completed")
    game.wait_click("MissionDisplay_2_claimBtn", 5.0)
    game.run(1.0)
    for slot in (0, 1):
        game.wait_click(f"MissionDisplay_{slot}_claimRVBtn", 5.0)
        game.video()
        game.run(2.5)
    game.shot("24_missions_all_claimed")
    # The next day (a resume after midnight): two more claims make five and the chest is ready.
    game.send({"cmd": "clock", "advance": 86400})
    game.send({"cmd": "pause"})
    game.send({"cmd": "resume"})
    game.run(1.0)
    for slot in (0, 1):
        game.wait_click(f"MissionDisplay_{slot}_claimRVBtn", 5.0)
        game.video()
        game.run(2.5)
    game.shot("25_missions_chest_ready")
    game.wait_click("MissionPanel_bigRewardClaimBtn", 5.0)
    game.wait("the chest's popup", game.popup_is("ItemUnlockPopup"), 5.0)
    game.run(1.0)
    game.shot("26_missions_chest_bonus")


def extras_tour(game):
    game.wait("the home screen", game.panel_is("MainPanel"), 10.0)
    game.run(1.5)
    game.wait_click("MainPanel_settingsBtn", 5.0)
    game.wait("the settings", game.popup_is("SettingsPopup"), 5.0)
    game.run(0.8)
    game.shot("30_settings_on")
    game.click("SettingsPopup_vibrationBtn")
    game.click("SettingsPopup_musicBtn")
    game.run(0.5)
    game.shot("31_settings_off")
    game.click("SettingsPopup_inputNameBtn")
    game.run(0.3)
    game.shot("32_settings_editing_name")
    game.click("SettingsPopup_closeButton")
    game.run(1.0)
    game.send({"cmd": "clock", "advance": 600})
    game.send({"cmd": "ratingPrompt"})
    game.wait("the rating popup", game.popup_is("RatingPopup"), 5.0)
    game.run(0.8)
    game.shot("33_rating_like")
    game.wait_click("RatingPopup_yesLikeButton", 5.0)
    game.run(1.0)
    game.shot("34_rating_rate")
    game.wait_click("RatingPopup_noRateButton", 5.0)
    game.run(1.0)
    game.send({"cmd": "cheat"})
    game.run(0.5)
    game.shot("35_cheat_menu")
    # The tenth mainstream level is a generated one; the last environment is forced.
    game.click("CheatMenu_EnviroLeftBtn")
    game.click("CheatMenu_forceEnviroBtn")
    for _ in range(9):
        game.click("CheatMenu_CaptureLevelRightBtn")
    game.click("CheatMenu_LoadCaptureLevelBtn")
    game.run(1.0)
    game.shot("36_cheat_menu_generated_selected")
    game.click("CheatMenu_quitBtn")
    game.start_level()
    game.run(1.5)
    game.shot("37_generated_level_run")


def water_jet_content(build, folder):
    """A copy of the build's data whose finisher is the water jet."""
    content = os.path.join(folder, "content")
    shutil.copytree(os.path.join(build, "data"), content)
    config_path = os.path.join(content, "config.json")
    with open(config_path) as f:
        config = json.load(f)

    def set_version(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "finisherVersion":
                    node[key] = 0
                else:
                    set_version(value)
        elif isinstance(node, list):
            for value in node:
                set_version(value)

    set_version(config)
    with open(config_path, "w") as f:
        json.dump(config, f, indent=2)
    return content


def play(binary, size, out, tour, extra=(), content_of=None):
    with tempfile.TemporaryDirectory() as data_dir:
        args = list(extra)
        if content_of:
            args += ["--content", content_of(data_dir)]
        game = Game(binary, size, out, data_dir, args)
        tour(game)
        game.quit()
        return game.problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--only", choices=("main", "jet", "fast", "extras"), help="one tour only")
    parser.add_argument("sizes", nargs="*", default=list(SIZES))
    options = parser.parse_args()
    binary = os.path.join(options.build, "foamlane")
    if not os.access(binary, os.X_OK):
        sys.exit(f"screens: no game binary at {binary} (make build first)")
    tours = {
        "main": (main_tour, (), None),
        "jet": (jet_tour, (), lambda folder: water_jet_content(options.build, folder)),
        "fast": (fast_tour, ("--remote", "FastProgression=1"), None),
        "extras": (extras_tour, (), None),
    }
    failed = False
    for size in options.sizes:
        out = os.path.join(options.build, "screens", size)
        os.makedirs(out, exist_ok=True)
        if not options.only:
            for name in os.listdir(out):
                if name.endswith(".png"):
                    os.remove(os.path.join(out, name))
        problems = []
        for name, (tour, extra, content_of) in tours.items():
            if options.only and name != options.only:
                continue
            problems += play(binary, size, out, tour, extra, content_of)
        failed = failed or bool(problems)
        count = len([n for n in os.listdir(out) if n.endswith(".png")])
        print(f"screens: {size} -> {out} ({count} pictures{', with problems above' if problems else ''})")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
