# `--dump-store` prints the records a headless session saved, as JSON on standard output,
# and refuses a data directory that holds no store without creating one.
file(REMOVE_RECURSE ${DATA})
set(ENV{DISPLAY} "")
execute_process(COMMAND ${HOST} --headless --frames 3 --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "headless run failed (${rc}):\n${err}")
endif()
execute_process(COMMAND ${HOST} --dump-store --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dump failed (${rc}):\n${err}")
endif()
string(JSON kind TYPE "${out}")
if(NOT kind STREQUAL "OBJECT")
    message(FATAL_ERROR "the dump is not a JSON object:\n${out}")
endif()
foreach(record UserData SettingData ExtraData GuideData LastPuzzleData DCLastPuzzleDatas
               DailyChallengeData PendingIAPRecords)
    string(JSON member ERROR_VARIABLE missing GET "${out}" ${record})
    if(missing)
        message(FATAL_ERROR "the dump lacks ${record}:\n${out}")
    endif()
endforeach()

file(REMOVE_RECURSE ${DATA}-empty)
execute_process(COMMAND ${HOST} --dump-store --data-dir ${DATA}-empty
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0 OR NOT err MATCHES "no player store")
    message(FATAL_ERROR "an empty data directory was not refused (${rc}):\n${out}${err}")
endif()
if(EXISTS ${DATA}-empty)
    message(FATAL_ERROR "the dump created ${DATA}-empty")
endif()
