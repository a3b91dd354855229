# The browser build: emcmake cmake -S . -B build/web. WebAssembly with WebGL2, the compiler's own C and C++
# libraries, and the header-only parts of the Debian packages the desktop build uses (no ports: they would be
# downloaded at build time). Produces salon.js, salon.wasm and salon.data beside our page, index.html.

# The Debian headers we need, and only those: the whole of /usr/include would bring the host's C library.
set(SALON_WEB_INCLUDE "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${SALON_WEB_INCLUDE}")
foreach(dir nlohmann fmt glm stb)
    if(NOT EXISTS "/usr/include/${dir}")
        message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/web, which installs what the build needs")
    endif()
    if(NOT EXISTS "${SALON_WEB_INCLUDE}/${dir}")
        file(CREATE_LINK "/usr/include/${dir}" "${SALON_WEB_INCLUDE}/${dir}" SYMBOLIC)
    endif()
endforeach()

# The EM_ASM blocks name their arguments $0, $1...
# Clang 14 finds its coroutine support under std::experimental (engine/Coroutine.h) and says so each time.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions)

# The desktop links Debian's compiled stb and fmt; here their implementations are compiled with our sources.
set(SALON_STB_SOURCE "${CMAKE_BINARY_DIR}/stb_implementation.c")
file(WRITE "${SALON_STB_SOURCE}.new" "#define STB_IMAGE_IMPLEMENTATION\n#include <stb/stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb/stb_image_write.h>\n"
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
file(COPY_FILE "${SALON_STB_SOURCE}.new" "${SALON_STB_SOURCE}" ONLY_IF_DIFFERENT)
# The same for fmt: its implementation header compiled once, with the instantiations its compiled library holds
# (header-only use would compile it into every source and make the build half as slow again).
set(SALON_FMT_SOURCE "${CMAKE_BINARY_DIR}/fmt_implementation.cpp")
file(WRITE "${SALON_FMT_SOURCE}.new" "#include <fmt/format-inl.h>\n"
     "FMT_BEGIN_NAMESPACE\nnamespace detail {\n"
     "template FMT_API auto dragonbox::to_decimal(float x) noexcept -> dragonbox::decimal_fp<float>;\n"
     "template FMT_API auto dragonbox::to_decimal(double x) noexcept -> dragonbox::decimal_fp<double>;\n"
     "template FMT_API locale_ref::locale_ref(const std::locale& loc);\n"
     "template FMT_API auto locale_ref::get<std::locale>() const -> std::locale;\n"
     "template FMT_API auto thousands_sep_impl(locale_ref) -> thousands_sep_result<char>;\n"
     "template FMT_API auto decimal_point_impl(locale_ref) -> char;\n"
     "template FMT_API void buffer<char>::append(const char*, const char*);\n"
     "template FMT_API void vformat_to(buffer<char>&, string_view, basic_format_args<FMT_BUFFER_CONTEXT(char)>,\n"
     "                                 locale_ref);\n"
     "template FMT_API auto thousands_sep_impl(locale_ref) -> thousands_sep_result<wchar_t>;\n"
     "template FMT_API auto decimal_point_impl(locale_ref) -> wchar_t;\n"
     "template FMT_API void buffer<wchar_t>::append(const wchar_t*, const wchar_t*);\n"
     "}\nFMT_END_NAMESPACE\n")
file(COPY_FILE "${SALON_FMT_SOURCE}.new" "${SALON_FMT_SOURCE}" ONLY_IF_DIFFERENT)

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(engine STATIC ${ENGINE_SOURCES} "${SALON_STB_SOURCE}" "${SALON_FMT_SOURCE}")
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(engine SYSTEM PUBLIC "${SALON_WEB_INCLUDE}")
# The assets are preloaded into the page's file system at /assets.
target_compile_definitions(engine PUBLIC GLM_FORCE_XYZW_ONLY SALON_ASSETS_DIR="/assets")
target_compile_definitions(engine PRIVATE SALON_BUILD_DIR="/" SALON_ASSETS_FROM_BIN="../assets"
                           SALON_INSTALLED_ASSETS_DIR="/assets")

# The renderer, text and pictures are shared with the desktop; the window, events and sound (SDL) are the
# browser's own.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS platform/*.cpp platform/web/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX ".*/platform/(Sdl[A-Za-z]*|DesktopPlatform|FrameRing|BackgroundAudioDevice|PngEncoder|PictureWriter)\\.cpp$")
add_library(platform STATIC ${PLATFORM_SOURCES})
target_link_libraries(platform PUBLIC engine)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine)

# The driver and the scenes the app adds; the command-line modes stay desktop-only.
file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/app/(main|App|AppOptions|DriveMode|DemoMode|DemoPictures|ReplayMode)\\.cpp$")
add_library(app STATIC ${APP_SOURCES})
target_link_libraries(app PUBLIC game platform)

set(SALON_WEB_PAGE "${CMAKE_SOURCE_DIR}/platform/web/page")
file(GLOB SALON_WEB_LIBRARIES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/platform/web/*.js")
file(GLOB_RECURSE SALON_ASSET_FILES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")

file(GLOB WEB_MAIN_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_executable(salon ${WEB_MAIN_SOURCES})
target_link_libraries(salon PRIVATE app)
set_target_properties(salon PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}"
                      LINK_DEPENDS "${SALON_WEB_LIBRARIES};${SALON_ASSET_FILES}")
set(SALON_WEB_LINK_OPTIONS
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free" "-sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString"
    "--preload-file=${CMAKE_SOURCE_DIR}/assets@/assets")
foreach(library ${SALON_WEB_LIBRARIES})
    list(APPEND SALON_WEB_LINK_OPTIONS "--js-library=${library}")
endforeach()
target_link_options(salon PRIVATE ${SALON_WEB_LINK_OPTIONS})

# The page: our own, copied beside the script (the compiler's page generator is not used).
file(GLOB SALON_PAGE_FILES CONFIGURE_DEPENDS "${SALON_WEB_PAGE}/*")
set(SALON_PAGE_OUTPUTS)
foreach(file ${SALON_PAGE_FILES})
    get_filename_component(name "${file}" NAME)
    add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/${name}" COMMAND ${CMAKE_COMMAND} -E copy "${file}" "${CMAKE_BINARY_DIR}/${name}"
                       DEPENDS "${file}" COMMENT "page ${name}")
    list(APPEND SALON_PAGE_OUTPUTS "${CMAKE_BINARY_DIR}/${name}")
endforeach()
add_custom_target(web_page ALL DEPENDS ${SALON_PAGE_OUTPUTS})
