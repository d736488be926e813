/*
 * Converts text between wide strings and UTF-8 through Boost, whose default method skips malformed
 * input without throwing.
 */
#include "core/utf8.h"

#include <boost/locale/encoding_utf.hpp>

namespace Velkor::Utf8 {

std::string FromWide(const std::wstring& text) { return boost::locale::conv::utf_to_utf<char>(text); }

std::wstring ToWide(const std::string& text) { return boost::locale::conv::utf_to_utf<wchar_t>(text); }

} // namespace Velkor::Utf8
