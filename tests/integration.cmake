# Whole-program checks, run by CTest beside the unit tests.

# A first run on an empty profile writes the first-run balance and prints the summary line.
add_test(NAME headless_first_run
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/first_run.sh $<TARGET_FILE:strikeops>)
set_tests_properties(headless_first_run PROPERTIES LABELS integration TIMEOUT 120)

# The content validator passes the shipped content and names the file and field of a fault.
add_test(NAME validate_content
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/validate.sh $<TARGET_FILE:strikeops> ${CMAKE_SOURCE_DIR}/assets)
set_tests_properties(validate_content PROPERTIES LABELS integration TIMEOUT 60)

# An installation carries the shipped levels' navigation tiles, and a fresh profile loads them.
add_test(NAME installed_tiles
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/installed_tiles.sh ${CMAKE_BINARY_DIR})
set_tests_properties(installed_tiles PROPERTIES LABELS integration TIMEOUT 120)

# The whole unit suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
# Skipped inside a build that is itself sanitized. Warnings are errors there when they are here.
if(NOT STRIKE_SANITIZE)
  add_test(NAME sanitizer_suite
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/run-sanitizer-suite.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/sanitized
            "$<BOOL:${CMAKE_COMPILE_WARNING_AS_ERROR}>")
  set_tests_properties(sanitizer_suite PROPERTIES LABELS sanitizer TIMEOUT 3600)
endif()

# Level 1 in a real window under Xvfb: the screenshot shows the level and the HUD.
add_executable(shotcheck ${CMAKE_CURRENT_SOURCE_DIR}/integration/ShotCheck.cpp)
target_link_libraries(shotcheck PRIVATE stb)
target_sources(shotcheck PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/integration/StbImage.cpp)
add_test(NAME window_screenshot
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/screenshot.sh $<TARGET_FILE:strikeops> $<TARGET_FILE:shotcheck>)
set_tests_properties(window_screenshot PROPERTIES LABELS integration TIMEOUT 180 SKIP_RETURN_CODE 77)

# The bot plays level 1: the mission bot wins it, the passive bot loses it.
add_test(NAME headless_autoplay
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/autoplay.sh $<TARGET_FILE:strikeops>)
set_tests_properties(headless_autoplay PROPERTIES LABELS integration TIMEOUT 180)

# Exit codes: 0 for a run that did what it was asked, 1 for invalid content, an unsaved profile or
# a missing screenshot, 2 for a bad command line.
add_test(NAME exit_codes
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/exit_codes.sh $<TARGET_FILE:strikeops> ${CMAKE_SOURCE_DIR}/assets)
set_tests_properties(exit_codes PROPERTIES LABELS integration TIMEOUT 120)

# An sqlite3 shell reading prefs.db and a second instance do not stop a run from saving its win.
add_test(NAME shared_profile
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/shared_profile.sh $<TARGET_FILE:strikeops>)
set_tests_properties(shared_profile PROPERTIES LABELS integration TIMEOUT 180)

# The result panel's double reward: with --ads=fill the bot watches the video and the reward is
# paid twice; with --ads=nofill the button is never pressable.
add_test(NAME ads_double_reward
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/ads_double_reward.sh $<TARGET_FILE:strikeops>)
set_tests_properties(ads_double_reward PROPERTIES LABELS integration TIMEOUT 180)

# The main menu in a real window under Xvfb: the screenshot shows the play button and the
# cash and gold counters.
add_executable(menushotcheck ${CMAKE_CURRENT_SOURCE_DIR}/integration/MenuShotCheck.cpp)
target_link_libraries(menushotcheck PRIVATE stb)
target_sources(menushotcheck PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/integration/StbImage.cpp)
add_test(NAME menu_screenshot
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/menu_screenshot.sh $<TARGET_FILE:strikeops> $<TARGET_FILE:menushotcheck>)
set_tests_properties(menu_screenshot PROPERTIES LABELS integration TIMEOUT 180 SKIP_RETURN_CODE 77)

# The menu scene headless: two seconds in the main menu, a summary naming it, no error lines.
add_test(NAME headless_menu
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/headless_menu.sh $<TARGET_FILE:strikeops>)
set_tests_properties(headless_menu PROPERTIES LABELS integration TIMEOUT 120)

# The boot scene hands over to the menu scene at 3 s, with no video from the advertising network.
add_test(NAME boot_handover
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/boot_handover.sh $<TARGET_FILE:strikeops>)
set_tests_properties(boot_handover PROPERTIES LABELS integration TIMEOUT 60)

# Module links match the includes: the checker on this tree, and the checker's own cases.
find_program(STRIKE_PYTHON3 python3)
if(STRIKE_PYTHON3)
  add_test(NAME module_links
    COMMAND ${STRIKE_PYTHON3} ${CMAKE_SOURCE_DIR}/tools/check-module-links.py ${CMAKE_SOURCE_DIR})
  add_test(NAME module_links_checker
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/module_links.sh ${CMAKE_SOURCE_DIR}/tools/check-module-links.py)
  set_tests_properties(module_links module_links_checker PROPERTIES LABELS integration TIMEOUT 60)
endif()

# The more-games overlay against tools/feed-server, and refused feed addresses.
add_test(NAME more_games_feed
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/more_games.sh $<TARGET_FILE:strikeops> $<TARGET_FILE:feed-server>)
set_tests_properties(more_games_feed PROPERTIES LABELS integration TIMEOUT 120)

# Two headless menu runs on one new profile: the first-visit keys are stored, and only the second
# run opens the rating popup.
add_test(NAME menu_two_runs
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/menu_two_runs.sh $<TARGET_FILE:strikeops>)
set_tests_properties(menu_two_runs PROPERTIES LABELS integration TIMEOUT 60)

# The main menu, the level selection and the settings screen in a real window under Xvfb, the
# last two reached by taps through the event system: each screenshot shows its screen.
add_executable(screenshotcheck ${CMAKE_CURRENT_SOURCE_DIR}/integration/ScreenShotCheck.cpp)
target_link_libraries(screenshotcheck PRIVATE stb)
target_sources(screenshotcheck PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/integration/StbImage.cpp)
add_test(NAME menu_screens_screenshot
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/screens_screenshot.sh $<TARGET_FILE:strikeops>
          $<TARGET_FILE:menushotcheck> $<TARGET_FILE:screenshotcheck>)
set_tests_properties(menu_screens_screenshot PROPERTIES LABELS integration TIMEOUT 180 SKIP_RETURN_CODE 77)

# The settings screen's frame-rate and left-handed switches tapped in a window under Xvfb (the
# window takes each frame-rate change as it is made) and headless (only the profile changes).
add_test(NAME frame_rate_switch
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/frame_rate_switch.sh $<TARGET_FILE:strikeops>)
set_tests_properties(frame_rate_switch PROPERTIES LABELS integration TIMEOUT 120 SKIP_RETURN_CODE 77)

# From the main menu into level 1's mission by taps through the event system, via the loading
# screen's background load.
add_test(NAME menu_into_mission
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/menu_into_mission.sh $<TARGET_FILE:strikeops>)
set_tests_properties(menu_into_mission PROPERTIES LABELS integration TIMEOUT 60)

# The bot from the boot scene through the menus: a won level 1 and back to the main menu, then
# the campaign of levels 1 to 8 from a new profile.
add_test(NAME menu_autoplay
  COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/integration/menu_autoplay.sh $<TARGET_FILE:strikeops>)
set_tests_properties(menu_autoplay PROPERTIES LABELS integration TIMEOUT 300)
