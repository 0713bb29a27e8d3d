# The .deb checked from outside: made by cpack from the built programs, its files listed, its
# dependencies named, unpacked into a scratch root, and the unpacked program started offscreen
# with a fresh user: it must keep running and seed the user's program folder from its shared
# files. Run by ctest with BIN (the build folder) and WORK (a scratch folder); 77 = skipped.
find_program(DPKG_DEB dpkg-deb)
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
  message("dpkg-deb or dpkg-shlibdeps missing: skipped")
  cmake_language(EXIT 77)
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/out ${WORK}/root ${WORK}/run)
file(CHMOD ${WORK}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

execute_process(COMMAND ${CMAKE_CPACK_COMMAND} --config ${BIN}/CPackConfig.cmake -G DEB -B ${WORK}/out
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB deb ${WORK}/out/kelvara3_*.deb)
if(NOT rc EQUAL 0 OR NOT deb)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} -c ${deb} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
foreach(f usr/bin/kelvara3 usr/bin/kelvara3-cli
          usr/share/kelvara3/MesP.txt usr/share/kelvara3/TermsP.txt usr/share/kelvara3/Skins/vista.skn
          usr/share/kelvara3/Kelvara3.dat usr/share/kelvara3/manual/en/index.html
          usr/share/kelvara3/manual/ru/index.html usr/share/kelvara3/manual/pl/index.html
          usr/share/kelvara3/manual/en/img/job.png usr/share/kelvara3/Materials/
          usr/share/applications/kelvara3.desktop usr/share/mime/packages/kelvara3.xml
          usr/share/metainfo/org.example.kelvara.Kelvara3.metainfo.xml
          usr/share/icons/hicolor/scalable/apps/kelvara3.svg usr/share/icons/hicolor/16x16/apps/kelvara3.png
          usr/share/icons/hicolor/256x256/apps/kelvara3.png)
  string(FIND "${listing}" " ./${f}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${f} is not in the package:\n${listing}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} -f ${deb} Depends OUTPUT_VARIABLE depends COMMAND_ERROR_IS_FATAL ANY)
foreach(d libqt6widgets6 libqt6network6 libqt6printsupport6 libxlsxwriter qt6-qpa-plugins fonts-liberation)
  string(FIND "${depends}" "${d}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "Depends lacks ${d}: ${depends}")
  endif()
endforeach()

execute_process(COMMAND dpkg -x ${deb} ${WORK}/root COMMAND_ERROR_IS_FATAL ANY)
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{HOME} ${WORK}/home)
set(ENV{XDG_DATA_HOME} ${WORK}/home/data)
set(ENV{XDG_CONFIG_HOME} ${WORK}/home/config)
set(ENV{XDG_RUNTIME_DIR} ${WORK}/run)
unset(ENV{KELVARA3_HOME})
# A program that keeps running is ended by the timeout; one that ends by itself has failed.
execute_process(COMMAND ${WORK}/root/usr/bin/kelvara3 TIMEOUT 4 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc MATCHES "timeout")
  message(FATAL_ERROR "the installed program ended (${rc}):\n${err}")
endif()
set(user ${WORK}/home/data/Kelvara3/Kelvara3)
foreach(f Kelvara3.dat MesP.txt TermsP.txt Skins/vista.skn)
  if(NOT EXISTS ${user}/${f})
    message(FATAL_ERROR "the user's program folder lacks ${f}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
