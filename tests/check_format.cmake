# Fails when a source file differs from the repository's .clang-format.
# Run by ctest: cmake -DCLANG_FORMAT=... -DSOURCE_DIR=... -P check_format.cmake
set(files)
foreach(folder src app tests bench fuzz)
  file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}
    ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  list(APPEND files ${found})
endforeach()
list(SORT files)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${files}
  WORKING_DIRECTORY ${SOURCE_DIR} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Files above differ from .clang-format: run clang-format -i on them.")
endif()
list(LENGTH files count)
message(STATUS "${count} files follow .clang-format")
