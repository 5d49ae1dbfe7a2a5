# Fails when a source or header of one layer includes a folder it must not: the platform
# never includes the game or the app, the core no backend and no renderer, the renderer no
# backend, and the game none of the app, the renderer or a backend (the layers and their
# order are in CONVENTIONS.md).
#   cmake -DLAYER=platform/render "-DFORBIDDEN=game;app;platform/desktop" "-DFILES=a.cpp;a.h"
#         [-DSTAMP=file] -P CheckPlatformIncludes.cmake
cmake_minimum_required(VERSION 3.25)
set(problems "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" header "${line}")
    foreach(forbidden IN LISTS FORBIDDEN)
      string(LENGTH "${forbidden}/" length)
      string(SUBSTRING "${header}" 0 ${length} start)
      if(start STREQUAL "${forbidden}/")
        string(APPEND problems
               "\n  ${file} includes ${header}: ${LAYER} may not include ${forbidden}/")
      endif()
    endforeach()
  endforeach()
endforeach()
if(problems)
  message(FATAL_ERROR "an include runs against the order of the layers:${problems}\n"
                      "A layer serves those above it and never calls them: the platform gets "
                      "what it needs from the app (a hook or an interface in platform/). The "
                      "core, the renderer and the game name no backend: declare what they "
                      "need as an interface in the core and let the backend provide it "
                      "(platform/Backend.h lists what one provides); the app, which knows the "
                      "backend, wires it.")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
