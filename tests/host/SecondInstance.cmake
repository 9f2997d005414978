# While another process holds the data directory's lock, the game refuses to start on it.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
set(ENV{DISPLAY} "")
execute_process(COMMAND flock ${DATA}/wordloom.lock ${HOST} --headless --frames 2
                        --data-dir ${DATA}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
    message(FATAL_ERROR "the second game exited with ${rc}, not 2:\n${out}${err}")
endif()
if(NOT err MATCHES "another Wordloom is already running on the data directory")
    message(FATAL_ERROR "the second game did not say why it stopped:\n${err}")
endif()
if(EXISTS ${DATA}/local.storage)
    message(FATAL_ERROR "the second game opened the store")
endif()
