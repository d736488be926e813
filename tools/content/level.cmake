# The level writer: level files for the sample content and the level loader tests.
add_library(dusk_content_level STATIC ${CMAKE_CURRENT_LIST_DIR}/levelwriter.cpp)
# Included as "content/levelwriter.h", like the engine headers below src/.
target_include_directories(dusk_content_level PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(dusk_content_level PUBLIC dusk_resources PRIVATE ZLIB::ZLIB)
