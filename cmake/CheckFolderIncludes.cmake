# cmake -DFOLDER=sale -DSCREENS=sale,settings,... -DSOURCES=a.cpp,a.h,... -DROOT=project -DSTAMP=file
#       -P CheckFolderIncludes.cmake
# Fails when a source of the folder includes a screen folder other than its
# own, or, outside model/, the model itself rather than the state views see,
# naming each file and include; touches the stamp when none does.
string(REPLACE "," ";" screens "${SCREENS}")
string(REPLACE "," ";" sources "${SOURCES}")
list(JOIN screens "|" alternatives)
set(problems "")
foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes
         REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](Quillmarsh/|(\\.\\./)+)(${alternatives})/")
    foreach(include IN LISTS includes)
        string(REGEX MATCH "(Quillmarsh/|(\\.\\./)+)([a-z]+)/" found "${include}")
        if(NOT CMAKE_MATCH_3 STREQUAL FOLDER)
            string(STRIP "${include}" include)
            file(RELATIVE_PATH name "${ROOT}" "${source}")
            string(APPEND problems "  ${name}: ${include}\n")
        endif()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "Quillmarsh/${FOLDER}/ includes a screen folder other than its own; "
        "move what both need into shell/, lots/ or sheets/:\n${problems}")
endif()
if(NOT FOLDER STREQUAL "model")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes
             REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](Quillmarsh/model/|(\\.\\./)+model/)?AppModel\\.h[\">]")
        foreach(include IN LISTS includes)
            string(STRIP "${include}" include)
            file(RELATIVE_PATH name "${ROOT}" "${source}")
            string(APPEND problems "  ${name}: ${include}\n")
        endforeach()
    endforeach()
    if(problems)
        message(FATAL_ERROR "Quillmarsh/${FOLDER}/ includes the model itself; a view takes the state it "
            "shows and changes, ModelState (Quillmarsh/model/ModelState.h):\n${problems}")
    endif()
endif()
file(TOUCH "${STAMP}")
