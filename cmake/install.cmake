# `cmake --install`: the programs in bin/, the shipped files in share/kelvara3/ (an installed
# program seeds each user's program folder from there), the desktop entry, icons, file types
# and AppStream data; `make package` makes a .deb of the same.
include(GNUInstallDirs)
# The package and its check install what is built; `make package` builds first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(KELVARA_SHARE ${CMAKE_INSTALL_DATADIR}/kelvara3)

install(TARGETS kelvara3-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${KELVARA_SHARE})
install(DIRECTORY DESTINATION ${KELVARA_SHARE}/Materials)

if(KELVARA_BUILD_GUI)
  install(TARGETS kelvara3 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${KELVARA_SHIPPED_JOB}/ DESTINATION ${KELVARA_SHARE})

  set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
  install(FILES ${_pkg}/kelvara3.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${_pkg}/org.example.kelvara.Kelvara3.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${_pkg}/kelvara3-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kelvara3.xml)
  install(FILES ${_pkg}/icons/kelvara3.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(_size 16 32 48 64 128 256)
    install(FILES ${_pkg}/icons/kelvara3-${_size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps RENAME kelvara3.png)
  endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvara3)
set(CPACK_PACKAGE_VENDOR "Kelvara")
set(CPACK_PACKAGE_CONTACT "Kelvara <support@kelvara.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cutting layouts of rectangular parts on stock sheets")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://kelvara.example.org/")
# The linked libraries (Qt, libxlsxwriter, libzint, libstdc++) come from dpkg-shlibdeps; what is
# loaded at run time or only read is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2 | fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils, shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
