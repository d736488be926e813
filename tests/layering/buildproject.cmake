# cmake -DCASE=<case> -DPROJECT=<folder> -DWORK=<folder> -DHELPERS=<DuskHelpers.cmake>
#       -DGENERATOR=<generator> -DCOMPILER=<C++ compiler> -P buildproject.cmake
# Copies the project to WORK, plants the case's files, configures and builds it. Control
# must build; each other case must fail, naming the planted file: the compiler names the
# header it cannot find, the build's include check the file that opened one it may not.
cmake_minimum_required(VERSION 3.25)

# Control: low includes its own header also through "..", and the writer includes low.
set(planted_Control src/low/planted.cpp "#include \"low/low.h\"\n#include \"../low/low.h\"\n")
set(planted_Quoted src/low/planted.cpp "#include \"high/high.h\"\n")
set(planted_Angled src/low/planted.cpp "#include <high/high.h>\n")
set(planted_ThroughDots src/low/planted.cpp "#include \"../high/high.h\"\n")
set(planted_SplitLine src/low/planted.cpp "#include \".\\\n./high/high.h\"\n")
set(planted_MacroFromAnotherFile src/low/planted.cpp "#include \"low/headers.h\"\n#include HIGH_HEADER\n"
                                 src/low/headers.h "#pragma once\n\n#define HIGH_HEADER \"../high/high.h\"\n")
set(planted_CommentOverTwoLines src/low/planted.cpp "#include /* over\n two lines */ \"../high/high.h\"\n")
set(planted_IncFile src/low/planted.cpp "#include \"low/planted.inc\"\n"
                    src/low/planted.inc "#include \"../high/high.h\"\n")
set(planted_Digraph src/low/planted.cpp "%:include \"../high/high.h\"\n")
set(planted_FromATool tools/writer/planted.cpp "#include \"high/high.h\"\n")

set(missing "fatal error:[ \n]+'?high/high.h'?")
set(opened "src/low/planted.cpp opened files of folders its target does not link.*\n  src/high/high.h\n")
foreach(case ThroughDots SplitLine MacroFromAnotherFile CommentOverTwoLines IncFile Digraph)
  set(expected_${case} "${opened}")
endforeach()
set(expected_Quoted "src/low/planted.cpp:.*${missing}")
set(expected_Angled "src/low/planted.cpp:.*${missing}")
set(expected_FromATool "tools/writer/planted.cpp:.*${missing}")
if(NOT DEFINED planted_${CASE})
  message(FATAL_ERROR "no case ${CASE}")
endif()

file(REMOVE_RECURSE ${WORK})
file(COPY ${PROJECT}/ DESTINATION ${WORK}/source)
file(WRITE ${WORK}/source/src/low/planted.cpp "#include \"low/low.h\"\n")
file(WRITE ${WORK}/source/tools/writer/planted.cpp "#include \"low/low.h\"\n")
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
