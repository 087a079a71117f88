find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
include(GoogleTest)

include_directories(tests tools)
set(test_libraries GTest::gtest GTest::gmock)

add_folder(test_support tests/support LIBRARIES ${test_libraries})
# A PostgreSQL cluster of their own for the server's tests and benchmarks.
add_folder(postgres_cluster tools/postgres)
add_folder(engine_test_cases tests/engine LIBRARIES ${test_libraries})
add_folder(game_test_cases tests LIBRARIES ${test_libraries} EXCLUDE "^tests/(engine|support|level_alone)/")
add_folder(level_alone_test_cases tests/level_alone LIBRARIES ${test_libraries})

add_program(engine_tests tests/main.cpp engine_test_cases test_support engine)
add_program(game_tests tests/main.cpp game_test_cases test_support postgres_cluster playtest_commands level_tool_edits engine
            ${game_folders})
# Levels played to their end with only the game of balls and what it stands on, so that a file of theirs that
# calls a folder above them does not link. The playtest tool's bot and shots need nothing more.
add_program(level_alone_tests tests/main.cpp level_alone_test_cases test_support engine core look pieces board level)
target_sources(level_alone_tests PRIVATE tools/playtest/bot.cpp tools/playtest/shots.cpp)
foreach(program engine_tests game_tests level_alone_tests)
  target_link_libraries(${program} PRIVATE ${test_libraries})
  gtest_discover_tests(${program} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endforeach()

file(GLOB_RECURSE scenarios CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/tests/scenarios tests/scenarios/*.play)
foreach(scenario IN LISTS scenarios)
  string(REGEX REPLACE "\\.play$" "" name ${scenario})
  add_test(NAME scenario/${name}
           COMMAND tests/run-scenario $<TARGET_FILE:playtest> tests/scenarios/${scenario}
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  set_tests_properties(scenario/${name} PROPERTIES TIMEOUT 1200)
endforeach()

# Thirty levels with the town, the name screen, the first race and the first season between them, played twice
# at once on a loaded machine, must answer alike and leave the same saves.
add_test(NAME scenario/same_run
         COMMAND tests/same-run $<TARGET_FILE:playtest> tests/scenarios/first_thirty_levels.play
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(scenario/same_run PROPERTIES TIMEOUT 1200)

# Every shipped level must stay in the bot's reach: it tries seeds in turn, so that a change of tuning that
# leaves a level winnable does not fail.
add_test(NAME levels/bot_wins COMMAND tools/level-survey $<TARGET_FILE:playtest> --check
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(levels/bot_wins PROPERTIES TIMEOUT 1200)

# What the machine needs at the least for the game's two heaviest jobs, with nothing of the game: the figures
# of the frame report and the benchmarks are ratios to these.
add_executable(bare_pile tools/floors/bare_pile.cpp)
target_compile_options(bare_pile PRIVATE -O2)
target_link_libraries(bare_pile PRIVATE PkgConfig::PLATFORM)
add_executable(bare_frame tools/floors/bare_frame.cpp)
target_compile_options(bare_frame PRIVATE -O2)
target_link_libraries(bare_frame PRIVATE PkgConfig::PLATFORM)
# A floor is what the machine does bare, so the sanitizers, which would slow it and see the driver's own
# leaks, stay out of it.
foreach(floor bare_pile bare_frame)
  target_compile_options(${floor} PRIVATE -fno-sanitize=all)
  target_link_options(${floor} PRIVATE -fno-sanitize=all)
endforeach()

add_folder(benchmarks tools/bench FLAVOUR engine LIBRARIES benchmark::benchmark platform_libraries)
add_program(bench tools/bench/main.cpp benchmarks postgres_cluster engine server)
target_link_libraries(bench PRIVATE benchmark::benchmark)

# A save must survive the game being killed at any moment.
add_test(NAME kill-and-restart COMMAND tools/kill-test $<TARGET_FILE:playtest> 20 WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(kill-and-restart PROPERTIES TIMEOUT 1200)

# The game server must lose no write that it acknowledged, however it is stopped, with many writers at once.
add_test(NAME server/kill-during-writes COMMAND tools/server-kill-test $<TARGET_FILE:doubleton-server> 20 1920 32
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(server/kill-during-writes PROPERTIES TIMEOUT 600)
# Several games share one server, each on an account of its own.
add_test(NAME server/two-games COMMAND tools/server-two-games $<TARGET_FILE:playtest> $<TARGET_FILE:doubleton-server>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(server/two-games PROPERTIES TIMEOUT 600)
# Two server processes on one PostgreSQL database serve them as one.
add_test(NAME server/two-games-postgres
         COMMAND tools/server-two-games $<TARGET_FILE:playtest> $<TARGET_FILE:doubleton-server> postgres
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(server/two-games-postgres PROPERTIES TIMEOUT 600)

# Whatever random play leaves open, a player must still get back to a level by taps, and play it.
add_test(NAME monkey-and-play-on COMMAND tools/monkey-test $<TARGET_FILE:playtest> --seeds 3 --seconds 120 --jobs 2
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(monkey-and-play-on PROPERTIES TIMEOUT 1200)

# Both programs read the same options; a mistake on the command line must be told in one line.
foreach(program doubleton playtest)
  add_test(NAME bad-options/${program} COMMAND tests/bad-options $<TARGET_FILE:${program}>
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# The balloons' bunch must open after a kill between its last pop and its reset.
add_test(NAME balloon-kill COMMAND tests/balloon-kill $<TARGET_FILE:playtest> WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

# What a newcomer copies from the README and the docs must run as it stands there.
add_test(NAME docs/examples COMMAND tests/doc-examples $<TARGET_FILE_DIR:playtest>
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(docs/examples PROPERTIES TIMEOUT 1200)
# The installed game starts from its launcher whatever the PATH, stripped and with its icons.
add_test(NAME install COMMAND tests/install-check ${PROJECT_BINARY_DIR} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
