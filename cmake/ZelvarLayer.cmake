# Each folder of src/ is one layer and one target. A target sees the headers of exactly
# the layers it links: its include root holds only a link named after its own folder, so
# `#include "dialogs/frmProperty.h"` fails to compile in a target that does not link the
# dialogs, instead of only failing to link.
# Called from the layer's own CMakeLists.txt.
function(zelvar_layer target folder)
  set(root "${PROJECT_BINARY_DIR}/layers/${folder}")
  file(MAKE_DIRECTORY "${root}")
  if(NOT EXISTS "${root}/${folder}")
    file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}" "${root}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${root}")
endfunction()

# A layer made with Qt: moc runs for it alone.
function(zelvar_qt_layer target folder)
  zelvar_layer(${target} ${folder})
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()
