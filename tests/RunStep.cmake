# run_step(command args...): runs one step of a test script and stops the
# script with the command and all it printed when it fails; what it printed
# on standard output is left in step_output.
function(run_step)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "${command} failed:\n${output}${errors}")
  endif()
  set(step_output "${output}" PARENT_SCOPE)
endfunction()
