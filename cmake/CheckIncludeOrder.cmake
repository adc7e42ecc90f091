# Checks that every file under SRC includes only its own folder and folders on
# floors below it, so the core stays a stack and the front ends stay on top.
# Run as: cmake -DSRC=<src folder> -P CheckIncludeOrder.cmake
# The order is written here once; README's layout section shows it.

cmake_minimum_required(VERSION 3.25)

# One floor a line, lowest first. Folders on one floor never include each other.
set(FLOORS
  "platform"
  "text"
  "input"
  "engine"
  "output"
  "run"
  "shell cli")

# The front ends, on the top floor, reach the core only through these.
set(FRONT_ENDS_SEE run platform text)

if(NOT DEFINED SRC)
  message(FATAL_ERROR "give the source folder with -DSRC=...")
endif()

set(floor_number 0)
foreach(floor IN LISTS FLOORS)
  string(REPLACE " " ";" floor_folders "${floor}")
  foreach(folder IN LISTS floor_folders)
    set(FLOOR_OF_${folder} ${floor_number})
  endforeach()
  math(EXPR floor_number "${floor_number} + 1")
endforeach()
math(EXPR top_floor "${floor_number} - 1")

set(faults 0)
file(GLOB folders RELATIVE ${SRC} ${SRC}/*)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${SRC}/${folder})
    continue()
  endif()
  if(NOT DEFINED FLOOR_OF_${folder})
    message(SEND_ERROR "src/${folder} has no floor in the include order")
    math(EXPR faults "${faults} + 1")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/${folder}/*)
  foreach(path IN LISTS files)
    file(STRINGS ${SRC}/${path} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*" "\\1" target "${line}")
      if(target STREQUAL folder)
        continue()
      endif()
      if(NOT DEFINED FLOOR_OF_${target})
        continue()   # a generated or outside header, not one of ours
      endif()
      if(NOT FLOOR_OF_${target} LESS FLOOR_OF_${folder})
        message(SEND_ERROR "${path} includes ${target}/, which is not below ${folder}/")
        math(EXPR faults "${faults} + 1")
      elseif(FLOOR_OF_${folder} EQUAL top_floor AND NOT target IN_LIST FRONT_ENDS_SEE)
        message(SEND_ERROR "${path} includes ${target}/; a front end includes only src/run, src/platform and src/text")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) out of order")
endif()
message(STATUS "includes in order")
