include(GoogleTest)

# A German locale compiled into the build folder, so tests can prove that
# parsing never follows the process locale (a fresh machine has only C and C.UTF-8).
set(QUILL_LOCPATH "${PROJECT_BINARY_DIR}/locale")
add_custom_command(
    OUTPUT "${QUILL_LOCPATH}/de_DE.UTF-8/LC_NUMERIC"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${QUILL_LOCPATH}"
    COMMAND sh -c "localedef -i de_DE -f UTF-8 '${QUILL_LOCPATH}/de_DE.UTF-8' || test -f '${QUILL_LOCPATH}/de_DE.UTF-8/LC_NUMERIC'"
    COMMENT "Compiling the de_DE.UTF-8 locale for tests")
add_custom_target(quill_test_locale ALL DEPENDS "${QUILL_LOCPATH}/de_DE.UTF-8/LC_NUMERIC")

# One GoogleTest program per test folder, from the sources named.
function(quill_add_gtest_folder name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE QuillTestSupport GTest::gtest_main GTest::gmock quill_warnings)
    add_dependencies(${name} quill_test_locale)
    gtest_discover_tests(${name}
        WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
        DISCOVERY_TIMEOUT 60)
    # The environment is set after discovery: a list passed through
    # gtest_discover_tests' PROPERTIES is split, and only its first entry stays.
    set(env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
    file(WRITE "${env_script}"
        "if(${name}_TESTS)\n"
        "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT\n"
        "    \"QT_QPA_PLATFORM=offscreen;LOCPATH=${QUILL_LOCPATH};QUILL_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata\")\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_script}")
endfunction()

# One Qt Test program (QTEST_MAIN) from one source, run on the offscreen platform.
function(quill_add_qtest name source)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARGN} quill_warnings)
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# Every target defined in `directory` and the directories below it.
function(quill_targets_below directory out)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory ${subdirectories})
        quill_targets_below("${subdirectory}" below)
        list(APPEND targets ${below})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# With every source named, a test or benchmark left out of its program's
# list would quietly never build or run; the configure step, which ./quill
# runs before each build, stops on any .cpp under `folder` that no target
# lists. The listing only looks for such files; it adds none to a target.
function(quill_require_listed folder)
    set(root "${PROJECT_SOURCE_DIR}/${folder}")
    quill_targets_below("${root}" targets)
    set(listed "")
    foreach(target ${targets})
        get_target_property(sources ${target} SOURCES)
        get_target_property(directory ${target} SOURCE_DIR)
        foreach(source ${sources})
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}" NORMALIZE)
            list(APPEND listed "${source}")
        endforeach()
    endforeach()
    file(GLOB_RECURSE on_disk LIST_DIRECTORIES false "${root}/*.cpp")
    set(missing "")
    foreach(file ${on_disk})
        if(NOT file IN_LIST listed)
            file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}" "${file}")
            string(APPEND missing "  ${name}\n")
        endif()
    endforeach()
    if(missing)
        message(FATAL_ERROR "No program lists these sources; name each in its folder's CMakeLists.txt:\n${missing}")
    endif()
endfunction()
