#pragma once

#include "resources/textparser.h"

namespace Velkor {

class Profile;

// The live numbers a text block shows for this profile, read when the text is drawn; a
// null profile gives none. The profile must outlive the text.
IO::ProfileNumbers ProfileNumbersOf(const Profile* profile);

} // namespace Velkor
