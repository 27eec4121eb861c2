# A library's files compile in batches, so the headers and templates they share are parsed and
# generated once a batch; helpers local to a file therefore need names no other file of its
# library uses.
set(TORVANE_UNITY_BATCH_SIZE 8)
# Test files share even more (the test framework's and Qt Test's templates): larger batches
# compile the test programs in about a fifth less time.
set(TORVANE_TEST_UNITY_BATCH_SIZE 16)
# On unless the build asks for every file compiled alone (-DCMAKE_UNITY_BUILD=OFF), which shows
# a file that leans on what a neighbour in its batch included.
if(NOT DEFINED CMAKE_UNITY_BUILD OR CMAKE_UNITY_BUILD)
    set(TORVANE_UNITY ON)
else()
    set(TORVANE_UNITY OFF)
endif()

# Files whose local helpers still clash with a neighbour's, compiled alone until renamed.
set(TORVANE_UNITY_SKIP
    ui/masters/window_broker_management.cpp
    ui/masters/window_group_account_management.cpp
    # its <charconv> fails to parse after a neighbour in the same batch
    services/desk/table_display_forms.cpp
)

function(torvane_unity_batches target)
    set_target_properties(${target} PROPERTIES
        UNITY_BUILD ${TORVANE_UNITY} UNITY_BUILD_BATCH_SIZE ${TORVANE_UNITY_BATCH_SIZE})
    get_target_property(dir ${target} SOURCE_DIR)
    foreach(file IN LISTS TORVANE_UNITY_SKIP)
        set_source_files_properties(${CMAKE_SOURCE_DIR}/src/${file} DIRECTORY ${dir}
            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endforeach()
endfunction()
