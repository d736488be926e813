#pragma once

#include <boost/property_tree/ptree.hpp>
#include <string>

namespace Velkor::Json {

// Every JSON file of the game is read and written through these. Reading accepts
// "//" and "/* */" comments outside strings; writing pretty-prints with four spaces
// and stores every value as a string.

// Throws boost::property_tree::json_parser_error naming the file.
boost::property_tree::ptree ReadFile(const std::string& path);
// name is used in error messages only.
boost::property_tree::ptree ReadString(const std::string& text, const std::string& name = "<string>");

std::string WriteString(const boost::property_tree::ptree& tree);
// Replaced whole through a temporary file (see IO::WriteFileAtomically).
void WriteFile(const std::string& path, const boost::property_tree::ptree& tree);

// Comments removed, everything else (line breaks included) kept as it was.
std::string StripComments(const std::string& text);

} // namespace Velkor::Json
