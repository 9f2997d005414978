# The engine's folders are floors, and an include may only point down or sideways:
#   core → resources, services → nodes, actions, input → app → controls, effects, scenefile → render
# An engine file includes engine headers of its own floor or a lower one, and no header of
# the rest of the project (game, host, tools, tests). A folder without a floor fails too, so
# a new folder is placed on purpose.
#   cmake -DENGINE=<repo>/engine -P IncludeFloors.cmake
set(floors core 0 resources 1 services 1 nodes 2 actions 2 input 2 app 3 controls 4 effects 4
           scenefile 4 render 5)
while(floors)
    list(POP_FRONT floors name level)
    set(floor_${name} ${level})
endwhile()

file(GLOB_RECURSE files RELATIVE ${ENGINE} ${ENGINE}/*.h ${ENGINE}/*.cpp)
set(problems "")
foreach(file IN LISTS files)
    string(REGEX MATCH "^[^/]+" folder "${file}")
    if(NOT DEFINED floor_${folder})
        string(APPEND problems "engine/${file}: the folder engine/${folder} has no floor\n")
        continue()
    endif()
    file(STRINGS ${ENGINE}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
            set(target "${CMAKE_MATCH_1}")
            if(target MATCHES "^engine/([^/]+)/")
                set(to "${CMAKE_MATCH_1}")
                if(NOT DEFINED floor_${to})
                    string(APPEND problems "engine/${file}: includes ${target}, a folder without a floor\n")
                elseif(floor_${to} GREATER floor_${folder})
                    string(APPEND problems
                           "engine/${file}: includes ${target}, a floor above ${folder} (${to})\n")
                endif()
            else()
                string(APPEND problems "engine/${file}: includes \"${target}\", outside the engine\n")
            endif()
        elseif(line MATCHES "#[ \t]*include[ \t]*<((Classes|common|store|network|libOrvSDK|host|tools|tests|server)/[^>]*)>")
            string(APPEND problems "engine/${file}: includes <${CMAKE_MATCH_1}>, outside the engine\n")
        endif()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "engine includes that break the floors:\n${problems}")
endif()
list(LENGTH files count)
message(STATUS "${count} engine files keep to their floors")
