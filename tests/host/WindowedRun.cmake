# A windowed session on a private X server plays an input script (touches, keys, text, a
# screenshot) and quits by itself. Without Xvfb this fails: it must never pass by skipping.
file(REMOVE_RECURSE ${DATA} ${DATA}/../windowed-shot.png)
file(MAKE_DIRECTORY ${DATA})
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
    message(FATAL_ERROR "xvfb-run is missing: install the xvfb package (scripts/setup)")
endif()
execute_process(COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x2400x24" ${HOST} --window 1080x2340
                        --data-dir ${DATA} --script ${SCRIPT} --mute
                WORKING_DIRECTORY ${DATA}/..
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "windowed run failed (${rc}):\n${out}${err}")
endif()
if(NOT EXISTS ${DATA}/../windowed-shot.png)
    message(FATAL_ERROR "the script's screenshot is missing:\n${err}")
endif()
file(READ ${DATA}/../windowed-shot.png header LIMIT 24 HEX)
# PNG header: width and height at bytes 16–23 (1080 × 2340, bars included).
string(SUBSTRING ${header} 32 16 size)
if(NOT size STREQUAL "0000043800000924")
    message(FATAL_ERROR "screenshot is not 1080x2340: ${size}")
endif()
