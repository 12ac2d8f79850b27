# The Debian package, made by `cpack -G DEB` in a Release tree configured
# with CMAKE_INSTALL_PREFIX=/usr: scripts/package does both. It holds what
# the install rules install; its dependencies come from dpkg-shlibdeps
# (libzip among them, which reads workbooks and writes the one the programs
# save, and ISA-L, which inflates what they read; libxlsxwriter, which only
# the tests and benchmarks use, is not).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmere)
set(CPACK_PACKAGE_VENDOR "The Quillmere developers")
set(CPACK_PACKAGE_CONTACT "The Quillmere developers <quillmere@example.org>")
# The extended description, in lines of Debian's width.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Quillmere shows a teacher or organiser, at a glance, who in a class has"
  "answered a survey. Load a roster workbook (.xlsx or .xls), merge the"
  "response workbooks exported from an online forms service, and see every"
  "member with an answer count and the answers, or only those who have not"
  "answered yet. Sort by any column; save the table as CSV or as an Excel"
  "workbook, and write the reminder mail to those who have not answered."
  ""
  "The window has a Japanese interface; quillmere-cli runs the same tally"
  "from the command line.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Japanese font the window asks for, and Qt's own Japanese texts for its
# standard buttons and file dialogs: the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")

include(CPack)
