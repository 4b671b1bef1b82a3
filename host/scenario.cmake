# lumora_add_scenario: a CTest test that runs a Lumora program under the
# scenario runner and checks what it wrote (see host/README.md).
#
#   lumora_add_scenario(NAME name PROGRAM target SCRIPT file.script
#                       [ARGS arg...] [ENV NAME=VALUE...] [EXIT code] [REPEAT]
#                       [CHECK "check words"]...)
#
# The program runs in a fresh folder, <binary dir>/scenarios/NAME, with
# LUMORA_SCRIPT set to SCRIPT (relative to the calling CMakeLists.txt), so
# the script's relative snap/text files land there, next to stdout.txt and
# stderr.txt.  The test fails when the exit code is not EXIT (default 0)
# or a CHECK fails; REPEAT runs the program twice and requires every file
# written to be the same, byte for byte.  The checker, lumora-scenario, is
# built by tests/host/.
function(lumora_add_scenario)
  cmake_parse_arguments(PARSE_ARGV 0 S "REPEAT" "NAME;PROGRAM;SCRIPT;EXIT" "ARGS;ENV;CHECK")
  foreach(required NAME PROGRAM SCRIPT)
    if(NOT S_${required})
      message(FATAL_ERROR "lumora_add_scenario: ${required} is missing")
    endif()
  endforeach()
  if(NOT DEFINED S_EXIT)
    set(S_EXIT 0)
  endif()
  get_filename_component(script ${S_SCRIPT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  set(command $<TARGET_FILE:lumora-scenario>
      --dir ${CMAKE_CURRENT_BINARY_DIR}/scenarios/${S_NAME}
      --script ${script}
      --exit ${S_EXIT})
  if(S_REPEAT)
    list(APPEND command --repeat)
  endif()
  foreach(assignment ${S_ENV})
    list(APPEND command --env ${assignment})
  endforeach()
  foreach(check ${S_CHECK})
    list(APPEND command --check ${check})
  endforeach()
  list(APPEND command -- $<TARGET_FILE:${S_PROGRAM}> ${S_ARGS})
  add_test(NAME ${S_NAME} COMMAND ${command})
  set_tests_properties(${S_NAME} PROPERTIES TIMEOUT 120 LABELS scenario)
endfunction()
