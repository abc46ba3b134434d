# Puts the page together (cmake -P, from zarnel_page):
#   LINK_DIR     holds zarnel.js and zarnel.wasm as the linker wrote them
#   PAGE_SOURCE  holds the templates index.html, sw.js, manifest.webmanifest
#                and the page's own scripts mirror.js and keys.js
#   PAGE_DIR     receives the page; anything else in it is removed
#   ICON_DIR     holds the icons, icon-<size>.png and maskable-<size>.png
#   PICTURE_DIR  holds the game's own pictures of its screens (pictures/, drawn
#                by tools/screenshots), shown by an installing browser
#
# The scripts and the wasm get their content's hash in their names, and
# index.html and the service worker are written to name them; the service
# worker's cache carries the hash of the whole page, so a new build replaces
# the cached one.
foreach(v LINK_DIR PAGE_SOURCE PAGE_DIR)
  if(NOT ${v})
    message(FATAL_ERROR "page.cmake: ${v} is not set")
  endif()
endforeach()

function(short_hash file out_var)
  file(SHA256 ${file} h)
  string(SUBSTRING ${h} 0 12 h)
  set(${out_var} ${h} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${PAGE_DIR})
file(MAKE_DIRECTORY ${PAGE_DIR}/icons)

short_hash(${LINK_DIR}/zarnel.js js_hash)
short_hash(${LINK_DIR}/zarnel.wasm wasm_hash)
set(ZARNEL_JS zarnel.${js_hash}.js)
set(ZARNEL_WASM zarnel.${wasm_hash}.wasm)
configure_file(${LINK_DIR}/zarnel.js ${PAGE_DIR}/${ZARNEL_JS} COPYONLY NO_SOURCE_PERMISSIONS)
configure_file(${LINK_DIR}/zarnel.wasm ${PAGE_DIR}/${ZARNEL_WASM} COPYONLY NO_SOURCE_PERMISSIONS)
# The page's own scripts, hashed like the program's.
foreach(script mirror keys)
  string(TOUPPER ${script} name)
  short_hash(${PAGE_SOURCE}/${script}.js hash)
  set(ZARNEL_${name}_JS ${script}.${hash}.js)
  configure_file(${PAGE_SOURCE}/${script}.js ${PAGE_DIR}/${ZARNEL_${name}_JS} COPYONLY NO_SOURCE_PERMISSIONS)
endforeach()

# icon-<size>.png for any use, maskable-<size>.png for launchers that cut
# their own shape.
set(icon_names)
set(ZARNEL_ICONS_JSON "")
file(GLOB icons ${ICON_DIR}/icon-*.png ${ICON_DIR}/maskable-*.png)
foreach(icon ${icons})
  get_filename_component(name ${icon} NAME)
  string(REGEX REPLACE "^([a-z]+)-([0-9]+)\\.png$" "\\2" size ${name})
  set(purpose any)
  if(name MATCHES "^maskable-")
    set(purpose maskable)
  endif()
  configure_file(${icon} ${PAGE_DIR}/icons/${name} COPYONLY NO_SOURCE_PERMISSIONS)
  list(APPEND icon_names icons/${name})
  if(ZARNEL_ICONS_JSON)
    string(APPEND ZARNEL_ICONS_JSON ",\n")
  endif()
  string(APPEND ZARNEL_ICONS_JSON
    "    { \"src\": \"icons/${name}\", \"sizes\": \"${size}x${size}\", \"type\": \"image/png\", \"purpose\": \"${purpose}\" }")
endforeach()

# Screenshots for the browser's install dialog, not kept offline: the game's
# own pictures of its screens for wide screens, and pictures of the page on a
# phone held upright (tools/screenshots/phone_pictures.mjs) for narrow ones.
set(ZARNEL_SCREENSHOTS_JSON "")
foreach(shot "turn-solvable|wide|A turn: a peg picked, the solver still finds a way"
             "replay|wide|The solver replaying a solution"
             "rating|wide|The rating and the play-again question"
             "phone-turn|narrow|On a phone: a peg picked, the direction keys beneath"
             "phone-replay|narrow|On a phone: the solver replaying a solution")
  string(REPLACE "|" ";" shot "${shot}")
  list(GET shot 0 name)
  list(GET shot 1 form)
  list(GET shot 2 label)
  if(PICTURE_DIR AND EXISTS ${PICTURE_DIR}/${name}.png)
    file(MAKE_DIRECTORY ${PAGE_DIR}/screenshots)
    configure_file(${PICTURE_DIR}/${name}.png ${PAGE_DIR}/screenshots/${name}.png COPYONLY NO_SOURCE_PERMISSIONS)
    # The size from the PNG's header: width and height, four bytes each.
    file(READ ${PICTURE_DIR}/${name}.png header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width)
    string(SUBSTRING ${header} 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(ZARNEL_SCREENSHOTS_JSON)
      string(APPEND ZARNEL_SCREENSHOTS_JSON ",\n")
    endif()
    string(APPEND ZARNEL_SCREENSHOTS_JSON
      "    { \"src\": \"screenshots/${name}.png\", \"sizes\": \"${width}x${height}\", \"type\": \"image/png\", \"form_factor\": \"${form}\", \"label\": \"${label}\" }")
  endif()
endforeach()

configure_file(${PAGE_SOURCE}/manifest.webmanifest ${PAGE_DIR}/manifest.webmanifest @ONLY NO_SOURCE_PERMISSIONS)
configure_file(${PAGE_SOURCE}/index.html ${PAGE_DIR}/index.html @ONLY NO_SOURCE_PERMISSIONS)

# What the service worker keeps: every file of the page but itself, the
# page's own at install (index.html as the folder's address, "./"), the
# icons only once an installing browser has asked for them.
set(ZARNEL_CACHED_FILES "")
set(ZARNEL_INSTALL_FILES "")
set(all "")
foreach(f index.html manifest.webmanifest ${ZARNEL_JS} ${ZARNEL_WASM} ${ZARNEL_MIRROR_JS} ${ZARNEL_KEYS_JS})
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND all ${h})
  if(f STREQUAL "index.html")
    set(f "./")
  endif()
  string(APPEND ZARNEL_CACHED_FILES "  \"${f}\",\n")
endforeach()
foreach(f ${icon_names})
  file(SHA256 ${PAGE_DIR}/${f} h)
  string(APPEND all ${h})
  string(APPEND ZARNEL_INSTALL_FILES "  \"${f}\",\n")
endforeach()
string(SHA256 ZARNEL_PAGE_VERSION ${all})
string(SUBSTRING ${ZARNEL_PAGE_VERSION} 0 12 ZARNEL_PAGE_VERSION)
configure_file(${PAGE_SOURCE}/sw.js ${PAGE_DIR}/sw.js @ONLY NO_SOURCE_PERMISSIONS)
