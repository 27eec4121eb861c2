# Every target's moc runs through a script that leaves out the compiler's own include
# directories, which CMake always hands moc (see cmake/moc.sh.in).
get_target_property(TORVANE_MOC Qt6::moc IMPORTED_LOCATION)
# Where Qt's own headers sit in one of them, moc keeps it.
get_target_property(qt_include_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
set(skipped_dirs ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
list(REMOVE_ITEM skipped_dirs ${qt_include_dirs})
list(JOIN skipped_dirs "\n" TORVANE_MOC_SKIPPED_DIRS)
configure_file(${CMAKE_CURRENT_LIST_DIR}/moc.sh.in ${CMAKE_BINARY_DIR}/moc.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE
               @ONLY)

function(torvane_moc_through_script directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(automoc ${target} AUTOMOC)
        if(automoc)
            set_target_properties(${target} PROPERTIES
                AUTOMOC_EXECUTABLE ${CMAKE_BINARY_DIR}/moc.sh)
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        torvane_moc_through_script(${subdirectory})
    endforeach()
endfunction()

torvane_moc_through_script(${CMAKE_SOURCE_DIR})
