# Configures this source tree afresh with the Qt parts off and Qt impossible
# to find, builds what is left (rtl/, colors/, tools/ and their tests) and
# runs those tests. Objects of an earlier run are reused.
# Expects SOURCE_DIR, WORK_DIR, GENERATOR, CXX and WERROR.
include(${CMAKE_CURRENT_LIST_DIR}/../RunStep.cmake)

run_step(${CMAKE_COMMAND} --fresh -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
         -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release -DVANTIX_WIDGETS=OFF
         -DVANTIX_WERROR=${WERROR} -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON)
run_step(${CMAKE_COMMAND} --build ${WORK_DIR})
foreach(tests rtl/rtl_tests colors/colors_tests tools/tools_tests)
  run_step(${WORK_DIR}/tests/${tests})
endforeach()
