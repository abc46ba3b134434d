# Generates the font sources of the game at build time.
#
#   zarnel_font_sources(<out-var>)
#
# puts the two generated .cpp files (the 8 x 8 bitmap font and the stroked
# bold font) into <out-var>, with the custom commands that make them in the
# calling directory. The converters (tools/fonts/) must run on the build
# machine, so:
#   - in a native build they are the targets zarnel_font_psf and
#     zarnel_font_hershey of tools/fonts/ in the same build;
#   - when cross-compiling (the Emscripten web build) tools/fonts/ is built as
#     a standalone project with the native compiler (ZARNEL_NATIVE_CXX) by
#     ExternalProject, unless ZARNEL_FONT_TOOLS_DIR names a folder that
#     already holds both converter programs, e.g. those of a native build:
#       emcmake cmake -S . -B build-web -DZARNEL_WEB=ON \
#         -DZARNEL_FONT_TOOLS_DIR=$PWD/build/tools/fonts
#
# The font files come from Debian's packages console-setup-linux and
# hershey-fonts-data; ZARNEL_CONSOLE_FONT and ZARNEL_BOLD_FACE pick others.
include_guard(GLOBAL)

set(ZARNEL_FONT_TOOLS_SOURCE ${CMAKE_CURRENT_LIST_DIR})

find_file(ZARNEL_CONSOLE_FONT NAMES Lat15-VGA8.psf.gz Lat15-VGA8.psf Uni2-VGA8.psf.gz
  PATHS /usr/share/consolefonts /usr/share/kbd/consolefonts NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH
  DOC "8 x 8 PC console font (PSF) for font 0")
set(ZARNEL_BOLD_FACE timesrb CACHE STRING "Hershey face for the bold font (font 10)")
if(ZARNEL_BOLD_FONT AND NOT ZARNEL_BOLD_FONT MATCHES "/${ZARNEL_BOLD_FACE}\\.jhf$")
  unset(ZARNEL_BOLD_FONT CACHE)  # the face was changed since the last configure
endif()
find_file(ZARNEL_BOLD_FONT NAMES ${ZARNEL_BOLD_FACE}.jhf PATHS /usr/share/hershey-fonts NO_DEFAULT_PATH
  NO_CMAKE_FIND_ROOT_PATH
  DOC "Hershey font file for font 10")
if(NOT ZARNEL_CONSOLE_FONT)
  message(FATAL_ERROR "No 8 x 8 console font found (Debian package console-setup-linux)")
endif()
if(NOT ZARNEL_BOLD_FONT)
  message(FATAL_ERROR "Hershey face ${ZARNEL_BOLD_FACE} not found (Debian package hershey-fonts-data)")
endif()

set(ZARNEL_FONT_TOOLS_DIR "" CACHE PATH "Folder with prebuilt native zarnel_font_psf and zarnel_font_hershey")
set(ZARNEL_NATIVE_CXX c++ CACHE STRING "Native C++ compiler for the font converters when cross-compiling")
set(ZARNEL_NATIVE_CC cc CACHE STRING "Native C compiler for the font converters when cross-compiling")

function(zarnel_font_sources out_var)
  if(ZARNEL_FONT_TOOLS_DIR)
    set(psf ${ZARNEL_FONT_TOOLS_DIR}/zarnel_font_psf)
    set(hershey ${ZARNEL_FONT_TOOLS_DIR}/zarnel_font_hershey)
    set(tool_deps ${psf} ${hershey})
  elseif(CMAKE_CROSSCOMPILING OR ZARNEL_WEB)
    include(ExternalProject)
    set(native ${CMAKE_BINARY_DIR}/font-tools-native)
    if(NOT TARGET zarnel_font_tools_native)
      ExternalProject_Add(zarnel_font_tools_native
        SOURCE_DIR ${ZARNEL_FONT_TOOLS_SOURCE}
        BINARY_DIR ${native}
        CMAKE_ARGS -DCMAKE_C_COMPILER=${ZARNEL_NATIVE_CC} -DCMAKE_CXX_COMPILER=${ZARNEL_NATIVE_CXX}
                   -DCMAKE_BUILD_TYPE=Release
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${native}/zarnel_font_psf ${native}/zarnel_font_hershey)
    endif()
    set(psf ${native}/zarnel_font_psf)
    set(hershey ${native}/zarnel_font_hershey)
    set(tool_deps zarnel_font_tools_native)
  else()
    # Targets of tools/fonts/ in this build; named here, resolved when the
    # build files are generated, so it does not matter that tools/ comes later.
    set(psf zarnel_font_psf)
    set(hershey zarnel_font_hershey)
    set(tool_deps zarnel_font_psf zarnel_font_hershey)
  endif()

  set(bitmap_cpp ${CMAKE_CURRENT_BINARY_DIR}/font_bitmap_data.cpp)
  set(stroke_cpp ${CMAKE_CURRENT_BINARY_DIR}/font_stroke_data.cpp)
  add_custom_command(OUTPUT ${bitmap_cpp}
    COMMAND ${psf} ${ZARNEL_CONSOLE_FONT} ${bitmap_cpp}
    DEPENDS ${tool_deps} ${ZARNEL_CONSOLE_FONT}
    COMMENT "Converting the 8 x 8 console font")
  add_custom_command(OUTPUT ${stroke_cpp}
    COMMAND ${hershey} ${ZARNEL_BOLD_FONT} ${stroke_cpp}
    DEPENDS ${tool_deps} ${ZARNEL_BOLD_FONT}
    COMMENT "Converting the Hershey face ${ZARNEL_BOLD_FACE}")
  set(${out_var} ${bitmap_cpp} ${stroke_cpp} PARENT_SCOPE)
endfunction()
