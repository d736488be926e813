# dusk_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per subsystem folder, named dusk_<folder>; its headers are included as
# "<folder>/..." by it and by what links it (dusk_headers).
function(dusk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  dusk_headers(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# dusk_headers(target PUBLIC|PRIVATE|INTERFACE): the headers of the current folder, included
# as "<folder>/...", for the target (and, unless PRIVATE, for what links it). The include
# folder is a view holding only this folder, build/include/<folder>/<folder>, so a target
# sees its own headers and those of the libraries it links, and none of their neighbours'.
function(dusk_headers target scope)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(view ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${view})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${view})
endfunction()

# A quoted include is looked for beside the including file before the include folders, so
# one that climbs out with ".." passes every view. Each compile is therefore checked
# afterwards against what the compiler says it opened (checkincludes.sh).
foreach(language C CXX)
  list(PREPEND CMAKE_${language}_COMPILER_LAUNCHER
       sh ${CMAKE_CURRENT_LIST_DIR}/checkincludes.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/include)
endforeach()

# dusk_timeout(variable [seconds]): a test's timeout, 120 s unless given; five times as long
# in a sanitized build, which runs several times slower.
function(dusk_timeout variable)
  set(seconds 120)
  # ARGC, not ARGV1: an ARGV1 unset here is the calling function's.
  if(ARGC GREATER 1)
    set(seconds ${ARGV1})
  endif()
  if(DUSK_SANITIZE)
    math(EXPR seconds "${seconds} * 5")
  endif()
  set(${variable} ${seconds} PARENT_SCOPE)
endfunction()

# dusk_test(name SOURCES ... LIBS ... [TIMEOUT seconds] [SLOW regex seconds ...])
# A GoogleTest executable registered with CTest; it runs with the shared test
# main, which points the per-user folder at a fresh temporary folder.
# Each test gets a timeout, so one that hangs fails instead of holding the suite:
# TIMEOUT for all of the binary's tests (120 s by default), SLOW for those whose name
# matches (see dusk_timeout).
function(dusk_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS;SLOW" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dusk_testsupport ${ARG_LIBS} GTest::gmock)
  dusk_timeout(timeout ${ARG_TIMEOUT})
  # Listing a sanitized binary's tests on a busy machine can take longer than CMake's 5 s.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} PROPERTIES TIMEOUT ${timeout})
  # The rest is done when CTest reads the tests. gtest_discover_tests splits a property value
  # that is a list (more than one environment variable), so the environment is set for
  # CTest itself, and so for every process it starts; SLOW timeouts go on the tests listed.
  set(script "")
  foreach(variable ${DUSK_TEST_ENVIRONMENT})
    string(REGEX MATCH "^([^=]+)=(.*)$" variable "${variable}")
    string(APPEND script "set(ENV{${CMAKE_MATCH_1}} [==[${CMAKE_MATCH_2}]==])\n")
  endforeach()
  while(ARG_SLOW)
    list(POP_FRONT ARG_SLOW pattern seconds)
    if(NOT seconds MATCHES "^[0-9]+$")
      message(FATAL_ERROR "dusk_test(${name}): SLOW takes a regex and a number of seconds")
    endif()
    dusk_timeout(seconds ${seconds})
    string(APPEND script "foreach(test IN LISTS ${name}_TESTS)\n"
                         "  if(test MATCHES [==[${pattern}]==])\n"
                         "    set_tests_properties(\"\${test}\" PROPERTIES TIMEOUT ${seconds})\n"
                         "  endif()\n"
                         "endforeach()\n")
  endwhile()
  if(script)
    set(file ${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake)
    file(WRITE ${file} "${script}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${file})
  endif()
endfunction()

# dusk_test_folders(folder ...): adds each test folder listed; a listed folder that is
# missing stops the configure instead of leaving a silently smaller suite.
function(dusk_test_folders)
  file(RELATIVE_PATH here ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(folder ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      message(FATAL_ERROR "${here}/${folder} is listed in ${here}/CMakeLists.txt but has no CMakeLists.txt")
    endif()
    add_subdirectory(${folder})
  endforeach()
endfunction()

# dusk_bench(name SOURCES ... LIBS ... [SMOKE_FILTER regex] [SERIAL] [TIMEOUT seconds])
# A Google Benchmark executable. With the tests, CTest also runs it once as "bench.<name>":
# one iteration of each benchmark (those SMOKE_FILTER picks, by default all), so a benchmark
# that no longer runs fails the suite. An error a benchmark reports fails it too. The run
# has a timeout like the tests' (dusk_timeout).
function(dusk_bench name)
  cmake_parse_arguments(ARG "SERIAL" "SMOKE_FILTER;TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main)
  if(NOT DUSK_BUILD_TESTS)
    return()
  endif()
  set(filter .)
  if(ARG_SMOKE_FILTER)
    set(filter ${ARG_SMOKE_FILTER})
  endif()
  add_test(NAME bench.${name}
    COMMAND ${name} --benchmark_min_time=0.000001 --benchmark_filter=${filter}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set(environment DUSK_BENCH_ONCE=1)
  if(DUSK_TEST_ENVIRONMENT)
    list(APPEND environment "${DUSK_TEST_ENVIRONMENT}")
  endif()
  if(DUSK_SANITIZE)
    # A benchmark keeps its last scene to the end of the process on purpose (the pools it
    # uses may go first); leaks are the tests' to find.
    list(APPEND environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  dusk_timeout(timeout ${ARG_TIMEOUT})
  set_tests_properties(bench.${name} PROPERTIES
    ENVIRONMENT "${environment}" FAIL_REGULAR_EXPRESSION "ERROR OCCURRED" LABELS bench TIMEOUT ${timeout})
  if(ARG_SERIAL)
    set_tests_properties(bench.${name} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# dusk_fuzzer(name SOURCES ... LIBS ...): built only with -DDUSK_FUZZ=ON under clang.
function(dusk_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  if(DUSK_FUZZ AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/fuzzoptions.cpp)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# dusk_executables(result dir): every executable target defined in dir and below.
function(dusk_executables result dir)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    dusk_executables(below ${subdirectory})
    list(APPEND found ${below})
  endforeach()
  set(${result} ${found} PARENT_SCOPE)
endfunction()
