# `wordloom_soundgen --help` prints its usage and writes nothing; an unknown option fails
# without making a folder of that name.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} --help WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "usage: .* OUTPUT_DIR")
    message(FATAL_ERROR "--help answered ${rc}:\n${out}${err}")
endif()
execute_process(COMMAND ${TOOL} --no-such-option WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "usage:")
    message(FATAL_ERROR "an unknown option answered ${rc}:\n${err}")
endif()
file(GLOB left ${WORK}/*)
if(left)
    message(FATAL_ERROR "the tool wrote into the working directory: ${left}")
endif()
