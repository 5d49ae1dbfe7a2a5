# Fails when a source of one game subsystem includes a header of a subsystem it has not
# declared, so the subsystems keep depending one way (the order is in CONVENTIONS.md). That
# the game stays off the app, the renderer and the backends is CheckPlatformIncludes.cmake's.
#   cmake -DSUBSYSTEM=data "-DALLOWED=services" "-DFILES=a.cpp;a.h" [-DSTAMP=file] -P CheckIncludes.cmake
cmake_minimum_required(VERSION 3.25)
set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"game/[A-Za-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE ".*\"game/([A-Za-z_]+)/.*" "\\1" used "${line}")
    if(NOT used STREQUAL SUBSYSTEM AND NOT used IN_LIST ALLOWED)
      string(REGEX REPLACE ".*\"(game/[^\"]+)\".*" "\\1" header "${line}")
      string(APPEND problems "\n  ${file} includes ${header}: game/${SUBSYSTEM} may include "
                             "only [${ALLOWED}]")
    endif()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "an include runs against the order of the game's subsystems:${problems}\n"
                      "Move the code to the subsystem it needs, or pass what it needs through a "
                      "service below it (game/services); declare a new dependency in "
                      "CMakeLists.txt only if it keeps the order one way.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
