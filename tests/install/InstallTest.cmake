# Installs the build into a scratch prefix and plays two demo levels with the installed game from another
# folder: it must find its own assets there, not the source tree's.
#     cmake -DBUILD_DIR=... -P InstallTest.cmake
# The scratch folder lies outside the build tree, whose programs read the source tree's assets.
set(base "$ENV{TMPDIR}")
if(NOT base)
    set(base "/tmp")
endif()
string(RANDOM LENGTH 10 suffix)
set(SCRATCH "${base}/salon-install-test-${suffix}")
set(prefix "${SCRATCH}/prefix")
set(elsewhere "${SCRATCH}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${out}")
endif()
foreach(file bin/salon share/colour-salon/assets/game_data.json share/colour-salon/assets/fonts
             share/applications/colour-salon.desktop share/icons/hicolor/256x256/apps/colour-salon.png)
    if(NOT EXISTS "${prefix}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
file(READ "${prefix}/share/applications/colour-salon.desktop" entry)
foreach(line "Exec=salon" "Icon=colour-salon" "Type=Application")
    string(FIND "${entry}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()

execute_process(COMMAND "${prefix}/bin/salon" demo --levels 2 --no-pictures --data-dir "${elsewhere}/data"
                WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the installed demo failed (${status}):\n${out}")
endif()
foreach(expected "assets in ${prefix}/share/colour-salon/assets" "level  2")
    string(FIND "${out}" "${expected}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the installed demo did not say \"${expected}\":\n${out}")
    endif()
endforeach()
file(REMOVE_RECURSE "${SCRATCH}")
