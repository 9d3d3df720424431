# Installing Tovrin as a desktop program (make install, and the Debian package): the two
# programs, their manual pages, the menu entry with its AppStream description, and the icon in
# the hicolor theme's sizes. GNUInstallDirs honours CMAKE_INSTALL_PREFIX and DESTDIR.
include(GNUInstallDirs)

# The desktop id: the menu entry, the AppStream description and what ties them together.
set(TOVRIN_APP_ID org.tovrin.Tovrin)
set(TOVRIN_ICON_SIZES 32 48 64 128 256)

# The version in the manual pages and the AppStream release comes from the project.
foreach(page tovrin.1 tovrin-cli.1)
  configure_file(${PROJECT_SOURCE_DIR}/data/${page}.in ${PROJECT_BINARY_DIR}/data/${page} @ONLY)
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/data/${TOVRIN_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/data/${TOVRIN_APP_ID}.metainfo.xml @ONLY)

install(TARGETS tovrin-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/data/tovrin-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TOVRIN_WINDOW)
  install(TARGETS tovrin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_BINARY_DIR}/data/tovrin.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/data/${TOVRIN_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_BINARY_DIR}/data/${TOVRIN_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size IN LISTS TOVRIN_ICON_SIZES)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tovrin-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tovrin.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/tovrin.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
