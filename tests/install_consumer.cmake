# Installs the build into a fresh prefix, builds examples/consumer against
# it with find_package(zlevo), and checks that the consumer's Mood of the
# example data is the program's, byte for byte.
#   cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DWORK=... -DCXX=... -P install_consumer.cmake
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGN}\n${out}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK}/prefix)
foreach(installed include/zlevo/zlevo.h lib/libzlevo.a lib/cmake/zlevo/zlevo-config.cmake bin/zlevo64)
  if(NOT EXISTS ${WORK}/prefix/${installed})
    message(FATAL_ERROR "the install lacks ${installed}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/consumer -B ${WORK}/build
    -DCMAKE_PREFIX_PATH=${WORK}/prefix -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_BUILD_TYPE=Release)
run(${CMAKE_COMMAND} --build ${WORK}/build)
file(COPY ${SOURCE_DIR}/examples/poll.txt DESTINATION ${WORK})
run(${WORK}/build/zlevo_consumer ${WORK}/poll.txt ${WORK}/mood.csv)
run(${CMAKE_COMMAND} -E chdir ${WORK} ${CMAKE_COMMAND} -E env HOME=${WORK} USER=zlevo-test-nobody
    ${WORK}/prefix/bin/zlevo64 poll.txt -q -a a --from earliest --to latest -n 1
    --smoothing on -o program)

file(READ ${WORK}/mood.csv consumer)
file(READ ${WORK}/program.csv program)
if(NOT consumer STREQUAL program)
  message(FATAL_ERROR "the consumer's Mood differs from the program's:\n${consumer}\n--\n${program}")
endif()
string(REGEX MATCHALL "\n" lines "${consumer}")
list(LENGTH lines count)
if(NOT count EQUAL 31)
  message(FATAL_ERROR "expected a header and the 30 years of the example, got:\n${consumer}")
endif()
file(REMOVE_RECURSE ${WORK})
