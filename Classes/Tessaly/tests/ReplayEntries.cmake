# Each committed replay's digest test is a ctest entry of its own, outside the shell tests' shards. A replay whose
# first line is "# after OTHER.txt" plays on from the data folders that OTHER's entry kept in replay-runs (a
# fixture OTHER's entry sets up), so each replay plays once a run, not again for each replay after it, and ctest
# runs the chains' branches side by side. An entry's cost is the time from its start to the end of the longest
# chain after it or, when more, to the end of every replay after it on two processors, so that the longest chains
# and those that most replays wait for start first: a replay that draws one frame in many plays about 75 frames a
# second on a busy processor, one that draws each (the digest test's table names those) about 25.
file(GLOB replays CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/replays/*.txt)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/tests/PlayerOutcomeDigestTests.cpp every_frame_rows
     REGEX "{\"[^\"]+\", [0-9]+, .*, true}")
set(every_frame_drawn "")
foreach(row ${every_frame_rows})
  string(REGEX MATCH "{\"([^\"]+)\"" ignored "${row}")
  list(APPEND every_frame_drawn ${CMAKE_MATCH_1})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${replays})
set(replay_names "")
foreach(replay ${replays})
  get_filename_component(name ${replay} NAME_WE)
  list(APPEND replay_names ${name})
  file(STRINGS ${replay} first LIMIT_COUNT 1)
  set(before_${name} "")
  if(first MATCHES "^# after ([^ ]+)\\.txt")
    set(before_${name} ${CMAKE_MATCH_1})
  endif()
  file(STRINGS ${replay} events REGEX "^[0-9]+ ")
  set(frames_${name} 0)
  if(events)
    list(GET events -1 last)
    string(REGEX MATCH "^[0-9]+" frames_${name} "${last}")
  endif()
  # Counted in frames drawn one in many: one drawn costs three.
  if(name IN_LIST every_frame_drawn)
    math(EXPR frames_${name} "${frames_${name}} * 3")
  endif()
  set(cost_${name} ${frames_${name}})
  set(all_${name} ${frames_${name}})
endforeach()
list(LENGTH replay_names longest)
foreach(name ${replay_names})
  set(below ${frames_${name}})
  set(at ${name})
  set(depth 0)
  while(NOT before_${at} STREQUAL "" AND DEFINED frames_${before_${at}} AND depth LESS longest)
    set(at ${before_${at}})
    math(EXPR below "${below} + ${frames_${at}}")
    math(EXPR all_${at} "${all_${at}} + ${frames_${name}}")
    math(EXPR depth "${depth} + 1")
    if(below GREATER cost_${at})
      set(cost_${at} ${below})
    endif()
  endwhile()
endforeach()
# The replays the shards' tests start after by name (StartAfterReplay("name", …)): the shards wait for those
# entries, which start before them.
file(GLOB shell_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
set(started_after "")
foreach(source ${shell_test_sources})
  file(STRINGS ${source} calls REGEX "StartAfterReplay\\(\"[^\"]+\"")
  foreach(call ${calls})
    string(REGEX MATCH "StartAfterReplay\\(\"([^\"]+)\"" ignored "${call}")
    list(APPEND started_after ${CMAKE_MATCH_1})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES started_after)
foreach(name ${replay_names})
  string(REPLACE "-" "_" case ${name})
  math(EXPR cost "${all_${name}} / 2")
  if(cost LESS cost_${name})
    set(cost ${cost_${name}})
  endif()
  math(EXPR cost "${cost} / 75")
  if(name IN_LIST started_after)
    math(EXPR cost "${cost} + 1000")
  endif()
  set(entry tessaly_shell_replay_${name})
  add_test(NAME ${entry} COMMAND tessaly_shell_tests --gtest_brief=1
           --gtest_filter=Replays/PlayerOutcomeDigest.*/${case})
  set_tests_properties(${entry} PROPERTIES LABELS shell TIMEOUT ${TESSALY_TEST_TIMEOUT} COST ${cost}
                       FIXTURES_SETUP replay_${name} ENVIRONMENT
                       "${TESSALY_TEST_ENVIRONMENT};TESSALY_REPLAY_RUNS=${PROJECT_BINARY_DIR}/replay-runs")
  if(NOT before_${name} STREQUAL "")
    set_tests_properties(${entry} PROPERTIES FIXTURES_REQUIRED replay_${before_${name}})
    set_property(TEST ${entry} APPEND PROPERTY ENVIRONMENT "TESSALY_REPLAY_KEPT=${before_${name}}")
  endif()
endforeach()
# Suites whose tests share one run of the player within their process (played by the first test that needs it):
# each is a ctest entry of its own, outside the shards, which would otherwise spread its tests over as many
# processes and play that run in each. Their cost is their time in frames, as the replays' is.
set(shared_run_suites PlayerBattleFrame:200 PlayerGame:70 SampleFrame:20)
set(apart_filter "Replays/PlayerOutcomeDigest.*")
foreach(suite ${shared_run_suites})
  string(REPLACE ":" ";" suite ${suite})
  list(GET suite 0 name)
  list(GET suite 1 cost)
  add_test(NAME tessaly_shell_${name} COMMAND tessaly_shell_tests --gtest_brief=1 --gtest_filter=${name}.*)
  set_tests_properties(tessaly_shell_${name} PROPERTIES LABELS shell TIMEOUT ${TESSALY_TEST_TIMEOUT} COST ${cost}
                       ENVIRONMENT "${TESSALY_TEST_ENVIRONMENT}")
  string(APPEND apart_filter ":${name}.*")
endforeach()
# The shards run the rest of the binary. A test of theirs that starts after a committed replay it names takes the
# run that replay's entry keeps; one that starts after a replay it does not name so plays that replay itself. A
# shard takes about as long as the Narrow Pass's chain, and starts after the whole campaign's entry.
list(TRANSFORM started_after PREPEND replay_ OUTPUT_VARIABLE started_fixtures)
string(REPLACE ";" "," started_after "${started_after}")
foreach(index RANGE 1 ${shell_shards})
  set(shard tessaly_shell_tests_${index}of${shell_shards})
  set_property(TEST ${shard} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${apart_filter}"
                                                           "TESSALY_REPLAY_RUNS=${PROJECT_BINARY_DIR}/replay-runs"
                                                           "TESSALY_REPLAY_KEPT=${started_after}")
  set_tests_properties(${shard} PROPERTIES COST 600)
  if(started_fixtures)
    set_tests_properties(${shard} PROPERTIES FIXTURES_REQUIRED "${started_fixtures}")
  endif()
endforeach()
