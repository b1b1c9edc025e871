# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra cmake settings, e.g. CMAKE_ARGS=-DWORDLINK_WERROR=ON (as CI builds).
CMAKE_ARGS ?=

.PHONY: all deps configure build run test clean levels golden web web-test

all: build

deps:
	@scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game in a window where there is a display (the save in the user's data
# folder); without one (or when the window cannot open: exit 2) a short demo
# plays headless and its screenshots go to $(BUILD)/demo/.
DEMO = $(abspath $(BUILD))/demo
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ] && { $(BUILD)/bin/wordlink play; s=$$?; [ $$s -ne 2 ]; }; then \
	  exit $$s; \
	else \
	  echo "No display: playing a short demo headless."; \
	  rm -rf $(DEMO) && mkdir -p $(DEMO)/save && cd $(DEMO) && \
	  $(abspath $(BUILD))/bin/wordlink run $(CURDIR)/scripts/first-session.script --save-dir $(DEMO)/save \
	    >$(DEMO)/log.jsonl || { s=$$?; cat $(DEMO)/log.jsonl; exit $$s; }; \
	  echo "Screenshots in $(DEMO)/:" *.png; echo "What the game did: $(DEMO)/log.jsonl"; \
	fi

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-wasm build-web

# The browser build (cli/web/): emscripten compiles the game to WebAssembly in
# build-wasm/ and writes the page to build-web/ (index.html, wordlink.js,
# wordlink.wasm, wordlink.data with $(BUILD)/res, fonts/). Serve that folder
# over HTTP and open index.html. web-test plays it in headless Chromium.
WEB_TREE = build-wasm
web: build
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S cli/web -B $(WEB_TREE) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DWORDLINK_RES_DIR=$(abspath $(BUILD))/res -DWORDLINK_PAGE_DIR=$(CURDIR)/build-web $(CMAKE_ARGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_TREE) -j $(JOBS)

web-test: web
	node tests/web/play.js build-web $(BUILD)/bin/wordlink --out $(abspath $(BUILD))/web-shots

# Regenerates the level set in res/ (table, board layouts, ring layouts) from the
# scowl word tiers and WordNet; the same lists and seed give the same files. The
# set is committed: saves name its words by index.
levels: configure
	@cmake --build $(BUILD) --target levelgen
	$(BUILD)/bin/levelgen --out res --scowl /usr/share/dict/scowl \
	  --wordnet /usr/share/wordnet --deny res/deny_words.txt \
	  --exclude tools/levelgen/excluded_words.txt --uncommon tools/levelgen/uncommon_words.txt --seed 20261231

# Redraws the golden images the pixel backend's tests and the login screen's
# shot compare with (tests/data/engine/sdl/*.png, tests/data/cli/login.png);
# look at them before committing.
golden: build
	WORDLINK_UPDATE_GOLDEN=1 $(BUILD)/bin/test_engine_sdl --gtest_filter='*Golden*'
	WORDLINK_UPDATE_GOLDEN=1 $(BUILD)/bin/test_cli --gtest_filter='ShotTest.TheLoginScreen*'
