#pragma once

#include <boost/property_tree/ptree.hpp>
#include <cstddef>
#include <string>

namespace Velkor::Json {

// Every JSON file of the game is read and written through these. Reading accepts
// "//" and "/* */" comments outside strings; writing pretty-prints with four spaces
// and stores every value as a string.

// The reader recurses once per level of arrays and objects: deeper text is refused
// before it can exhaust the stack.
constexpr int MAX_DEPTH = 512;
// No file the game reads comes near this; a larger one is refused unread.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{8} << 20;

// Read through IO::InputFile. Throws boost::property_tree::json_parser_error naming the
// file, also for one that is not a regular file, is over MAX_FILE_BYTES or nests deeper
// than MAX_DEPTH.
boost::property_tree::ptree ReadFile(const std::string& path);
// name is used in error messages only.
boost::property_tree::ptree ReadString(const std::string& text, const std::string& name = "<string>");

// The deepest nesting of arrays and objects in text; brackets inside strings do not count.
int NestingDepth(const std::string& text);

std::string WriteString(const boost::property_tree::ptree& tree);
// Replaced whole through a temporary file (see IO::WriteFileAtomically).
void WriteFile(const std::string& path, const boost::property_tree::ptree& tree);

// Comments removed, everything else (line breaks included) kept as it was.
std::string StripComments(const std::string& text);

} // namespace Velkor::Json
