# Install: the program in bin/, its assets and screenshots in share/qrn/ (the program
# looks there from its own folder), the desktop entry, icons and metainfo where the
# desktop finds them; CPack makes a Debian package of the same tree.
include(GNUInstallDirs)
set(QRN_APP_ID com.qrngames.qrn)

if(TARGET qrn)
  install(TARGETS qrn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/qrn/assets
        PATTERN "MANIFEST.md" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${QRN_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/dist/${QRN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by the asset generator at build time.
if(TARGET assetgen)
  set(icon_dir ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icon_dir}/hicolor/512x512/apps/${QRN_APP_ID}.png
    COMMAND assetgen --icons ${icon_dir} ${QRN_APP_ID}
    DEPENDS assetgen
    COMMENT "Drawing the desktop icons")
  add_custom_target(qrn_icons ALL DEPENDS ${icon_dir}/hicolor/512x512/apps/${QRN_APP_ID}.png)
  install(DIRECTORY ${icon_dir}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
endif()

# Screenshots of the game for the software centre, taken headless by the scenario runner.
if(TARGET sim)
  set(shot_dir ${CMAKE_BINARY_DIR}/screenshots)
  # Made now: the runner works in it, and a Makefiles build enters it before any command.
  file(MAKE_DIRECTORY ${shot_dir})
  add_custom_command(OUTPUT ${shot_dir}/day.png ${shot_dir}/night.png
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC QRN_ASSETS=${PROJECT_SOURCE_DIR}/assets
            $<TARGET_FILE:sim> --save ${shot_dir}/save.sqlite ${PROJECT_SOURCE_DIR}/dist/screenshots.scn > ${shot_dir}/report.json
    WORKING_DIRECTORY ${shot_dir}
    DEPENDS sim ${PROJECT_SOURCE_DIR}/dist/screenshots.scn
    COMMENT "Taking the store screenshots")
  add_custom_target(qrn_screenshots DEPENDS ${shot_dir}/day.png ${shot_dir}/night.png)
  install(FILES ${shot_dir}/day.png ${shot_dir}/night.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/qrn/screenshots OPTIONAL)
endif()

set(CPACK_PACKAGE_NAME qrn)
set(CPACK_PACKAGE_VENDOR "QRN Games")
set(CPACK_PACKAGE_CONTACT "QRN Games <games@qrngames.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle clicker game: run a criminal company")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Tap the city street to hack banks for gold, level twenty hacking PCs and
hire twenty-eight robbers who walk to the bank and back with money. Dodge
 the police, grow the company building floor by floor and retire for gems.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the runtime libraries the program links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The system-font labels need a Latin and a CJK font; the help captions are drawn from
# Unifont's pixels (smooth from the others without it).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-cjk, fonts-unifont")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
