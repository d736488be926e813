# cmake -DCASE=<case> -DPROJECT=<folder> -DWORK=<folder> -DHELPERS=<DuskHelpers.cmake>
#       -DGENERATOR=<generator> -DCOMPILER=<C++ compiler> -P buildproject.cmake
# Copies the project to WORK, plants the case's files, configures and builds it. Control
# must build; each other case must fail, naming the planted file (the build's check names
# it with the folder it includes from, the compiler with the header it cannot find).
cmake_minimum_required(VERSION 3.25)

set(within "#include \"low/low.h\"\n")
set(planted_Control "")
set(planted_Quoted src/low/planted.cpp "#include \"high/high.h\"\n")
set(planted_Angled src/low/planted.cpp "#include <high/high.h>\n")
set(planted_ThroughDots src/low/planted.cpp "#include \"../high/high.h\"\n")
set(planted_Commented src/low/planted.cpp "#include /* beside low */ \"high/high.h\"\n")
set(planted_Inline src/low/planted.cpp "#include \"low/planted.inl\"\n"
                   src/low/planted.inl "#include \"high/high.h\"\n")
set(planted_Macro src/low/planted.cpp "#include \"low/headers.h\"\n#include HIGH_HEADER\n"
                  src/low/headers.h "#pragma once\n\n#define HIGH_HEADER \"high/high.h\"\n")
set(planted_FromATool tools/writer/planted.cpp "#include \"high/high.h\"\n")

set(checked "includes \"high/high.h\", but low does not link high")
set(expected_Quoted "low/planted.cpp ${checked}")
set(expected_Angled "low/planted.cpp includes <high/high.h>, but low does not link high")
set(expected_ThroughDots "low/planted.cpp includes \"../high/high.h\", but low does not link high")
set(expected_Commented "low/planted.cpp ${checked}")
set(expected_Inline "low/planted.inl ${checked}")
set(expected_Macro "src/low/planted.cpp:.*fatal error:[ \n]+'?high/high.h'?")
set(expected_FromATool "writer/planted.cpp includes \"high/high.h\", but writer does not link high")
if(NOT DEFINED planted_${CASE})
  message(FATAL_ERROR "no case ${CASE}")
endif()

file(REMOVE_RECURSE ${WORK})
file(COPY ${PROJECT}/ DESTINATION ${WORK}/source)
file(WRITE ${WORK}/source/src/low/planted.cpp "${within}")
file(WRITE ${WORK}/source/tools/writer/planted.cpp "${within}")
set(files ${planted_${CASE}})
while(files)
  list(POP_FRONT files path content)
  file(WRITE ${WORK}/source/${path} "${content}")
endwhile()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/source -B ${WORK}/build -G ${GENERATOR}
                        -DCMAKE_CXX_COMPILER=${COMPILER} -DDUSK_HELPERS=${HELPERS}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the project does not configure:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/build
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(CASE STREQUAL "Control")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "includes within the links do not build:\n${output}")
  endif()
elseif(result EQUAL 0)
  message(FATAL_ERROR "the build takes an upward include (${CASE}):\n${output}")
elseif(NOT output MATCHES "${expected_${CASE}}")
  message(FATAL_ERROR "the build fails without naming the planted include (${CASE}):\n${output}")
endif()
