# Configures, builds and runs the consumer project against the source tree,
# with Qt impossible to find. Expects VANTIX_SOURCE_DIR, WORK_DIR and GENERATOR.
file(REMOVE_RECURSE ${WORK_DIR})
foreach(step
    "${CMAKE_COMMAND};-S;${CMAKE_CURRENT_LIST_DIR};-B;${WORK_DIR};-G;${GENERATOR};-DVANTIX_SOURCE_DIR=${VANTIX_SOURCE_DIR};-DCMAKE_BUILD_TYPE=Release;-DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON"
    "${CMAKE_COMMAND};--build;${WORK_DIR};--target;consumer")
  execute_process(COMMAND ${step} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${step} failed:\n${output}")
  endif()
endforeach()
execute_process(COMMAND ${WORK_DIR}/consumer RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0 OR NOT output STREQUAL "#FF8000 30\n")
  message(FATAL_ERROR "consumer printed '${output}' (exit ${result})")
endif()
