#pragma once

#include "framework/Types.h"

namespace Quorvane {

// The translation held for key in language (the user's languages when it is empty), else
// defaultText. Translations are Qt catalogues named after the program and the language, found in
// the program's "translations" folder under the XDG data folders; the part of key before its
// first "." is the catalogue context, the rest the source text.
String LocalizedString(const String& key, const String& defaultText, const String& language);

} // namespace Quorvane
