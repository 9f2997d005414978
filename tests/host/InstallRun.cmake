# Installs the build into a fresh prefix and starts the installed game headless: it must find
# its resources under the prefix, and the desktop entry and icons must be in place.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed (${rc}):\n${out}${err}")
endif()
foreach(file bin/wordloom share/wordloom/settings.json share/wordloom/icons/wordloom.png
             share/applications/wordloom.desktop share/icons/hicolor/48x48/apps/wordloom.png
             share/icons/hicolor/256x256/apps/wordloom.png
             share/icons/hicolor/scalable/apps/wordloom.svg ${PLUGINS})
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "the install has no ${file}")
    endif()
endforeach()
file(GLOB_RECURSE build_files ${PREFIX}/share/wordloom/*.cmake ${PREFIX}/share/wordloom/*/CMakeFiles)
if(build_files)
    message(FATAL_ERROR "build files were installed with the resources: ${build_files}")
endif()
if(DESKTOP_FILE_VALIDATE)
    execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/wordloom.desktop
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR out OR err)
        message(FATAL_ERROR "the desktop entry is not valid:\n${out}${err}")
    endif()
endif()

# The installed program runs the same headless session as the build tree's.
set(HOST ${PREFIX}/bin/wordloom)
set(DATA ${PREFIX}/data)
set(SHOT ${PREFIX}/data/shot.png)
include(${CMAKE_CURRENT_LIST_DIR}/HeadlessRun.cmake)
if(NOT log MATCHES "resource root ${PREFIX}/share/wordloom,")
    message(FATAL_ERROR "the installed game did not use the installed resources:\n${log}")
endif()
execute_process(COMMAND ${PREFIX}/bin/wordloom --version
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^wordloom [0-9]")
    message(FATAL_ERROR "the installed game has no version (${rc}):\n${out}${err}")
endif()
file(REMOVE_RECURSE ${PREFIX})
