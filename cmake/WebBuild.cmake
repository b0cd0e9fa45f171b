# The web version's libraries and page. SKEW_WEB_PREFIX is the prefix scripts/web-deps.sh printed; the
# libraries there are static and were built from Debian's source packages. Emscripten's ports are never
# used: they download from the internet.
if(NOT SKEW_WEB_PREFIX)
  message(FATAL_ERROR "SKEW_WEB_PREFIX is not set: run scripts/web.sh, which builds the libraries first")
endif()
list(PREPEND CMAKE_PREFIX_PATH ${SKEW_WEB_PREFIX})
list(PREPEND CMAKE_FIND_ROOT_PATH ${SKEW_WEB_PREFIX})

# SDL2_image decodes PNG with its built-in reader, yet its package still asks for these two.
add_library(JPEG::JPEG INTERFACE IMPORTED)
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
find_package(freetype REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SDL2_mixer REQUIRED)
find_package(SDL2_image REQUIRED)
foreach(library SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${library}::${library})
    add_library(${library}::${library} INTERFACE IMPORTED)
    set_target_properties(${library}::${library} PROPERTIES INTERFACE_LINK_LIBRARIES ${library}::${library}-static)
  endif()
endforeach()
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${SKEW_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${SKEW_WEB_PREFIX}/include)
set(SKEW_HTTP_LIBRARY "")

# The page: our shell around the canvas, the script that mounts the persistent storage, the font the
# game draws its text with, preloaded at the path the desktop build reads it from.
function(skew_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/web)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME index
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${web}/library-functions.txt")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sFETCH=1 -sGL_PREINITIALIZED_CONTEXT=1 -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
    -sEXPORTED_FUNCTIONS=_main,_skewpoise_summary,_skewpoise_element_rect,_skewpoise_save,_skewpoise_store_apply,_skewpoise_store_flush -sEXPORTED_RUNTIME_METHODS=ccall
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.txt
    --shell-file ${web}/shell.html --pre-js ${web}/pre.js
    --preload-file ${font}@${font})
endfunction()
