#pragma once

#include "platform/UserLocaleForms.h"

namespace quillmere::platform {

// The forms of the locale named in BCP 47 ("ja-JP"), or of the user's
// default locale with the user's own changes when localeName is null
// (LOCALE_NAME_USER_DEFAULT). A form GetLocaleInfoEx does not answer keeps
// its default.
LocaleForms LocaleFormsOf(const wchar_t* localeName);

}  // namespace quillmere::platform
