#!/usr/bin/env bash
# The module-link checker: passes on a small tree whose links match its includes, and names the
# fault in each broken variant of it.
set -euo pipefail
checker="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

# A tree of four modules: core, ui on core, graphics on core and ui, render on graphics; a game
# folder that uses the scene side.
make_tree() {
  local root="$1"
  rm -rf "$root"
  mkdir -p "$root"/platform/{core,ui,graphics,render} "$root"/gameplay
  cat >"$root/CMakeLists.txt" <<'EOF'
# a module links only the modules above it
strike_module(platform_core     platform/core     glm::glm)
strike_module(platform_ui       platform/ui       platform_core)
strike_module(platform_graphics platform/graphics platform_core
                                                  platform_ui stb)
strike_module(platform_render   platform/render   platform_graphics SDL2::SDL2)
strike_module(platform_later    platform/later    platform_core)
EOF
  echo '#pragma once' >"$root/platform/core/Core.h"
  printf '#include "platform/ui/Ui.h"\n#include "platform/core/Core.h"\n' >"$root/platform/ui/Ui.cpp"
  printf '#pragma once\n#include "platform/core/Core.h"\n' >"$root/platform/ui/Ui.h"
  printf '#include "platform/core/Core.h"\n#include "platform/ui/Ui.h"\n' >"$root/platform/graphics/Camera.cpp"
  printf '#include "platform/graphics/Camera.h"\n#include <epoxy/gl.h>\n' >"$root/platform/render/Renderer.cpp"
  printf '#include "platform/graphics/Camera.h"\n// #include "platform/render/Renderer.h" in a comment is fine\n' \
    >"$root/gameplay/Game.cpp"
}

expect_pass() {
  if ! out="$(python3 "$checker" "$1" 2>&1)"; then
    echo "FAIL: $2: the checker refused a matching tree:"; echo "$out"; exit 1
  fi
}

expect_fault() {
  local root="$1" case_name="$2" message="$3"
  if out="$(python3 "$checker" "$root" 2>&1)"; then
    echo "FAIL: $case_name: the checker passed"; exit 1
  fi
  if ! grep -qF -- "$message" <<<"$out"; then
    echo "FAIL: $case_name: expected '$message' in:"; echo "$out"; exit 1
  fi
  echo "ok: $case_name"
}

tree="$dir/tree"
make_tree "$tree"
expect_pass "$tree" "the matching tree"
echo "ok: the matching tree passes"

# case name | change to the tree | expected message
cases=(
  "an include without a link|printf '#include \"platform/ui/Ui.h\"\n' >>\"\$tree/platform/render/Renderer.cpp\"|platform_render does not link platform_ui, but platform/render/Renderer.cpp includes platform/ui/"
  "a link without an include|sed -i 's/platform_graphics SDL2/platform_graphics platform_core SDL2/' \"\$tree/CMakeLists.txt\"|platform_render links platform_core, but no file in platform/render/ includes platform/core/"
  "a link to a module declared below|sed -i 's/platform\/ui       platform_core)/platform\/ui       platform_core platform_graphics)/' \"\$tree/CMakeLists.txt\"; printf '#include \"platform/graphics/Camera.h\"\n' >>\"\$tree/platform/ui/Ui.cpp\"|platform_ui links platform_graphics, declared at or after it"
  "a link to no module|sed -i 's/SDL2::SDL2)/SDL2::SDL2 platform_nowhere)/' \"\$tree/CMakeLists.txt\"|platform_render links platform_nowhere, which is no strike_module"
  "an include of no module|printf '#include \"platform/nowhere/X.h\"\n' >>\"\$tree/platform/ui/Ui.h\"|platform/ui/Ui.h: includes platform/nowhere/, which is no strike_module"
  "the game including the GL backend|printf '#include \"platform/render/Renderer.h\"\n' >>\"\$tree/gameplay/Game.cpp\"|gameplay/Game.cpp:3: includes the GL backend (platform/render/)"
  "a nested folder named like a build folder|mkdir -p \"\$tree/gameplay/builders\"; printf '#include \"platform/render/Renderer.h\"\n' >\"\$tree/gameplay/builders/B.cpp\"|gameplay/builders/B.cpp:1: includes the GL backend"
  "the scene side including epoxy|printf '#include <epoxy/gl.h>\n' >>\"\$tree/platform/graphics/Camera.cpp\"|platform/graphics/Camera.cpp:3: includes the GL backend (epoxy/)"
  "a module that gains sources is checked|mkdir -p \"\$tree/platform/later\"; echo '// nothing' >\"\$tree/platform/later/Later.cpp\"|platform_later links platform_core, but no file in platform/later/ includes platform/core/"
)
for entry in "${cases[@]}"; do
  IFS='|' read -r case_name change message <<<"$entry"
  make_tree "$tree"
  eval "$change"
  expect_fault "$tree" "$case_name" "$message"
done
