#pragma once

namespace quillmere {

// The language of the texts the user meets. Japanese texts are the program's
// own; English is chosen outside a Japanese locale. Every front end answers
// its language explicitly, so no text silently falls back to one of them.
enum class Language { Japanese, English };

}  // namespace quillmere
