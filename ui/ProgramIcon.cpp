#include "ProgramIcon.h"

// The resources live in a static library: nothing would pull them into the
// program unless something refers to them.
static void InitQuillmereResources() { Q_INIT_RESOURCE(quillmere); }

namespace quillmere::ui {

QPixmap ProgramIconPixmap() {
    static const bool initialised = (InitQuillmereResources(), true);
    (void)initialised;
    return QPixmap(QStringLiteral(":/quillmere/program-icon.png"));
}

QIcon ProgramIcon() { return QIcon(ProgramIconPixmap()); }

}  // namespace quillmere::ui
