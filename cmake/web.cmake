# The web build (emcmake): the engine and the game as they are, the page's platform in
# src/platform/web, and the C/C++ libraries compiled from Debian's sources into
# HOOPDROP_WEB_DEPS by scripts/web.sh. Out comes build-web/site/, a static site.

set(HOOPDROP_WEB_DEPS "" CACHE PATH "Folder of the libraries built for the web by scripts/web.sh")
if(NOT HOOPDROP_WEB_DEPS OR NOT EXISTS ${HOOPDROP_WEB_DEPS}/box2d/lib/libbox2d.a)
    message(FATAL_ERROR "HOOPDROP_WEB_DEPS has no libraries built for the web: run scripts/web.sh")
endif()

# Coroutines with symmetric transfer need tail calls; exceptions are WebAssembly's own.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wno-missing-field-initializers -Wno-deprecated-experimental-coroutine
    -mtail-call -fwasm-exceptions)
add_link_options(-mtail-call -fwasm-exceptions)

add_library(web_box2d STATIC IMPORTED)
set_target_properties(web_box2d PROPERTIES
    IMPORTED_LOCATION ${HOOPDROP_WEB_DEPS}/box2d/lib/libbox2d.a
    INTERFACE_INCLUDE_DIRECTORIES ${HOOPDROP_WEB_DEPS}/box2d/include)
add_library(web_sqlite STATIC IMPORTED)
set_target_properties(web_sqlite PROPERTIES
    IMPORTED_LOCATION ${HOOPDROP_WEB_DEPS}/sqlite3/lib/libsqlite3.a
    INTERFACE_INCLUDE_DIRECTORIES ${HOOPDROP_WEB_DEPS}/sqlite3/include)
# Header-only nlohmann-json and stb_image from the Debian packages, without the rest of
# /usr/include.
add_library(web_json INTERFACE)
target_include_directories(web_json SYSTEM INTERFACE ${HOOPDROP_WEB_DEPS}/json/include)
add_library(web_stb INTERFACE)
target_include_directories(web_stb SYSTEM INTERFACE ${HOOPDROP_WEB_DEPS}/stb/include)

configure_file(src/engine/core/build_info.h.in ${CMAKE_BINARY_DIR}/generated/engine/core/build_info.h)

# The engine's desktop backings (curl, ICU, statx) are replaced by the page's, in platform_web.
hoopdrop_sources(ENGINE_SOURCES engine)
list(REMOVE_ITEM ENGINE_SOURCES
    ${CMAKE_SOURCE_DIR}/src/engine/net/http_client.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/net/curl_library.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/text/icu_culture.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/files/entry_time_linux.cpp)
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC src ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(engine PRIVATE web_box2d web_sqlite)

hoopdrop_sources(ANALYTICS_SOURCES analytics)
add_library(analytics STATIC ${ANALYTICS_SOURCES})
target_link_libraries(analytics PUBLIC engine)

hoopdrop_sources(GAME_SOURCES app game ui screens meta data profiles util leaderboard services)
add_library(game STATIC ${GAME_SOURCES})
target_link_libraries(game PUBLIC engine analytics web_json)

# The synthesised clips, the pointer's routing and the text layout are plain code shared with
# the desktop's platform.
hoopdrop_sources(WEB_SOURCES platform/web)
add_library(platform_web STATIC ${WEB_SOURCES}
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/clip_synth.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/pointer_router.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/sdl/text_layout.cpp)
target_link_libraries(platform_web PUBLIC engine PRIVATE web_stb)

set(SITE ${CMAKE_BINARY_DIR}/site)
set(WEB_DIR ${CMAKE_SOURCE_DIR}/src/platform/web)

# The font subset: just the glyphs of the game's texts and name lists.
file(GLOB_RECURSE GLYPH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/* ${CMAKE_SOURCE_DIR}/src/*.cpp)
add_custom_command(OUTPUT ${SITE}/hoopdrop-font.woff
    COMMAND /usr/bin/python3 ${WEB_DIR}/make_font_subset.py --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc
        --out ${SITE}/hoopdrop-font.woff ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/src
    DEPENDS ${WEB_DIR}/make_font_subset.py ${GLYPH_SOURCES}
    COMMENT "Font subset of the game's glyphs")
add_custom_target(web_font ALL DEPENDS ${SITE}/hoopdrop-font.woff)
configure_file(${WEB_DIR}/index.html ${SITE}/index.html COPYONLY)

file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
add_executable(hoopdrop ${CMAKE_SOURCE_DIR}/src/web_main.cpp)
target_link_libraries(hoopdrop PRIVATE game platform_web)
set_target_properties(hoopdrop PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${SITE})
set_property(TARGET hoopdrop APPEND PROPERTY LINK_DEPENDS
    ${WEB_DIR}/hoopdrop_library.js ${WEB_DIR}/pre.js ${ASSET_FILES})
target_link_options(hoopdrop PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=1
    -sENVIRONMENT=web,node -sEXIT_RUNTIME=0 -sINVOKE_RUN=1
    -sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8,FS]
    -lidbfs.js --js-library ${WEB_DIR}/hoopdrop_library.js --pre-js ${WEB_DIR}/pre.js
    --preload-file ${CMAKE_SOURCE_DIR}/assets@/assets)

# The platform's own tests, run under node (scripts/ci/web.sh): the page's frame without its
# canvas, its options, and the name comparers over the browser's collation.
if(EXISTS ${HOOPDROP_WEB_DEPS}/gtest/lib/libgtest.a)
    add_library(web_gtest STATIC IMPORTED)
    set_target_properties(web_gtest PROPERTIES
        IMPORTED_LOCATION ${HOOPDROP_WEB_DEPS}/gtest/lib/libgtest.a
        INTERFACE_INCLUDE_DIRECTORIES ${HOOPDROP_WEB_DEPS}/gtest/include)
    file(GLOB WEB_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/platform_web/*.cpp)
    add_executable(web_platform_tests ${WEB_TEST_SOURCES}
        ${CMAKE_SOURCE_DIR}/tests/profiles/character_comparer_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/profiles/jaro_winkler_distance_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/ui/string_utils_test.cpp
        ${CMAKE_SOURCE_DIR}/tests/support/test_main.cpp)
    target_include_directories(web_platform_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(web_platform_tests PRIVATE game platform_web web_gtest)
    target_compile_definitions(web_platform_tests PRIVATE HOOPDROP_ASSETS_DIR="/assets")
    set_property(TARGET web_platform_tests APPEND PROPERTY LINK_DEPENDS
        ${WEB_DIR}/hoopdrop_library.js ${WEB_DIR}/pre.js ${ASSET_FILES})
    target_link_options(web_platform_tests PRIVATE
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sENVIRONMENT=node -sEXIT_RUNTIME=1
        -sMAX_WEBGL_VERSION=2 -lidbfs.js --js-library ${WEB_DIR}/hoopdrop_library.js
        --pre-js ${WEB_DIR}/pre.js --embed-file ${CMAKE_SOURCE_DIR}/assets@/assets)
endif()
