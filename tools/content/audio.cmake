# The Ogg Vorbis tone writer: sound files for the sample content and the audio tests.
add_library(dusk_content_audio STATIC ${CMAKE_CURRENT_LIST_DIR}/oggwriter.cpp)
# Included as "content/oggwriter.h", like the engine headers below src/.
target_include_directories(dusk_content_audio PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(dusk_content_audio PUBLIC dusk_app PRIVATE Boost::filesystem PkgConfig::VORBISENC)
