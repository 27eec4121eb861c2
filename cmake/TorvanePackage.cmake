# The Debian package (scripts/package-deb.sh): what `cmake --install` installs, with the
# licence, changelog and manual page Debian asks of a package, and dependencies read from the
# binaries.
set(TORVANE_DOC_DIR share/doc/torvane)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright DESTINATION ${TORVANE_DOC_DIR})
foreach(page changelog torvane.1)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
        COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/${page}
                > ${CMAKE_BINARY_DIR}/packaging/${page}.gz
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/${page}
        VERBATIM)
endforeach()
add_custom_target(torvane_package_pages ALL
    DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz ${CMAKE_BINARY_DIR}/packaging/torvane.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${TORVANE_DOC_DIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/torvane.1.gz DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The Torvane developers <developers@torvane.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "accounting for small and medium Indian firms")
# Lines of the package's description stay within 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Torvane keeps the books and the daily business of a small or medium firm
in one window: an owner or accountant signs in, opens an organization and
works with its ledger accounts, products, vouchers, stock, ledgers, balance
sheet and GST summaries. Data lives in an embedded store on the computer, or
in a hosted PostgreSQL backend.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt draws its windows through a platform plugin the libraries do not name; the rupee sign
# needs a font that has it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
