# dusk_library(name SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# One static library per subsystem folder, named dusk_<folder>; its headers are included as
# "<folder>/...", from the folder's parent (src/ or tools/). dusk_layering_map narrows that,
# for the library and every other target held to the layering, to the folders each may
# include from.
function(dusk_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  get_filename_component(root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
endfunction()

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

# dusk_layering_map(file entry ...)
# Holds each library folder of src/ and tools/ to its links. An entry names a folder whose
# target is dusk_<folder>, or folder=target (a tool's executable). For each folder:
# - file gets a line "folder: folders it may include from": its own, those its target
#   links, and those they link publicly;
# - build/layering/<folder> is its view: a link to each of those folders. Every target
#   built in the folder reaches src/ and tools/ only through it, so an include of any other
#   folder, however written (through a macro, from an .inl), does not compile. Targets not
#   held (tests, benches) still see the whole of src/ and tools/;
# - cmake/checklayers.cmake checks the folder's files against the map before any of them
#   compiles, for what the view cannot stop: a quoted include that climbs with ".." is found
#   beside the including file. It runs again only when a file of the folder, or the map,
#   changes.
function(dusk_layering_map file)
  set(views ${CMAKE_BINARY_DIR}/layering)
  set(checker ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/checklayers.cmake)
  set(folders)
  set(roots)
  foreach(entry ${ARGN})
    if(entry MATCHES "^([^=]+)=(.+)$")
      set(folder ${CMAKE_MATCH_1})
      set(target ${CMAKE_MATCH_2})
    else()
      set(folder ${entry})
      set(target dusk_${entry})
    endif()
    get_target_property(dir ${target} SOURCE_DIR)
    get_filename_component(name ${dir} NAME)
    if(NOT name STREQUAL folder)
      message(FATAL_ERROR "${target}, made in ${dir}, is not the target of a folder ${folder}")
    endif()
    get_filename_component(root ${dir} DIRECTORY)
    list(APPEND folders ${folder})
    list(APPEND roots ${root})
    set(dir_of_${folder} ${dir})
    set(target_of_${folder} ${target})
    set(folder_of_${target} ${folder})
  endforeach()
  list(REMOVE_DUPLICATES roots)

  set(lines)
  foreach(folder ${folders})
    set(allowed ${folder})
    get_target_property(direct ${target_of_${folder}} LINK_LIBRARIES)
    set(queue ${direct})
    set(seen)
    while(queue)
      list(POP_FRONT queue dependency)
      if(NOT dependency MATCHES "^dusk_" OR dependency IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${dependency})
      if(DEFINED folder_of_${dependency})
        list(APPEND allowed ${folder_of_${dependency}})
      endif()
      get_target_property(public ${dependency} INTERFACE_LINK_LIBRARIES)
      if(public)
        list(APPEND queue ${public})
      endif()
    endwhile()
    list(REMOVE_DUPLICATES allowed)
    set(allowed_${folder} ${allowed})
    list(JOIN allowed " " allowed)
    string(APPEND lines "${folder}: ${allowed}\n")
  endforeach()
  # Written only when it changes: every folder's check depends on it.
  set(old "")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL lines)
    file(WRITE ${file} "${lines}")
  endif()

  # A root named as an include folder is taken off a held target's own path, and given on
  # to only those targets that are not held.
  set(unheld "$<NOT:$<BOOL:$<TARGET_PROPERTY:DUSK_LAYER>>>")
  list(JOIN roots "$<SEMICOLON>" source)
  foreach(folder ${folders})
    set(view ${views}/${folder})
    file(MAKE_DIRECTORY ${view})
    file(GLOB present RELATIVE ${view} LIST_DIRECTORIES true ${view}/*)
    foreach(name ${present})
      if(NOT name IN_LIST allowed_${folder})
        file(REMOVE ${view}/${name})
      endif()
    endforeach()
    foreach(allowed ${allowed_${folder}})
      set(link ${view}/${allowed})
      if(IS_SYMLINK ${link})
        file(READ_SYMLINK ${link} points)
        if(points STREQUAL dir_of_${allowed})
          continue()
        endif()
        file(REMOVE ${link})
      endif()
      file(CREATE_LINK ${dir_of_${allowed}} ${link} SYMBOLIC)
    endforeach()

    set(stamp ${views}/${folder}.checked)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DMAP=${file} -DSOURCE=${source} -DFOLDERS=${folder}
              -DSTAMP=${stamp} -DDEPFILE=${stamp}.d -P ${checker}
      DEPENDS ${file} ${checker}
      DEPFILE ${stamp}.d
      COMMENT "Checking the includes of ${folder} against its links"
      VERBATIM)
    add_custom_target(dusk_layering_${folder} DEPENDS ${stamp})

    get_property(targets DIRECTORY ${dir_of_${folder}} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      set_property(TARGET ${target} PROPERTY DUSK_LAYER ${folder})
      foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES)
        get_target_property(entries ${target} ${property})
        if(NOT entries)
          set(entries)
        endif()
        set(kept)
        foreach(entry ${entries})
          set(path ${entry})
          if(NOT path MATCHES "\\$<")
            cmake_path(NORMAL_PATH path)
            string(REGEX REPLACE "(.)/$" "\\1" path "${path}")
          endif()
          if(NOT path IN_LIST roots)
            list(APPEND kept ${entry})
          elseif(property STREQUAL "INTERFACE_INCLUDE_DIRECTORIES")
            list(APPEND kept "$<${unheld}:${path}>")
          endif()
        endforeach()
        if(property STREQUAL "INCLUDE_DIRECTORIES")
          list(PREPEND kept ${view})
        endif()
        list(REMOVE_DUPLICATES kept)
        set_property(TARGET ${target} PROPERTY ${property} ${kept})
      endforeach()
      add_dependencies(${target} dusk_layering_${folder})
    endforeach()
  endforeach()
endfunction()
