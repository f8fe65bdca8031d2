# Configures, builds and runs the consumer project against the source tree,
# with Qt impossible to find. Expects VANTIX_SOURCE_DIR, WORK_DIR and GENERATOR.
include(${CMAKE_CURRENT_LIST_DIR}/../RunStep.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
run_step(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR} -G ${GENERATOR}
         -DVANTIX_SOURCE_DIR=${VANTIX_SOURCE_DIR} -DCMAKE_BUILD_TYPE=Release
         -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
run_step(${CMAKE_COMMAND} --build ${WORK_DIR} --target consumer)
run_step(${WORK_DIR}/consumer)
if(NOT step_output STREQUAL "#FF8000 30\n")
  message(FATAL_ERROR "consumer printed '${step_output}', expected '#FF8000 30'")
endif()
