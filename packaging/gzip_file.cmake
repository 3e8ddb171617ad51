# cmake -DIN=<file> -DOUT=<file.gz> -P gzip_file.cmake: compressed as Debian
# wants documentation, at the best ratio and without a name or time in the header.
execute_process(COMMAND gzip -9nc "${IN}" OUTPUT_FILE "${OUT}" RESULT_VARIABLE failed)
if(failed)
  file(REMOVE "${OUT}")
  message(FATAL_ERROR "gzip could not compress ${IN}")
endif()
