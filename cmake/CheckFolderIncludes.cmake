# cmake -DFOLDER=sale -DSCREENS=sale,settings,... -DSOURCES=a.cpp,a.h,... -DROOT=project -DSTAMP=file
#       -P CheckFolderIncludes.cmake
# Fails when a source of the folder includes a screen folder other than its
# own, or, outside model/, the model itself rather than the state views see,
# naming each file and include; touches the stamp when none does.
string(REPLACE "," ";" screens "${SCREENS}")
string(REPLACE "," ";" sources "${SOURCES}")
list(JOIN screens "|" alternatives)
set(screen_problems "")
set(model_problems "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH name "${ROOT}" "${source}")
    foreach(include IN LISTS includes)
        string(STRIP "${include}" include)
        if(include MATCHES "[\"<](Quillmarsh/|(\\.\\./)+)(${alternatives})/" AND NOT CMAKE_MATCH_3 STREQUAL FOLDER)
            string(APPEND screen_problems "  ${name}: ${include}\n")
        endif()
        if(NOT FOLDER STREQUAL "model"
           AND include MATCHES "[\"<](Quillmarsh/model/|(\\.\\./)+model/)?AppModel\\.h[\">]")
            string(APPEND model_problems "  ${name}: ${include}\n")
        endif()
    endforeach()
endforeach()
if(screen_problems)
    message(FATAL_ERROR "Quillmarsh/${FOLDER}/ includes a screen folder other than its own; "
        "move what both need into shell/, lots/ or sheets/:\n${screen_problems}")
endif()
if(model_problems)
    message(FATAL_ERROR "Quillmarsh/${FOLDER}/ includes the model itself; a view takes the state it "
        "shows and changes, ModelState (Quillmarsh/model/ModelState.h):\n${model_problems}")
endif()
file(TOUCH "${STAMP}")
