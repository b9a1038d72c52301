# Install layout (GNU): the game and the gateway in bin/, the designer data in share/hoopdrop
# (where the game looks beside its binary), the desktop entry and its icon under share/, and a
# Debian package of it all through CPack (scripts/package.sh).

include(GNUInstallDirs)

# The same picture as the web app's icons, drawn from the default skin.
set(HOOPDROP_ICON_DIR ${CMAKE_BINARY_DIR}/desktop-icon)
set(HOOPDROP_ICON ${HOOPDROP_ICON_DIR}/icon-256.png)
add_custom_command(OUTPUT ${HOOPDROP_ICON}
    COMMAND hoopdrop-icons --skins ${CMAKE_SOURCE_DIR}/assets/skins.json --out ${HOOPDROP_ICON_DIR}
        --size 256 > /dev/null
    DEPENDS hoopdrop-icons ${CMAKE_SOURCE_DIR}/assets/skins.json
    COMMENT "Drawing the desktop icon")
add_custom_target(hoopdrop_icon ALL DEPENDS ${HOOPDROP_ICON})

install(TARGETS hoopdrop hoopdrop-gateway RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/hoopdrop)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/hoopdrop.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HOOPDROP_ICON} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
    RENAME hoopdrop.png)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hoopdrop)
set(CPACK_PACKAGE_VENDOR hoopdrop)
set(CPACK_PACKAGE_CONTACT "hoopdrop developers <hoopdrop@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "One-finger casual game: cut the rope, drop the ball through the hoop")
set(CPACK_PACKAGE_INSTALL_DIRECTORY hoopdrop)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The linked libraries come from dpkg-shlibdeps. The font, and the sound and image libraries the
# game opens at run time (so the first frame is not held up), are listed by hand.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
