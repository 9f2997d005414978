cmake_minimum_required(VERSION 3.25)
# A headless start maps neither the audio back-end, the HTTP one nor the window: no SDL2_mixer,
# no libcurl, no SDL2, none of the sound-font, codec-plug-in, TLS, window-system, sound-server
# or graphics-driver libraries they bring, and no crypto library either (the game's one digest
# is its own). The dynamic loader lists every object it maps (LD_DEBUG=files), and the
# libraries' own dependencies are read with ldd.
file(REMOVE_RECURSE ${DATA})
set(ENV{DISPLAY} "")
set(ENV{LD_DEBUG} files)
execute_process(COMMAND ${HOST} --headless --frames 1 --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
unset(ENV{LD_DEBUG})
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "headless run failed (${rc}):\n${out}${err}")
endif()
string(REGEX MATCHALL "file=[^ \t\n]+" mapped "${err}")
list(REMOVE_DUPLICATES mapped)
# The listing is read right: the engine and the game library are in it.
foreach(expected libwordloom_engine.so libwordloom.so)
    if(NOT mapped MATCHES "${expected}")
        message(FATAL_ERROR "the loader's listing does not show ${expected}:\n${mapped}")
    endif()
endforeach()
set(forbidden SDL2_mixer libcurl libssl libcrypto libgnutls libnettle libhogweed
    libgssapi libkrb5 libldap libssh2 libnghttp2 librtmp libfluidsynth libjack libmodplug
    libglib libinstpatch libSDL2 libX11 libxcb libwayland libpulse libasound libsndfile libGL
    libEGL libdrm libgbm wordloom_audio wordloom_http wordloom_window)
foreach(name IN LISTS forbidden)
    if(mapped MATCHES "${name}")
        message(FATAL_ERROR "a headless start maps ${name}:\n${mapped}")
    endif()
endforeach()

# Linked dependencies: neither library names a back-end library.
foreach(library ${ENGINE} ${GAME} ${HOST})
    execute_process(COMMAND ldd ${library} OUTPUT_VARIABLE needed RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "ldd ${library} failed")
    endif()
    foreach(name IN LISTS forbidden)
        if(needed MATCHES "${name}")
            message(FATAL_ERROR "${library} links ${name}:\n${needed}")
        endif()
    endforeach()
endforeach()
