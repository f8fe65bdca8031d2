# Installs the build tree into a fresh prefix, then builds two programs
# against it: a CMake project through find_package(VantixDlg), and a plain
# one through pkg-config. Both run offscreen. Expects BUILD_DIR, WORK_DIR,
# GENERATOR and CXX.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
set(ENV{QT_QPA_PLATFORM} offscreen)

include(${CMAKE_CURRENT_LIST_DIR}/../../RunStep.cmake)

function(expect_output program expected)
  run_step(${program})
  if(NOT step_output STREQUAL expected)
    message(FATAL_ERROR "${program} printed '${step_output}', expected '${expected}'")
  endif()
endfunction()

run_step(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

run_step(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/cmake -G ${GENERATOR}
         -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_BUILD_TYPE=Release)
run_step(${CMAKE_COMMAND} --build ${WORK_DIR}/cmake)
expect_output(${WORK_DIR}/cmake/pick "#996633 none Dravost/TVantixDialog 406\n")
expect_output(${WORK_DIR}/cmake/qthost "#336699 none 11 336699\n")

file(GLOB_RECURSE pc_file ${prefix}/*/VantixDlg.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
run_step(pkg-config --cflags --libs VantixDlg)
string(STRIP "${step_output}" flags)
separate_arguments(flags UNIX_COMMAND "${flags}")
run_step(${CXX} ${CMAKE_CURRENT_LIST_DIR}/plain.cpp ${flags} -o ${WORK_DIR}/plain)
run_step(pkg-config --variable=libdir VantixDlg)
string(STRIP "${step_output}" libdir)
set(ENV{LD_LIBRARY_PATH} ${libdir})
expect_output(${WORK_DIR}/plain "#C86432 1\n")
