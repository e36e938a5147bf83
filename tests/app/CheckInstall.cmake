# Installs the build into a scratch prefix and checks that the desktop
# finds the program, its entry and its icon there.
# cmake -DBUILD=<build> -DPREFIX=<scratch> -DIDENTIFIER=<id> -P CheckInstall.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()

set(program "${PREFIX}/bin/Quillmarsh")
set(entry "${PREFIX}/share/applications/${IDENTIFIER}.desktop")
set(icon "${PREFIX}/share/icons/hicolor/scalable/apps/${IDENTIFIER}.svg")
foreach(path "${program}" "${entry}" "${icon}")
    if(NOT EXISTS "${path}")
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()

file(STRINGS "${entry}" lines)
foreach(wanted "Type=Application" "Name=Quillmarsh" "Exec=${PREFIX}/bin/Quillmarsh" "Icon=${IDENTIFIER}")
    list(FIND lines "${wanted}" found)
    if(found EQUAL -1)
        message(FATAL_ERROR "${entry} has no line \"${wanted}\"")
    endif()
endforeach()
file(REMOVE_RECURSE "${PREFIX}")
