# cmake -DSOURCE_DIR=<repo> -P check_room_order.cmake
#
# The rooms of host/src stand in the order host/src/ROOMS.md lists them, from the ground up: a
# file includes headers of its own room and of rooms listed before it, never of a room listed
# after it, and every folder of host/src is a row of that table. Fails naming each include that
# runs back up, and each room the table does not list.
cmake_minimum_required(VERSION 3.20)
set(src "${SOURCE_DIR}/host/src")
file(STRINGS "${src}/ROOMS.md" rows REGEX "^\\| [a-z]+/ \\|")
set(order "")
foreach(row ${rows})
  string(REGEX REPLACE "^\\| ([a-z]+)/ \\|.*" "\\1" room "${row}")
  list(APPEND order "${room}")
endforeach()

set(faults "")
file(GLOB entries RELATIVE "${src}" "${src}/*")
foreach(entry ${entries})
  if(IS_DIRECTORY "${src}/${entry}")
    list(FIND order "${entry}" at)
    if(at EQUAL -1)
      string(APPEND faults "  ${entry}/ is no row of host/src/ROOMS.md\n")
    endif()
  endif()
endforeach()

file(GLOB_RECURSE files RELATIVE "${src}" "${src}/*.h" "${src}/*.cpp")
foreach(file ${files})
  string(REGEX REPLACE "/.*" "" room "${file}")
  list(FIND order "${room}" here)
  file(STRINGS "${src}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*" "\\1" target "${line}")
    list(FIND order "${target}" there)
    if(there GREATER here)
      string(APPEND faults "  host/src/${file} includes ${target}/, a room above ${room}/\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "the rooms of host/src include upward:\n${faults}")
endif()
list(JOIN order " < " shown)
message(STATUS "rooms one way: ${shown}")
