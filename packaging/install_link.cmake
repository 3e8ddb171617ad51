# lacetrove_install_link(<folder> <name> <target>): installing makes
# <prefix>/<folder>/<name> a link to <prefix>/<target>, written relative to
# the link's folder, as Debian wants links inside /usr.
function(lacetrove_install_link folder name target)
  file(RELATIVE_PATH relative /${folder} /${target})
  install(CODE "set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}\")
    file(MAKE_DIRECTORY \"\${folder}\")
    file(REMOVE_RECURSE \"\${folder}/${name}\")
    file(CREATE_LINK ${relative} \"\${folder}/${name}\" SYMBOLIC)
    message(STATUS \"Installing: \${folder}/${name} -> ${relative}\")")
endfunction()
