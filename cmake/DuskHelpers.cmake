# dusk_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per subsystem folder; src/ is the include root.
function(dusk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

# dusk_test(name SOURCES ... LIBS ...)
# A GoogleTest executable registered with CTest; it runs with the shared test
# main, which points the per-user folder at a fresh temporary folder.
function(dusk_test name)
  cmake_parse_arguments(ARG "SERIAL" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE dusk_testsupport ${ARG_LIBS} GTest::gmock)
  set(properties)
  if(DUSK_TEST_ENVIRONMENT)
    list(APPEND properties ENVIRONMENT "${DUSK_TEST_ENVIRONMENT}")
  endif()
  # Whole-game tests type into a window and wait on its frames: alone on the machine they
  # neither lose the keyboard nor starve.
  if(ARG_SERIAL)
    list(APPEND properties RUN_SERIAL TRUE)
  endif()
  if(properties)
    set(properties PROPERTIES ${properties})
  endif()
  # Listing a sanitized binary's tests on a busy machine can take longer than CMake's 5 s.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} ${properties})
endfunction()

# dusk_bench(name SOURCES ... LIBS ... [SMOKE_FILTER regex] [SERIAL])
# A Google Benchmark executable. With the tests, CTest also runs it once as "bench.<name>":
# one iteration of each benchmark (those SMOKE_FILTER picks, by default all), so a benchmark
# that no longer runs fails the suite. An error a benchmark reports fails it too.
function(dusk_bench name)
  cmake_parse_arguments(ARG "SERIAL" "SMOKE_FILTER" "SOURCES;LIBS" ${ARGN})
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
  set_tests_properties(bench.${name} PROPERTIES
    ENVIRONMENT "${environment}" FAIL_REGULAR_EXPRESSION "ERROR OCCURRED" LABELS bench)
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

# dusk_layering_map(file folder ...)
# Writes, for each library folder under src/ (library dusk_<folder>), the folders whose
# headers it may include: its own, those it links, and those they link publicly.
# cmake/checklayers.cmake checks the sources against it.
function(dusk_layering_map file)
  set(lines)
  foreach(folder ${ARGN})
    set(allowed ${folder})
    get_target_property(direct dusk_${folder} LINK_LIBRARIES)
    set(queue ${direct})
    set(seen)
    while(queue)
      list(POP_FRONT queue dependency)
      if(NOT dependency MATCHES "^dusk_(.+)$" OR dependency IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dependency})
      string(REGEX REPLACE "^dusk_" "" name ${dependency})
      if(name IN_LIST ARGN)
        list(APPEND allowed ${name})
      endif()
      get_target_property(public ${dependency} INTERFACE_LINK_LIBRARIES)
      if(public)
        list(APPEND queue ${public})
      endif()
    endwhile()
    list(REMOVE_DUPLICATES allowed)
    list(JOIN allowed " " allowed)
    string(APPEND lines "${folder}: ${allowed}\n")
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()
