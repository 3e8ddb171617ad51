# Copies FROM to TO unless a file is there already: a design the user saved as
# "default.spk" is never replaced.
if(NOT EXISTS "${TO}")
  get_filename_component(folder "${TO}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${FROM}" "${TO}")
  message(STATUS "Placed ${TO}")
endif()
