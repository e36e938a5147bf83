# The application's information, set once here: the program, its desktop
# entry, its icon and the update layer all read it from what this writes.
set(QUILLMARSH_DISPLAY_NAME "Quillmarsh")
set(QUILLMARSH_NAME "Quillmarsh")
# Reverse-DNS: the desktop entry's and the icon's file name.
set(QUILLMARSH_IDENTIFIER "org.quillmarsh.Quillmarsh")
set(QUILLMARSH_SHORT_VERSION "${PROJECT_VERSION}")
# The languages of the application's own texts.
set(QUILLMARSH_LOCALIZATIONS "en")

# Self-update. Without a key the build does not update itself.
set(QUILLMARSH_UPDATE_FEED_URL "https://quillmarsh.app/updates/feed.json" CACHE STRING
    "The https address of the update feed")
set(QUILLMARSH_UPDATE_PUBLIC_KEY "" CACHE STRING
    "The Ed25519 public key that signs updates: its 32 bytes in base64; empty turns self-update off")

# The names as a header for the application's code (its folders, titles and
# the like): `#include "AppNames.h"`, with quill_app_names linked.
configure_file("${CMAKE_CURRENT_LIST_DIR}/AppNames.h.in" "${PROJECT_BINARY_DIR}/generated/AppNames.h" @ONLY)
add_library(quill_app_names INTERFACE)
target_include_directories(quill_app_names INTERFACE "${PROJECT_BINARY_DIR}/generated")
target_link_libraries(quill_app_names INTERFACE Qt6::Core)

# Writes the application's information as a source file for `target`.
function(quill_add_app_information target)
    list(JOIN QUILLMARSH_LOCALIZATIONS "\"), QStringLiteral(\"" QUILLMARSH_LOCALIZATION_LIST)
    configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/AppInformation.cpp.in"
                   "${CMAKE_CURRENT_BINARY_DIR}/AppInformation.cpp" @ONLY)
    target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/AppInformation.cpp")
endfunction()
