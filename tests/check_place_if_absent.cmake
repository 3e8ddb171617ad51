# The shipped design is placed where no "default.spk" is, and a design the
# user saved under that name is left as it was.
set(work "${WORK_DIR}/place_if_absent")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}")
file(WRITE "${work}/shipped.spk" "shipped")

execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${work}/shipped.spk -DTO=${work}/bin/default.spk -P ${SCRIPT}
  RESULT_VARIABLE rc)
file(READ "${work}/bin/default.spk" placed)
if(NOT rc EQUAL 0 OR NOT placed STREQUAL "shipped")
  message(FATAL_ERROR "the shipped design was not placed in an empty folder")
endif()

file(WRITE "${work}/bin/default.spk" "the user's own")
execute_process(COMMAND ${CMAKE_COMMAND} -DFROM=${work}/shipped.spk -DTO=${work}/bin/default.spk -P ${SCRIPT}
  RESULT_VARIABLE rc)
file(READ "${work}/bin/default.spk" kept)
if(NOT rc EQUAL 0 OR NOT kept STREQUAL "the user's own")
  message(FATAL_ERROR "a saved default.spk was replaced")
endif()
