# Helpers that give every folder under src/ one library target and every folder under tests/
# one test binary. Layers: 0 platform, 1 framework, 2 business folders, 3 server. A target may
# link only targets of its own layer or below; qox_library checks it when the target is made.

set(QOX_WARNINGS -Wall -Wextra -Wno-unused-parameter)

function(qox_layer_of dir out)
    if(dir MATCHES "^platform")
        set(${out} 0 PARENT_SCOPE)
    elseif(dir MATCHES "^framework")
        set(${out} 1 PARENT_SCOPE)
    elseif(dir MATCHES "^server")
        set(${out} 3 PARENT_SCOPE)
    else()
        set(${out} 2 PARENT_SCOPE)
    endif()
endfunction()

# qox_library(NAME target [DEPS qox targets...] [LIBS outside libraries...])
# Sources: every .cpp and .h of the calling folder (not its subfolders).
function(qox_library)
    cmake_parse_arguments(Q "" "NAME" "DEPS;LIBS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${Q_NAME} STATIC ${sources})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    qox_layer_of("${rel}" layer)
    set_target_properties(${Q_NAME} PROPERTIES QOX_LAYER ${layer} POSITION_INDEPENDENT_CODE ON)
    foreach(dep IN LISTS Q_DEPS)
        if(NOT TARGET ${dep})
            message(FATAL_ERROR "${Q_NAME}: ${dep} is not defined yet (lower layers come first)")
        endif()
        get_target_property(dep_layer ${dep} QOX_LAYER)
        if(dep_layer GREATER layer)
            message(FATAL_ERROR "${Q_NAME} (layer ${layer}) may not link ${dep} (layer ${dep_layer})")
        endif()
    endforeach()
    target_include_directories(${Q_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${Q_NAME} PRIVATE ${QOX_WARNINGS})
    target_link_libraries(${Q_NAME} PUBLIC ${Q_DEPS} ${Q_LIBS})
endfunction()

# qox_test(NAME binary LABELS unit|db|net|gui [DEPS targets...])
# One GoogleTest binary from the .cpp files of the calling folder, run by CTest as one test.
function(qox_test)
    cmake_parse_arguments(Q "" "NAME;TIMEOUT" "LABELS;DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_executable(${Q_NAME} ${sources})
    target_compile_options(${Q_NAME} PRIVATE ${QOX_WARNINGS})
    target_link_libraries(${Q_NAME} PRIVATE qox_test_support ${Q_DEPS})
    if(NOT Q_TIMEOUT)
        set(Q_TIMEOUT 600)
    endif()
    add_test(NAME ${Q_NAME} COMMAND ${Q_NAME} --gtest_color=no)
    set_tests_properties(${Q_NAME} PROPERTIES LABELS "${Q_LABELS}" TIMEOUT ${Q_TIMEOUT}
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QOX_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# The folders of src/ (and of tests/) in layer order; a folder joins the build when it exists.
set(QOX_FOLDERS
    platform/rtl platform/data platform/net platform/ui platform/gui
    framework/db framework/translator framework/session framework/tools
    framework/tools/worktables framework/tools/records framework/tools/queries
    framework/tools/validators framework/tools/prices framework/tools/extensions
    framework/tools/clients framework/tools/lines framework/tools/reception
    framework/tools/delivery
    framework/ui framework/print
    lists lists/jobs lists/catalogue lists/dialogs
    documents documents/import
    nomenclatures sales purchases orders stock treasury accounting fiscal
    retail production assets fleet crm people logistics
    server)

macro(qox_add_folders base)
    # A new folder's CMakeLists.txt makes the next build configure again.
    file(GLOB_RECURSE _qox_lists CONFIGURE_DEPENDS ${base}/CMakeLists.txt)
    foreach(dir IN LISTS QOX_FOLDERS)
        if(EXISTS ${base}/${dir}/CMakeLists.txt)
            add_subdirectory(${dir})
        endif()
    endforeach()
endmacro()
